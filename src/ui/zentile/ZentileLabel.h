#pragma once

#include "ui/zentile/ZentileUIControl.h"

namespace duzeva::zentile {
class GUIFontSkin;
}

namespace duzeva::ui {

/// A text in the bitmap font that suits its format. Without a format, or a font for it, it draws nothing.
class ZentileLabel : public ZentileUIControl, public virtual Label {
public:
    static constexpr double MAX_WIDTH = 10000;

    using ZentileUIControl::ZentileUIControl;

    static void describe(ClassBuilder<ZentileLabel>& c);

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
    double textWidth() const override { return fontSkin() ? _textWidth : 0; }
    double textHeight() const override { return fontSkin() ? _textHeight : 0; }

    /// The centre of rotation, as fractions of the label.
    double pivotX() const { return _pivotX; }
    double pivotY() const { return _pivotY; }
    void setPivotX(double pivot);
    void setPivotY(double pivot);

    /// Each change of the format, the colour or the filters brings a new one.
    Ref<zentile::GUIFontSkin> fontSkin() const;
    /// Without the pivot, `maxMeasuredWidth` and the rotation.
    Ref<Label> clone() const;

    void setWidth(double width) override;
    void setLayoutWidth(double width) override;
    /// Any list, even an empty one, asks for an outlined font.
    void setFilters(FilterList* filters) override;
    void setNativeX(double x) override;
    void setNativeY(double y) override;
    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    void setNativeRotation(double degrees) override;
    void setNativeColor(int color) override { setTextColor(color); }

protected:
    void onScaleYUpdated() override;

private:
    void updateTextFormat();
    void updateWordWrap();
    void updateMeasured();
    void updateFontScale();

    /// A label that has never had a text is not measured.
    std::optional<std::string> _text;
    Ref<UITextFormat> _textFormat;
    bool _wordWrap = false;
    bool _fixedWidth = false;
    int _textColor = -1;
    double _maxMeasuredWidth = MAX_WIDTH;
    double _textWidth = 0;
    double _textHeight = 0;
    double _nativeX = 0;
    double _pivotX = 0;
    double _pivotY = 0;
    /// The format's size over the font's.
    double _fontScale = 1;
    double _nativeRotation = 0;
};

} // namespace duzeva::ui
