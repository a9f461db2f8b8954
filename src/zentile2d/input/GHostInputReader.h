#pragma once

#include "zentile2d/input/IGHostInput.h"

#include <array>
#include <deque>
#include <vector>

namespace duzeva::zentile {

/// Reads a host input source, and spreads what happened too quickly over several frames: a button or a finger changes
/// at most once in each, so every press is seen and is followed by its release.
class GHostInputReader : public IGHostInput {
public:
    void advance() final;

    int getTouchCount() const final { return static_cast<int>(_touches.size()); }
    host::Touch getTouch(int index) const final { return _touches.at(static_cast<std::size_t>(index)); }
    bool getMouseButtonDown(int button) const final { return stateOf(button).wentDown; }
    bool getMouseButtonUp(int button) const final { return stateOf(button).wentUp; }
    bool getMouseButton(int button) const final { return stateOf(button).held; }
    host::Vector2 getMousePosition() const final;
    host::Vector2 getMouseScrollDelta() const final { return source().scrollDelta; }

protected:
    virtual const host::InputSnapshot& source() const = 0;

private:
    /// A press or a release, and where it happened.
    struct Change {
        bool isPress = false;
        host::Vector2 position;
    };

    struct Button {
        void advance(const host::ButtonState& actual, host::Vector2 position);

        host::ButtonState reported;
        host::Vector2 changedAt;
        std::deque<Change> waiting;
        /// What the host said last, which `reported` may lag behind.
        bool isHeld = false;
    };

    host::ButtonState stateOf(int button) const;
    void advanceTouches(const std::vector<host::Touch>& actual);

    std::array<Button, host::InputSnapshot::BUTTON_COUNT> _buttons;
    std::vector<host::Touch> _touches;
    /// Fingers that came and went within the last frame, whose lifting is still to be reported.
    std::vector<host::Touch> _liftedEarly;
};

} // namespace duzeva::zentile
