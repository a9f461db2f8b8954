/*
 * Puts one label into the scroller's viewport and derives the scroll range from the measured text
 * instead of from child bounds. Changes of text, format, wrapping and native size lead to
 * updateViewport, which sizes the label, computes the maximum and pulls the position back into
 * range.
 */
#include "ui/control/scroller/ScrollText.h"

#include "runtime/Number.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/control/TextProperties.h"
#include "ui/util/UIError.h"

namespace duzeva::ui {

namespace {

constexpr double ROOM_BELOW_TEXT = 2;

} // namespace

ScrollText::ScrollText(UIFactory* factory) : Scroller(factory), _label(_framework->createLabel()) {
    setOrientation(VERTICAL);
    _viewport->addChild(_label);
    setMouseWheelEnabled(true);
    setDragEnabled(true);
    setElastic(false);
}

void ScrollText::describe(ClassBuilder<ScrollText>& c) {
    describeText(c.base<Scroller>());
}

Ref<Label> ScrollText::clone() const {
    const Ref copy = make<ScrollText>(_factory);
    copyCommonPropertiesTo(copy);
    copy->setText(text());
    copy->setTextFormat(textFormat());
    copy->setTextColor(textColor());
    copy->setWordWrap(wordWrap());
    // Comes after the text and its format, because the position is clamped to the maximum they
    // produce.
    copy->setScrollPosition(scrollPosition());
    copy->setMouseWheelEnabled(mouseWheelEnabled());
    return copy;
}

void ScrollText::setText(const std::string& text) {
    if (text != _label->text()) {
        _label->setText(text);
        updateViewport();
    }
}

void ScrollText::setTextFormat(UITextFormat* format) {
    if (format != _label->textFormat()) {
        _label->setTextFormat(format);
        updateViewport();
    }
}

void ScrollText::setWordWrap(bool wordWrap) {
    if (wordWrap != _label->wordWrap()) {
        _label->setWordWrap(wordWrap);
        updateViewport();
    }
}

void ScrollText::setMaxScrollPosition(int) {
    throw UIError("List calculates its own maxScrollPosition.");
}

void ScrollText::setWidth(double width) {
    _fixedWidth = true;
    Scroller::setWidth(width);
}

void ScrollText::setLayoutWidth(double width) {
    _fixedWidth = true;
    Scroller::setLayoutWidth(width);
}

void ScrollText::setNativeWidth(double width) {
    Scroller::setNativeWidth(width);
    // While the orientation is vertical, the base recomputes the range only for a new height, yet
    // a new width can break the lines differently.
    updateViewport();
}

void ScrollText::setNativeHeight(double height) {
    Scroller::setNativeHeight(height);
    updateViewport();
}

void ScrollText::updateViewport() {
    // Width first: with wrapping, the text height read below depends on it.
    _label->setWidth(_fixedWidth ? width() : textWidth());
    // A text 150 high in a control of 100 gives 52; one of 90 gives -8, raised to 0.
    const int maximum = std::max(roundToInt(textHeight() - height() + ROOM_BELOW_TEXT), 0);
    if (std::exchange(_calculatedMaxScrollPosition, maximum) == maximum) {
        return;
    }
    announceCalculatedMaximum();
    if (scrollPosition() > maximum) {
        setScrollPosition(maximum);
    }
}

} // namespace duzeva::ui
