/*
 * Runs all tweens from one static list that an interval timer steps through. A new fade takes an
 * ended tween from the spares or makes one; staticUpdate moves each, calls back for those that
 * finish and returns them to the spares while there is room. A tween reads its start values on its
 * first step past the delay, then writes eased values until its time is up.
 */
#include "sound/Tween.h"

#include "core/time/AppTimer.h"
#include "core/time/IdTimer.h"
#include "core/time/TimeUtils.h"
#include "host/FrameLoop.h"
#include "runtime/Class.h"
#include "runtime/Number.h"

#include <algorithm>

namespace duzeva::sound {

namespace {

std::int64_t startTimeAfter(double delayMs) {
    // With the timer at 1000 and a delay of 200 this is 1200; a step at 1100 then has an elapsed
    // time of -100 and writes nothing.
    return toInt64(delayMs + static_cast<double>(core::AppTimer::getTimer()));
}

} // namespace

Ref<Tween> Tween::to(Object* object, int durationMs, Params params, Easing easing) {
    host::askFrameWithin(TIMER_TIME_MS);
    // A count of 1 means that only the spares hold it; one that a caller still holds must not turn
    // into another fade.
    const auto spare = std::ranges::find_if(_spares, [](const Ref<Tween>& tween) { return tween->holdCount() == 1; });
    if (spare == _spares.end()) {
        return _tweens.emplace_back(make<Tween>(object, durationMs, std::move(params), easing));
    }
    Ref<Tween> tween = std::move(*spare);
    _spares.erase(spare);
    classOf<Tween>().countPooled(-1);
    tween->_object = object;
    tween->_duration = durationMs;
    tween->_params = std::move(params);
    tween->_easingFunction = easing;
    tween->_startTime = startTimeAfter(tween->_params.delayMs);
    tween->_startValues = {};
    tween->_updated = false;
    tween->_isComplete = false;
    return _tweens.emplace_back(std::move(tween));
}

int Tween::setupIntervalTimer() {
    _spares.reserve(KEPT);
    // It runs for as long as the process, but needs frames only while a fade runs, which asks for them.
    const int id = core::TimeUtils::setInterval(unowned(&Tween::staticUpdate), TIMER_TIME_MS);
    core::IdTimer::setAsksForFrames(id, false);
    return id;
}

void Tween::staticUpdate() {
    const std::int64_t now = core::AppTimer::getTimer();
    // Backwards, so that an erase shifts only tweens already stepped, and one started by a
    // callback is appended out of this pass's reach.
    for (std::size_t index = _tweens.size(); index-- > 0;) {
        const Ref tween = _tweens[index];
        if (!tween->update(now)) {
            continue;
        }
        _tweens.erase(_tweens.begin() + static_cast<std::ptrdiff_t>(index));
        tween->_object = nullptr;
        // Taken out of the tween, so that a spare keeps nothing that the callback holds; userData
        // stays until the callback has had its chance to read it.
        if (const Callback<Tween*> onComplete = std::exchange(tween->_params.onComplete, nullptr)) {
            onComplete(tween);
        }
        tween->_params.userData = nullptr;
        if (tween->_isKept && _spares.size() < _room) {
            _spares.push_back(tween);
            classOf<Tween>().countPooled(1);
        }
    }
    if (!_tweens.empty()) {
        host::askFrameWithin(TIMER_TIME_MS);
    }
}

void Tween::reset() {
    for (const Ref<Tween>& tween : std::exchange(_tweens, {})) {
        tween->kill();
        tween->_object = nullptr;
    }
    dropSpares();
}

void Tween::reserveSpares(std::size_t fades) {
    _room = std::max(_room, fades);
    _spares.reserve(_room);
    // Room for as many running at once as are kept, and as many again.
    _tweens.reserve(2 * _room);
    // Those running come back to the spares as they end.
    while (_spares.size() + _tweens.size() < _room) {
        const Ref spare = make<Tween>(nullptr, 0, Params{}, easeOutQuad);
        spare->_isComplete = true;
        _spares.push_back(spare);
        classOf<Tween>().countPooled(1);
    }
}

void Tween::dropSpares() {
    classOf<Tween>().countPooled(-static_cast<int>(_spares.size()));
    _spares.clear();
    _room = KEPT;
    for (const Ref<Tween>& tween : _tweens) {
        tween->_isKept = false;
    }
}

double Tween::easeOutQuad(double position, double startValue, double change, double duration) {
    // Halfway from 0 by 100, progress is 0.5 and the result 0 - 100 * 0.5 * -1.5 = 75. A duration
    // of 0 never gets here from update, which writes the end value instead.
    const double progress = position / duration;
    return startValue - change * progress * (progress - 2);
}

// _startTime reads _params, so _params has to stay declared before it.
Tween::Tween(Object* object, int durationMs, Params params, Easing easing)
    : _object(object),
      _duration(durationMs),
      _params(std::move(params)),
      _easingFunction(easing),
      _startTime(startTimeAfter(_params.delayMs)) {}

void Tween::kill() {
    _params.onComplete = nullptr;
    _isComplete = true;
}

bool Tween::update(std::int64_t timeMs) {
    const auto elapsed = static_cast<double>(timeMs - _startTime);
    // A killed tween reports its end here without writing its end values.
    if (_isComplete || elapsed < 0) {
        return _isComplete;
    }
    if (!std::exchange(_updated, true)) {
        updateStartValues();
    }
    _isComplete = elapsed >= _duration;
    for (std::size_t index = 0; index < valueCount(); ++index) {
        const auto& [property, end] = _params.values[index];
        const double start = _startValues[index];
        // The last step writes the end value itself, so a late step cannot overshoot.
        write(property, _isComplete ? end : _easingFunction(elapsed, start, end - start, _duration));
    }
    return _isComplete;
}

void Tween::updateStartValues() {
    for (std::size_t index = 0; index < valueCount(); ++index) {
        const Property* property = _object->getClass().findProperty(_params.values[index].property);
        // A property that is unknown or has no getter starts from 0.
        _startValues[index] = property && property->get ? property->get(_object).asDouble() : 0;
    }
}

std::size_t Tween::valueCount() const {
    const auto end = std::ranges::find_if(_params.values, [](const EndValue& entry) { return entry.property.empty(); });
    return static_cast<std::size_t>(end - _params.values.begin());
}

void Tween::write(std::string_view name, double value) const {
    if (const Property* property = _object->getClass().findProperty(name); property && property->set) {
        property->set(_object, value);
    }
}

} // namespace duzeva::sound
