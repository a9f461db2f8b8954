/*
 * Pairs the vertical alignments with their names.
 */
#pragma once

#include <span>
#include <string_view>

namespace duzeva::zentile {

/// Vertical alignment.
enum class GVAlignType { TOP, MIDDLE, BOTTOM };

inline std::span<const std::string_view> enumNames(GVAlignType) {
    // In the order of the enumerators, so a value's number indexes its name.
    static constexpr std::string_view NAMES[] = {"TOP", "MIDDLE", "BOTTOM"};
    return NAMES;
}

} // namespace duzeva::zentile
