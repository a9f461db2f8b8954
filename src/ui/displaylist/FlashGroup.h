#pragma once

#include "ui/base/UIGroup.h"

namespace duzeva::display {
class DisplayGroup;
class RectNode;
} // namespace duzeva::display

namespace duzeva::ui {

class FlashImage;

/// The display-list container. Its display group holds a skin image first, while it has a skin, then its children's
/// display objects in child order; clipping adds a mask. The group itself is never sized, and never rotates.
class FlashGroup : public UIGroup {
public:
    explicit FlashGroup(UIFramework* framework);

    const Ref<display::DisplayGroup>& displayRoot() const { return _root; }
    /// The image that shows the skin, or null.
    const Ref<FlashImage>& skinImage() const { return _skinImage; }
    /// How many display children come before the group's own: 1 while there is a skin image.
    int internalOffset() const { return _internalOffset; }

    bool visible() const override;
    void setVisible(bool visible) override;
    void setFilters(FilterList* filters) override;
    zentile::GPoint localToGlobal(zentile::GPoint local) const override;

    /// Rounded to whole units, halves upwards.
    void setNativeX(double x) override;
    void setNativeY(double y) override;
    void setNativeRotation(double) override {}
    /// Tints the skin image.
    void setNativeColor(int color) override;
    void setNativeAlpha(double alpha) override;

    void setSkin(UITexture* skin) override;
    void setBlocking(bool blocking) override;
    void setClipContent(bool clipContent) override;
    /// Fits the mask to the group's size, when both sides are above 0.
    virtual void updateMask();

    /// Takes the display group off the screen too.
    void dispose() override;

protected:
    void addChildNative(IBaseControl* child, int index) override;
    void removeChildNative(IBaseControl* child, int index) override;
    void updateSkinSize() override;

private:
    const Ref<display::DisplayGroup> _root;
    int _internalOffset = 0;
    Ref<FlashImage> _skinImage;
    Ref<display::RectNode> _mask;
    int _color = 0xFFFFFF;
};

} // namespace duzeva::ui
