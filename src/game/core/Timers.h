#pragma once

#include "core/time/Ticker.h"
#include "runtime/Callback.h"

namespace duzeva::game {

/// The once-a-second signal that all countdowns share. It outlives every game, so listeners remove themselves.
class Timers final : public virtual Object {
public:
    /// Hears the wall-clock milliseconds since the tick before: about 1000, but more after a stall or a pause.
    using Listener = Callback<double>;

    static Ref<Timers> instance();

    Timers();

    /// The ticker behind the signal, for objects that are tickable themselves.
    const Ref<core::Ticker>& everySecond() const { return _ticker; }

    /// With `callNow`, also calls the listener at once with 0, so that a countdown can draw its first value.
    void addEverySecond(const Listener& listener, bool callNow = true);
    void removeEverySecond(const Listener& listener);
    bool hasEverySecond(const Listener& listener) const;

private:
    class EverySecondTickable;

    Ref<core::Ticker> _ticker;
    Ref<EverySecondTickable> _tickable;
};

} // namespace duzeva::game
