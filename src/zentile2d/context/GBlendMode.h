#pragma once

#include <span>
#include <string_view>

namespace duzeva::zentile {

/// How drawn pixels combine with those already in the target.
enum class GBlendMode { NONE, NORMAL, ADD, MULTIPLY, SCREEN, ERASE };

inline std::span<const std::string_view> enumNames(GBlendMode) {
    static constexpr std::string_view NAMES[] = {"NONE", "NORMAL", "ADD", "MULTIPLY", "SCREEN", "ERASE"};
    return NAMES;
}

} // namespace duzeva::zentile
