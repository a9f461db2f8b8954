/*
 * Pairs the horizontal alignments with their names.
 */
#pragma once

#include <span>
#include <string_view>

namespace duzeva::zentile {

/// Horizontal alignment.
enum class GHAlignType { LEFT, CENTER, RIGHT };

inline std::span<const std::string_view> enumNames(GHAlignType) {
    // In the order of the enumerators, so a value's number indexes its name.
    static constexpr std::string_view NAMES[] = {"LEFT", "CENTER", "RIGHT"};
    return NAMES;
}

} // namespace duzeva::zentile
