/*
 * Draws a container's skin and hosts its children's elements through one element of its own. The
 * setters skip a value that has not changed, let the base class take a new one, and then bring the
 * element in line. A change of skin or clipping ends in `updateSkinSize`, which reads that state
 * back, so it has to run last.
 */
#include "ui/zentile/ZentileGroup.h"

#include "zentile2d/textures/GTexture.h"

namespace duzeva::ui {

void ZentileGroup::setSkin(UITexture* skin) {
    if (skin != this->skin()) {
        UIGroup::setSkin(skin);
        showTexture(skin);
        updateSkinSize();
    }
}

void ZentileGroup::setBlocking(bool blocking) {
    if (blocking != this->blocking()) {
        UIGroup::setBlocking(blocking);
        // With `_interaction` set, the element keeps taking the pointer even after blocking ends.
        _element->mouseEnabled = blocking || _interaction;
    }
}

void ZentileGroup::setClipContent(bool clipContent) {
    if (clipContent != this->clipContent()) {
        UIGroup::setClipContent(clipContent);
        _element->setUseMask(clipContent);
        updateSkinSize();
    }
}

void ZentileGroup::addChildNative(IBaseControl* child, int index) {
    _element->addChildAt(elementOf(child), index);
}

void ZentileGroup::removeChildNative(IBaseControl* child, int) {
    _element->removeChild(elementOf(child));
}

void ZentileGroup::updateSkinSize() {
    const Ref drawn = textureSkin();
    if (!drawn) {
        if (clipContent()) {
            // With no texture to fit, a clipped element gets the control's own size.
            _element->setPreferredWidth(_width);
            _element->setPreferredHeight(_height);
        }
        return;
    }

    // What was trimmed off a packed picture still takes the pointer.
    const zentile::GRectangle& packed = drawn->getTexture()->z2d_region;
    if (_width > 0) {
        if (fitWidth(_width, skin()->width())) {
            _element->setMousePaddingRight(0);
        } else if (drawn->usePivot) {
            // A skin 100 wide whose packed region is 90 gets a padding of 10.
            _element->setMousePaddingRight(skin()->width() - packed.width);
        }
    }
    if (_height > 0) {
        if (fitHeight(_height, skin()->height())) {
            _element->setMousePaddingBottom(0);
        } else if (drawn->usePivot) {
            _element->setMousePaddingBottom(skin()->height() - packed.height);
        }
    }
}

} // namespace duzeva::ui
