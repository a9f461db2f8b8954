#pragma once

#include "display/DisplayNode.h"

#include <vector>

namespace duzeva::display {

/// A container: its children are drawn in index order, the last on top. Every index is checked, and one out of range
/// throws `RangeException`.
class DisplayGroup : public DisplayNode {
public:
    int numChildren() const { return static_cast<int>(_children.size()); }
    Ref<DisplayNode> getChildAt(int index) const;
    /// Throws `RangeException` for an object that is no child of this group.
    int getChildIndex(const DisplayNode* child) const;
    bool contains(const DisplayNode* child) const;
    const std::vector<Ref<DisplayNode>>& children() const { return _children; }

    /// Adding a child takes it from its old parent first; `index` counts after that. A group cannot hold itself or an
    /// ancestor.
    Ref<DisplayNode> addChild(DisplayNode* child);
    Ref<DisplayNode> addChildAt(DisplayNode* child, int index);
    Ref<DisplayNode> removeChild(DisplayNode* child);
    Ref<DisplayNode> removeChildAt(int index);
    void removeChildren();
    /// Takes the node out of the group that holds it, if any.
    static void detach(DisplayNode* node);

    Bounds localBounds() const override;
    /// Only over its hit area: what its children draw is theirs.
    bool hitsContent(Point local) const override { return hitArea && hitArea->surrounds(local); }

    /// Off: the pointer sees the group's children as the group.
    bool mouseChildren = true;

protected:
    void drawContent(DrawContext& context, const Affine& world, double alpha) const override;

private:
    std::vector<Ref<DisplayNode>> _children;
};

} // namespace duzeva::display
