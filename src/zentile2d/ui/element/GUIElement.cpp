/*
 * Builds a tree of rectangles, measures and places it, and draws it. Changes climb: a setter marks
 * the element and its ancestors, and the layout passes then come down from the top and skip what
 * carries no mark. Width is measured and placed first, then height, and only the last pass clears
 * marks, since the earlier ones leave them for it. Drawing reads the edges that those passes left,
 * and hands colour and mask down. Beside the mark, a change may leave a stamp, which says that the
 * drawing differs, and may forget the pointer's reach.
 */
#include "zentile2d/ui/element/GUIElement.h"

#include "zentile2d/Zentile2D.h"
#include "zentile2d/context/GCamera.h"
#include "zentile2d/context/GContextRecording.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/ui/element/GUIElementForSkins.h"
#include "zentile2d/ui/layout/GUILayout.h"
#include "zentile2d/ui/skin/GUISkin.h"
#include "zentile2d/ui/skin/GUISkinManager.h"

#include <algorithm>
#include <utility>

namespace duzeva::zentile {

namespace {

/// What places an element along one axis.
struct Axis {
    double anchorStart, anchorEnd;
    double insetStart, insetEnd;
    double offset, pivot;
    double preferredSize, minSize;
};

/// The element's two edges.
std::pair<double, double> place(const Axis& axis, bool expand, double parentStart, double parentSize) {
    const double start = parentStart + parentSize * axis.anchorStart;
    // Stretched: the preferred and minimum sizes play no part. Anchors 0 and 1 with insets 10 and
    // 20, in a parent that starts at 100 and is 200 long, give the edges 110 and 280.
    if (axis.anchorStart != axis.anchorEnd) {
        return {start + axis.insetStart, parentStart + parentSize * axis.anchorEnd - axis.insetEnd};
    }
    // The minimum wins only with `expand` and only when it is the larger. Preferred 40 and minimum
    // 60 give 60, which around a point at 150 with a pivot of 0.5 spans 120 to 180; without
    // `expand` it spans 130 to 170.
    const double size = axis.preferredSize > axis.minSize || !expand ? axis.preferredSize : axis.minSize;
    const double point = start + axis.offset;
    return {point - size * axis.pivot, point + size * (1 - axis.pivot)};
}

} // namespace

std::function<std::string(const std::string&)> GUIElement::setModelHook;

GUIElement::GUIElement(GUISkin* skin) {
    setSkin(skin);
}

GUIElement::~GUIElement() {
    GUISkinManager::z2d_removeElement(z2d_skinListener);
}

void GUIElement::dispose() {
    mouseChildren = false;
    mouseEnabled = false;
    z2d_visible = false;
    GUISkinManager::z2d_removeElement(z2d_skinListener);
    setSkin(nullptr);
    // Emptied after `setSkin`, as the old skin's `remove` is handed this list too.
    z2d_spareSkins.clear();
    setDirty();
    if (z2d_parent) {
        z2d_parent->removeChild(this);
    }
}

void GUIElement::addChild(GUIElement* child) {
    if (Ref(child)->z2d_parent.get() != this) {
        addChildAt(child, numChildren());
    }
}

void GUIElement::addChildAt(GUIElement* child, int index) {
    // A cycle in the tree would keep the recursive walks and the climbs to the root from ending.
    if (child == this || isParent(child)) {
        GDebug::error("Can't add child to itself.");
    }
    // Taken out before the position is worked out, so a move within one parent counts the
    // remaining children. Moving A of A, B, C to index 2 gives B, C, A; index -1 becomes 1 and
    // gives B, A, C.
    if (const auto oldParent = Ref(child)->parent()) {
        oldParent->removeChild(child);
    }
    const int position = std::clamp(index < 0 ? index + numChildren() : index, 0, numChildren());
    z2d_children.emplace(z2d_children.begin() + position, child);
    child->setRoot(z2d_root);
    child->z2d_parent = this;
    // Only after the parent is set, as the controller may be an ancestor's.
    child->invalidateController();
    setDirty();
}

void GUIElement::removeChild(GUIElement* child) {
    if (!child || child->z2d_parent.get() != this) {
        return;
    }
    // The check above means that the child is in the list, so the search finds it; erasing at the
    // end position would be undefined.
    z2d_children.erase(std::ranges::find(z2d_children, child, &Ref<GUIElement>::get));
    child->setRoot(nullptr);
    child->z2d_parent = nullptr;
    child->invalidateController();
    setDirty();
}

// Reaches the whole subtree, so that every descendant agrees on its root; null cuts all of them
// off from the GUI.
void GUIElement::setRoot(GUIElement* root) {
    z2d_root = root;
    forEachChild([root](GUIElement& child) { child.setRoot(root); });
}

bool GUIElement::isParent(const GUIElement* element) const {
    return z2d_parent && (z2d_parent.get() == element || z2d_parent->isParent(element));
}

// At the top of the climb only a root counts, so everything in a detached tree is invisible,
// whatever its own flags say.
bool GUIElement::isVisible() const {
    return z2d_visible && (z2d_parent ? z2d_parent->isVisible() : isRoot());
}

void GUIElement::setSkin(GUISkin* skin) {
    // Only the element's own clone is recognised here. A different skin object with the same id is
    // attached anew, which `skinChanged_handler` relies on.
    if (z2d_skin.get() == skin) {
        return;
    }
    // The new clone first, so that it may be the one let go of before this one.
    const Ref<GUISkin> old = std::exchange(z2d_skin, skin ? skin->attach(this, &z2d_spareSkins) : nullptr);
    if (old) {
        old->remove(&z2d_spareSkins);
    }
    setDirty();
    // Registers once, with the first skin. Dropping the skin keeps the ticket, so the handler has
    // to check for a null skin.
    if (z2d_skin && z2d_skinListener == 0) {
        z2d_skinListener = GUISkinManager::z2d_addElement(this);
    }
}

void GUIElement::skinChanged_handler(const std::string& skinId) {
    if (z2d_skin && z2d_skin->id() == skinId) {
        setSkin(GUISkinManager::getSkin(skinId));
    }
}

// Listeners are told on every call, even when the value is the same as before.
void GUIElement::setModel(const std::string& value) {
    z2d_model = setModelHook ? setModelHook(value) : value;
    onModelChanged.dispatch(this);
}

void GUIElement::setExpand(bool value) {
    if (value != z2d_expand) {
        z2d_expand = value;
        setDirty();
    }
}

void GUIElement::setLayout(GUILayout* layout) {
    if (layout != z2d_layout.get()) {
        z2d_layout = layout;
        setDirty();
    }
}

Weak<GUIElement> weakElement(GUIElement* element) {
    return element;
}

void followModel(GUIElement& element, const Callback<GUIElement*>& listener) {
    element.onModelChanged.add(listener);
}

void stopFollowingModel(GUIElement& element, const Callback<GUIElement*>& listener) {
    element.onModelChanged.remove(listener);
}

// An unnamed root with a child "menu" gives "-/menu".
std::string pathOf(const GUIElement& element) {
    const auto parent = element.parent();
    const std::string name = element.name.empty() ? "-" : element.name;
    return parent ? pathOf(*parent) + "/" + name : name;
}

void markForLayout(GUIElement& element) {
    element.setDirty();
}

void noteDrawChangeOf(GUIElement& element) {
    element.noteDrawChange();
}

void GUIElement::setDirty() {
    // No early stop at a marked ancestor: the last pass clears the marks from the top down, so for a moment a marked
    // element may lie under an unmarked one.
    // What marks an element may add or take away children or a skin, and so the pointer's reach too.
    const std::uint64_t stamp = ++z2d_drawChangeCount;
    // One stamp serves the whole climb: with the count at 7, this element and all its ancestors
    // get 8, while siblings keep their older stamps.
    for (GUIElement* element = this; element; element = element->z2d_parent.get()) {
        element->z2d_dirty = true;
        element->z2d_drawsChangedAt = stamp;
        element->z2d_reachKnown = false;
    }
}

void GUIElement::placementChanged() {
    if (!placedWithoutDrawing()) {
        setDirty();
        return;
    }
    // The reach is not forgotten here: the placing passes do that if the edges really move.
    for (GUIElement* element = this; element; element = element->z2d_parent.get()) {
        element->z2d_dirty = true;
    }
}

bool GUIElement::placedWithoutDrawing() const {
    // A parent with a layout may place the siblings by this one's size.
    if (z2d_parent && z2d_parent->z2d_layout) {
        return false;
    }
    // Hides the subtree as well, so the children need no look.
    if (!z2d_visible) {
        return true;
    }
    // A mask clips where the element lies, though nothing is drawn in it.
    if (z2d_skin || useMask) {
        return false;
    }
    // Direct children are enough, as a hidden one hides all below it. A shown child counts even if
    // it has no skin itself.
    return std::ranges::none_of(z2d_children, [](const Ref<GUIElement>& child) { return child->z2d_visible; });
}

void GUIElement::noteDrawChange() {
    const std::uint64_t stamp = ++z2d_drawChangeCount;
    for (GUIElement* element = this; element; element = element->z2d_parent.get()) {
        element->z2d_drawsChangedAt = stamp;
    }
}

void GUIElement::setDirtyAll() {
    // The ancestors too, as a layout passes over an unmarked element's children; and stamped, as `setDirty` is.
    setDirty();
    const auto markBelow = [](GUIElement& element, const auto& self) -> void {
        element.forEachChild([&self](GUIElement& child) {
            // Marked but not stamped: a walk that starts at the top meets the new stamp on the
            // element above.
            child.z2d_dirty = true;
            self(child, self);
        });
    };
    markBelow(*this, markBelow);
}

void GUIElement::calculateWidth() {
    // A mark also climbs to the ancestors, so an unmarked element normally has nothing to measure
    // below it.
    if (!z2d_dirty && !z2d_layingOutWhole) {
        return;
    }
    // A layout that measures width takes over the whole step, and the children are not visited
    // from here.
    if (z2d_layout && z2d_layout->isCalculatingWidth()) {
        z2d_layout->calculateWidth(this);
        return;
    }
    z2d_minWidth = z2d_skin ? z2d_skin->getMinWidth() : 0;
    forEachChild([](GUIElement& child) { child.calculateWidth(); });
}

void GUIElement::calculateHeight() {
    if (!z2d_dirty && !z2d_layingOutWhole) {
        return;
    }
    // Unlike for width, any layout takes over here, without being asked first.
    if (z2d_layout) {
        z2d_layout->calculateHeight(this);
        return;
    }
    z2d_minHeight = z2d_skin ? z2d_skin->getMinHeight() : 0;
    forEachChild([](GUIElement& child) { child.calculateHeight(); });
}

void GUIElement::invalidateWidth() {
    // The parent's edges must be final by now, which holds as the pass runs from the top down.
    // Under a parent with a layout, neither branch applies and the edges stand as they were set.
    const GUIElement* above = z2d_parent;
    if (!above) {
        z2d_finalWidth = z2d_worldRight - z2d_worldLeft;
    } else if (!above->z2d_layout) {
        const Axis axis{z2d_anchorLeft, z2d_anchorRight, z2d_left,           z2d_right,
                        z2d_anchorX,    z2d_pivotX,      z2d_preferredWidth, z2d_minWidth};
        std::tie(z2d_worldLeft, z2d_worldRight) = place(axis, z2d_expand, above->z2d_worldLeft, above->z2d_finalWidth);
        z2d_finalWidth = z2d_worldRight - z2d_worldLeft;
    }
    if (z2d_worldLeft != z2d_reachPlacedAt.left || z2d_worldRight != z2d_reachPlacedAt.right) {
        reachChanged();
    }
    // The children's places depend on nothing else of this element's that a mark would not show.
    if (!z2d_dirty && !z2d_layingOutWhole && z2d_worldLeft == z2d_placedLeft && z2d_finalWidth == z2d_placedWidth) {
        // The placed values start as NaN, which equals nothing, so the first pass always goes on
        // to the children. The mark stays set for the height passes.
        return;
    }
    z2d_placedLeft = z2d_worldLeft;
    z2d_placedWidth = z2d_finalWidth;
    if (above && z2d_layout) {
        z2d_layout->invalidateWidth(this);
    } else {
        forEachChild([](GUIElement& child) { child.invalidateWidth(); });
    }
}

void GUIElement::invalidateHeight() {
    const GUIElement* above = z2d_parent;
    // A layout that is not vertical leaves this axis to the child's own anchors.
    if (above && !(above->z2d_layout && above->z2d_layout->isVerticalLayout())) {
        const Axis axis{z2d_anchorTop, z2d_anchorBottom,    z2d_top,      z2d_bottom, z2d_anchorY,
                        z2d_pivotY,    z2d_preferredHeight, z2d_minHeight};
        std::tie(z2d_worldTop, z2d_worldBottom) = place(axis, z2d_expand, above->z2d_worldTop, above->z2d_finalHeight);
        z2d_finalHeight = z2d_worldBottom - z2d_worldTop;
    }
    if (z2d_worldTop != z2d_reachPlacedAt.top || z2d_worldBottom != z2d_reachPlacedAt.bottom) {
        reachChanged();
    }
    const bool moved = z2d_worldTop != z2d_placedTop || z2d_finalHeight != z2d_placedHeight;
    // Cleared before the children are placed, so that a mark made meanwhile, by a listener say, holds for the next
    // layout.
    const bool marked = std::exchange(z2d_dirty, false) || z2d_layingOutWhole;
    if (marked || moved) {
        z2d_placedTop = z2d_worldTop;
        z2d_placedHeight = z2d_finalHeight;
        if (above && z2d_layout) {
            z2d_layout->invalidateHeight(this);
        } else {
            forEachChild([](GUIElement& child) { child.invalidateHeight(); });
        }
    }
    // Sent after the subtree is placed, and also when the children were passed over.
    onInvalidate.dispatch();
}

void GUIElement::render(double parentRed, double parentGreen, double parentBlue, double parentAlpha) {
    if (!z2d_visible) {
        return;
    }
    // With red 0.8 under a parent's 0.5, this gives 0.4, or 0.8 when the flag is off. The result
    // is also what the children receive, so turning the flag off shields the whole subtree from
    // the colours above.
    const double worldRed = useWorldColor ? red * parentRed : red;
    const double worldGreen = useWorldColor ? green * parentGreen : green;
    const double worldBlue = useWorldColor ? blue * parentBlue : blue;
    const double worldAlpha = useWorldAlpha ? alpha * parentAlpha : alpha;

    // Draws that are still deferred belong to the mask in force until now, so they go out before
    // it changes.
    if (flushBatch || useMask) {
        GUISkin::flushBatch();
        if (batchPriority) {
            GUISkin::setBatchTexturePriority(*batchPriority);
        }
    }

    IGContext& context = *Zentile2D::getInstance()->getContext();
    std::optional<GRectangle> outerMask;
    if (useMask) {
        const auto camera = context.getActiveCamera();
        GRectangle mask{z2d_worldLeft * camera->scaleX, z2d_worldTop * camera->scaleY,
                        (z2d_worldRight - z2d_worldLeft) * camera->scaleX,
                        (z2d_worldBottom - z2d_worldTop) * camera->scaleY};
        // Kept for restoring at the end. The intersection means that a nested mask can only narrow
        // the one around it.
        outerMask = context.getMaskRect();
        if (outerMask) {
            mask = outerMask->intersection(mask);
        }
        // Leaves before the mask is set, so there is nothing to restore.
        if (mask.width < 1 || mask.height < 1) {
            return;
        }
        context.setMaskRect(mask);
    }

    // Culling skips this element's skin alone; the children are still visited, as they may lie
    // outside its rectangle.
    if (z2d_skin && !isCulled()) {
        if (!z2d_skin->keepsItsDraws()) {
            GContextRecording::spoilCurrent();
        }
        z2d_skin->render(z2d_worldLeft, z2d_worldTop, z2d_worldRight, z2d_worldBottom, worldRed, worldGreen, worldBlue,
                         worldAlpha);
    }
    renderChildren(worldRed, worldGreen, worldBlue, worldAlpha);

    if (useMask) {
        // Must precede the restoring, or the subtree's deferred draws would go out under the outer
        // mask.
        GUISkin::flushBatch();
        context.setMaskRect(outerMask);
    }
}

/// Asks the processor to fetch the fields that drawing reads, which lie apart in the element. Elements are scattered
/// in memory and most have left the caches by the next frame, so a walk that waits for each in turn mostly waits.
void GUIElement::askForDrawnFields() const {
    __builtin_prefetch(this);
    __builtin_prefetch(&red);
    __builtin_prefetch(&z2d_worldLeft);
    __builtin_prefetch(&z2d_worldBottom);
    __builtin_prefetch(&z2d_root);
    __builtin_prefetch(&z2d_skin);
}

void GUIElement::renderChildren(double worldRed, double worldGreen, double worldBlue, double worldAlpha) {
    // At index 0 the loop asks for the fields of child 2 and the skin of child 1. These are hints:
    // they change the timing, not what is drawn.
    constexpr std::size_t AHEAD = 2;
    for (std::size_t index = 0; index < z2d_children.size(); ++index) {
        // The next child's fields were asked for a turn ago, so its skin is found without waiting, and the child
        // after it has the time that this one takes to arrive.
        if (index + AHEAD < z2d_children.size()) {
            z2d_children[index + AHEAD]->askForDrawnFields();
        }
        if (index + 1 < z2d_children.size()) {
            if (const GUISkin* skin = z2d_children[index + 1]->z2d_skin.get()) {
                __builtin_prefetch(skin);
            }
        }
        z2d_children[index]->render(worldRed, worldGreen, worldBlue, worldAlpha);
    }
}

bool GUIElement::isCulled() const {
    // Without a root, a host or culling bounds, nothing is culled.
    const IGUIHost* host = z2d_root ? z2d_root->z2d_gui.get() : nullptr;
    const std::optional<GRectangle> culling = host ? host->cullingBounds() : std::nullopt;
    if (!culling) {
        return false;
    }
    const GRectangle& bounds = *culling;
    // An element that only touches the bounds is culled: a right edge at 0 against a left bound of
    // 0 is out. Written as a negated overlap, it also culls an element with a NaN edge.
    return !(z2d_worldRight > bounds.left() && z2d_worldBottom > bounds.top() && z2d_worldLeft < bounds.right() &&
             z2d_worldTop < bounds.bottom());
}

} // namespace duzeva::zentile
