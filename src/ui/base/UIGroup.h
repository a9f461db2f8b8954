#pragma once

#include "ui/base/UIControl.h"

namespace duzeva::ui {

/// The container control. It keeps the children, hands its size and scale down to them, and leaves the native side to
/// the backend's hooks. With a layout the children live in the layout's inner group, but count as this group's.
class UIGroup : public UIControl, public virtual Group {
public:
    explicit UIGroup(UIFramework* framework);
    ~UIGroup() override;

    static void describe(ClassBuilder<UIGroup>& c);

    int numChildren() const override;
    Ref<IBaseControl> getChildAt(int index) const override;
    int getChildIndex(const IBaseControl* child) const override;
    Ref<IBaseControl> addChild(IBaseControl* child) override;
    Ref<IBaseControl> addChildAt(IBaseControl* child, int index) override;
    /// Both throw `UIError` when there is no such child.
    Ref<IBaseControl> removeChild(IBaseControl* child) override;
    Ref<IBaseControl> removeChildAt(int index) override;
    void removeChildren() override;

    Ref<UILayout> layout() const override { return _layout; }
    /// Moves the children into the new layout and disposes the old one. Null leaves the children detached.
    virtual void setLayout(UILayout* layout);

    Ref<UITexture> skin() const override { return _skin; }
    void setSkin(UITexture* skin) override { _skin = skin; }
    bool blocking() const { return _blocking; }
    void setBlocking(bool blocking) override { _blocking = blocking; }
    bool clipContent() const { return _clipContent; }
    void setClipContent(bool clipContent) override { _clipContent = clipContent; }

    /// These four stop the layout from measuring that dimension, for good.
    void setWidth(double width) override;
    void setHeight(double height) override;
    void setLayoutWidth(double width) override;
    void setLayoutHeight(double height) override;
    void setMeasureWidthNeeded(bool needed);
    void setMeasuredHeightNeeded(bool needed);

    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;

    /// Disposes the children too, the last one first.
    void dispose() override;

protected:
    virtual void addChildNative(IBaseControl* child, int index) {}
    virtual void removeChildNative(IBaseControl* child, int index) {}
    /// Fits the skin to `_width` and `_height`.
    virtual void updateSkinSize() {}

    void onScaleXUpdated() override;
    void onScaleYUpdated() override;

    /// The native size.
    double _width = 0;
    double _height = 0;

private:
    std::vector<Ref<IBaseControl>> takeChildren();
    void updateLayerBounds();
    void handDown(const Ref<UIFloat>& scale, void (UIControl::*setUpScale)(UIFloat*));

    /// Empty while there is a layout.
    std::vector<Ref<IBaseControl>> _children;
    Ref<UILayout> _layout;
    Ref<UITexture> _skin;
    Ref<UIFloat> _downScaleX;
    Ref<UIFloat> _downScaleY;
    bool _blocking = false;
    bool _clipContent = false;
    bool _measureWidthNeeded = true;
    bool _measureHeightNeeded = true;
};

} // namespace duzeva::ui
