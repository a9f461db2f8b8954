/*
 * Keeps its own copy of the text properties and forwards them to a label inside the hosted view.
 * The setters store first and forward if `_lblText` is set, and `resetView` replays the stored
 * values on the label it finds.
 */
#include "ui/control/TextNestedView.h"

#include "ui/control/TextProperties.h"

namespace duzeva::ui {

void TextNestedView::describe(ClassBuilder<TextNestedView>& c) {
    describeText(c.base<NestedView>());
}

void TextNestedView::setText(const std::string& text) {
    // The exchange stands first, so that the text is stored even while there is no label.
    if (std::exchange(_text, text) != text && _lblText) {
        _lblText->setText(text);
    }
}

void TextNestedView::setTextFormat(UITextFormat* format) {
    _textFormat = format;
    if (_lblText) {
        _lblText->setTextFormat(format);
    }
}

void TextNestedView::setWordWrap(bool wordWrap) {
    _wordWrap = wordWrap;
    if (_lblText) {
        _lblText->setWordWrap(wordWrap);
    }
}

void TextNestedView::setTextColor(int color) {
    if (std::exchange(_textColor, color) != color && _lblText) {
        _lblText->setTextColor(color);
    }
}

void TextNestedView::setMaxMeasuredWidth(double width) {
    _maxMeasuredWidth = width;
    if (_lblText) {
        _lblText->setMaxMeasuredWidth(width);
    }
}

void TextNestedView::resetView() {
    // Dropped before the base resets, so that a setter called meanwhile does not reach the old
    // label.
    _lblText = nullptr;
    NestedView::resetView();
    _lblText = component<IHaveText>("mainText");
    if (!_lblText) {
        return;
    }
    _lblText->setText(_text);
    // Unset values are skipped, as passing them on would overwrite the model's own.
    if (_textFormat) {
        _lblText->setTextFormat(_textFormat);
    }
    _lblText->setWordWrap(_wordWrap);
    if (_textColor != NOT_SET) {
        _lblText->setTextColor(_textColor);
    }
    if (_maxMeasuredWidth != NOT_SET) {
        _lblText->setMaxMeasuredWidth(_maxMeasuredWidth);
    }
}

} // namespace duzeva::ui
