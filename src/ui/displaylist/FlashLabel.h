#pragma once

#include "ui/displaylist/FlashUIControl.h"

namespace duzeva::display {
class TextNode;
}

namespace duzeva::ui {

/// A text in the bitmap font that suits its format, drawn by a text node of the display list. Without a format, or a
/// font for it, it draws nothing. It shows and measures its text as the scene-graph label does.
class FlashLabel : public FlashUIControl, public virtual Label {
public:
    static constexpr double MAX_WIDTH = 2000;
    static constexpr double MAX_HEIGHT = 2000;

    explicit FlashLabel(UIFramework* framework);

    static void describe(ClassBuilder<FlashLabel>& c);

    std::string text() const override { return _text.value_or(""); }
    /// A label cannot show a link, so the first "@caption@https://address@" becomes its bare address.
    void setText(const std::string& text) override;
    Ref<UITextFormat> textFormat() const override { return _textFormat; }
    void setTextFormat(UITextFormat* format) override;
    bool wordWrap() const override { return _wordWrap; }
    void setWordWrap(bool wordWrap) override;
    /// A negative one stands for the format's.
    int textColor() const override { return _textColor; }
    void setTextColor(int color) override;
    /// Where the text wraps for as long as the label has not been given a width.
    double maxMeasuredWidth() const override { return _maxMeasuredWidth; }
    void setMaxMeasuredWidth(double width) override;
    double textWidth() const override;
    double textHeight() const override;

    /// The node that draws the text.
    const Ref<display::TextNode>& textField() const { return _field; }
    /// Which label this is, of all made, from 0.
    int debugId() const { return _debugID; }

    /// Without the rotation and `maxMeasuredWidth`.
    Ref<Label> clone() const;
    /// Empty.
    std::string toString() const override { return {}; }

    void setWidth(double width) override;
    void setHeight(double height) override;
    void setLayoutWidth(double width) override;
    void setLayoutHeight(double height) override;
    /// Any list, even an empty one, asks for an outlined font.
    void setFilters(FilterList* filters) override;
    void setNativeX(double x) override;
    void setNativeY(double y) override;
    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    void setNativeColor(int color) override { setTextColor(color); }

protected:
    void onScaleYUpdated() override;
    /// Whether the label takes its text's size as its measured size; the text input, as the scene graph's, does not.
    virtual bool measuresItself() const { return true; }
    /// Copies what a clone of a label keeps.
    void copyLabelTo(Label& clone) const;

private:
    static inline int DEBUG_COUNTER = 0;

    void placeText();
    void updateTextFormat();
    void updateWordWrap();
    void updateMeasured();
    void updateFontScale();

    const Ref<display::TextNode> _field;
    /// A label that has never had a text is not measured.
    std::optional<std::string> _text;
    Ref<UITextFormat> _textFormat;
    bool _wordWrap = false;
    bool _fixedWidth = false;
    bool _fixedHeight = false;
    bool _hasFont = false;
    int _textColor = -1;
    const int _debugID;
    double _maxMeasuredWidth = MAX_WIDTH;
    double _textWidth = 0;
    double _textHeight = 0;
    double _nativeX = 0;
    double _nativeWidth = 0;
    /// The format's size over the font's.
    double _fontScale = 1;
};

} // namespace duzeva::ui
