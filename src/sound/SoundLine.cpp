/*
 * Chains sound instances so that the completion of one starts the next. The setters forward to the
 * instance appended last and return the line, so that calls can be strung together. The first
 * start waits for the next frame, which leaves the caller time to append and configure before
 * anything plays.
 */
#include "sound/SoundLine.h"

#include "core/time/TimeUtils.h"

namespace duzeva::sound {

SoundLine::SoundLine(SoundInstance* first, ISoundInstances* manager) : _instances{first}, _manager(manager) {
    core::TimeUtils::onNextFrame(bound(this, &SoundLine::playLine));
}

SoundLine::SoundLine(ISoundInstances* manager) : _manager(manager) {
    _instances.reserve(SPARE_ROOM);
}

SoundLine& SoundLine::append(const std::string& key) {
    const Ref manager = _manager.lock();
    if (!manager) {
        throw Exception("The sound line's manager has ended; key:'" + key + "'");
    }
    _instances.push_back(manager->getInstance(key));
    return *this;
}

SoundLine& SoundLine::loops(int count) {
    // Needs an instance in the line, as do the setters below: a spare line is empty until append
    // or renew.
    lastInstance()->loops(count);
    return *this;
}

SoundLine& SoundLine::volume(double value) {
    lastInstance()->setVolume(value);
    return *this;
}

SoundLine& SoundLine::startTime(double timeMs) {
    lastInstance()->startTime(timeMs);
    return *this;
}

SoundLine& SoundLine::nextAfter(double timeMs, bool turnoff) {
    lastInstance()->dispatchCompleteAfter(timeMs, turnoff);
    return *this;
}

SoundLine& SoundLine::volumeFade(double toValue, double duration, double start, bool dispatchComplete, bool turnoff) {
    lastInstance()->volumeFade(toValue, duration, start, dispatchComplete, turnoff);
    return *this;
}

SoundLine& SoundLine::volumeFadeOut(double duration, double start) {
    lastInstance()->volumeFadeOut(duration, start);
    return *this;
}

void SoundLine::renew(SoundInstance* first, ISoundInstances* manager) {
    _instances.clear();
    _instances.emplace_back(first);
    _manager = manager;
    _currentIndex = 0;
    core::TimeUtils::onNextFrame(bound(this, &SoundLine::playLine));
}

void SoundLine::playLine() {
    // Set before play, so that a completion reported during play still moves the line on.
    currentInstance()->_setComplete(bound(this, &SoundLine::onCurrentComplete));
    currentInstance()->play();
}

void SoundLine::onCurrentComplete() {
    // With three instances the line stops at index 2, which stays valid for currentInstance.
    if (_currentIndex + 1 < _instances.size()) {
        ++_currentIndex;
        playLine();
    }
}

} // namespace duzeva::sound
