#pragma once

#include "runtime/Callback.h"

#include <cstdint>

/// Timeouts, intervals and next-frame calls on the timer pump (see `IdTimer`), and the wall clock.
namespace duzeva::core::TimeUtils {

/// Both return the timer's id, which is never 0.
int setTimeout(const Callback<>& callback, int delayMs);
int setInterval(const Callback<>& callback, int delayMs);

/// A timeout whose callback is given `params`.
template <class... Params>
int setTimeoutArguments(const std::type_identity_t<Callback<Params...>>& callback, int delayMs, Params... params) {
    const auto call = [=] { callback(params...); };
    if (Object* owner = callback.owner()) {
        return setTimeout(bound(owner, call), delayMs);
    }
    return setTimeout(unowned(call), delayMs);
}

/// Either stops a timer of either kind, and ignores an id that is not live.
void clearTimeout(int id);
void clearInterval(int id);

/// Queues a call for the next frame. The queue runs newest first.
void onNextFrame(const Callback<>& callback);
/// Keeps room for as many calls waiting for the next frame at once, so that queueing them allocates nothing. Call it
/// where allocating is fine; it never lowers the room.
void reserveNextFrameCalls(std::size_t calls);

/// Milliseconds since 1970-01-01 00:00 UTC by the device's clock, with a fraction.
double getNowTime();

/// How many timer and next-frame callbacks have run in this process. The pump of the next-frame calls is left out
/// when it had nothing to call, so a frame in which this stays the same is one in which no timer fired.
std::uint64_t firedCount();

/// Drops every timer and every queued call. For tests, so that none leaves anything to the next.
void reset();

/// Calls `callback` at the next `reset`, once, just after the timers are dropped: for whatever lives on them and has
/// to start afresh with them.
void onReset(const Callback<>& callback);

} // namespace duzeva::core::TimeUtils
