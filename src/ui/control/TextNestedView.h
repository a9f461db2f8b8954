#pragma once

#include "ui/control/NestedView.h"

namespace duzeva::ui {

/// A nested view that can be used as a label: its text properties go to the control "mainText" of whatever it hosts.
/// Text and word wrap always do; the others keep the model's own values until they are set here.
class TextNestedView : public NestedView, public virtual IHaveText {
public:
    explicit TextNestedView(UIFactory* factory) : NestedView(factory) {}

    static void describe(ClassBuilder<TextNestedView>& c);

    std::string text() const override { return _text; }
    void setText(const std::string& text) override;
    Ref<UITextFormat> textFormat() const override { return _textFormat; }
    void setTextFormat(UITextFormat* format) override;
    bool wordWrap() const override { return _wordWrap; }
    void setWordWrap(bool wordWrap) override;
    int textColor() const override { return _textColor == NOT_SET ? 0 : _textColor; }
    void setTextColor(int color) override;
    double maxMeasuredWidth() const override { return _maxMeasuredWidth; }
    void setMaxMeasuredWidth(double width) override;
    double textWidth() const override { return _lblText ? _lblText->textWidth() : 0; }
    double textHeight() const override { return _lblText ? _lblText->textHeight() : 0; }

protected:
    void resetView() override;

private:
    static constexpr int NOT_SET = -1;

    Ref<IHaveText> _lblText;
    std::string _text;
    Ref<UITextFormat> _textFormat;
    bool _wordWrap = false;
    int _textColor = NOT_SET;
    double _maxMeasuredWidth = NOT_SET;
};

} // namespace duzeva::ui
