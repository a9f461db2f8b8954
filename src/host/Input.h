#pragma once

#include "host/Geometry.h"
#include "host/Services.h"

#include <array>
#include <string>
#include <vector>

namespace duzeva::host {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    /// The same for as long as the finger is down; then free for another.
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

/// A quick click has both `wentDown` and `wentUp` in one frame.
struct ButtonState {
    bool wentDown = false;
    bool wentUp = false;
    bool held = false;
};

/// The keys that mean something to the game, and the editing shortcuts. `Text` stands for typed characters.
enum class Key { Text, Escape, Enter, Backspace, Delete, Left, Right, Home, End, SelectAll, Copy, Cut, Paste };

struct KeyPress {
    Key key = Key::Text;
    bool shift = false;
    /// What was typed, in UTF-8, for `Key::Text`.
    std::string text;
};

/// What the player did during one frame. Positions are pixels from the screen's BOTTOM left corner.
struct InputSnapshot {
    static constexpr int BUTTON_COUNT = 3;

    Vector2 mousePosition;
    /// Primary, secondary and middle.
    std::array<ButtonState, BUTTON_COUNT> buttons{};
    /// `Input::WHEEL_NOTCH` for each notch; y is positive away from the player.
    Vector2 scrollDelta;
    /// In the order in which the fingers came down. A lifted finger is listed one last time.
    std::vector<Touch> touches;
    /// In the order typed. Holding a key repeats it, except for Escape.
    std::vector<KeyPress> keys;

    /// A button that the mouse lacks is never pressed.
    ButtonState button(int index) const;

    /// Whether Escape went down.
    bool backKeyDown() const;

    std::string typedText() const;
};

/// Gathers events as they come, and shows them as one snapshot that stands still for a frame.
class Input {
public:
    using Service = Input;

    /// The game zooms by 1 + delta / 100, so a notch is a tenth.
    static constexpr float WHEEL_NOTCH = 10;

    virtual ~Input() = default;

    const InputSnapshot& snapshot() const { return _current; }

    /// Makes the gathered events the snapshot. The overlay edits the result to keep what is meant for it.
    virtual InputSnapshot& beginFrame();

    void moveMouse(Vector2 position);
    void setButton(int button, bool down);
    void scroll(Vector2 notches);
    void setTouch(int fingerId, Vector2 position, TouchPhase phase);
    void pressKey(Key key, bool shift = false);
    void typeText(std::string text);

private:
    InputSnapshot _current;
    InputSnapshot _gathered;
};

inline Input& input() {
    return requireService<Input>("input");
}

} // namespace duzeva::host
