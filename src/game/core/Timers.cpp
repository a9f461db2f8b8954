#include "game/core/Timers.h"

#include "core/signals/Signal.h"

namespace duzeva::game {

/// Turns each tick into one dispatch of the signal.
class Timers::EverySecondTickable final : public core::ITickable {
public:
    void tick(double deltaTime) override { signal.dispatch(deltaTime); }

    core::Signal1<double> signal;
};

Ref<Timers> Timers::instance() {
    static Ref<Timers> shared;
    // The ticker is only ever replaced between tests, and its listeners go with it.
    if (!shared || shared->_ticker != core::Ticker::EverySecond()) {
        shared = make<Timers>();
    }
    return shared;
}

Timers::Timers() : _ticker(core::Ticker::EverySecond()), _tickable(make<EverySecondTickable>()) {
    _ticker->addTicker(_tickable);
}

void Timers::addEverySecond(const Listener& listener, bool callNow) {
    _tickable->signal.add(listener);
    if (callNow) {
        listener(0);
    }
}

void Timers::removeEverySecond(const Listener& listener) {
    _tickable->signal.remove(listener);
}

bool Timers::hasEverySecond(const Listener& listener) const {
    return _tickable->signal.has(listener);
}

} // namespace duzeva::game
