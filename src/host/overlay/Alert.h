#pragma once

#include "host/Geometry.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace duzeva::host {

class Painter;

struct AlertButton {
    std::string label;
    /// Runs after the alert has gone. May be empty.
    std::function<void()> action;
};

/// A modal box with a title, a message and up to two buttons. Only its buttons, or `hide`, take it away.
class Alert {
public:
    /// Replaces whatever the alert was showing.
    void show(std::string title, std::string message, std::optional<AlertButton> first = {},
              std::optional<AlertButton> second = {});
    void hide();

    bool isVisible() const { return _visible; }
    const std::string& title() const { return _title; }
    const std::string& message() const { return _message; }
    const std::vector<AlertButton>& buttons() const { return _buttons; }

    /// Where a button was last drawn.
    Rect buttonBounds(std::size_t index) const { return _buttonBounds.at(index); }

    /// Does what a click on a button does.
    void press(std::size_t index);

private:
    friend class Overlay;

    void pointerDown(Vector2 point);
    void pointerUp(Vector2 point);
    std::optional<std::size_t> buttonAt(Vector2 point) const;
    void draw(Painter& painter, Vector2 screenSize);
    void drawButtons(Painter& painter, const Rect& row);

    bool _visible = false;
    std::string _title;
    std::string _message;
    std::vector<AlertButton> _buttons;
    std::vector<Rect> _buttonBounds;
    std::optional<std::size_t> _heldButton;
};

} // namespace duzeva::host
