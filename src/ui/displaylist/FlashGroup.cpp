#include "ui/displaylist/FlashGroup.h"

#include "display/DisplayGroup.h"
#include "display/RectNode.h"
#include "runtime/Number.h"
#include "ui/base/UIFramework.h"
#include "ui/displaylist/FlashImage.h"
#include "ui/displaylist/FlashUIControl.h"

#include <algorithm>
#include <cmath>

namespace duzeva::ui {

FlashGroup::FlashGroup(UIFramework* framework) : UIGroup(framework), _root(make<display::DisplayGroup>()) {
    _nativePart = _root;
    _root->owner = this;
}

bool FlashGroup::visible() const {
    return _root->visible;
}

void FlashGroup::setVisible(bool visible) {
    if (_root->visible != visible) {
        _root->visible = visible;
        notifyVisibilityChanged();
    }
}

// The filters act on the skin alone, so that the children stay unfiltered.
void FlashGroup::setFilters(FilterList* filters) {
    if (filters == _filters) {
        return;
    }
    _filters = filters;
    if (_skinImage) {
        _skinImage->setFilters(filters);
    } else {
        _root->filters = Ref<Object>(_filters.object());
    }
}

zentile::GPoint FlashGroup::localToGlobal(zentile::GPoint local) const {
    return toUI(*_root, local, *_framework);
}

void FlashGroup::setNativeX(double x) {
    _root->x = roundHalfUp(x);
}

void FlashGroup::setNativeY(double y) {
    _root->y = roundHalfUp(y);
}

void FlashGroup::setNativeColor(int color) {
    _color = color;
    if (_skinImage) {
        _skinImage->setColor(color);
    }
}

void FlashGroup::setNativeAlpha(double alpha) {
    _root->alpha = alpha;
}

void FlashGroup::setSkin(UITexture* skin) {
    if (skin == this->skin()) {
        return;
    }
    UIGroup::setSkin(skin);
    if (skin && skin->source()) {
        if (!_skinImage) {
            _skinImage = cast<FlashImage>(_framework->createImage());
            _root->addChildAt(_skinImage->node(), 0);
            _internalOffset = 1;
        }
        _skinImage->setSkin(skin);
        _skinImage->setColor(_color);
        _skinImage->setFilters(_filters);
        _root->filters = nullptr;
    } else if (_skinImage) {
        _root->removeChildAt(0);
        std::exchange(_skinImage, nullptr)->dispose();
        _internalOffset = 0;
    }
    updateSkinSize();
}

void FlashGroup::updateSkinSize() {
    if (_root->numChildren() > 0 && _skinImage) {
        if (_skinImage->width() != _width) {
            _skinImage->setWidth(_width);
        }
        if (_skinImage->height() != _height) {
            _skinImage->setHeight(_height);
        }
    }
    // As on the scene graph, a group with a skin takes the pointer over its whole box, behind its children, as the
    // group itself; without one it takes nothing itself.
    if (_skinImage) {
        _root->hitArea =
            display::Bounds{0, 0, _width > 0 ? _width : skin()->width(), _height > 0 ? _height : skin()->height()};
    } else {
        _root->hitArea.reset();
    }
    updateMask();
}

void FlashGroup::setBlocking(bool blocking) {
    if (blocking != this->blocking()) {
        UIGroup::setBlocking(blocking);
        _root->mouseEnabled = blocking || _interaction;
    }
}

void FlashGroup::setClipContent(bool clipContent) {
    if (clipContent == this->clipContent()) {
        return;
    }
    UIGroup::setClipContent(clipContent);
    if (clipContent) {
        _mask = make<display::RectNode>();
        _root->addChild(_mask);
        _root->setMask(_mask);
        updateMask();
    } else {
        _root->removeChild(_mask);
        _root->setMask(nullptr);
        _mask = nullptr;
    }
}

// A group cut down to no width or height shows nothing of what it holds, as on the scene graph: the rows that a
// shop tile has no room left for stay hidden. A size not yet known leaves the mask as it was.
void FlashGroup::updateMask() {
    if (!_mask || std::isnan(_width) || std::isnan(_height)) {
        return;
    }
    _mask->setWidth(std::max(_width, 0.0));
    _mask->setHeight(std::max(_height, 0.0));
}

void FlashGroup::dispose() {
    display::DisplayGroup::detach(_root);
    if (_skinImage) {
        _skinImage->dispose();
    }
    UIGroup::dispose();
}

void FlashGroup::addChildNative(IBaseControl* child, int index) {
    _root->addChildAt(nodeOf(child), index + _internalOffset);
}

// A disposed child has taken its display object away already.
void FlashGroup::removeChildNative(IBaseControl* child, int) {
    if (const Ref node = nodeOf(child); _root->contains(node)) {
        _root->removeChild(node);
    }
}

} // namespace duzeva::ui
