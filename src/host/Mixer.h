#pragma once

#include "host/AudioClip.h"
#include "host/Services.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace duzeva::host {

/// Plays any number of clips at once. The audio device pulls the sum with `mix`; without one, nothing is heard.
/// Calls about a channel that has ended do nothing.
class Mixer {
public:
    using Service = Mixer;
    using ChannelId = std::uint64_t;

    static constexpr int SAMPLE_RATE = 44100;

    Mixer();
    virtual ~Mixer();

    /// Plays a clip once, on a new channel. Ids start at 1.
    ChannelId play(const AudioClip& clip, double startSeconds = 0, double volume = 1, double pan = 0);
    void stop(ChannelId channel);
    bool isPlaying(ChannelId channel) const;
    std::size_t channelCount() const;

    /// From 0, silent, to 1.
    void setVolume(ChannelId channel, double volume);

    /// From -1, left, to 1, right. The far side fades in proportion, and the near side stays as it is.
    void setPan(ChannelId channel, double pan);

    /// Fills a buffer with the next pairs of left and right samples, from -1 to 1. Safe from any thread.
    void mix(std::span<float> output);

    /// Why nothing is heard, as the audio device's driver put it; empty while a device plays the mix. The device opens
    /// before the program's log has anywhere to write, so the log reads it from here.
    const std::string& silenceReason() const { return _silenceReason; }
    void setSilenceReason(std::string reason) { _silenceReason = std::move(reason); }

    /// Ended channels, kept to be made over into new ones, so that a sound started again takes no new storage; as
    /// many are made with the mixer, as many as the game keeps of its own.
    static constexpr std::size_t MOST_SPARES = 16;

private:
    class Channel;
    /// A channel whose decoder the mix opens outside the lock.
    struct Opening;

    using Channels = std::map<ChannelId, std::unique_ptr<Channel>>;

    /// Keeps the ended channel among the spares while there is room, or else lets it go.
    void keepOrErase(Channels::iterator entry);
    /// Opens the decoders of the channels started since the last mix, and gives them to those not stopped meanwhile.
    void openStartedChannels();

    /// Held by a mix from start to end, so that two mixes at once take turns. Taken before `_mutex`.
    std::mutex _mixing;
    /// Guards the channels and the spares: what both the mix and the calls about channels touch.
    mutable std::mutex _mutex;
    ChannelId _lastId = 0;
    Channels _channels;
    std::vector<Channels::node_type> _spares;
    /// Only the mix touches it, under `_mixing`.
    std::vector<Opening> _opening;
    std::string _silenceReason;
};

inline Mixer& mixer() {
    return requireService<Mixer>("audio mixer");
}

} // namespace duzeva::host
