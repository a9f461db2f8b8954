#pragma once

#include "host/Services.h"
#include "host/overlay/Alert.h"
#include "host/overlay/TextField.h"
#include "host/overlay/TextPanel.h"

#include <memory>

namespace duzeva::host {

/// The host's own widgets, drawn over the game with a built-in font, so they work when nothing else has loaded.
/// Their positions are pixels from the screen's TOP left. Input that they use never reaches the game.
class Overlay {
public:
    using Service = Overlay;

    Overlay();
    virtual ~Overlay();

    /// A new, visible, empty field, which stays until it is disposed.
    Ref<TextField> createTextField();

    /// The fields that are not disposed, from back to front.
    std::vector<Ref<TextField>> textFields() const;

    /// The field that takes the typing, or null.
    Ref<TextField> focusedField() const;

    Alert& alert() { return _alert; }
    TextPanel& statistics() { return _statistics; }

    /// The frame loop calls these two.
    void handleInput(InputSnapshot& input);
    void draw();

private:
    void handlePointer(InputSnapshot& input);
    void pointAtAlert(Vector2 point, ButtonState button);
    void pointAtFields(Vector2 point, ButtonState button);
    void handleKeys(InputSnapshot& input);
    Ref<TextField> fieldAt(Vector2 point) const;

    std::unique_ptr<Painter> _painter;
    std::vector<Ref<TextField>> _fields;
    Alert _alert;
    TextPanel _statistics;
    /// The field in which the button that is held went down.
    Ref<TextField> _draggedField;
    /// The button that is held went down on a widget.
    bool _ownsPointer = false;
    bool _textInputActive = false;
};

inline Overlay& overlay() {
    return requireService<Overlay>("overlay");
}

} // namespace duzeva::host
