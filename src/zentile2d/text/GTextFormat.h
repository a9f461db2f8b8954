#pragma once

#include "runtime/Object.h"

#include <cstdint>
#include <map>

namespace duzeva::zentile {

/// Colours for stretches of a text.
class GTextFormat : public virtual Object {
public:
    static constexpr std::int64_t NO_COLOR = -2;

    bool hasIndexColor(int index) const { return z2d_formatMap.contains(index); }
    std::int64_t getIndexColor(int index) const { return hasIndexColor(index) ? z2d_formatMap.at(index) : NO_COLOR; }

    /// ARGB by slot index. Each holds until the next, and 0xFFFFFFFF returns to the renderer's own colour.
    std::map<int, std::uint32_t> z2d_formatMap;
};

} // namespace duzeva::zentile
