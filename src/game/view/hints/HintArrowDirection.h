#pragma once

namespace duzeva::game {

/// The side of its target on which the hint arrow stands.
struct HintArrowDirection {
    static constexpr const char* LEFT = "left";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* BOTTOM = "bottom";
    static constexpr const char* TOP = "top";
};

} // namespace duzeva::game
