// A node's life and its place in the tree. The other sides of the class have a source file each.
#include "zentile2d/node/GNode.h"

#include "zentile2d/Zentile2DScene.h"
#include "zentile2d/components/GComponent.h"
#include "zentile2d/context/stats/GStats.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/node/GKeptDraws.h"
#include "zentile2d/node/IGNodeSorter.h"

namespace duzeva::zentile {
namespace {

// Keeps a node's links to its parent and children, its active and disposed flags, and the counts
// and stamps that depend on those links. A move runs in three steps: the child is checked,
// released by its old parent, then linked here, so it is never in two lists at once. Linking and
// unlinking also adjust the counts of matrix users and mouse takers, and changes of order stamp
// the node for the kept draws. Stage callbacks come after the links and counts are in place,
// because their listeners may change the tree again.
int nextNodeId = 0;

// The default line is that of the `fail` call itself, so it points into the helper that checks,
// while `operation` names the method that called the helper.
[[noreturn]] void fail(const char* message, const char* operation, int line = __builtin_LINE()) {
    GDebug::error(message, GPosInfo{__FILE__, line, operation});
}

// Checks the upper end only: with 3 children, index 3 fails, but -1 passes, and `GChildList::at`
// takes it as the first child.
void requireBelow(int index, int count, const char* operation = __builtin_FUNCTION()) {
    if (index >= count) {
        fail("Index out of bounds.", operation);
    }
}

} // namespace

Zentile2D* GNode::core() {
    return sceneEngine();
}

GNode::GNode(const std::string& name) : z2d_id(nextNodeId++), name(name.empty() ? "node" : name) {}

std::string GNode::toString() const {
    return "[GNode " + name + "]";
}

void GNode::requireNotDisposed(const char* operation) const {
    if (z2d_disposed) {
        fail("Node already disposed.", operation);
    }
}

void GNode::setActive(bool value) {
    if (value == z2d_active) {
        return;
    }
    requireNotDisposed();
    z2d_active = value;
    noteDrawChange();
    // Goes by index and reads the size anew each round, as a component's reaction may add to the
    // vector, which would invalidate iterators.
    for (std::size_t i = 0; i < z2d_components.size(); ++i) {
        z2d_components[i]->setActive(value);
    }
    callOnChild([value](GNode* child) { child->setActive(value); });
}

void GNode::dispose() {
    if (z2d_disposed) {
        return;
    }
    disposeComponents();
    disposeChildren();
    if (z2d_parent) {
        z2d_parent->removeChild(this);
    }
    // Cleared after the removal, so that listeners still hear the node leave the stage.
    disposeCallbacks();
    // Set only now: each child's disposal calls `removeChild` on this node, which is an error once
    // the flag is set.
    z2d_disposed = true;
    unbindAll();
}

void GNode::disposeCallbacks() {
    onAddedToStage.removeAll();
    onRemovedFromStage.removeAll();
    for (auto* callback : {&onMouseClick, &onMouseDown, &onMouseMove, &onMouseOut, &onMouseOver, &onMouseUp,
                           &onRightMouseClick, &onRightMouseDown, &onRightMouseUp}) {
        callback->removeAll();
    }
}

void GNode::disposeChildren() {
    while (GNode* child = firstChild()) {
        child->dispose();
        // A child that was added after its disposal doesn't leave by itself.
        if (hasChild(child)) {
            removeChild(child);
        }
    }
}

bool GNode::isOnStage() const {
    const GNode* root = sceneRoot();
    for (const GNode* node = this; node; node = node->z2d_parent) {
        if (node == root) {
            return true;
        }
    }
    return false;
}

Ref<GNode> GNode::getCommonParent(GNode* node) {
    if (!node) {
        return nullptr;
    }
    // Each climbs its own chain and then the other's, so both have come equally far where the chains join.
    GNode* mine = this;
    GNode* theirs = node;
    // With this node 1 below a common root and `node` 3 below it, both arrive there after 6 steps.
    // In separate trees both become null at the same step, which ends the loop with null.
    while (mine != theirs) {
        mine = mine ? mine->z2d_parent.get() : node;
        theirs = theirs ? theirs->z2d_parent.get() : this;
    }
    return mine;
}

void GNode::requireAdoptable(const GNode* child, const char* operation) const {
    requireNotDisposed(operation);
    if (!child) {
        detail::throwNull();
    }
    // Starts at this node itself, so neither it nor an ancestor can become its child, which would
    // close the parent chain into a loop.
    for (const GNode* node = this; node; node = node->z2d_parent) {
        if (node == child) {
            fail("Can't add child to itself.", operation);
        }
    }
}

Ref<GNode> GNode::addChild(GNode* child, GNode* before) {
    requireAdoptable(child);
    if (before == child) {
        // The child is about to leave the list and could not mark a place in it, so its next
        // sibling does.
        before = child->next();
    }
    if (releaseForAdoption(child)) {
        // Asked after the release, since a listener may have moved `before` away; the child then
        // goes last.
        attach(child, hasChild(before) ? before : nullptr);
    }
    return child;
}

Ref<GNode> GNode::addChildAt(GNode* child, int index) {
    requireAdoptable(child);
    if (releaseForAdoption(child)) {
        // Looked up after the release: moving a to index 1 in a, b, c finds c in the remaining b,
        // c and gives b, a, c.
        attach(child, _children.at(index));
    }
    return child;
}

/// False when a listener to the child's removal has disposed either node, or has found the child another parent.
bool GNode::releaseForAdoption(GNode* child) {
    if (!child->z2d_parent) {
        return true;
    }
    child->z2d_parent->removeChild(child);
    return !z2d_disposed && !child->z2d_disposed && !child->z2d_parent;
}

void GNode::attach(GNode* child, GNode* before) {
    child->z2d_parent = this;
    _children.insert(child, before);
    // Needs the parent link set above, through which the stamp climbs to the new ancestors.
    child->noteDrawChange();
    addMatrixUse(child->z2d_localUseMatrix);
    addMouseTakers(child->_mouseTakers);
    updateMatrixUse();
    if (std::exchange(child->_hasHadParent, true)) {
        // Its world values stem from the old parent, and the new one may never have a reason to update them.
        child->invalidateTransform(true);
        child->invalidateColor(true);
        child->z2d_transformDirty = true;
        child->z2d_colorDirty = true;
    }
    if (isOnStage()) {
        child->announceStage(true);
    }
}

Ref<GNode> GNode::removeChild(GNode* child) {
    requireNotDisposed();
    if (!hasChild(child)) {
        return nullptr;
    }
    _children.remove(child);
    child->z2d_parent = nullptr;
    noteDrawChange();
    // The child no longer has a parent, so its stamp doesn't reach this node, which is why both
    // are stamped.
    child->noteDrawChange();
    addMatrixUse(-child->z2d_localUseMatrix);
    addMouseTakers(-child->_mouseTakers);
    updateMatrixUse();
    child->announceStage(false);
    return child;
}

Ref<GNode> GNode::removeChildAt(int index) {
    requireBelow(index, childCount());
    return removeChild(_children.at(index));
}

void GNode::announceStage(bool onStage) {
    // The flag changes before the dispatch, so a listener that moves the node again compares with
    // the new state, and a subtree that was never on stage hears nothing on removal.
    if (std::exchange(_announcedOnStage, onStage) == onStage) {
        return;
    }
    GStats::nodeCount += onStage ? 1 : -1;
    (onStage ? onAddedToStage : onRemovedFromStage).dispatch();
    for (GChildList::Walk walk(_children); GNode* child = walk.next();) {
        if (_announcedOnStage != onStage) {
            return; // A listener has moved the node again, and that move has told the subtree.
        }
        child->announceStage(onStage);
    }
}

Ref<GNode> GNode::getChildAt(int index) const {
    requireBelow(index, childCount());
    return _children.at(index);
}

Ref<GNode> GNode::getChildByName(std::string_view childName) const {
    GNode* child = firstChild();
    // Looks at direct children only, and the rearmost of several with the same name wins.
    while (child && child->name != childName) {
        child = child->next();
    }
    return child;
}

int GNode::getChildIndex(const GNode* child) const {
    return hasChild(child) ? _children.indexOf(child) : -1;
}

void GNode::callOnChild(const std::function<void(GNode*)>& function) {
    for (GChildList::Walk walk(_children); GNode* child = walk.next();) {
        function(child);
    }
}

void GNode::setChildIndex(GNode* child, int index) {
    if (!hasChild(child)) {
        GDebug::error("Not a child of this node.");
    }
    requireBelow(index, childCount());
    // A negative index leaves the order alone here, unlike in `getChildAt`.
    if (index >= 0) {
        _children.move(child, _children.at(index));
        noteDrawChange();
    }
}

void GNode::swapChildren(GNode* child1, GNode* child2) {
    if (hasChild(child1) && hasChild(child2)) {
        _children.swap(child1, child2);
        noteDrawChange();
    }
}

void GNode::swapChildrenAt(int index1, int index2) {
    swapChildren(getChildAt(index1), getChildAt(index2));
}

void GNode::putChildToFront(GNode* child) {
    if (hasChild(child)) {
        // The last child is drawn over its siblings, so the front is the end of the list.
        _children.move(child, nullptr);
        noteDrawChange();
    }
}

void GNode::putChildToBack(GNode* child) {
    if (hasChild(child)) {
        _children.move(child, firstChild());
        noteDrawChange();
    }
}

void GNode::sortChildren(IGNodeSorter* sorter, bool ascending) {
    _children.sort([sorter](GNode* child) { return sorter->getSortValue(child); }, ascending);
    noteDrawChange();
}

void GNode::sortChildrenOnY(bool ascending) {
    // Compares local values: y of 10, 30 and 20 sorts to 30, 20, 10 when `ascending`, so the child
    // at 10 is drawn over the others.
    _children.sort([](GNode* child) { return child->y(); }, ascending);
    noteDrawChange();
}

} // namespace duzeva::zentile
