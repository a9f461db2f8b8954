#pragma once

#include <string>

namespace duzeva::host {

class Painter;

/// A line of figures on black in the screen's top left corner. It starts hidden, and takes no input.
class TextPanel {
public:
    bool isVisible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }

    const std::string& text() const { return _text; }

    /// The text may hold <b>...</b> and <color=#rrggbbaa>...</color>.
    void setText(std::string text) { _text = std::move(text); }

private:
    friend class Overlay;

    void draw(Painter& painter) const;

    bool _visible = false;
    std::string _text;
};

} // namespace duzeva::host
