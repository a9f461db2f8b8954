/*
 * Stands between the window's input and the game, and draws the host's widgets on top.
 * `handleInput` edits the snapshot in place: keys and presses that a widget takes are removed, and
 * what is left is the game's. A visible alert comes before the fields in both. `_fields` runs from
 * back to front, which sets the order of drawing and of hit tests.
 */
#include "host/overlay/Overlay.h"

#include "host/Window.h"
#include "host/overlay/Painter.h"

namespace duzeva::host {

Overlay::Overlay() : _painter(std::make_unique<Painter>()) {}

Overlay::~Overlay() {
    for (const Ref<TextField>& field : _fields) {
        field->dispose();
    }
}

Ref<TextField> Overlay::createTextField() {
    const Ref field = make<TextField>();
    // A field calls this to learn whether it may take the focus; the one that has it is blurred
    // first.
    field->_freeFocus = [] {
        if (const Ref<TextField> previous = overlay().focusedField()) {
            previous->blur();
        }
        // The other field's handler may have passed the focus on.
        return !overlay().focusedField();
    };
    return _fields.emplace_back(field);
}

std::vector<Ref<TextField>> Overlay::textFields() const {
    std::vector<Ref<TextField>> fields = _fields;
    std::erase_if(fields, [](const Ref<TextField>& field) { return field->_disposed; });
    return fields;
}

Ref<TextField> Overlay::focusedField() const {
    for (const Ref<TextField>& field : _fields) {
        if (field->hasFocus()) {
            return field;
        }
    }
    return nullptr;
}

void Overlay::handleInput(InputSnapshot& input) {
    // Disposed fields are dropped only here, which is why the other methods still test
    // `_disposed`.
    std::erase_if(_fields, [](const Ref<TextField>& field) { return field->_disposed; });
    handleKeys(input);
    handlePointer(input);

    const bool typing = focusedField() && !_alert.isVisible();
    // Tells the window only when the state changes, not every frame.
    if (std::exchange(_textInputActive, typing) != typing) {
        window().setTextInputActive(typing);
    }
}

void Overlay::draw() {
    // All are placed before any is drawn, as placing one may hide another. By index, and each through a copy of its
    // callback, since a callback may make fields or dispose its own.
    for (std::size_t i = 0; i < _fields.size(); ++i) {
        const Ref<TextField> field = _fields[i];
        if (!field->_disposed && field->isVisible() && field->onPlace) {
            const Callback<> place = field->onPlace;
            place();
        }
    }
    for (const Ref<TextField>& field : _fields) {
        if (!field->_disposed && field->isVisible()) {
            field->draw(*_painter);
        }
    }
    _alert.draw(*_painter, {static_cast<float>(window().width()), static_cast<float>(window().height())});
    _statistics.draw(*_painter);
    _painter->flush();
}

void Overlay::handlePointer(InputSnapshot& input) {
    // The mouse's y grows upwards from the bottom, the widgets' downwards from the top.
    const Vector2 point{input.mousePosition.x, static_cast<float>(window().height()) - input.mousePosition.y};
    const ButtonState button = input.buttons[0];
    if (button.wentDown) {
        _draggedField = _alert.isVisible() ? nullptr : fieldAt(point);
        _ownsPointer = _alert.isVisible() || _draggedField;
    }

    // A press that began in the game stays the game's, so that it sees the release.
    if (_ownsPointer) {
        input.buttons[0] = {};
        input.touches.clear();
        // Renewed after the input is cleared, so the frame of the release is still kept from the
        // game.
        _ownsPointer = button.held;
    }
    if (_alert.isVisible()) {
        input.scrollDelta = {};
        pointAtAlert(point, button);
    } else {
        pointAtFields(point, button);
    }
}

void Overlay::pointAtAlert(Vector2 point, ButtonState button) {
    // A drag must not resume if the button is still held when the alert goes.
    _draggedField = nullptr;
    if (button.wentDown) {
        _alert.pointerDown(point);
    }
    if (button.wentUp) {
        _alert.pointerUp(point);
    }
}

void Overlay::pointAtFields(Vector2 point, ButtonState button) {
    if (button.wentDown && _draggedField) {
        _draggedField->focus();
    } else if (const Ref<TextField> focused = focusedField(); button.wentDown && focused) {
        focused->blur();
    }
    // The field may not have gained the focus, or may have lost it since the press. The last
    // argument below is false for the press itself and true while it is held after that.
    if (_draggedField && _draggedField->hasFocus()) {
        _draggedField->pointAt(*_painter, point.x, !button.wentDown);
    }
    if (!button.held) {
        _draggedField = nullptr;
    }
}

void Overlay::handleKeys(InputSnapshot& input) {
    // With an alert up, the keys taken out here are dropped, so neither a field nor the game sees
    // them.
    const std::vector<KeyPress> presses = std::exchange(input.keys, {});
    if (_alert.isVisible()) {
        return;
    }
    for (const KeyPress& press : presses) {
        // Asked again for each key, since handling one may move the focus or end it. The keys
        // after that go to the new field or to the game.
        if (const Ref<TextField> field = focusedField()) {
            field->handleKey(press);
        } else {
            input.keys.push_back(press);
        }
    }
}

Ref<TextField> Overlay::fieldAt(Vector2 point) const {
    Ref<TextField> frontmost;
    for (const Ref<TextField>& field : _fields) {
        if (!field->_disposed && field->isVisible() && field->isEnabled() && field->bounds().contains(point)) {
            // No early return: the last match is the one drawn on top.
            frontmost = field;
        }
    }
    return frontmost;
}

} // namespace duzeva::host
