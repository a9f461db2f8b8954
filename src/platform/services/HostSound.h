#pragma once

#include "core/time/IdTimer.h"
#include "host/AudioClip.h"
#include "host/Mixer.h"
#include "sound/ISound.h"

namespace duzeva::platform {

class HostSoundChannel;

/// An Ogg Vorbis file in the content cache.
class HostSound final : public sound::ISound {
public:
    void setNativeReference(core::IFile* nativeReference) override { _nativeReference = nativeReference; }
    /// Loads the file and not `source`. Without a file it fails at once.
    void loadFromResource(const Value& source, const LoadCallback& onLoad) override;
    /// 0 until it has loaded.
    double getLength() const override;
    /// Throws until it has loaded. Makes over a channel of an earlier play, of any sound, that has stopped and that
    /// nobody holds.
    Ref<sound::ISoundChannel> play(std::optional<double> startTimeMs = {}, std::optional<int> loops = {}) override;

    /// How many of the channels kept for reuse have stopped and wait for a next play, each with its timer.
    static int spareChannels();
    /// Makes the channels kept for reuse ahead of need, stopped and each with its timer, and as many of the mixer's,
    /// so that as many sounds at once as `channels` (or `HostSoundChannel::KEPT`, if more) allocate nothing: as a game
    /// starts, and as its sound managers make room for more sounds at once. It never lowers the room.
    static void reserveChannels(std::size_t channels = 0);
    /// Lets go of the channels kept for reuse, as a game ends, so that none of its channels outlives it; the room goes
    /// back to `HostSoundChannel::KEPT`.
    static void dropKeptChannels();

private:
    Ref<core::IFile> _nativeReference;
    std::optional<host::AudioClip> _audioClip;
};

/// A clip on the host's mixer. A timer tells when each play is over, so that it also ends where nothing is heard.
class HostSoundChannel final : public sound::ISoundChannel {
public:
    HostSoundChannel(host::AudioClip clip, double startTimeMs, int loops);
    /// One that has stopped from the start, with its timer, to be made into a play.
    HostSoundChannel();

    core::Signal0& onSoundCompleteSignal() override { return _onSoundCompleteSignal; }
    void setVolume(double volume) override;
    void setPan(double pan) override;
    void stop() override;

    /// How many channels are kept for reuse, of all sounds together: more than are heard at once, most of the time.
    static constexpr std::size_t KEPT = 16;

    /// Whether it has stopped and only the kept channels hold it, so that it may become a new play.
    bool isSpare() const { return _audioSource == STOPPED && holdCount() == (_ownBinding ? 2U : 1U); }
    /// Holds on to the block that its callbacks share for as long as the kept channels hold it, so that each play's
    /// timer finds the block there and takes none from the thread's spares, which may have run out by then. The block
    /// holds the channel in turn, until `letGoOfOwnBinding`.
    void keepOwnBinding();
    void letGoOfOwnBinding() { _ownBinding = nullptr; }
    /// Makes a spare into what a new channel of the clip would be, keeping its timer and its signal's room.
    void playAgain(const host::AudioClip& clip, double startTimeMs, int loops);

private:
    static constexpr host::Mixer::ChannelId STOPPED = 0;

    void play(double startTimeMs);
    void onSoundComplete();

    /// Let go of when it stops, so that a kept channel keeps no file.
    std::optional<host::AudioClip> _clip;
    host::Mixer::ChannelId _audioSource = STOPPED;
    /// The plays that are left, this one included.
    int _loops;
    double _volume = 1;
    double _pan = 0;
    core::Signal0 _onSoundCompleteSignal;
    /// Fires as the clip ends; kept, as a loop starts it again for each play.
    Ref<core::IdTimer> _completion;
    /// Set while the kept channels hold it.
    Callback<> _ownBinding;
};

} // namespace duzeva::platform
