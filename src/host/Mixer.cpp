#include "host/Mixer.h"

#include "host/Services.h"
#include "host/VorbisStream.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace duzeva::host {

namespace {

float limited(double value, double lowest, double highest) {
    return std::isnan(value) ? 0 : static_cast<float>(std::clamp(value, lowest, highest));
}

/// A clip's decoder, brought to the starting time and holding its first two frames: what a channel needs to play.
struct OpenedClip {
    std::unique_ptr<VorbisStream> stream;
    std::optional<StereoFrame> current;
    std::optional<StereoFrame> following;
};

} // namespace

/// One playing clip, brought to the mixer's sample rate by linear interpolation. Its decoder is made, and brought to
/// the starting time, by the first mix after it starts, so that starting a sound costs the caller nothing; the mix
/// makes it without holding the lock, so that the caller does not wait for it either.
class Mixer::Channel {
public:
    Channel(const AudioClip& clip, double startSeconds) : _file(clip.file()), _startSeconds(startSeconds) {}
    /// A spare, which plays nothing until it is made over.
    Channel() : _startSeconds(0) {}

    /// Made over into a new channel for that clip, as the constructor makes one.
    void restart(const AudioClip& clip, double startSeconds) {
        release();
        _file = clip.file();
        _startSeconds = startSeconds;
        _opened = false;
        _step = 1;
        _fraction = 0;
    }

    /// Lets go of the clip and its decoder, for a channel kept while it plays nothing.
    void release() {
        _stream.reset();
        _file.reset();
        _current.reset();
        _following.reset();
    }

    void setVolume(double volume) { _volume = limited(volume, 0, 1); }
    void setPan(double pan) { _pan = limited(pan, -1, 1); }
    bool isOpened() const { return _opened; }
    bool hasEnded() const { return _opened && !_current; }
    const std::shared_ptr<const Bytes>& file() const { return _file; }
    double startSeconds() const { return _startSeconds; }

    /// Opens the clip's decoder at the starting time. It touches no channel, so that it can run outside the lock.
    static OpenedClip open(std::shared_ptr<const Bytes> file, double startSeconds) {
        OpenedClip opened;
        // The clip was read whole when it was made, so this holds; were it to fail, the sound would only end.
        try {
            opened.stream = std::make_unique<VorbisStream>(std::move(file));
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

    /// Takes the decoder that `open` made for it; one without a decoder ends.
    void adopt(OpenedClip&& opened) {
        _opened = true;
        _stream = std::move(opened.stream);
        if (!_stream) {
            return;
        }
        _step = static_cast<double>(_stream->sampleRate()) / SAMPLE_RATE;
        _current = opened.current;
        _following = opened.following;
    }

    /// Adds its next frames to the output; one whose decoder is not there yet waits for the next mix.
    void addTo(std::span<float> output) {
        if (!_opened) {
            return;
        }
        const float leftGain = _volume * std::min(1 - _pan, 1.0f);
        const float rightGain = _volume * std::min(1 + _pan, 1.0f);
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

    std::shared_ptr<const Bytes> _file;
    double _startSeconds;
    bool _opened = false;
    std::unique_ptr<VorbisStream> _stream;
    /// Frames of the clip for each frame of the output.
    double _step = 1;
    /// The play position between the two frames below.
    double _fraction = 0;
    std::optional<StereoFrame> _current;
    std::optional<StereoFrame> _following;
    float _volume = 1;
    float _pan = 0;
};

struct Mixer::Opening {
    ChannelId channel;
    std::shared_ptr<const Bytes> file;
    double startSeconds;
    OpenedClip opened;
};

Mixer::Mixer() {
    // Made ahead of need, so that the first sounds allocate nothing either.
    _spares.reserve(MOST_SPARES);
    _opening.reserve(MOST_SPARES);
    Channels made;
    while (_spares.size() < MOST_SPARES) {
        _spares.push_back(made.extract(made.emplace(0, std::make_unique<Channel>()).first));
    }
}

Mixer::~Mixer() = default;

Mixer::ChannelId Mixer::play(const AudioClip& clip, double startSeconds, double volume, double pan) {
    const std::lock_guard lock(_mutex);
    // A sound that loops, or one of a kind that plays again and again, starts from a channel that ended before.
    const ChannelId id = ++_lastId;
    Channel* channel = nullptr;
    if (_spares.empty()) {
        channel = _channels.emplace(id, std::make_unique<Channel>(clip, startSeconds)).first->second.get();
    } else {
        Channels::node_type node = std::move(_spares.back());
        _spares.pop_back();
        node.key() = id;
        node.mapped()->restart(clip, startSeconds);
        channel = _channels.insert(std::move(node)).position->second.get();
    }
    channel->setVolume(volume);
    channel->setPan(pan);
    return id;
}

void Mixer::stop(ChannelId channel) {
    const std::lock_guard lock(_mutex);
    if (const auto entry = _channels.find(channel); entry != _channels.end()) {
        keepOrErase(entry);
    }
}

void Mixer::keepOrErase(Channels::iterator entry) {
    if (_spares.size() < MOST_SPARES) {
        entry->second->release();
        _spares.push_back(_channels.extract(entry));
    } else {
        _channels.erase(entry);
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
    openStartedChannels();
    const std::lock_guard lock(_mutex);
    for (const auto& [id, channel] : _channels) {
        channel->addTo(output);
    }
    for (auto entry = _channels.begin(); entry != _channels.end();) {
        const auto next = std::next(entry);
        if (entry->second->hasEnded()) {
            keepOrErase(entry);
        }
        entry = next;
    }
    for (float& sample : output) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

void Mixer::openStartedChannels() {
    {
        const std::lock_guard lock(_mutex);
        for (const auto& [id, channel] : _channels) {
            if (!channel->isOpened()) {
                _opening.push_back({.channel = id, .file = channel->file(), .startSeconds = channel->startSeconds()});
            }
        }
    }
    if (_opening.empty()) {
        return;
    }
    // Reading the headers and seeking take long enough to hold up a sound that starts meanwhile, so they are done
    // outside the lock. A channel stopped in the meantime is not found by its id, which is never used again, and its
    // decoder goes unused; one started meanwhile is opened by the next mix.
    for (Opening& opening : _opening) {
        opening.opened = Channel::open(std::move(opening.file), opening.startSeconds);
    }
    {
        const std::lock_guard lock(_mutex);
        for (Opening& opening : _opening) {
            if (const auto entry = _channels.find(opening.channel); entry != _channels.end()) {
                entry->second->adopt(std::move(opening.opened));
            }
        }
    }
    // The decoders of channels that stopped meanwhile end here, outside the lock too.
    _opening.clear();
}

} // namespace duzeva::host
