/*
 * Keeps a host text field over a hidden control and passes on what the player does in it. The
 * control supplies the rectangle, which is converted from UI units to window pixels each time the
 * field is placed. `_isVisible` holds what the owner asked for, while `setFieldActive` decides
 * what shows at the moment. Changes made from here raise `_isChangingField`, so that the field's
 * callbacks can tell them from typing.
 */
#include "ui/input/HostTextInput.h"

#include "core/time/TimeUtils.h"
#include "host/Window.h"
#include "host/overlay/Overlay.h"
#include "host/overlay/TextField.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/stage/INativeStage.h"
#include "ui/util/UIUtils.h"
#include "ui/view/UIFactory.h"

namespace duzeva::ui {

namespace {

constexpr int LAYOUT_DELAY_MS = 50;
/// How far above its control the field starts, in UI units.
constexpr double TOP_OFFSET = 14;

// 100 units of a UI 800 wide, in a window 1204 wide, come to 150.5 and so to 151 pixels. The UI
// extent must not be zero.
float toPixels(double units, double uiExtent, double screenExtent) {
    return static_cast<float>(roundHalfUp(units / uiExtent * screenExtent));
}

} // namespace

// `_lastValue` is read from `_inputElement`, so it has to stay declared after it.
HostTextInput::HostTextInput(UIFactory* uiFactory, host::Overlay& uiContainer, TextInput* textInput)
    : _uiFactory(uiFactory),
      _container(textInput->parent()),
      _nativeControl(textInput),
      _inputElement(uiContainer.createTextField()),
      _lastValue(_inputElement->text()) {
    _inputElement->onChange = Callback<std::string>(bound(this, &HostTextInput::onInput));
    _inputElement->onEndEdit = Callback<std::string>(bound(this, &HostTextInput::onEndEdit));
    // A form's layout, or the tween that brings its window in, may move the control after the field was placed, and
    // the engine lays the form out only as it draws it. So the shown field is placed again once each frame is drawn.
    _inputElement->onPlace = bound(this, &HostTextInput::updatePositionFinal);
    NativeStageWrapper::instance()->onResize.add(bound(this, &HostTextInput::updatePositionDelayed));

    // The field copies the control's state before the control is hidden and disabled below; the
    // other way round it would start hidden and disabled itself. The control's text is not copied.
    setVisible(textInput->visible());
    setEnabled(textInput->enabled());
    setPromptText(textInput->promptText());
    _inputElement->setPassword(textInput->displayAsPassword());

    textInput->setVisible(false);
    textInput->setEnabled(false);
}

std::string HostTextInput::text() const {
    return _inputElement->text();
}

void HostTextInput::setText(const std::string& text) {
    _isChangingField = true;
    _inputElement->setText(text);
    _isChangingField = false;
    // Read back from the field, so that `onInput` compares with what the field really holds, even
    // if that differs from `text`.
    _lastValue = _inputElement->text();
}

// Showing also places the field, which hides it again if the control has no parent or the UI is
// gone.
void HostTextInput::setVisible(bool visible) {
    _isVisible = visible;
    setFieldActive(visible);
    if (visible) {
        updatePositionFinal();
    }
}

void HostTextInput::setEnabled(bool enabled) {
    _isChangingField = true;
    _inputElement->setEnabled(enabled);
    _isChangingField = false;
}

void HostTextInput::setPromptText(const std::string& text) {
    _inputElement->setPrompt(text);
}

void HostTextInput::updatePositionDelayed() {
    setFieldActive(false);
    _waitsForLayout = true;
    core::TimeUtils::setTimeout(bound(this, &HostTextInput::onLayoutDelayEnded), LAYOUT_DELAY_MS);
}

void HostTextInput::onLayoutDelayEnded() {
    _waitsForLayout = false;
    updatePositionFinal();
}

void HostTextInput::updatePositionFinal() {
    // A screen may be gone, or its whole UI destroyed, by the time that a resize gets here.
    if (!_nativeControl->parent() || !_uiFactory->framework()) {
        // `_isVisible` is left alone, so a later placement can show the field again.
        setFieldActive(false);
        return;
    }
    // The control's x and y are in its parent's space, so the parent converts them.
    const zentile::GPoint corner = _container->localToGlobal({_nativeControl->x(), _nativeControl->y() - TOP_OFFSET});
    const double uiWidth = UIUtils::getUIWidth(_uiFactory->framework());
    const double uiHeight = UIUtils::getUIHeight(_uiFactory->framework());
    const double screenWidth = host::window().width();
    const double screenHeight = host::window().height();
    _inputElement->setBounds({toPixels(corner.x, uiWidth, screenWidth), toPixels(corner.y, uiHeight, screenHeight),
                              toPixels(_nativeControl->width(), uiWidth, screenWidth),
                              toPixels(_nativeControl->height(), uiHeight, screenHeight)});
    setFieldActive(_isVisible);
}

void HostTextInput::gotFocus() {
    _inputElement->focus();
}

// An end of editing that the field reports during the blur is not passed on as `onEnter`.
void HostTextInput::lostFocus() {
    _isChangingField = true;
    _inputElement->blur();
    _isChangingField = false;
}

void HostTextInput::dispose() {
    _inputElement->dispose();
    onChange.removeAll();
    onEnter.removeAll();
    unbindAll();
}

// The flag drops reports made during our own changes, and the comparison drops those that bring no
// new text. After `setText("ab")`, a late report of "ab" is ignored, and typing "abc" dispatches
// once.
void HostTextInput::onInput() {
    if (!_isChangingField && text() != _lastValue) {
        _lastValue = text();
        onChange.dispatch();
    }
}

// Unlike `onInput`, this compares no text: ending the editing counts even when nothing was typed.
void HostTextInput::onEndEdit() {
    if (!_isChangingField) {
        onEnter.dispatch();
    }
}

void HostTextInput::setFieldActive(bool active) {
    _isChangingField = true;
    _inputElement->setVisible(active);
    _isChangingField = false;
}

} // namespace duzeva::ui
