/*
 * Draws a text through a font skin that the framework puts on the element, and measures it for the
 * layout. The label's fields hold the text, format, colour and rotation, because a change of
 * format, colour or filters replaces the skin; `updateTextFormat` then fills the new one from
 * them. Changes of text or wrapping take the shorter path through `updateWordWrap` to
 * `updateMeasured`. While there is no skin, values are just stored.
 */
#include "ui/zentile/ZentileLabel.h"

#include "core/util/MathUtils.h"
#include "runtime/Number.h"
#include "ui/base/UIFramework.h"
#include "ui/util/FontChoice.h"
#include "ui/util/UIFloat.h"
#include "ui/zentile/ZentileAssets.h"
#include "ui/zentile/ZentileBitmapFont.h"
#include "zentile2d/text/GTextureTextRenderer.h"
#include "zentile2d/ui/skin/GUIFontSkin.h"

namespace duzeva::ui {

using namespace zentile;

namespace {

/// The left margin moves the text; the other two add to its measured size.
constexpr double LEFT_MARGIN = -2;
constexpr double RIGHT_MARGIN = 2;
constexpr double BOTTOM_MARGIN = 6;
constexpr double TRACKING = -0.5;

// An alignment other than these three leaves the renderer's own in place.
void align(GTextRenderer& renderer, std::string_view alignment) {
    if (alignment == UITextFormat::LEFT) {
        renderer.setHAlign(GHAlignType::LEFT);
    } else if (alignment == UITextFormat::CENTER) {
        renderer.setHAlign(GHAlignType::CENTER);
    } else if (alignment == UITextFormat::RIGHT) {
        renderer.setHAlign(GHAlignType::RIGHT);
    }
}

} // namespace

void ZentileLabel::describe(ClassBuilder<ZentileLabel>& c) {
    c.base<UIControl>()
        .property("text", &ZentileLabel::text, &ZentileLabel::setText)
        .property("textFormat", &ZentileLabel::textFormat, &ZentileLabel::setTextFormat)
        .property("textColor", &ZentileLabel::textColor, &ZentileLabel::setTextColor)
        .property("wordWrap", &ZentileLabel::wordWrap, &ZentileLabel::setWordWrap)
        .property("maxMeasuredWidth", &ZentileLabel::maxMeasuredWidth, &ZentileLabel::setMaxMeasuredWidth);
}

void ZentileLabel::setText(const std::string& text) {
    // An editable label's skin may have moved on from the stored text.
    const Ref skin = fontSkin();
    if (text == _text && (!skin || skin->textRenderer()->text() == text)) {
        return;
    }
    // The first text gives `_text` a value, even when it is empty, and from then on the label can
    // be measured.
    LabelText::assignWithBareAddress(_text ? *_text : _text.emplace(), text);
    if (skin) {
        skin->textRenderer()->setText(*_text);
        // Whether to wrap at whitespace depends on the text itself, so it is worked out again
        // before measuring.
        updateWordWrap();
    }
}

void ZentileLabel::setTextFormat(UITextFormat* format) {
    _textFormat = format;
    updateTextFormat();
}

void ZentileLabel::setWordWrap(bool wordWrap) {
    if (std::exchange(_wordWrap, wordWrap) != wordWrap) {
        updateWordWrap();
    }
}

void ZentileLabel::setTextColor(int color) {
    if (std::exchange(_textColor, color) != color) {
        updateTextFormat();
    }
}

void ZentileLabel::setMaxMeasuredWidth(double width) {
    if (std::exchange(_maxMeasuredWidth, width) != width) {
        updateMeasured();
    }
}

void ZentileLabel::setPivotX(double pivot) {
    if (std::exchange(_pivotX, pivot) != pivot && fontSkin()) {
        fontSkin()->textRenderer()->z2d_pivotX = pivot;
        fontSkin()->noteDrawChange();
    }
}

void ZentileLabel::setPivotY(double pivot) {
    if (std::exchange(_pivotY, pivot) != pivot && fontSkin()) {
        fontSkin()->textRenderer()->z2d_pivotY = pivot;
        fontSkin()->noteDrawChange();
    }
}

Ref<GUIFontSkin> ZentileLabel::fontSkin() const {
    return as<GUIFontSkin>(_element->skin());
}

Ref<Label> ZentileLabel::clone() const {
    const Ref label = _framework->createLabel();
    copyCommonTo(*label);
    if (_text) {
        label->setText(*_text);
    }
    label->setTextFormat(_textFormat);
    label->setTextColor(_textColor);
    label->setWordWrap(_wordWrap);
    return label;
}

void ZentileLabel::setWidth(double width) {
    // From here on the text wraps at the label's own width instead of `_maxMeasuredWidth`, and no
    // later call turns this back. A new width can change the number of lines, hence the new
    // measurement below.
    _fixedWidth = true;
    ZentileUIControl::setWidth(width);
    updateMeasured();
}

void ZentileLabel::setLayoutWidth(double width) {
    _fixedWidth = true;
    ZentileUIControl::setLayoutWidth(width);
    updateMeasured();
}

void ZentileLabel::setFilters(FilterList* filters) {
    ZentileUIControl::setFilters(filters);
    // The filters take part in the choice of font, so the skin has to be chosen again.
    updateTextFormat();
}

void ZentileLabel::setNativeX(double x) {
    _nativeX = x;
    // An x of 10.4 puts the anchor at 8. The field keeps 10.4, without margin or rounding, so that
    // applying it again does not shift the text further.
    _element->setAnchorX(LEFT_MARGIN + roundHalfUp(x));
}

void ZentileLabel::setNativeY(double y) {
    _element->setAnchorY(roundHalfUp(y));
}

void ZentileLabel::setNativeWidth(double width) {
    // The rounded width is the one kept, so measuring wraps at the same width that the element is
    // given.
    _nativeWidth = roundHalfUp(width);
    _element->setPreferredWidth(_nativeWidth);
}

void ZentileLabel::setNativeHeight(double height) {
    _nativeHeight = roundHalfUp(height);
    _element->setPreferredHeight(_nativeHeight);
}

void ZentileLabel::setNativeRotation(double degrees) {
    _nativeRotation = degrees;
    if (const Ref skin = fontSkin()) {
        skin->rotation = core::MathUtils::deg2rad(degrees);
        skin->noteDrawChange();
    }
}

void ZentileLabel::onScaleYUpdated() {
    ZentileUIControl::onScaleYUpdated();
    updateFontScale();
}

void ZentileLabel::updateTextFormat() {
    // A colour of -1 gives way to the format's, or to 0 when there is no format; 0 itself counts
    // as a colour that was set.
    const int color = _textColor < 0 && _textFormat ? _textFormat->color : std::max(_textColor, 0);
    cast<IZentileAssets>(_framework)->applyFontSkin(_element, _textFormat, _filters, color);
    if (const Ref skin = fontSkin()) {
        GTextureTextRenderer& renderer = *skin->textRenderer();
        // Taken from the new renderer before `updateFontScale` multiplies it, otherwise the
        // control's scale would be counted twice.
        _fontScale = renderer.fontScale();
        renderer.setText(text());
        renderer.setTracking(TRACKING);
        renderer.setWordWrap(_wordWrap);
        // Relies on a font skin being there only when there is a format.
        align(renderer, _textFormat->align);
        setNativeRotation(_nativeRotation);
        updateWordWrap();
        // The alignment and the format's colours are drawn, not measured.
        skin->noteDrawChange();
    }
    setNativeX(_nativeX);
    // Has to come after `_fontScale` has been read from the new skin, which does not know the
    // control's scale yet.
    updateFontScale();
}

void ZentileLabel::updateWordWrap() {
    const Ref skin = fontSkin();
    if (!skin || !_text) {
        return;
    }
    skin->textRenderer()->setWordWrap(_wordWrap);
    skin->textRenderer()->setWordWrapWhitespace(LabelText::wrapsAtWhitespace(*_text, _wordWrap));
    updateMeasured();
}

void ZentileLabel::updateMeasured() {
    const Ref skin = fontSkin();
    // A fixed width that is still zero gives nothing to wrap at, so the last measurement stands.
    if (!skin || !_text || (_fixedWidth && _nativeWidth <= 0)) {
        return;
    }
    GTextureTextRenderer& renderer = *skin->textRenderer();
    const double drawnWidth = renderer.width();
    // The renderer's width is borrowed for measuring and put back afterwards, so drawing keeps its
    // own. A text that comes out 80 wide and 20 high is reported as 82 by 26, margins included.
    renderer.setWidth(_fixedWidth ? _nativeWidth : _maxMeasuredWidth);
    _textWidth = RIGHT_MARGIN + renderer.textWidth();
    _textHeight = BOTTOM_MARGIN + renderer.textHeight();
    renderer.setWidth(drawnWidth);
    setMeasuredHeight(_textHeight);
    setMeasuredWidth(_textWidth);
}

void ZentileLabel::updateFontScale() {
    if (const Ref skin = fontSkin()) {
        // With an inherited scale of 1.5, an own scale of 2 and a font scale of 0.5, the text is
        // drawn at 1.5 times the font's size.
        skin->textRenderer()->setFontScale(upScaleY()->value * scaleY() * _fontScale);
    }
}

} // namespace duzeva::ui
