#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace duzeva::play {

class Screen;

/// One random step of a walk, in window pixels from the top left.
struct WalkStep {
    enum class Kind { Tap, Drag, Back };
    Kind kind = Kind::Tap;
    float x = 0;
    float y = 0;
    /// Where a drag ends.
    float toX = 0;
    float toY = 0;
    /// What a tap aims at, for the report of a failure.
    std::string aim;
};

/// Picks a player's random steps from a seed: most taps go to a control that a tap reaches, or to a button of the
/// overlay's alert while one shows, the rest of the steps are taps and drags anywhere in the window, and back keys. The
/// same seed and the same screens give the same steps.
class Walker {
public:
    explicit Walker(std::uint64_t seed) : _random(seed) {}

    WalkStep next(const Screen& screen, int width, int height);

private:
    float anywhere(int side);

    std::mt19937_64 _random;
};

} // namespace duzeva::play
