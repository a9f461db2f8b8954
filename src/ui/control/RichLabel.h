#pragma once

#include "ui/control/GroupUIControl.h"

namespace duzeva::ui {

/// Shows plain or HTML text over a skin, and measures a little larger than the text. The backend's labels have one
/// format throughout, so of HTML only the words and the line breaks show.
class RichLabel : public GroupUIControl, public virtual IHaveText {
public:
    explicit RichLabel(UIFactory* factory);

    static void describe(ClassBuilder<RichLabel>& c);

    /// Neither this nor `text` changes the other. The one that changed last is shown.
    const std::string& htmlText() const { return _htmlText; }
    void setHtmlText(const std::string& html);
    /// The backend's label.
    const Ref<Label>& flLabel() const { return _label; }

    std::string text() const override { return _text; }
    void setText(const std::string& text) override;
    Ref<UITextFormat> textFormat() const override { return _label->textFormat(); }
    void setTextFormat(UITextFormat* format) override;
    bool wordWrap() const override { return _label->wordWrap(); }
    void setWordWrap(bool wordWrap) override { _label->setWordWrap(wordWrap); }
    int textColor() const override { return _textColor; }
    void setTextColor(int color) override;
    double maxMeasuredWidth() const override { return _label->maxMeasuredWidth(); }
    void setMaxMeasuredWidth(double width) override { _label->setMaxMeasuredWidth(width); }
    double textWidth() const override { return _label->textWidth(); }
    double textHeight() const override { return _label->textHeight(); }

    /// After one of these four, the label no longer follows its text in that dimension.
    void setWidth(double width) override;
    void setHeight(double height) override;
    void setLayoutWidth(double width) override;
    void setLayoutHeight(double height) override;
    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    void setNativeColor(int color) override { _label->setTextColor(color); }
    void setNativeAlpha(double alpha) override { _label->setAlpha(alpha); }
    void setNativeRotation(double rotation) override { _label->setRotation(rotation); }

private:
    void onLabelResized();

    const Ref<Label> _label;
    std::string _text;
    std::string _htmlText;
    int _textColor = 0xFFFFFF;
    bool _fixedWidth = false;
    bool _fixedHeight = false;
};

} // namespace duzeva::ui
