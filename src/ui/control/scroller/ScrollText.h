/*
 * Presents a scroller as a label: the text properties are read from and written to one inner
 * label, so there is no second copy to keep in step. The setters for text, format, wrapping and
 * native size also renew the scroll range, which depends on the height of the text.
 */
#pragma once

#include "ui/control/scroller/Scroller.h"

namespace duzeva::ui {

/// A label whose text can be dragged and wheeled up and down.
class ScrollText : public Scroller, public virtual Label {
public:
    explicit ScrollText(UIFactory* factory);

    static void describe(ClassBuilder<ScrollText>& c);

    const Ref<Label>& label() const { return _label; }
    Ref<Label> clone() const;

    std::string text() const override { return _label->text(); }
    void setText(const std::string& text) override;
    Ref<UITextFormat> textFormat() const override { return _label->textFormat(); }
    void setTextFormat(UITextFormat* format) override;
    bool wordWrap() const override { return _label->wordWrap(); }
    void setWordWrap(bool wordWrap) override;
    int textColor() const override { return _label->textColor(); }
    // Colour does not alter the size of the text, so the scroll range can stay as it is.
    void setTextColor(int color) override { _label->setTextColor(color); }
    double maxMeasuredWidth() const override { return _label->maxMeasuredWidth(); }
    void setMaxMeasuredWidth(double width) override { _label->setMaxMeasuredWidth(width); }
    double textWidth() const override { return _label->textWidth(); }
    double textHeight() const override { return _label->textHeight(); }

    /// Always throws `UIError`: the text decides.
    void setMaxScrollPosition(int maximum) override;
    /// After either of these the label is as wide as the control, for good.
    void setWidth(double width) override;
    void setLayoutWidth(double width) override;
    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    void setNativeRotation(double rotation) override { _label->setRotation(rotation); }

protected:
    // The scroller calls this after size and child changes; the override measures the text in
    // place of the children.
    void calculateMaxScrollPosition() override { updateViewport(); }
    // Children's bounds do not count towards the range, so nothing listens to them.
    void watchChild(IBaseControl*) override {}
    void unwatchChild(IBaseControl*) override {}

private:
    void updateViewport();

    const Ref<Label> _label;
    // While false, the label takes the width of its text.
    bool _fixedWidth = false;
};

} // namespace duzeva::ui
