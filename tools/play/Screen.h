#pragma once

#include "runtime/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::zentile {
class GUIElement;
}
namespace duzeva::display {
class DisplayStage;
}
namespace duzeva::ui {
class UIControl;
}
namespace duzeva::host {
class TextField;
}

namespace duzeva::play {

/// A control that is on screen, as a script names it.
struct ShownControl {
    /// Control ids from the outermost, joined by "/", with "[n]" for the n-th row of a list.
    std::string path;
    /// Whether the control has an id of its own or is a list's row. Scripts name only those; the others share the
    /// path of the nearest one around them.
    bool named = true;
    Ref<ui::UIControl> control;
    /// What draws it: an element of one of the engine's GUIs, or an object of the display list.
    Ref<Object> drawn;
    /// In window pixels, from the top left.
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool enabled = true;
    /// The host's field that stands in for a text-entry control, which it covers.
    Ref<host::TextField> field;

    /// Its class, less the prefix of the backend's own classes, so that "ZentileLabel" and "FlashLabel" are "Label".
    std::string kind() const;
    /// Its path as `dump` lists it: for a control without a name, the path that it shares followed by "/-".
    std::string listedPath() const;
    /// Its path, or for a control without a name, its kind and text.
    std::string describe() const;
    /// Its own text, or the texts of the labels inside it, joined by " ".
    std::string text() const;
    double centerX() const { return left + width / 2; }
    double centerY() const { return top + height / 2; }
};

/// What the player sees of the UI, taken afresh from the last layout: the controls of the engine's GUIs and, above
/// them, those of the display stage, each as its backend draws it and routes a press.
class Screen {
public:
    Screen();

    const std::vector<ShownControl>& controls() const { return _controls; }

    /// The one shown control whose path is `path` or ends in "/" and `path`. Throws `PlayError` saying why there is
    /// none: hidden, absent, or more than one. A path followed by "@N" names the Nth, from 0, of all the shown
    /// controls that it names, in the order of `dump`, those without a name included as `dump` lists them.
    const ShownControl& find(const std::string& path) const;
    /// Whether any shown control is one that `find` would take for `path`, without its "@N".
    bool shows(const std::string& path) const;

    /// Whether a text-entry control of this path is on screen without its host field over it: the field is hidden,
    /// or has yet to follow its control to where the last layout put it.
    bool awaitsField(const std::string& path) const;

    /// Throws `PlayError` unless a tap at the control's centre reaches it, enabled.
    void checkTappable(const ShownControl& shown) const;

    /// What a tap at a point of the window reaches, as the backends decide it: a display object, or else the front
    /// element of the engine's GUIs; null for none.
    Ref<Object> takerAt(double x, double y) const;

    /// The control that an element or a display object draws, or the nearest one around it; null for none.
    const ShownControl* ownerOf(const Object* drawn) const;

    /// One line for each control: path, kind, rectangle, text and whether it is enabled.
    std::string dump() const;

    /// Texts on screen that are a missing text key.
    std::vector<std::string> missingTexts() const;

private:
    std::vector<ShownControl> _controls;
    std::vector<std::string> _unplacedFields;
    /// The GUIs' roots, from back to front.
    std::vector<Ref<zentile::GUIElement>> _roots;
    /// Null while the interfaces are drawn by the engine.
    Ref<display::DisplayStage> _stage;
};

} // namespace duzeva::play
