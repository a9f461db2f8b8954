/*
 * Passes a leaf control's geometry, opacity, filters and visibility on to one display object.
 * `setNode` has to run first, since the other members work on that node without checking for null.
 */
#include "ui/displaylist/FlashUIControl.h"

#include "display/DisplayGroup.h"
#include "ui/base/UIFramework.h"

namespace duzeva::ui {

Ref<display::DisplayNode> nodeOf(const IBaseControl* control) {
    return cast<display::DisplayNode>(Ref(control)->nativePart());
}

// The tree yields stage pixels, so a pixel x of 300 at a device scale of 2 becomes 150 UI units.
zentile::GPoint toUI(const display::DisplayNode& node, zentile::GPoint local, const UIFramework& framework) {
    const display::Point pixels = node.localToGlobal({local.x, local.y});
    const double deviceScale = framework.deviceScale();
    return {pixels.x / deviceScale, pixels.y / deviceScale};
}

FlashUIControl::FlashUIControl(UIFramework* framework) : UIControl(framework) {}

// The same node is also kept as `_nativePart`, which is what `nodeOf` casts, and its `owner` leads
// back to this control.
void FlashUIControl::setNode(display::DisplayNode* node) {
    _node = node;
    _nativePart = _node;
    _node->owner = this;
}

bool FlashUIControl::visible() const {
    return _node->visible;
}

void FlashUIControl::setVisible(bool visible) {
    // Setting the value it already has sends no notification.
    if (_node->visible != visible) {
        _node->visible = visible;
        notifyVisibilityChanged();
    }
}

void FlashUIControl::setFilters(FilterList* filters) {
    if (filters != _filters) {
        _filters = filters;
        _node->filters = Ref<Object>(_filters.object());
    }
}

zentile::GPoint FlashUIControl::localToGlobal(zentile::GPoint local) const {
    return toUI(*_node, local, *_framework);
}

void FlashUIControl::setNativeX(double x) {
    _node->x = x;
}

void FlashUIControl::setNativeY(double y) {
    _node->y = y;
}

void FlashUIControl::setNativeWidth(double width) {
    _node->setWidth(width);
}

void FlashUIControl::setNativeHeight(double height) {
    _node->setHeight(height);
}

void FlashUIControl::setNativeAlpha(double alpha) {
    _node->alpha = alpha;
}

void FlashUIControl::dispose() {
    // `_node` itself is kept, so `node()` still answers after this.
    display::DisplayGroup::detach(_node);
    UIControl::dispose();
}

} // namespace duzeva::ui
