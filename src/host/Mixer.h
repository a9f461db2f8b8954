#pragma once

#include "host/AudioClip.h"
#include "host/Services.h"
#include "host/SoundDecoder.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace duzeva::host {

/// Plays any number of clips at once. The audio device pulls the sum with `mix`; without one, nothing is heard.
/// Calls about a channel that has ended do nothing.
///
/// The calls about channels come from one thread, the program's, and never wait for a clip to be decoded: the mix
/// holds the lock that they take only to note what they changed and to give back what ended, and opens, seeks, reads
/// and closes the decoders and adds up the channels' samples without it.
class Mixer {
public:
    using Service = Mixer;
    using ChannelId = std::uint64_t;
    /// Makes a channel's decoder for a clip's file; throws `HostError` for a file that it cannot read.
    using OpenDecoder = std::function<std::unique_ptr<SoundDecoder>(std::shared_ptr<const Bytes> file)>;

    static constexpr int SAMPLE_RATE = 44100;

    /// Decodes the clips as Ogg Vorbis, or through `openDecoder`.
    explicit Mixer(OpenDecoder openDecoder = {});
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

    /// Keeps room for as many channels at once, playing or spare, so that starting that many allocates nothing.
    /// Call it where allocating is fine, as sounds load; it never lowers the room.
    void reserve(std::size_t channels);
    /// How many channels may start, beyond those playing, before one allocates.
    std::size_t spareChannels() const;

    /// Why nothing is heard, as the audio device's driver put it; empty while a device plays the mix. The device opens
    /// before the program's log has anywhere to write, so the log reads it from here.
    const std::string& silenceReason() const { return _silenceReason; }
    void setSilenceReason(std::string reason) { _silenceReason = std::move(reason); }

    /// Ended channels, kept to be made over into new ones, so that a sound started again takes no new storage; as
    /// many are made with the mixer, as many as the game keeps of its own. `reserve` keeps more.
    static constexpr std::size_t MOST_SPARES = 16;

private:
    class Channel;
    /// A channel whose decoder the mix opens outside the lock.
    struct Opening;

    using Channels = std::map<ChannelId, std::unique_ptr<Channel>>;

    /// Keeps the ended channel among the spares while there is room, or else lets it go.
    void keepOrErase(Channels& from, Channels::iterator entry);
    /// Notes, under the lock, the channels started since the last mix, for `openStartedChannels`.
    void noteStartedChannels();
    /// Opens the decoders of the noted channels, and gives them to those not stopped meanwhile.
    void openStartedChannels();
    /// Under the lock: lets go of the channels that were stopped, or that ended, while the mix read them, taking their
    /// decoders out to be closed outside it.
    void retireChannels();

    OpenDecoder _openDecoder;
    /// Held by a mix from start to end, so that two mixes at once take turns. Taken before `_mutex`.
    std::mutex _mixing;
    /// Guards the lists of channels and the spares, and what the calls about a channel set in it. Never held while a
    /// clip is decoded.
    mutable std::mutex _mutex;
    ChannelId _lastId = 0;
    /// Those started and neither stopped nor ended: what the calls about channels find.
    Channels _channels;
    /// Those stopped while the mix read their decoders, which the next mix lets go of.
    Channels _stopped;
    std::vector<Channels::node_type> _spares;
    std::size_t _mostSpares = MOST_SPARES;
    /// Only the mix touches these, under `_mixing`: the channels whose decoders it reads, in the order they started,
    /// those it opens, and the decoders it closes outside the lock.
    std::vector<Channel*> _mixed;
    std::vector<Opening> _opening;
    std::vector<std::unique_ptr<SoundDecoder>> _closing;
    std::string _silenceReason;
};

inline Mixer& mixer() {
    return requireService<Mixer>("audio mixer");
}

} // namespace duzeva::host
