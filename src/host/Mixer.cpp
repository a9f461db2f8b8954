#include "host/Mixer.h"

#include "host/Services.h"
#include "host/VorbisStream.h"

#include <algorithm>
#include <cmath>

namespace duzeva::host {

namespace {

float limited(double value, double lowest, double highest) {
    return std::isnan(value) ? 0 : static_cast<float>(std::clamp(value, lowest, highest));
}

} // namespace

/// One playing clip, brought to the mixer's sample rate by linear interpolation. Its decoder is made, and brought to
/// the starting time, by the first mix that it takes part in, so that starting a sound costs the caller nothing.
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
    bool hasEnded() const { return _opened && !_current; }

    void addTo(std::span<float> output) {
        if (!std::exchange(_opened, true)) {
            open();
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
    void open() {
        // The clip was read whole when it was made, so this holds; were it to fail, the sound would only end.
        try {
            _stream.emplace(_file);
        } catch (const HostError&) {
            return;
        }
        _step = static_cast<double>(_stream->sampleRate()) / SAMPLE_RATE;
        if (_startSeconds > 0) {
            _stream->seek(_startSeconds);
        }
        _current = _stream->next();
        _following = _stream->next();
    }

    void advance() {
        for (_fraction += _step; _fraction >= 1; _fraction -= 1) {
            _current = std::exchange(_following, _stream->next());
        }
    }

    std::shared_ptr<const Bytes> _file;
    double _startSeconds;
    bool _opened = false;
    std::optional<VorbisStream> _stream;
    /// Frames of the clip for each frame of the output.
    double _step = 1;
    /// The play position between the two frames below.
    double _fraction = 0;
    std::optional<StereoFrame> _current;
    std::optional<StereoFrame> _following;
    float _volume = 1;
    float _pan = 0;
};

Mixer::Mixer() {
    // Made ahead of need, so that the first sounds allocate nothing either.
    _spares.reserve(MOST_SPARES);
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

} // namespace duzeva::host
