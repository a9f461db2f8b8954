/*
 * Keeps both sides of the tree's links in step: the child list, which holds the children, and each
 * child's weak link back to its group. Adding goes through `addChildAt`, which takes the child out
 * of its old group before inserting it, and removing one child ends in `removeChildAt`. Bounds and
 * drawing walk the same list.
 */
#include "display/DisplayGroup.h"

#include "runtime/Exception.h"

#include <fmt/format.h>

namespace duzeva::display {

namespace {

// `end` is exclusive, so an empty group, with `end` 0, refuses every index.
void requireIndex(int index, int end) {
    if (index < 0 || index >= end) {
        throw RangeException(fmt::format("No child at index {} of {}", index, end));
    }
}

} // namespace

Ref<DisplayNode> DisplayGroup::getChildAt(int index) const {
    requireIndex(index, numChildren());
    return _children[static_cast<std::size_t>(index)];
}

int DisplayGroup::getChildIndex(const DisplayNode* child) const {
    const auto found = std::find_if(_children.begin(), _children.end(),
                                    [child](const Ref<DisplayNode>& each) { return each.get() == child; });
    if (found == _children.end()) {
        throw RangeException("The object is no child of this group");
    }
    return static_cast<int>(found - _children.begin());
}

bool DisplayGroup::contains(const DisplayNode* child) const {
    return std::any_of(_children.begin(), _children.end(),
                       [child](const Ref<DisplayNode>& each) { return each.get() == child; });
}

Ref<DisplayNode> DisplayGroup::addChild(DisplayNode* child) {
    const Ref<DisplayNode> held(child);
    const Ref<DisplayNode> old = held->parent();
    // A child that is already here leaves before it is inserted, so the last place is one lower:
    // in a group of 3, adding it again uses index 2 and brings it to the top.
    return addChildAt(child, numChildren() - (old.get() == this ? 1 : 0));
}

Ref<DisplayNode> DisplayGroup::addChildAt(DisplayNode* child, int index) {
    // Held from here on, because the old group may own the last reference, which `detach` drops.
    const Ref<DisplayNode> held(child);
    // An ancestor let in as a child would close a loop that upward walks such as `globalTransform`
    // never leave.
    for (const DisplayNode* above = this; above; above = above->_parent.lock().get()) {
        if (above == child) {
            throw Exception("A group cannot hold itself or one of its ancestors");
        }
    }
    const Ref<DisplayNode> old = held->parent();
    const int end = numChildren() - (old.get() == this ? 1 : 0);
    // Checked before `detach`, so a refused index leaves the child in its old group. An index
    // equal to `end` appends.
    if (index < 0 || index > end) {
        throw RangeException(fmt::format("No place at index {} of {}", index, end));
    }
    detach(child);
    _children.insert(_children.begin() + index, held);
    held->_parent = this;
    return held;
}

Ref<DisplayNode> DisplayGroup::removeChild(DisplayNode* child) {
    return removeChildAt(getChildIndex(child));
}

Ref<DisplayNode> DisplayGroup::removeChildAt(int index) {
    requireIndex(index, numChildren());
    // Held past the erase, so the link can still be cleared and the child returned.
    const Ref<DisplayNode> child = _children[static_cast<std::size_t>(index)];
    _children.erase(_children.begin() + index);
    child->_parent = nullptr;
    return child;
}

void DisplayGroup::detach(DisplayNode* node) {
    // Only a group links a node to itself.
    if (const Ref<DisplayNode> parent = node->parent()) {
        static_cast<DisplayGroup*>(parent.get())->removeChild(node);
    }
}

void DisplayGroup::removeChildren() {
    // The loop owns the old list, so the children are let go only after their links are cleared
    // and the group is already empty.
    for (const Ref<DisplayNode>& child : std::exchange(_children, {})) {
        child->_parent = nullptr;
    }
}

Bounds DisplayGroup::localBounds() const {
    Bounds bounds;
    for (const Ref<DisplayNode>& child : _children) {
        // A mask is not drawn, so it adds no area.
        if (!child->isMask()) {
            bounds = bounds.united(child->getBounds());
        }
    }
    return bounds;
}

void DisplayGroup::drawContent(DrawContext& context, const Affine& world, double alpha) const {
    // Drawing changes no tree, so the children need no copy.
    for (const Ref<DisplayNode>& child : _children) {
        child->draw(context, world, alpha);
    }
}

} // namespace duzeva::display
