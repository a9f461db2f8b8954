#pragma once

#include "ui/base/UIControl.h"

namespace duzeva::display {
class DisplayNode;
}

namespace duzeva::ui {

/// The display object that draws a control of this backend. Throws `CastException` for any other control.
Ref<display::DisplayNode> nodeOf(const IBaseControl* control);

/// A point in a display object's space in UI units: in stage pixels through the display tree, then divided by the
/// device scale, as the control core takes a native part's point.
zentile::GPoint toUI(const display::DisplayNode& node, zentile::GPoint local, const UIFramework& framework);

/// The base of the display-list backend's controls that have no children: their display object takes the position,
/// size, opacity and filters as the core gives them, unrounded.
class FlashUIControl : public UIControl {
public:
    explicit FlashUIControl(UIFramework* framework);

    const Ref<display::DisplayNode>& node() const { return _node; }

    bool visible() const override;
    void setVisible(bool visible) override;
    void setFilters(FilterList* filters) override;
    zentile::GPoint localToGlobal(zentile::GPoint local) const override;

    void setNativeX(double x) override;
    void setNativeY(double y) override;
    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    void setNativeAlpha(double alpha) override;
    /// Tint and rotation do not reach a leaf's display object through this base.
    void setNativeRotation(double) override {}
    void setNativeColor(int) override {}

    /// Takes the display object off the screen too.
    void dispose() override;

protected:
    /// Makes `node` the native part, drawn for this control.
    void setNode(display::DisplayNode* node);

private:
    Ref<display::DisplayNode> _node;
};

} // namespace duzeva::ui
