#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::zentile {
class GNode;
struct GRectangle;
} // namespace duzeva::zentile

namespace duzeva::game {

class GameHintsOverlay;

/// Where the station's drawables place the hint arrow on themselves. The overlay of the running game is published
/// here while a game shows its station.
class GameHints final {
public:
    /// The overlay of the running game, or null. The hints service takes it down when it disposes the overlay.
    static inline Ref<GameHintsOverlay> view;

    /// Asks for the arrow on `target`, a rectangle in the coordinates of `container`, on the side that a
    /// `HintArrowDirection` names. Nothing without an overlay.
    static void showArrow(zentile::GNode* container, const zentile::GRectangle& target, const std::string& direction);
    /// Half the drawn height of the arrow in its container, 0 without an overlay. The arrow is drawn centred on its
    /// point, so a target whose top the tip should touch asks for a point this much higher.
    static double arrowHalfHeight();
};

} // namespace duzeva::game
