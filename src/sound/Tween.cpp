#include "sound/Tween.h"

#include "core/time/AppTimer.h"
#include "core/time/TimeUtils.h"
#include "runtime/Number.h"

namespace duzeva::sound {

Ref<Tween> Tween::to(Object* object, int durationMs, Params params, Easing easing) {
    return _tweens.emplace_back(make<Tween>(object, durationMs, std::move(params), easing));
}

int Tween::setupIntervalTimer() {
    return core::TimeUtils::setInterval(unowned(&Tween::staticUpdate), TIMER_TIME_MS);
}

void Tween::staticUpdate() {
    const std::int64_t now = core::AppTimer::getTimer();
    for (std::size_t index = _tweens.size(); index-- > 0;) {
        const Ref tween = _tweens[index];
        if (!tween->update(now)) {
            continue;
        }
        _tweens.erase(_tweens.begin() + static_cast<std::ptrdiff_t>(index));
        tween->_object = nullptr;
        if (const Callback<Tween*> onComplete = std::exchange(tween->_params.onComplete, nullptr)) {
            onComplete(tween);
        }
    }
}

void Tween::reset() {
    for (const Ref<Tween>& tween : std::exchange(_tweens, {})) {
        tween->kill();
        tween->_object = nullptr;
    }
}

double Tween::easeOutQuad(double position, double startValue, double change, double duration) {
    const double progress = position / duration;
    return startValue - change * progress * (progress - 2);
}

Tween::Tween(Object* object, int durationMs, Params params, Easing easing)
    : _object(object),
      _duration(durationMs),
      _params(std::move(params)),
      _easingFunction(easing),
      _startTime(toInt64(_params.delayMs + static_cast<double>(core::AppTimer::getTimer()))) {}

void Tween::kill() {
    _params.onComplete = nullptr;
    _isComplete = true;
}

bool Tween::update(std::int64_t timeMs) {
    const auto elapsed = static_cast<double>(timeMs - _startTime);
    if (_isComplete || elapsed < 0) {
        return _isComplete;
    }
    if (!std::exchange(_updated, true)) {
        updateStartValues();
    }
    _isComplete = elapsed >= _duration;
    for (const auto& [property, end] : _params.values) {
        const double start = _startValues[property];
        write(property, _isComplete ? end : _easingFunction(elapsed, start, end - start, _duration));
    }
    return _isComplete;
}

void Tween::updateStartValues() {
    for (const auto& [name, end] : _params.values) {
        const Property* property = _object->getClass().findProperty(name);
        _startValues[name] = property && property->get ? property->get(_object).asDouble() : 0;
    }
}

void Tween::write(const std::string& name, double value) const {
    if (const Property* property = _object->getClass().findProperty(name); property && property->set) {
        property->set(_object, value);
    }
}

} // namespace duzeva::sound
