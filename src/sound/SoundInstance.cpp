/*
 * Carries one playing of a sound from its set-up, through loading if needed, to its return to the
 * manager. Settings and fades may arrive before there is a channel; they are kept, and applied
 * once `play` has one. The natural end, `stop`, and a timer or fade that turns the sound off meet
 * in `onSoundComplete`, which releases the channel, cancels what is pending, runs the callbacks
 * and then gives the instance back. `renew` clears that state for another playing.
 */
#include "sound/SoundInstance.h"

#include "core/time/IdTimer.h"
#include "runtime/Number.h"
#include "sound/SoundManager.h"
#include "sound/Tween.h"

#include <fmt/core.h>

#include <limits>

namespace duzeva::sound {

namespace {

constexpr const char* VOLUME = "volume";
constexpr const char* PANNING = "panning";

} // namespace

SoundInstance::SoundInstance(SoundData data, SoundManager* manager) : _data(std::move(data)), _manager(manager) {}

void SoundInstance::describe(ClassBuilder<SoundInstance>& c) {
    // The fades give their tweens these same names, so both sides share the constants.
    c.property(VOLUME, &SoundInstance::volume, &SoundInstance::setVolume)
        .property(PANNING, &SoundInstance::panning, &SoundInstance::setPanning);
}

std::string SoundInstance::toString() const {
    return fmt::format(R"([SoundInstance groupId:"{}" key:"{}" ])", groupId(), key());
}

void SoundInstance::play() {
    // Makes a late call harmless, such as a load that finishes after `stop`.
    if (_stopped || hasEnded()) {
        return;
    }
    if (_channel) {
        throw Exception("Already prayed!");
    }
    if (!_data.source->hasSoundData()) {
        // `onSoundLoaded` calls `play` again, which then gets past this test.
        _data.source->load(bound(this, &SoundInstance::onSoundLoaded));
        return;
    }
    _channel = _data.source->sound()->play(_startTime, _loops);
    // Without a channel no signal would ever report the end, so the sound counts as completed at
    // once, callbacks included.
    if (!_channel) {
        onSoundComplete();
        return;
    }
    _channel->onSoundCompleteSignal().add(bound(this, &SoundInstance::onSoundComplete));
    // Volume, pan and mute set before this point had no channel to go to.
    updateChanel();
    // Cleared in place, so that a renewed instance keeps the room.
    for (const FadeData& fade : _waitingFades) {
        createTween(fade);
    }
    _waitingFades.clear();
}

void SoundInstance::stop() {
    _stopped = true;
    // Dropped before `onSoundComplete`, which would otherwise call them.
    _completeCallback = nullptr;
    _internalCompleteCallback = nullptr;
    _waitingFades.clear();
    onSoundComplete();
}

SoundInstance& SoundInstance::startTime(double timeMs) {
    _startTime = timeMs;
    return *this;
}

SoundInstance& SoundInstance::loops(int count) {
    _loops = count == ENDLESS ? std::numeric_limits<int>::max() : count;
    return *this;
}

SoundInstance& SoundInstance::setComplete(const Callback<>& callback) {
    _completeCallback = callback;
    return *this;
}

SoundInstance& SoundInstance::dispatchCompleteAfter(double timeMs, bool turnoff) {
    if (_completeTimer) {
        _completeTimer->kill();
    }
    // The earlier timer is already cancelled here, so a negative time leaves nothing pending.
    if (timeMs >= 0) {
        _completeTurnsOff = turnoff;
        const Callback<> onTimer = bound(this, &SoundInstance::onCompleteTimer);
        if (_completeTimer) {
            _completeTimer->restartAsTimeout(onTimer, toInt(timeMs));
        } else {
            _completeTimer = make<core::IdTimer>(onTimer, toInt(timeMs), false);
        }
    }
    return *this;
}

void SoundInstance::forceOnComplete(bool turnoff) {
    if (turnoff) {
        onSoundComplete();
    } else {
        dispatchComplete();
    }
}

SoundInstance& SoundInstance::volumeFade(double toValue, double duration, double start, bool dispatchComplete,
                                         bool turnoff) {
    return addFade({VOLUME, toValue, duration, start, dispatchComplete, turnoff});
}

SoundInstance& SoundInstance::panningFade(double toValue, double duration, double start, bool dispatchComplete,
                                          bool turnoff) {
    return addFade({PANNING, toValue, duration, start, dispatchComplete, turnoff});
}

SoundInstance& SoundInstance::volumeFadeOut(double duration, double start) {
    return volumeFade(0, duration, start, true, true);
}

void SoundInstance::setVolume(double volume) {
    _own.volume = volume;
    updateChanel();
}

void SoundInstance::setPanning(double panning) {
    _own.panning = panning;
    updateChanel();
}

void SoundInstance::setMute(bool mute) {
    _own.mute = mute;
    updateChanel();
}

void SoundInstance::setLineLayer(const Layer& layer) {
    _line = layer;
    updateChanel();
}

void SoundInstance::setGroupLayer(const Layer& layer) {
    _group = layer;
    updateChanel();
}

void SoundInstance::updateChanel() {
    if (!_channel) {
        return;
    }
    const bool isMuted = _manager->masterMute() || _own.mute || _line.mute || _group.mute;
    // Volumes multiply while pans add: 0.5, 0.5 and 0.8 under a master of 1 give 0.2, and pans of
    // -0.25, 0.5 and 0 give 0.25. One muted layer is enough to silence the sound.
    _channel->setVolume(isMuted ? 0 : _manager->masterVolume() * _own.volume * _line.volume * _group.volume);
    _channel->setPan(_own.panning + _line.panning + _group.panning);
}

void SoundInstance::renew(const SoundData& data, SoundManager* manager) {
    // Copied field by field into the existing strings, so that the room reserved for the key can
    // be used again.
    _data.groupId = data.groupId;
    _data.key = data.key;
    _data.source = data.source;
    _manager = manager;
    _channel = nullptr;
    _completeCallback = nullptr;
    _internalCompleteCallback = nullptr;
    _loops = 0;
    _startTime = 0;
    _own = {};
    _line = {};
    _group = {};
    _waitingFades.clear();
    _tweens.clear();
    if (_completeTimer) {
        // Stopped but kept, so that the next request restarts it instead of making another.
        _completeTimer->kill();
    }
    _completeTurnsOff = false;
    _stopped = false;
}

void SoundInstance::makeRoom() {
    static constexpr std::size_t KEY_ROOM = 64;
    static constexpr std::size_t FADE_ROOM = 4;
    _data.key.reserve(KEY_ROOM);
    _waitingFades.reserve(FADE_ROOM);
    _tweens.reserve(FADE_ROOM);
    if (!_completeTimer) {
        // Made just to exist: it is killed at once, and `dispatchCompleteAfter` later gives it a
        // callback and a time.
        _completeTimer = make<core::IdTimer>(bound(this, &SoundInstance::onCompleteTimer), 0, false);
        _completeTimer->kill();
    }
}

void SoundInstance::end() {
    // Emptied before the call, so a nested or second `end` does nothing. The local reference holds
    // the manager until it has finished.
    if (const Ref manager = std::exchange(_manager, nullptr)) {
        manager->disposeSoundInstance(this);
    }
}

void SoundInstance::onCompleteTimer() {
    forceOnComplete(_completeTurnsOff);
}

void SoundInstance::onSoundLoaded(bool success) {
    if (success) {
        play();
    } else {
        // Goes straight to the manager, past the callbacks.
        end();
    }
}

void SoundInstance::onSoundComplete() {
    // Taken out and unsubscribed before it is stopped, because stopping fires the signal and would
    // lead back here.
    if (const Ref channel = std::exchange(_channel, nullptr)) {
        channel->onSoundCompleteSignal().remove(bound(this, &SoundInstance::onSoundComplete));
        channel->stop();
    }
    dispatchCompleteAfter(-1);
    for (const Ref<Tween>& tween : _tweens) {
        tween->kill();
    }
    _tweens.clear();
    // The callbacks run while the manager is still set. One that calls `stop` ends the instance
    // itself, and the `end` below then finds nothing to do.
    dispatchComplete();
    end();
}

void SoundInstance::dispatchComplete() {
    for (Callback<>* slot : {&_internalCompleteCallback, &_completeCallback}) {
        // Emptied before it is called, so it cannot run twice. The second slot is read after the
        // first callback returns, so a line callback that stops the sound also drops the other.
        if (const Callback<> callback = std::exchange(*slot, nullptr)) {
            callback();
        }
    }
}

SoundInstance& SoundInstance::addFade(const FadeData& fade) {
    // A waiting fade keeps its delay unchanged, and the delay starts to count when `play` makes
    // the tween.
    if (isPlaying()) {
        createTween(fade);
    } else {
        _waitingFades.push_back(fade);
    }
    return *this;
}

void SoundInstance::createTween(const FadeData& fade) {
    Tween::Params params{.values = {{{fade.valueKey, fade.toValue}}}, .delayMs = fade.start};
    // `turnoff` travels as the tween's user data, and has an effect just for fades that complete
    // the sound.
    if (fade.dispatchComplete) {
        params.onComplete = bound(this, &SoundInstance::onFadeComplete);
        params.userData = fade.turnoff;
    }
    _tweens.push_back(Tween::to(this, toInt(fade.duration), std::move(params)));
}

void SoundInstance::onFadeComplete(Tween* tween) {
    forceOnComplete(tween->userData().asBool());
}

} // namespace duzeva::sound
