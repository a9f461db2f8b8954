#pragma once

#include "ui/zentile/ZentileUIControl.h"

namespace duzeva::ui {

/// The backend's container. Its element draws the skin, and holds the children's elements. It does not rotate.
class ZentileGroup : public ElementControl<UIGroup> {
public:
    using ElementControl::ElementControl;

    void setSkin(UITexture* skin) override;
    void setBlocking(bool blocking) override;
    void setClipContent(bool clipContent) override;

protected:
    void addChildNative(IBaseControl* child, int index) override;
    void removeChildNative(IBaseControl* child, int index) override;
    void updateSkinSize() override;
};

} // namespace duzeva::ui
