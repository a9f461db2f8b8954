#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

/// Where and how a train is drawn on its rail. The rails model writes it every frame, and the scene reads it.
class TrainRenderData final : public Object {
public:
    static constexpr int PANTOGRAPH_FRAME_DOWN = 39;
    static constexpr int PANTOGRAPH_FRAME_UP = 0;

    /// The server time of the latest rails update, in milliseconds.
    static inline double currentTime = 0;

    /// Both take a number of frames, and tell whether the pantograph has reached its end.
    bool movePantographDown(double distance);
    bool movePantographUp(double distance);

    void setPantographUp() { pantographFrame = PANTOGRAPH_FRAME_UP; }

    /// The bounds of the current movement.
    double endPos = 0;
    double startPos = 0;

    /// When the current movement or pantograph phase began, in seconds of server time.
    double renderTime = 0;

    double x = 0;
    double pantographFrame = PANTOGRAPH_FRAME_UP;

    /// The distance covered, which turns the wheels and drives the exhaust.
    double travelX = 0;

    /// Falls to 0 between `fadeStartPos` and `fadeEndPos`.
    double alpha = 1;
    double fadeStartPos = 0;
    double fadeEndPos = 0;
};

} // namespace duzeva::game
