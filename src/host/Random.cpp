/*
 * Mixes a stepped 64-bit state into doubles, and hands out the installed source or else one
 * fallback shared by the whole process.
 */
#include "host/Random.h"

#include <random>

namespace duzeva::host {

namespace {

std::uint64_t machineSeed() {
    std::random_device device;
    return std::uniform_int_distribution<std::uint64_t>()(device);
}

} // namespace

double SeededRandom::next() {
    // SplitMix64, whose top 53 bits fill a double exactly.
    _state += 0x9E3779B97F4A7C15;
    std::uint64_t bits = _state;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    bits ^= bits >> 31;
    // The largest result is (2^53 - 1) / 2^53, so rounding never makes it 1.
    return static_cast<double>(bits >> 11) * 0x1p-53;
}

Random& random() {
    static SeededRandom system(machineSeed());
    Random* installed = findService<Random>();
    return installed ? *installed : system;
}

} // namespace duzeva::host
