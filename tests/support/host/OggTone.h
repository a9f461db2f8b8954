#pragma once

#include "host/Bytes.h"

namespace duzeva::host {

struct Tone {
    double hertz = 440;
    double seconds = 1;
    double amplitude = 0.5;
    int sampleRate = 44100;
};

/// A mono Ogg Vorbis file of a sine wave.
Bytes encodeOggTone(const Tone& tone);

} // namespace duzeva::host
