#pragma once

#include "host/Services.h"

#include <cstdint>

namespace duzeva::host {

/// The source of all chance in the game. Not for secrets.
class Random {
public:
    using Service = Random;

    virtual ~Random() = default;

    /// A number from 0 up to but excluding 1.
    virtual double next() = 0;
};

/// Gives the same sequence for the same seed, on every machine.
class SeededRandom : public Random {
public:
    explicit SeededRandom(std::uint64_t seed = 1) : _state(seed) {}

    double next() override;

private:
    std::uint64_t _state;
};

/// The installed random source; one seeded by the machine when none is.
Random& random();

} // namespace duzeva::host
