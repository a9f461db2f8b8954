#pragma once

#include "ui/control/InteractiveControl.h"

namespace duzeva::ui {

class TweenData;

/// A push button: an optional icon and an optional caption, centred on a background. It is as large as the largest of
/// these until it is given a width or a height.
class Button : public InteractiveControl, public virtual IHaveIcon, public virtual IHaveText {
public:
    explicit Button(UIFactory* factory);

    static void describe(ClassBuilder<Button>& c);

    /// With state animations these three are the animations' signals, so attach those before listening.
    UISignal0& onTriggered() override;
    UISignal0& onMouseDown() override;
    UISignal0& onMouseUp() override;

    /// Both parts are made on first use. One that is replaced is disposed.
    Ref<Label> labelControl();
    void setLabelControl(Label* label);
    Ref<Image> iconControl();
    void setIconControl(Image* image);

    Ref<UITexture> icon() const { return _iconControl ? _iconControl->skin() : nullptr; }
    void setIcon(UITexture* icon) { iconControl()->setSkin(icon); }

    std::string text() const override { return _labelControl ? _labelControl->text() : ""; }
    void setText(const std::string& text) override { labelControl()->setText(text); }
    Ref<UITextFormat> textFormat() const override { return _labelControl ? _labelControl->textFormat() : nullptr; }
    void setTextFormat(UITextFormat* format) override { labelControl()->setTextFormat(format); }
    bool wordWrap() const override { return _labelControl && _labelControl->wordWrap(); }
    void setWordWrap(bool wordWrap) override { labelControl()->setWordWrap(wordWrap); }
    int textColor() const override { return _labelControl ? _labelControl->textColor() : 0; }
    void setTextColor(int color) override { labelControl()->setTextColor(color); }
    double maxMeasuredWidth() const override;
    void setMaxMeasuredWidth(double width) override { labelControl()->setMaxMeasuredWidth(width); }
    double textWidth() const override { return _labelControl ? _labelControl->textWidth() : 0; }
    double textHeight() const override { return _labelControl ? _labelControl->textHeight() : 0; }

    double gap() const { return _gap; }
    void setGap(double gap);
    /// Anything but "horizontal" stacks icon and caption.
    const std::string& orientation() const { return _orientation; }
    void setOrientation(const std::string& orientation);
    bool labelFirst() const { return _labelFirst; }
    void setLabelFirst(bool labelFirst);

    void measureButton();

    void setSkin(UITexture* skin) override;
    void setComplexSkin(IBaseControl* skin) override;
    /// These four end the measuring of that dimension, for good.
    void setWidth(double width) override;
    void setHeight(double height) override;
    void setLayoutWidth(double width) override;
    void setLayoutHeight(double height) override;
    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    void dispose() override;

protected:
    Ref<Image> _iconControl;

private:
    Ref<TweenData> activeTweenData() const;
    void updateLayout();
    void disposePart(IBaseControl* part);
    void insertPart(IBaseControl* part, bool afterOther);

    const Ref<UIGroup> _iconLabelGroup;
    Ref<Label> _labelControl;
    std::string _orientation = HORIZONTAL;
    double _gap = 0;
    bool _labelFirst = false;
    bool _fixedWidth = false;
    bool _fixedHeight = false;
};

} // namespace duzeva::ui
