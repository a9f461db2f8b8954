#include "host/Mixer.h"

#include "host/Services.h"
#include "host/VorbisStream.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

namespace duzeva::host {

namespace {

float limited(double value, double lowest, double highest) {
    return std::isnan(value) ? 0 : static_cast<float>(std::clamp(value, lowest, highest));
}

/// A clip's decoder, brought to the starting time and holding its first two frames: what a channel needs to play.
struct OpenedClip {
    std::unique_ptr<SoundDecoder> stream;
    std::optional<StereoFrame> current;
    std::optional<StereoFrame> following;
};

std::unique_ptr<SoundDecoder> openVorbis(std::shared_ptr<const Bytes> file) {
    return std::make_unique<VorbisStream>(std::move(file));
}

} // namespace

/// One playing clip, brought to the mixer's sample rate by linear interpolation.
///
/// Its two halves belong to two sides. What a call about the channel sets (the clip, its start, whether the mix has
/// taken it up) is touched under the mixer's lock; volume and pan are read by the mix as it adds the samples up, so
/// they are atomic. The decoder and the play position belong to the mix alone: the first mix after the start makes
/// the decoder and brings it to the starting time, and from then on reads it without the lock, so that a channel that
/// the mix has taken up is let go of only by a mix.
class Mixer::Channel {
public:
    /// A spare, which plays nothing until it is started.
    Channel() = default;

    /// Made into a new channel for that clip; a spare's decoder was taken out as it ended.
    void start(ChannelId id, const AudioClip& clip, double startSeconds) {
        _id = id;
        _file = clip.file();
        _startSeconds = startSeconds;
    }

    /// Lets go of the clip, for a channel kept while it plays nothing.
    void releaseFile() { _file.reset(); }

    ChannelId id() const { return _id; }
    void setVolume(double volume) { _volume.store(limited(volume, 0, 1), std::memory_order_relaxed); }
    void setPan(double pan) { _pan.store(limited(pan, -1, 1), std::memory_order_relaxed); }
    /// Whether the mix reads it outside the lock, so that only a mix may let go of it.
    bool isTaken() const { return _taken; }
    const std::shared_ptr<const Bytes>& file() const { return _file; }
    double startSeconds() const { return _startSeconds; }

    /// Opens the clip's decoder at the starting time. It touches no channel, so that it can run outside the lock.
    static OpenedClip open(const OpenDecoder& openDecoder, std::shared_ptr<const Bytes> file, double startSeconds) {
        OpenedClip opened;
        // The clip was read whole when it was made, so this holds; were it to fail, the sound would only end.
        try {
            opened.stream = openDecoder(std::move(file));
        } catch (const HostError&) {
            return opened;
        }
        if (startSeconds > 0) {
            opened.stream->seek(startSeconds);
        }
        opened.current = opened.stream->next();
        opened.following = opened.stream->next();
        return opened;
    }

    /// Under the lock: takes the decoder that `open` made for it, and from then on the mix reads it. One without a
    /// decoder has ended.
    void adopt(OpenedClip&& opened) {
        _taken = true;
        _stream = std::move(opened.stream);
        if (!_stream) {
            return;
        }
        _step = static_cast<double>(_stream->sampleRate()) / SAMPLE_RATE;
        _current = opened.current;
        _following = opened.following;
    }

    /// Under the lock: gives back the decoder, to be closed outside it, and leaves the channel as a spare would be.
    std::unique_ptr<SoundDecoder> retire() {
        _taken = false;
        _step = 1;
        _fraction = 0;
        _current.reset();
        _following.reset();
        return std::move(_stream);
    }

    /// For the mix, of a channel that it has taken up.
    bool hasEnded() const { return !_current; }

    /// The mix adds its next frames to the output, without the lock.
    void addTo(std::span<float> output) {
        const float volume = _volume.load(std::memory_order_relaxed);
        const float pan = _pan.load(std::memory_order_relaxed);
        const float leftGain = volume * std::min(1 - pan, 1.0f);
        const float rightGain = volume * std::min(1 + pan, 1.0f);
        for (std::size_t index = 0; index + 1 < output.size() && _current; index += 2) {
            const StereoFrame following = _following.value_or(StereoFrame{});
            const auto fraction = static_cast<float>(_fraction);
            output[index] += std::lerp(_current->left, following.left, fraction) * leftGain;
            output[index + 1] += std::lerp(_current->right, following.right, fraction) * rightGain;
            advance();
        }
    }

private:
    void advance() {
        for (_fraction += _step; _fraction >= 1; _fraction -= 1) {
            _current = std::exchange(_following, _stream->next());
        }
    }

    ChannelId _id = 0;
    std::shared_ptr<const Bytes> _file;
    double _startSeconds = 0;
    bool _taken = false;
    std::atomic<float> _volume = 1;
    std::atomic<float> _pan = 0;

    std::unique_ptr<SoundDecoder> _stream;
    /// Frames of the clip for each frame of the output.
    double _step = 1;
    /// The play position between the two frames below.
    double _fraction = 0;
    std::optional<StereoFrame> _current;
    std::optional<StereoFrame> _following;
};

struct Mixer::Opening {
    ChannelId channel;
    std::shared_ptr<const Bytes> file;
    double startSeconds;
    OpenedClip opened;
};

Mixer::Mixer(OpenDecoder openDecoder) : _openDecoder(openDecoder ? std::move(openDecoder) : openVorbis) {
    // Made ahead of need, so that the first sounds allocate nothing either.
    _mixed.reserve(MOST_SPARES);
    _opening.reserve(MOST_SPARES);
    _closing.reserve(MOST_SPARES);
    reserve(MOST_SPARES);
}

Mixer::~Mixer() = default;

void Mixer::reserve(std::size_t channels) {
    const std::lock_guard lock(_mutex);
    _mostSpares = std::max(_mostSpares, channels);
    _spares.reserve(_mostSpares);
    Channels made;
    while (_spares.size() + _channels.size() + _stopped.size() < channels) {
        _spares.push_back(made.extract(made.emplace(0, std::make_unique<Channel>()).first));
    }
}

std::size_t Mixer::spareChannels() const {
    const std::lock_guard lock(_mutex);
    return _spares.size();
}

Mixer::ChannelId Mixer::play(const AudioClip& clip, double startSeconds, double volume, double pan) {
    const std::lock_guard lock(_mutex);
    // A sound that loops, or one of a kind that plays again and again, starts from a channel that ended before.
    const ChannelId id = ++_lastId;
    Channels::node_type node;
    if (_spares.empty()) {
        Channels made;
        node = made.extract(made.emplace(id, std::make_unique<Channel>()).first);
    } else {
        node = std::move(_spares.back());
        _spares.pop_back();
        node.key() = id;
    }
    Channel& channel = *node.mapped();
    channel.start(id, clip, startSeconds);
    channel.setVolume(volume);
    channel.setPan(pan);
    _channels.insert(std::move(node));
    return id;
}

void Mixer::stop(ChannelId channel) {
    const std::lock_guard lock(_mutex);
    const auto entry = _channels.find(channel);
    if (entry == _channels.end()) {
        return;
    }
    if (entry->second->isTaken()) {
        // The mix may be reading its decoder right now; the next one lets go of it.
        _stopped.insert(_channels.extract(entry));
    } else {
        keepOrErase(_channels, entry);
    }
}

void Mixer::keepOrErase(Channels& from, Channels::iterator entry) {
    if (_spares.size() < _mostSpares) {
        entry->second->releaseFile();
        _spares.push_back(from.extract(entry));
    } else {
        from.erase(entry);
    }
}

bool Mixer::isPlaying(ChannelId channel) const {
    const std::lock_guard lock(_mutex);
    return _channels.contains(channel);
}

std::size_t Mixer::channelCount() const {
    const std::lock_guard lock(_mutex);
    return _channels.size();
}

void Mixer::setVolume(ChannelId channel, double volume) {
    const std::lock_guard lock(_mutex);
    if (const auto entry = _channels.find(channel); entry != _channels.end()) {
        entry->second->setVolume(volume);
    }
}

void Mixer::setPan(ChannelId channel, double pan) {
    const std::lock_guard lock(_mutex);
    if (const auto entry = _channels.find(channel); entry != _channels.end()) {
        entry->second->setPan(pan);
    }
}

void Mixer::mix(std::span<float> output) {
    std::ranges::fill(output, 0.0f);
    const std::lock_guard mixing(_mixing);
    {
        const std::lock_guard lock(_mutex);
        retireChannels();
        noteStartedChannels();
    }
    _closing.clear();
    openStartedChannels();
    // The channels that the mix has taken up are let go of only by a mix, so their decoders are read without the lock,
    // while sounds start, stop and change their volume.
    for (Channel* channel : _mixed) {
        channel->addTo(output);
    }
    {
        const std::lock_guard lock(_mutex);
        retireChannels();
    }
    _closing.clear();
    for (float& sample : output) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

void Mixer::retireChannels() {
    for (auto entry = _stopped.begin(); entry != _stopped.end();) {
        const auto next = std::next(entry);
        std::erase(_mixed, entry->second.get());
        _closing.push_back(entry->second->retire());
        keepOrErase(_stopped, entry);
        entry = next;
    }
    std::erase_if(_mixed, [this](Channel* channel) {
        if (!channel->hasEnded()) {
            return false;
        }
        _closing.push_back(channel->retire());
        // Not stopped, as those were let go of above, so it is still among the playing.
        keepOrErase(_channels, _channels.find(channel->id()));
        return true;
    });
}

void Mixer::noteStartedChannels() {
    for (const auto& [id, channel] : _channels) {
        if (!channel->isTaken()) {
            _opening.push_back({.channel = id, .file = channel->file(), .startSeconds = channel->startSeconds()});
        }
    }
}

void Mixer::openStartedChannels() {
    if (_opening.empty()) {
        return;
    }
    // Reading the headers and seeking take long enough to hold up a sound that starts meanwhile, so they are done
    // outside the lock. A channel stopped in the meantime is not found by its id, which is never used again, and its
    // decoder goes unused; one started meanwhile is opened by the next mix.
    for (Opening& opening : _opening) {
        opening.opened = Channel::open(_openDecoder, std::move(opening.file), opening.startSeconds);
    }
    {
        const std::lock_guard lock(_mutex);
        for (Opening& opening : _opening) {
            if (const auto entry = _channels.find(opening.channel); entry != _channels.end()) {
                entry->second->adopt(std::move(opening.opened));
                _mixed.push_back(entry->second.get());
            }
        }
    }
    // The decoders of channels that stopped meanwhile end here, outside the lock too.
    _opening.clear();
}

} // namespace duzeva::host
