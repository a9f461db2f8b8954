#pragma once

#include "host/Mixer.h"

namespace duzeva::host {

/// Feeds a mixer's output to the default audio device. Without a device it tells the mixer why, and stays silent.
class AudioOutput {
public:
    explicit AudioOutput(Mixer& mixer);
    ~AudioOutput();

    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    void setPaused(bool paused);

private:
    bool _initialized = false;
    std::uint32_t _device = 0;
};

} // namespace duzeva::host
