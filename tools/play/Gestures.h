#pragma once

#include "host/Input.h"

#include <cstdint>
#include <memory>
#include <string>

namespace duzeva::host {
class ScriptedInput;
}

namespace duzeva::play {

/// How a script's pointer, keys and text reach the game. Positions are window pixels from the top left. A gesture
/// plays one step a frame, and what is fed at once shows in the next frame.
class Gestures {
public:
    static constexpr int DRAG_MOVES = 4;

    virtual ~Gestures() = default;

    /// Move, press, release.
    virtual void click(host::Vector2 at) = 0;
    /// Move, press, four moves, release.
    virtual void drag(host::Vector2 from, host::Vector2 to) { drag(from, to, DRAG_MOVES); }
    /// Move, press, that many moves, one a frame, release.
    virtual void drag(host::Vector2 from, host::Vector2 to, int moves) = 0;
    virtual void moveMouse(host::Vector2 at) = 0;
    virtual void setButton(bool down) = 0;
    virtual void scroll(float notches) = 0;
    virtual void typeText(const std::string& text) = 0;
    virtual void pressKey(host::Key key) = 0;
    virtual bool hasStepsLeft() const = 0;
    /// Before the frame's events are taken.
    virtual void beginFrame() {}
};

/// Straight into the scripted input that the game reads.
std::unique_ptr<Gestures> scriptedGestures(host::ScriptedInput& input);

/// As the desktop's own events into the queue of the window of that id, which the window passes on to the game as it
/// passes on a player's.
std::unique_ptr<Gestures> windowGestures(std::uint32_t windowId);

} // namespace duzeva::play
