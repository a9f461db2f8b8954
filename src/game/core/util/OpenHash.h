#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace duzeva::game::openhash {

/// Helpers of the open-addressed tables that look records up by a string key: a table holds a power of two of
/// slots, probes them one after another from the key's hash, and keeps the hash's upper half in each slot as a tag,
/// so that most slots of other keys are passed over without comparing their keys.

inline std::uint64_t hashOf(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

inline std::uint32_t tagOf(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash >> 32);
}

/// The first slot from `hash` on that `stops` accepts: an empty one, or the one that holds the key.
template <typename Slots, typename Stops>
std::size_t probe(const Slots& slots, std::uint64_t hash, Stops&& stops) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t position = hash & mask;; position = (position + 1) & mask) {
        if (stops(slots[position])) {
            return position;
        }
    }
}

} // namespace duzeva::game::openhash
