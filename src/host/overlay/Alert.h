#pragma once

#include "host/Geometry.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace duzeva::host {

class OverlayScale;
class Painter;

struct AlertButton {
    std::string label;
    /// Runs after the alert has gone. May be empty.
    std::function<void()> action;
};

/// Names one box of the alert, for changing or taking away that box later.
using AlertId = std::uint64_t;

/// A modal box with a title, a message and up to two buttons. Only its buttons, or `hide` and `dismiss`, take it away.
/// One box shows at a time: a box asked for while another is up waits for those before it.
class Alert {
public:
    /// Shows the box at once when none is up, or else once the boxes asked for before it have gone. A box without
    /// buttons cannot be answered, so a new box takes its place instead of waiting behind it forever.
    AlertId show(std::string title, std::string message, std::optional<AlertButton> first = {},
                 std::optional<AlertButton> second = {});
    /// Takes the box on show away without running an action; the next box that waits shows.
    void hide();
    /// Takes that box away without running an action, whether it shows or waits. One that has gone is left alone.
    void dismiss(AlertId id);
    /// Takes every box away, the waiting ones too.
    void clear();
    /// Changes the message of that box, whether it shows or waits. One that has gone is left alone.
    void setMessage(AlertId id, std::string message);

    bool isVisible() const { return _shown.has_value(); }
    /// Those of the box on show; empty when none shows.
    const std::string& title() const;
    const std::string& message() const;
    const std::vector<AlertButton>& buttons() const;
    /// How many boxes wait behind the one on show.
    std::size_t waitingCount() const { return _waiting.size(); }

    /// Where a button was last drawn.
    Rect buttonBounds(std::size_t index) const { return _buttonBounds.at(index); }

    /// Does what a click on a button of the box on show does.
    void press(std::size_t index);

private:
    friend class Overlay;

    struct Box {
        AlertId id = 0;
        std::string title;
        std::string message;
        std::vector<AlertButton> buttons;
    };

    void pointerDown(Vector2 point);
    void pointerUp(Vector2 point);
    std::optional<std::size_t> buttonAt(Vector2 point) const;
    void draw(Painter& painter, Vector2 screenSize);
    void drawButtons(Painter& painter, const OverlayScale& size, const Rect& row);
    /// Puts the first waiting box on show, if there is one.
    void showNext();

    std::optional<Box> _shown;
    std::deque<Box> _waiting;
    AlertId _lastId = 0;
    std::vector<Rect> _buttonBounds;
    std::optional<std::size_t> _heldButton;
};

} // namespace duzeva::host
