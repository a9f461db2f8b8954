#pragma once

#include "host/Input.h"

#include <deque>
#include <functional>

namespace duzeva::host {

/// Input with gestures that take several frames, played one step a frame. Positions are from the bottom left, as
/// in a snapshot. What is fed through `Input`'s own methods shows in the next frame.
class ScriptedInput : public Input {
public:
    /// Three frames: move, press, release.
    void click(Vector2 position);

    /// `moves` + 3 frames: move, press, the moves, release.
    void drag(Vector2 from, Vector2 to, int moves = 4);

    bool hasStepsLeft() const { return !_steps.empty(); }

    InputSnapshot& beginFrame() override;

private:
    std::deque<std::function<void()>> _steps;
};

} // namespace duzeva::host
