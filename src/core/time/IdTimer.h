#pragma once

#include "runtime/Callback.h"

namespace duzeva::core {

/// A timeout or an interval on frame time: it advances only in `processTick`, and fires at most once a frame.
///
/// A timer is live from its construction until it is killed, or until its callback goes dead. Ids start at 1 and are
/// never reused, so 0 can stand for "no timer". Most code goes through `TimeUtils`.
class IdTimer final : public virtual Object {
public:
    IdTimer(const Callback<>& callback, int delayMs, bool repeat);

    static int setTimeout(const Callback<>& callback, int delayMs);
    static int setInterval(const Callback<>& callback, int delayMs);

    /// Either stops a timer of either kind, and ignores an id that is not live.
    static void clearTimeout(int id);
    static void clearInterval(int id);

    /// The pump: advances the live timers, oldest first, each once, so that all that are due fire; a timer started by
    /// a callback begins with the next frame. A callback's exception ends the pass and reaches the caller.
    /// It then asks the host for a frame by the time the next of them is due (`host::askFrameWithin`), as does a
    /// timer as it starts, so that one fires on time however slowly the frames go while nothing changes.
    static void processTick(double elapsedMs);

    /// Whether a timer asks the host for a frame by its time: on for all at first. A timer that runs every frame
    /// only to look for work, as the pump of next-frame calls, has whoever gives it work ask instead.
    static void setAsksForFrames(int id, bool asks);

    /// Kills every timer. For tests, so that none leaves anything to the next.
    static void killAll();

    /// How many times a timer has fired in this process.
    static std::uint64_t firedCount();

    int getId() const { return _id; }

    /// Fires when the delay is used up. An interval then starts afresh: the overshoot is not carried over.
    void tick(double elapsedMs);
    /// Fires now. A timeout is already gone when its callback runs.
    void run();
    void kill();
    /// Starts the timer afresh, as a new timeout with a new id and this callback would start; a live one is killed
    /// first. Returns the new id. A timer kept and started again costs no allocation, where a new one would.
    int restartAsTimeout(const Callback<>& callback, int delayMs);
    /// The same, as a new interval.
    int restartAsInterval(const Callback<>& callback, int delayMs);

private:
    int restart(const Callback<>& callback, int delayMs, bool repeat);

    int _id;
    int _delay;
    double _delayLeft;
    bool _repeat;
    bool _asksForFrames = true;
    Callback<> _callback;
};

} // namespace duzeva::core
