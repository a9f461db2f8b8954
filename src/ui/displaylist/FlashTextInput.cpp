/*
 * Makes an editable text out of a label by putting the inherited text field and a second label,
 * the prompt, into one box. Typing changes the field directly, so onFrame compares its text with
 * the last one seen to update the prompt and report changes. Clicks set the focus through
 * onFocusHitTest, which tests against the bounds that onFrame stored, and setFocused passes the
 * result to the stage. dispose takes back the listeners that the constructor added to the
 * framework.
 */
#include "ui/displaylist/FlashTextInput.h"

#include "display/DisplayGroup.h"
#include "display/DisplayStage.h"
#include "display/TextNode.h"
#include "ui/base/UIFramework.h"
#include "ui/displaylist/FlashStage.h"

namespace duzeva::ui {

FlashTextInput::FlashTextInput(UIFramework* framework)
    : FlashLabel(framework), _box(make<display::DisplayGroup>()), _promptLabel(make<FlashLabel>(framework)) {
    _box->addChild(_promptLabel->node());
    _box->addChild(textField());
    // Replaces the field, which the label's constructor had made the node, so that the control now
    // stands for the whole box.
    setNode(_box);
    _box->mouseEnabled = true;
    textField()->inputEnabled = true;
    textField()->onEnter.add(bound(this, &FlashTextInput::onEnterKey));
    framework->onMouseClick().add(bound(this, &FlashTextInput::onFocusHitTest));
    framework->addFrameListener(bound(this, &FlashTextInput::onFrame));
}

void FlashTextInput::describe(ClassBuilder<FlashTextInput>& c) {
    using Input = FlashTextInput;
    c.base<FlashLabel>()
        .property("text", &Input::text, &Input::setText)
        .property("promptText", &Input::promptText, &Input::setPromptText)
        .property("displayAsPassword", &Input::displayAsPassword, &Input::setDisplayAsPassword)
        .property("promptTextFormat", &Input::promptTextFormat, &Input::setPromptTextFormat)
        .writeOnly("changesOften", [](Input&, bool) {});
}

std::string FlashTextInput::text() const {
    return textField()->text();
}

void FlashTextInput::setText(const std::string& text) {
    // Returns early if the label already holds this text: after setting "" and typing "abc",
    // setting "" again changes nothing here, and only the direct call below clears the field.
    FlashLabel::setText(text);
    // The typing may have moved the field on from the label's text.
    textField()->setText(FlashLabel::text());
    updatePrompt();
}

std::string FlashTextInput::promptText() const {
    return _promptLabel->text();
}

void FlashTextInput::setPromptText(const std::string& text) {
    if (text != _promptLabel->text()) {
        _promptLabel->setText(text);
    }
}

Ref<UITextFormat> FlashTextInput::promptTextFormat() const {
    return _promptLabel->textFormat();
}

void FlashTextInput::setPromptTextFormat(UITextFormat* format) {
    if (format != _promptLabel->textFormat()) {
        _promptLabel->setTextFormat(format);
    }
}

void FlashTextInput::setDisplayAsPassword(bool displayAsPassword) {
    _displayAsPassword = displayAsPassword;
    textField()->setDisplayAsPassword(displayAsPassword);
}

void FlashTextInput::setFocused(bool focused) {
    if (std::exchange(_focused, focused) == focused) {
        return;
    }
    // The stage's focus is cleared only while it is still this field, because another input may
    // have taken it during the same click.
    const Ref stage = flashStage();
    if (focused) {
        stage->setFocus(textField());
    } else if (stage->focus() == textField()) {
        stage->setFocus(nullptr);
    }
    updatePrompt();
}

Ref<Label> FlashTextInput::clone() const {
    const auto input = make<FlashTextInput>(_framework.get());
    copyLabelTo(*input);
    // copyLabelTo passes on the label's text, which typing does not update, so the field's text is
    // set over it.
    input->setText(text());
    input->setPromptText(promptText());
    input->setPromptTextFormat(promptTextFormat());
    input->setDisplayAsPassword(_displayAsPassword);
    return input;
}

// The box is placed as a leaf is; its two labels keep their own margins inside it.
void FlashTextInput::setNativeX(double x) {
    _box->x = x;
}

void FlashTextInput::setNativeY(double y) {
    _box->y = y;
}

void FlashTextInput::setNativeWidth(double width) {
    // Through the public setter, so that the prompt counts as having a fixed width and wraps where
    // the field does.
    _promptLabel->setWidth(width);
    FlashLabel::setNativeWidth(width);
}

void FlashTextInput::setNativeHeight(double height) {
    _promptLabel->setHeight(height);
    FlashLabel::setNativeHeight(height);
}

void FlashTextInput::setNativeAlpha(double alpha) {
    _box->alpha = alpha;
}

void FlashTextInput::dispose() {
    _framework->removeFrameListener(bound(this, &FlashTextInput::onFrame));
    _framework->onMouseClick().remove(bound(this, &FlashTextInput::onFocusHitTest));
    // Done before the labels are disposed of, since it still reaches the field and the prompt.
    setFocused(false);
    _onChange.removeAll();
    _onEnter.removeAll();
    _promptLabel->dispose();
    FlashLabel::dispose();
}

void FlashTextInput::updatePrompt() {
    _promptLabel->setVisible(!_focused && text().empty());
}

void FlashTextInput::onFrame() {
    // A field that is switched off or hidden gives its focus up.
    if (_focused && (!enabled() || !visible())) {
        setFocused(false);
    }
    // Texts set by code are reported like typed ones, and several changes between two frames give
    // a single dispatch.
    if (const std::string current = text(); current != _prevText) {
        // Stored before the dispatch, so a listener that sets the text again is noticed on the
        // next frame.
        _prevText = current;
        updatePrompt();
        _onChange.dispatch();
    }
    const zentile::GPoint corner = localToGlobal({0, 0});
    // Clicks are tested against this copy, so a control that moves is hit at its new place only
    // after the next frame.
    _componentBounds = {corner.x, corner.y, width(), height()};
}

void FlashTextInput::onFocusHitTest(double x, double y) {
    const UIRectangle& box = _componentBounds;
    // The right and bottom edges are outside: a box at 10 with width 100 takes x from 10 to just
    // below 110.
    const bool isInside = x >= box.x && y >= box.y && x < box.x + box.width && y < box.y + box.height;
    // A click elsewhere takes the focus away through the same call.
    setFocused(enabled() && visible() && isInside);
    // A click in the field puts the caret where it lands, as the scene graph's fields do.
    if (_focused) {
        // Clicks arrive in units while the node's global space is in device pixels: x 50 at a
        // scale of 2 becomes 100.
        const double deviceScale = _framework->deviceScale();
        const Ref<display::TextNode>& field = textField();
        field->setCaret(field->caretAt(field->globalToLocal({x * deviceScale, y * deviceScale})));
    }
}

} // namespace duzeva::ui
