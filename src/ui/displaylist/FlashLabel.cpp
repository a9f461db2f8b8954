/*
 * Turns a text, a format and a colour into a bitmap-font text node and keeps the label's measured
 * size in step. A change of format, colour or filters starts at updateTextFormat, which picks the
 * font and then runs updateWordWrap, which ends in updateMeasured. A new text or wrap mode enters
 * at updateWordWrap, a new size or width limit at updateMeasured. Without a font or a text the
 * later steps return early, so text and format may be set in either order.
 */
#include "ui/displaylist/FlashLabel.h"

#include "display/TextNode.h"
#include "runtime/Number.h"
#include "ui/base/UIFramework.h"
#include "ui/displaylist/FlashAssets.h"
#include "ui/util/FontChoice.h"
#include "ui/util/UIFloat.h"

namespace duzeva::ui {

namespace {

/// The left margin moves the text; the other two add to its measured size. Both backends use the same.
constexpr double LEFT_MARGIN = -2;
constexpr double RIGHT_MARGIN = 2;
constexpr double BOTTOM_MARGIN = 6;
constexpr double TRACKING = -0.5;

display::TextAlign alignmentOf(std::string_view alignment) {
    if (alignment == UITextFormat::CENTER) {
        return display::TextAlign::Center;
    }
    if (alignment == UITextFormat::RIGHT) {
        return display::TextAlign::Right;
    }
    return display::TextAlign::Left;
}

} // namespace

FlashLabel::FlashLabel(UIFramework* framework)
    : FlashUIControl(framework), _field(make<display::TextNode>()), _debugID(DEBUG_COUNTER++) {
    setNode(_field);
    // As on the scene graph, the pointer meets the control's box, which is empty until the layout sizes it, rather
    // than the text's box.
    _field->hitArea = display::Bounds{};
    _field->setTracking(TRACKING);
    placeText();
}

void FlashLabel::describe(ClassBuilder<FlashLabel>& c) {
    c.base<UIControl>()
        .property("wordWrap", &FlashLabel::wordWrap, &FlashLabel::setWordWrap)
        .property("textFormat", &FlashLabel::textFormat, &FlashLabel::setTextFormat)
        .property("maxMeasuredWidth", &FlashLabel::maxMeasuredWidth, &FlashLabel::setMaxMeasuredWidth)
        .property("text", &FlashLabel::text, &FlashLabel::setText)
        .property("textColor", &FlashLabel::textColor, &FlashLabel::setTextColor);
}

void FlashLabel::setText(const std::string& text) {
    // A text that was never set equals no string, so a first empty text still passes here and gets
    // measured.
    if (text == _text) {
        return;
    }
    _text = LabelText::withBareAddress(text);
    _field->setText(*_text);
    updateWordWrap();
}

void FlashLabel::setTextFormat(UITextFormat* format) {
    _textFormat = format;
    updateTextFormat();
}

void FlashLabel::setWordWrap(bool wordWrap) {
    if (std::exchange(_wordWrap, wordWrap) != wordWrap) {
        updateWordWrap();
    }
}

void FlashLabel::setTextColor(int color) {
    if (std::exchange(_textColor, color) != color) {
        updateTextFormat();
    }
}

void FlashLabel::setMaxMeasuredWidth(double width) {
    if (std::exchange(_maxMeasuredWidth, width) != width) {
        updateMeasured();
    }
}

double FlashLabel::textWidth() const {
    // The last measured size stays stored when the font goes away, so it is hidden here rather
    // than reported out of date.
    return _hasFont ? _textWidth : 0;
}

double FlashLabel::textHeight() const {
    return _hasFont ? _textHeight : 0;
}

void FlashLabel::copyLabelTo(Label& clone) const {
    copyCommonTo(clone);
    if (_text) {
        clone.setText(*_text);
    }
    clone.setTextFormat(_textFormat);
    clone.setTextColor(_textColor);
    clone.setWordWrap(_wordWrap);
}

Ref<Label> FlashLabel::clone() const {
    const Ref label = _framework->createLabel();
    copyLabelTo(*label);
    return label;
}

void FlashLabel::setWidth(double width) {
    // From now on the text wraps at the native width instead of _maxMeasuredWidth; nothing sets
    // the flag back.
    _fixedWidth = true;
    FlashUIControl::setWidth(width);
    updateMeasured();
}

void FlashLabel::setHeight(double height) {
    _fixedHeight = true;
    FlashUIControl::setHeight(height);
    updateMeasured();
}

void FlashLabel::setLayoutWidth(double width) {
    _fixedWidth = true;
    FlashUIControl::setLayoutWidth(width);
    updateMeasured();
}

void FlashLabel::setLayoutHeight(double height) {
    _fixedHeight = true;
    FlashUIControl::setLayoutHeight(height);
    updateMeasured();
}

void FlashLabel::setFilters(FilterList* filters) {
    FlashUIControl::setFilters(filters);
    // Whether there is a filter list is part of the font choice, so the font has to be picked
    // again.
    updateTextFormat();
}

void FlashLabel::setNativeX(double x) {
    _nativeX = x;
    placeText();
}

void FlashLabel::placeText() {
    // The raw x is kept and rounded here before the margin is added: 10.5 becomes 11 and the field
    // lands at 9.
    _field->x = LEFT_MARGIN + roundHalfUp(_nativeX);
}

void FlashLabel::setNativeY(double y) {
    _field->y = roundHalfUp(y);
}

void FlashLabel::setNativeWidth(double width) {
    _nativeWidth = roundHalfUp(width);
    _field->setWidth(_nativeWidth);
    _field->hitArea->width = _nativeWidth;
}

void FlashLabel::setNativeHeight(double height) {
    _field->setHeight(roundHalfUp(height));
    _field->hitArea->height = roundHalfUp(height);
}

void FlashLabel::onScaleYUpdated() {
    FlashUIControl::onScaleYUpdated();
    updateFontScale();
}

void FlashLabel::updateTextFormat() {
    Ref<FlashFont> font;
    if (_textFormat) {
        font = cast<IFlashAssets>(_framework)->pickFont(*_textFormat, _filters != nullptr);
    }
    _hasFont = font != nullptr;
    _field->setFont(font ? font->font().get() : nullptr);
    if (font) {
        // The cast keeps the fraction: a format of size 24 on a font of size 32 gives 0.75.
        _fontScale = static_cast<double>(_textFormat->size) / font->size();
        const int color = _textColor < 0 ? _textFormat->color : _textColor;
        _field->color = static_cast<std::uint32_t>(color) & 0xFFFFFF;
        _field->setAlign(alignmentOf(_textFormat->align));
        // Set before updateWordWrap so that this pass measures at the format's own scale;
        // updateFontScale brings in the control's scales afterwards.
        _field->setFontScale(_fontScale);
        updateWordWrap();
    }
    placeText();
    updateFontScale();
}

void FlashLabel::updateWordWrap() {
    if (!_hasFont || !_text) {
        return;
    }
    _field->setWordWrap(_wordWrap);
    // This depends on the text as well as on the mode, which is why setText comes through here
    // too.
    _field->setWordWrapWhitespace(LabelText::wrapsAtWhitespace(*_text, _wordWrap));
    updateMeasured();
}

void FlashLabel::updateMeasured() {
    // A fixed width of zero or less gives nothing to wrap at, so the former measurements stay
    // until a real width arrives.
    if (!_hasFont || !_text || (_fixedWidth && _nativeWidth <= 0)) {
        return;
    }
    // The field's width is also its wrap width, so measuring borrows it. A field drawn 120 wide
    // goes to the limit of 2000, is measured there and returns to 120.
    const double drawnWidth = _field->localBounds().width;
    _field->setWidth(_fixedWidth ? _nativeWidth : _maxMeasuredWidth);
    // A text of 100 by 20 in the field is reported as 102 by 26.
    _textWidth = RIGHT_MARGIN + _field->textWidth();
    _textHeight = BOTTOM_MARGIN + _field->textHeight();
    _field->setWidth(drawnWidth);
    if (measuresItself()) {
        setMeasuredHeight(_textHeight);
        setMeasuredWidth(_textWidth);
    }
}

void FlashLabel::updateFontScale() {
    if (_hasFont) {
        // With upScaleY at 2, scaleY at 1 and a font scale of 0.75, the field draws at 1.5.
        _field->setFontScale(upScaleY()->value * scaleY() * _fontScale);
    }
}

} // namespace duzeva::ui
