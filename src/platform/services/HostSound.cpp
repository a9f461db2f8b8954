#include "platform/services/HostSound.h"

#include "core/net/AbstractError.h"
#include "core/time/IdTimer.h"
#include "core/time/TimeUtils.h"
#include "runtime/Number.h"

#include <algorithm>

namespace duzeva::platform {

namespace {

double lengthMsOf(const host::AudioClip& clip) {
    return static_cast<float>(clip.lengthSeconds()) * 1000.0F;
}

/// The channels kept for reuse: those that play, and those that stopped and wait for the next play.
std::vector<Ref<HostSoundChannel>>& keptChannels() {
    static std::vector<Ref<HostSoundChannel>> channels;
    return channels;
}

/// How many channels are kept at most.
std::size_t& keptRoom() {
    static std::size_t room = HostSoundChannel::KEPT;
    return room;
}

} // namespace

void HostSound::loadFromResource(const Value&, const LoadCallback& onLoad) {
    if (!_nativeReference) {
        onLoad(false, {});
        return;
    }
    const auto onLoaded = [self = Ref(this), onLoad](host::AudioClip clip) {
        self->_audioClip = std::move(clip);
        onLoad(true, {});
    };
    const auto onError = [onLoad](const std::string& message) { onLoad(false, core::AbstractError::m(message)); };
    host::AudioClip::load(_nativeReference->nativePath(), onLoaded, onError);
}

double HostSound::getLength() const {
    return _audioClip ? lengthMsOf(*_audioClip) : 0;
}

Ref<sound::ISoundChannel> HostSound::play(std::optional<double> startTimeMs, std::optional<int> loops) {
    if (!_audioClip) {
        throw Exception("The sound has not loaded.");
    }
    auto& kept = keptChannels();
    for (const Ref<HostSoundChannel>& channel : kept) {
        if (channel->isSpare()) {
            channel->playAgain(*_audioClip, startTimeMs.value_or(0), loops.value_or(0));
            return channel;
        }
    }
    auto channel = make<HostSoundChannel>(*_audioClip, startTimeMs.value_or(0), loops.value_or(0));
    if (kept.size() < keptRoom()) {
        kept.reserve(keptRoom());
        kept.push_back(channel);
        channel->keepOwnBinding();
    }
    return channel;
}

int HostSound::spareChannels() {
    return static_cast<int>(
        std::ranges::count_if(keptChannels(), [](const Ref<HostSoundChannel>& channel) { return channel->isSpare(); }));
}

void HostSound::reserveChannels(std::size_t channels) {
    std::size_t& room = keptRoom();
    room = std::max(room, channels);
    auto& kept = keptChannels();
    kept.reserve(room);
    while (kept.size() < room) {
        kept.push_back(make<HostSoundChannel>());
        kept.back()->keepOwnBinding();
    }
    if (host::Mixer* mixer = host::findService<host::Mixer>()) {
        mixer->reserve(room);
    }
}

void HostSound::dropKeptChannels() {
    for (const Ref<HostSoundChannel>& channel : keptChannels()) {
        channel->letGoOfOwnBinding();
    }
    keptChannels().clear();
    keptRoom() = HostSoundChannel::KEPT;
}

HostSoundChannel::HostSoundChannel(host::AudioClip clip, double startTimeMs, int loops)
    : _clip(std::move(clip)), _loops(loops) {
    play(startTimeMs);
}

HostSoundChannel::HostSoundChannel()
    : _loops(0), _completion(make<core::IdTimer>(bound(this, &HostSoundChannel::onSoundComplete), 0, false)) {
    _completion->kill();
    // The sound that plays on it listens for its end: a listener that leaves keeps its box, cleared, for that one.
    _onSoundCompleteSignal.add(bound(this, &HostSoundChannel::onSoundComplete));
    _onSoundCompleteSignal.removeAll();
}

void HostSoundChannel::keepOwnBinding() {
    _ownBinding = bound(this, &HostSoundChannel::onSoundComplete);
}

void HostSoundChannel::setVolume(double volume) {
    _volume = volume;
    host::mixer().setVolume(_audioSource, volume);
}

void HostSoundChannel::setPan(double pan) {
    _pan = pan;
    host::mixer().setPan(_audioSource, pan);
}

void HostSoundChannel::stop() {
    if (_audioSource == STOPPED) {
        return;
    }
    host::mixer().stop(std::exchange(_audioSource, STOPPED));
    _clip.reset();
    // Killing the timer lets go of the only callback bound to the channel.
    if (_completion) {
        _completion->kill();
    }
    _onSoundCompleteSignal.dispatch();
    // It fires once, so its listeners have had their call, and a kept channel holds on to none of them.
    _onSoundCompleteSignal.removeAll();
}

void HostSoundChannel::playAgain(const host::AudioClip& clip, double startTimeMs, int loops) {
    _clip.emplace(clip);
    _loops = loops;
    _volume = 1;
    _pan = 0;
    play(startTimeMs);
}

void HostSoundChannel::play(double startTimeMs) {
    _audioSource = host::mixer().play(*_clip, startTimeMs / 1000, _volume, _pan);
    // A loop plays the clip again from the timer, which is then started again.
    const Callback<> onComplete = bound(this, &HostSoundChannel::onSoundComplete);
    const int leftMs = floorToInt(lengthMsOf(*_clip) - startTimeMs);
    if (_completion) {
        _completion->restartAsTimeout(onComplete, leftMs);
    } else {
        _completion = make<core::IdTimer>(onComplete, leftMs, false);
    }
}

void HostSoundChannel::onSoundComplete() {
    if (_loops < 2) {
        stop();
        return;
    }
    --_loops;
    host::mixer().stop(_audioSource);
    play(0);
}

} // namespace duzeva::platform
