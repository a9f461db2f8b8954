#pragma once

#include "ui/control/GroupUIControl.h"

namespace duzeva::ui {

/// Shows plain or HTML text, and measures a little larger than that. On a framework that is no `IRichTextFramework` it
/// keeps its text properties, but shows only its skin.
class RichLabel : public GroupUIControl, public virtual IHaveText {
public:
    explicit RichLabel(UIFactory* factory);

    static void describe(ClassBuilder<RichLabel>& c);

    const std::string& htmlText() const { return _htmlText; }
    void setHtmlText(const std::string& html);
    /// The backend's label, or null.
    const Ref<Label>& flLabel() const { return _label; }

    std::string text() const override { return _text; }
    void setText(const std::string& text) override;
    Ref<UITextFormat> textFormat() const override { return _textFormat; }
    void setTextFormat(UITextFormat* format) override;
    bool wordWrap() const override { return _wordWrap; }
    void setWordWrap(bool wordWrap) override;
    int textColor() const override { return _textColor; }
    void setTextColor(int color) override;
    double maxMeasuredWidth() const override { return _maxMeasuredWidth; }
    void setMaxMeasuredWidth(double width) override;
    double textWidth() const override { return _label ? _label->textWidth() : 0; }
    double textHeight() const override { return _label ? _label->textHeight() : 0; }

    /// After one of these four, the label no longer follows its text in that dimension.
    void setWidth(double width) override;
    void setHeight(double height) override;
    void setLayoutWidth(double width) override;
    void setLayoutHeight(double height) override;
    void setVisible(bool visible) override;
    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    void setNativeColor(int color) override;
    void setNativeAlpha(double alpha) override;
    void setNativeRotation(double rotation) override;
    void dispose() override;

private:
    void onLabelResized();

    Ref<Label> _label;
    std::string _text;
    std::string _htmlText;
    Ref<UITextFormat> _textFormat;
    bool _wordWrap = false;
    int _textColor = 0xFFFFFF;
    double _maxMeasuredWidth = 2000;
    bool _fixedWidth = false;
    bool _fixedHeight = false;
};

} // namespace duzeva::ui
