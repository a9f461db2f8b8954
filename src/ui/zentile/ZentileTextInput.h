#pragma once

#include "ui/zentile/ZentileLabel.h"

namespace duzeva::ui {

/// A text field of two labels: the prompt, and one whose font skin does the editing. It measures no size of its own.
/// Screens usually hide it and lay the platform's own field in its place.
class ZentileTextInput final : public ZentileUIControl, public virtual TextInput {
public:
    explicit ZentileTextInput(UIFramework* framework);

    static void describe(ClassBuilder<ZentileTextInput>& c);

    /// Empty until there is a text format.
    std::string text() const override;
    void setText(const std::string& text) override;
    Ref<UITextFormat> textFormat() const override { return _label->textFormat(); }
    void setTextFormat(UITextFormat* format) override;
    bool wordWrap() const override { return _label->wordWrap(); }
    void setWordWrap(bool wordWrap) override { _label->setWordWrap(wordWrap); }
    int textColor() const override { return _label->textColor(); }
    void setTextColor(int color) override;
    double maxMeasuredWidth() const override { return _label->maxMeasuredWidth(); }
    void setMaxMeasuredWidth(double width) override { _label->setMaxMeasuredWidth(width); }
    double textWidth() const override { return _label->textWidth(); }
    double textHeight() const override { return _label->textHeight(); }

    std::string promptText() const override { return _promptLabel->text(); }
    void setPromptText(const std::string& text) override { _promptLabel->setText(text); }
    Ref<UITextFormat> promptTextFormat() const { return _promptLabel->textFormat(); }
    void setPromptTextFormat(UITextFormat* format) { _promptLabel->setTextFormat(format); }
    bool displayAsPassword() const override { return _displayAsPassword; }
    void setDisplayAsPassword(bool displayAsPassword) override;

    /// A release on the field focuses it, and one anywhere else ends that.
    bool focused() const { return _focused; }
    void setFocused(bool focused);

    /// At most once a frame.
    UISignal0& onChange() { return _onChange; }
    UISignal0& onEnter() { return _onEnter; }

    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    void setNativeRotation(double degrees) override;
    void dispose() override;

private:
    /// Carries the typed text, the editing and the focus over to the new font skin that `change` brings.
    void restyle(const std::function<void()>& change);
    void updatePrompt();
    void onFrame();
    /// Whether the point, in the framework's units, lies on the field.
    bool liesAt(double x, double y) const;
    void onFocusHitTest(double x, double y);
    void onEnterKey() { _onEnter.dispatch(); }

    const Ref<ZentileLabel> _promptLabel;
    const Ref<ZentileLabel> _label;
    UISignal0 _onEnter;
    UISignal0 _onChange;
    bool _focused = false;
    bool _displayAsPassword = false;
    /// Set as the text is set or the skin changes; the next frame compares the text and clears it.
    bool _textMayHaveChanged = true;
    std::string _prevText;
};

} // namespace duzeva::ui
