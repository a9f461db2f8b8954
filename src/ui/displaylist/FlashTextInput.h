#pragma once

#include "ui/displaylist/FlashLabel.h"
#include "ui/util/UIRectangle.h"

namespace duzeva::display {
class DisplayGroup;
}

namespace duzeva::ui {

/// A text field of the display list: its own text node, in input mode, under a prompt label that shows while the field
/// is empty and unfocused. A release on the field gives it the stage's focus, and one anywhere else takes it away.
/// Screens usually hide it and lay the platform's own field in its place, which then does the editing.
class FlashTextInput final : public FlashLabel, public virtual TextInput {
public:
    explicit FlashTextInput(UIFramework* framework);

    static void describe(ClassBuilder<FlashTextInput>& c);

    /// What was set or typed, never masked.
    std::string text() const override;
    void setText(const std::string& text) override;

    std::string promptText() const override;
    void setPromptText(const std::string& text) override;
    Ref<UITextFormat> promptTextFormat() const;
    void setPromptTextFormat(UITextFormat* format);
    bool displayAsPassword() const override { return _displayAsPassword; }
    /// Shows "*" for each character; `text` still reads them.
    void setDisplayAsPassword(bool displayAsPassword) override;

    bool focused() const { return _focused; }
    void setFocused(bool focused);

    /// At most once a frame, after the text changed.
    UISignal0& onChange() { return _onChange; }
    UISignal0& onEnter() { return _onEnter; }

    /// With the prompt and the password setting.
    Ref<Label> clone() const;

    void setNativeX(double x) override;
    void setNativeY(double y) override;
    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    void setNativeAlpha(double alpha) override;
    void dispose() override;

protected:
    bool measuresItself() const override { return false; }

private:
    void updatePrompt();
    void onFrame();
    void onFocusHitTest(double x, double y);
    void onEnterKey() { _onEnter.dispatch(); }

    const Ref<display::DisplayGroup> _box;
    const Ref<FlashLabel> _promptLabel;
    UISignal0 _onChange;
    UISignal0 _onEnter;
    bool _focused = false;
    bool _displayAsPassword = false;
    std::string _prevText;
    UIRectangle _componentBounds;
};

} // namespace duzeva::ui
