/*
 * Works out where a node lies, whether it shows and what it draws, from its own fields and its
 * links to its ancestors. Transforms are not stored: they are rebuilt from position, scale and
 * rotation when asked for, so a changed field counts from the next call. `draw` carries transform
 * and opacity down the tree, while `globalTransform` gathers the transform by walking up.
 */
#include "display/DisplayNode.h"

#include "display/DrawContext.h"

namespace duzeva::display {

DisplayNode::~DisplayNode() = default;

double DisplayNode::width() const {
    return getBounds().width;
}

double DisplayNode::height() const {
    return getBounds().height;
}

void DisplayNode::setWidth(double width) {
    // Measured before the node's own transform, so the old scale has no say: content 50 wide set
    // to 100 gets `scaleX` 2, whatever it was before.
    if (const double unscaled = localBounds().width; unscaled != 0) {
        scaleX = width / unscaled;
    }
}

void DisplayNode::setHeight(double height) {
    if (const double unscaled = localBounds().height; unscaled != 0) {
        scaleY = height / unscaled;
    }
}

Bounds DisplayNode::getBounds(const DisplayNode* space) const {
    const Bounds own = localBounds();
    if (!space) {
        return localTransform().apply(own);
    }
    // Read from the right: own space to the stage, then back from the stage into `space`. Both
    // nodes must hang in the same tree for the stage to be common ground.
    return space->globalTransform().inverted().after(globalTransform()).apply(own);
}

Affine DisplayNode::globalTransform() const {
    Affine transform = localTransform();
    for (Ref above = _parent.lock(); above; above = above->_parent.lock()) {
        // The ancestor goes on the outside, as its transform acts after those below it.
        transform = above->localTransform().after(transform);
    }
    return transform;
}

Point DisplayNode::localToGlobal(Point local) const {
    return globalTransform().apply(local);
}

Point DisplayNode::globalToLocal(Point global) const {
    return globalTransform().inverted().apply(global);
}

void DisplayNode::setMask(DisplayNode* mask) {
    if (_mask.get() == mask) {
        return;
    }
    // A count lets several nodes share one mask: with two users, releasing one here leaves 1, and
    // `isMask` stays true.
    if (_mask) {
        --_mask->_maskedCount;
    }
    _mask = mask;
    if (_mask) {
        ++_mask->_maskedCount;
    }
}

bool DisplayNode::isShown() const {
    for (const DisplayNode* node = this; node; node = node->_parent.lock().get()) {
        if (!node->visible) {
            return false;
        }
    }
    return true;
}

void DisplayNode::addPointerListener(PointerType type, const PointerListener& listener) {
    _pointerListeners[static_cast<std::size_t>(type)].add(listener);
}

void DisplayNode::removePointerListener(PointerType type, const PointerListener& listener) {
    _pointerListeners[static_cast<std::size_t>(type)].remove(listener);
}

bool DisplayNode::hasPointerListeners(PointerType type) const {
    return !_pointerListeners[static_cast<std::size_t>(type)].empty();
}

void DisplayNode::deliver(const PointerEvent& event) const {
    _pointerListeners[static_cast<std::size_t>(event.type)].dispatch(event);
}

bool DisplayNode::hitsContent(Point local) const {
    return hitArea.value_or(localBounds()).surrounds(local);
}

void DisplayNode::draw(DrawContext& context, const Affine& parent, double parentAlpha) const {
    // Leaving out a group leaves out its whole subtree, since `drawContent` is what reaches the
    // children.
    if (!visible || isMask() || alpha <= 0) {
        return;
    }
    const Affine world = parent.after(localTransform());
    const double shownAlpha = parentAlpha * alpha;
    if (!_mask) {
        drawContent(context, world, shownAlpha);
        return;
    }
    // The mask may hang elsewhere in the tree, so its own path to the stage places the clip, not
    // `world`. A turned mask clips to the upright box around it.
    context.pushClip(_mask->globalTransform().apply(_mask->localBounds()));
    // An empty clip skips the drawing but not the pop, which must match the push.
    if (!context.clip().isEmpty()) {
        drawContent(context, world, shownAlpha);
    }
    context.popClip();
}

} // namespace duzeva::display
