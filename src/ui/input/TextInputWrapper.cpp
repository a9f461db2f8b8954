/*
 * Sends each call to a native field if there is one, and to the view's control otherwise. The
 * choice is made in the constructor, so `init` has to come before the wrappers that need a field.
 * The signals are fed by the field alone; without it, nothing here dispatches them.
 */
#include "ui/input/TextInputWrapper.h"

#include "core/time/TimeUtils.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/input/HostTextInput.h"
#include "zentile2d/input/GFocusManager.h"

namespace duzeva::ui {

using zentile::GFocusManager;

TextInputWrapper::TextInputWrapper(UIFactory* uiFactory, TextInput* textInput, std::optional<int> onChangeDelayMs)
    : _control(textInput), _onChangeDelayMs(onChangeDelayMs.value_or(0)) {
    if (_layer) {
        _input = make<HostTextInput>(uiFactory, *_layer, textInput);
        _input->onChange.add(bound(this, &TextInputWrapper::onInputChange));
        _input->onEnter.add(bound(this, &TextInputWrapper::onInputEnter));
    }
}

std::string TextInputWrapper::text() const {
    return _input ? _input->text() : _control->text();
}

void TextInputWrapper::setText(const std::string& text) {
    _input ? _input->setText(text) : _control->setText(text);
}

bool TextInputWrapper::visible() const {
    return _input ? _input->visible() : _control->visible();
}

void TextInputWrapper::setVisible(bool visible) {
    _input ? _input->setVisible(visible) : _control->setVisible(visible);
}

void TextInputWrapper::setEnabled(bool enabled) {
    _input ? _input->setEnabled(enabled) : _control->setEnabled(enabled);
}

void TextInputWrapper::setPromptText(const std::string& text) {
    _input ? _input->setPromptText(text) : _control->setPromptText(text);
}

// Goes through the focus manager and not straight to the field, so that `hasFocus` in
// `onInputEnter` can recognise it.
void TextInputWrapper::setFocus() {
    if (_input) {
        GFocusManager::setFocus(_input);
    }
}

void TextInputWrapper::updatePositionDelayed() {
    if (_input) {
        _input->updatePositionDelayed();
    }
}

void TextInputWrapper::dispose() {
    if (_input) {
        _input->dispose();
    }
    onChange.removeAll();
    onDelayedChange.removeAll();
    onEnter.removeAll();
    unbindAll();
}

void TextInputWrapper::onInputChange() {
    // Each change restarts the wait: with a delay of 300 ms, changes at 0 and 200 ms give one
    // `onDelayedChange` at about 500 ms.
    core::TimeUtils::clearTimeout(_delayTimerId);
    _delayTimerId = core::TimeUtils::setTimeout(bound(this, [this] { onDelayedChange.dispatch(); }), _onChangeDelayMs);
    onChange.dispatch();
}

void TextInputWrapper::onInputEnter() {
    // Only this field's own focus is dropped, and before the dispatch, so a listener can focus
    // another field without having that undone.
    if (GFocusManager::hasFocus(_input)) {
        GFocusManager::setFocus(nullptr);
    }
    onEnter.dispatch();
}

} // namespace duzeva::ui
