#include "ui/control/RichLabel.h"

#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/control/BackendAbilities.h"
#include "ui/control/TextProperties.h"

namespace duzeva::ui {

namespace {

constexpr double TEXT_MARGIN = 4;

} // namespace

RichLabel::RichLabel(UIFactory* factory) : GroupUIControl(factory) {
    if (as<IRichTextFramework>(_framework)) {
        _label = _framework->createLabel();
        _container->addChild(_label);
        _label->onResized().add(bound(this, &RichLabel::onLabelResized));
    }
}

void RichLabel::describe(ClassBuilder<RichLabel>& c) {
    c.base<GroupUIControl>()
        .property("htmlText", &RichLabel::htmlText, &RichLabel::setHtmlText)
        .readOnly("flLabel", &RichLabel::flLabel);
    describeText(c);
}

void RichLabel::setHtmlText(const std::string& html) {
    if (std::exchange(_htmlText, html) == html || !_label) {
        return;
    }
    const Ref native = _label->nativePart();
    writeProperty(native, "text", "");
    writeProperty(native, "mouseEnabled", true);
    writeProperty(native, "htmlText", html);
    onLabelResized();
}

void RichLabel::setText(const std::string& text) {
    if (std::exchange(_text, text) != text && _label) {
        _label->setText(text);
        onLabelResized();
    }
}

void RichLabel::setTextFormat(UITextFormat* format) {
    if (std::exchange(_textFormat, format) != format && _label) {
        _label->setTextFormat(format);
        onLabelResized();
    }
}

void RichLabel::setWordWrap(bool wordWrap) {
    if (std::exchange(_wordWrap, wordWrap) != wordWrap && _label) {
        _label->setWordWrap(wordWrap);
    }
}

void RichLabel::setTextColor(int color) {
    if (std::exchange(_textColor, color) != color && _label) {
        _label->setTextColor(color);
    }
}

void RichLabel::setMaxMeasuredWidth(double width) {
    if (std::exchange(_maxMeasuredWidth, width) != width && _label) {
        _label->setMaxMeasuredWidth(width);
    }
}

void RichLabel::onLabelResized() {
    const double neededHeight = textHeight() + TEXT_MARGIN;
    const double neededWidth = textWidth() + TEXT_MARGIN;
    setMeasuredHeight(neededHeight);
    setMeasuredWidth(neededWidth);
    if (!_fixedHeight) {
        _label->setHeight(neededHeight);
    }
    if (!_fixedWidth) {
        _label->setWidth(neededWidth);
    }
}

void RichLabel::setWidth(double width) {
    _fixedWidth = true;
    GroupUIControl::setWidth(width);
}

void RichLabel::setHeight(double height) {
    _fixedHeight = true;
    GroupUIControl::setHeight(height);
}

void RichLabel::setLayoutWidth(double width) {
    _fixedWidth = true;
    GroupUIControl::setLayoutWidth(width);
}

void RichLabel::setLayoutHeight(double height) {
    _fixedHeight = true;
    GroupUIControl::setLayoutHeight(height);
}

void RichLabel::setVisible(bool visible) {
    GroupUIControl::setVisible(visible);
    if (_label) {
        _label->setVisible(visible);
    }
}

void RichLabel::setNativeWidth(double width) {
    GroupUIControl::setNativeWidth(width);
    if (_label && _fixedWidth && _label->width() != width) {
        _label->setWidth(width);
    }
}

void RichLabel::setNativeHeight(double height) {
    GroupUIControl::setNativeHeight(height);
    if (_label && _fixedHeight && _label->height() != height) {
        _label->setHeight(height);
    }
}

void RichLabel::setNativeColor(int color) {
    if (_label) {
        _label->setTextColor(color);
    }
}

void RichLabel::setNativeAlpha(double alpha) {
    if (_label) {
        _label->setAlpha(alpha);
    }
}

void RichLabel::setNativeRotation(double rotation) {
    if (_label) {
        _label->setRotation(rotation);
    }
}

void RichLabel::dispose() {
    if (const Ref label = std::exchange(_label, nullptr)) {
        label->onResized().remove(bound(this, &RichLabel::onLabelResized));
        label->dispose();
    }
    GroupUIControl::dispose();
}

} // namespace duzeva::ui
