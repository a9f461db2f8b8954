#pragma once

#include "runtime/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace duzeva::pack {

/// Mono samples from -1 to 1.
struct Samples {
    static constexpr int RATE = 22050;
    std::vector<float> values;
};

/// Plays one recipe of sounds.json: its "voice" says what sounds, the other keys how. The same recipe and seed always
/// give the same samples. Throws `Exception` for an unknown voice.
Samples synthesise(const Value& recipe, std::uint32_t seed);

} // namespace duzeva::pack
