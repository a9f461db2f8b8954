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
    /// Passes over the first `rolled` rolls of the seed, so that a walk that a new process takes up goes on where the
    /// last process's walk stood instead of rolling its first steps again.
    explicit Walker(std::uint64_t seed, std::uint64_t rolled = 0);

    WalkStep next(const Screen& screen, int width, int height);
    /// How many rolls of the seed the walk has used, those passed over at the start included.
    std::uint64_t rolled() const { return _random.rolled; }

private:
    /// The seed's generator, counting its rolls: a distribution may take more than one for a number.
    struct CountedRandom {
        using result_type = std::mt19937_64::result_type;
        static constexpr result_type min() { return std::mt19937_64::min(); }
        static constexpr result_type max() { return std::mt19937_64::max(); }
        result_type operator()() {
            ++rolled;
            return generator();
        }

        std::mt19937_64 generator;
        std::uint64_t rolled = 0;
    };

    float anywhere(int side);

    CountedRandom _random;
};

} // namespace duzeva::play
