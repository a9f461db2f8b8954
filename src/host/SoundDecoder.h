#pragma once

#include <optional>

namespace duzeva::host {

struct StereoFrame {
    float left = 0;
    float right = 0;
};

/// Turns a sound file into its frames, one after another, from any point: what a mixer's channel reads.
class SoundDecoder {
public:
    virtual ~SoundDecoder() = default;

    /// Frames a second.
    virtual int sampleRate() const = 0;
    /// A time beyond the end ends the sound.
    virtual void seek(double seconds) = 0;
    /// Nothing at the end, or at damage that cannot be skipped.
    virtual std::optional<StereoFrame> next() = 0;
};

} // namespace duzeva::host
