/*
 * Keeps a group's children in order and passes its size and scale down to them. Without a layout
 * the children sit in `_children`; with one, lookup, adding and removal go to the layout and its
 * inner group, which then stands as native child 0. New sizes arrive in `setNativeWidth` and
 * `setNativeHeight`, new scales in `onScaleXUpdated` and `onScaleYUpdated`. Native hooks run after
 * the group's own books are changed.
 */
#include "ui/base/UIGroup.h"

#include "ui/base/UIGroupAsContainer.h"
#include "ui/layout/UILayout.h"
#include "ui/util/UIError.h"
#include "ui/util/UIFloat.h"

#include <cmath>
#include <fmt/format.h>

namespace duzeva::ui {

namespace {

/// Goes through the group that a layout works for, so that the layout learns of the loss.
void takeFromParent(IBaseControl* child) {
    // A child whose parent does not list it counts as free, and nothing is removed.
    Ref container = child->parent();
    if (!container || container->getChildIndex(child) < 0) {
        return;
    }
    // The parent of a laid-out child is the inner group, whose own parent is the outer group.
    // Removing through the outer one leads to `UILayout::removeChildAt`; removing from the inner
    // group directly would bypass the layout.
    if (const Ref outer = container->parent();
        outer && outer->layout() && sameObject(outer->layout()->group(), container)) {
        container = outer;
    }
    container->removeChild(child);
}

/// The shared identity is never written: a group swaps it for a box of its own, and back once it is unscaled again.
void updateDownScale(Ref<UIFloat>& down, double own, const Ref<UIFloat>& inherited) {
    if (down == UIFloat::identity()) {
        down = make<UIFloat>(own * inherited->value);
    } else if (own == 1 && inherited == UIFloat::identity()) {
        down = UIFloat::identity();
    } else {
        // The box stays and only its value changes, so whoever holds it sees the new scale: an own
        // scale of 2 under an inherited 1.5 gives 3.
        down->value = own * inherited->value;
    }
}

} // namespace

Ref<ICanHaveChildren> asContainer(const Ref<UIGroup>& group) {
    return group.get();
}

UIGroup::UIGroup(UIFramework* framework)
    : UIControl(framework), _downScaleX(UIFloat::identity()), _downScaleY(UIFloat::identity()) {}

UIGroup::~UIGroup() = default;

void UIGroup::describe(ClassBuilder<UIGroup>& c) {
    c.base<UIControl>()
        .property("blocking", &UIGroup::blocking, &UIGroup::setBlocking)
        .property("skin", &UIGroup::skin, &UIGroup::setSkin)
        .property("layout", &UIGroup::layout, &UIGroup::setLayout)
        .property("clipContent", &UIGroup::clipContent, &UIGroup::setClipContent);
}

int UIGroup::numChildren() const {
    return _layout ? _layout->group()->numChildren() : static_cast<int>(_children.size());
}

Ref<IBaseControl> UIGroup::getChildAt(int index) const {
    if (_layout) {
        return _layout->group()->getChildAt(index);
    }
    if (index < 0 || index >= numChildren()) {
        return nullptr;
    }
    return _children[index];
}

int UIGroup::getChildIndex(const IBaseControl* child) const {
    if (_layout) {
        return _layout->group()->getChildIndex(child);
    }
    // From the end, which is where a group that is being disposed loses its children.
    int index = numChildren() - 1;
    while (index >= 0 && _children[index] != child) {
        --index;
    }
    // This is -1 when the child is not here, which `removeChild` passes on to `removeChildAt` to
    // be refused there.
    return index;
}

Ref<IBaseControl> UIGroup::addChild(IBaseControl* child) {
    return addChildAt(child, numChildren());
}

Ref<IBaseControl> UIGroup::addChildAt(IBaseControl* child, int index) {
    if (!child) {
        throw UIError("Cannot add a null child.");
    }
    if (index < 0) {
        throw UIError(fmt::format("Cannot add a child at index {}.", index));
    }
    takeFromParent(child);
    // The limit is taken after the child has left its old parent, which may be this very group.
    // Moving the first of three children to index 3 leaves two, so it goes in at 2, the new end.
    index = std::min(index, numChildren());
    if (_layout) {
        return _layout->addChildAt(child, index);
    }
    _children.insert(_children.begin() + index, child);
    child->setLayerBounds(width(), height());
    child->setParent(this);
    addChildNative(child, index);
    return child;
}

Ref<IBaseControl> UIGroup::removeChild(IBaseControl* child) {
    return removeChildAt(getChildIndex(child));
}

Ref<IBaseControl> UIGroup::removeChildAt(int index) {
    // The reference keeps the child alive once it is erased from the list, through the native
    // removal and back to the caller.
    const Ref child = getChildAt(index);
    if (!child) {
        throw UIError(fmt::format("The group has no child at index {}.", index));
    }
    if (_layout) {
        return _layout->removeChildAt(index);
    }
    _children.erase(_children.begin() + index);
    child->setParent(nullptr);
    removeChildNative(child, index);
    return child;
}

void UIGroup::removeChildren() {
    takeChildren();
}

std::vector<Ref<IBaseControl>> UIGroup::takeChildren() {
    std::vector<Ref<IBaseControl>> children(numChildren());
    // Going from the last child down keeps the remaining indices valid, and writing each to its
    // own slot keeps the order: 2, 1, 0 are removed, yet the result reads 0, 1, 2.
    for (int i = numChildren() - 1; i >= 0; --i) {
        children[i] = removeChildAt(i);
    }
    return children;
}

void UIGroup::setLayout(UILayout* layout) {
    // Null is let through even when there is no layout, so that call also detaches the children.
    if (layout && layout == _layout) {
        return;
    }
    // This must run while the old layout is still in place, since `removeChildAt` goes through it.
    // The list then holds the children until the new layout takes them.
    const std::vector children = takeChildren();
    if (_layout) {
        _layout->group()->setParent(nullptr);
        removeChildNative(_layout->group(), 0);
        _layout->dispose();
    }
    _layout = layout;
    if (!layout) {
        return;
    }

    int index = 0;
    for (const Ref<IBaseControl>& child : children) {
        layout->addChildAt(child, index++);
    }
    // The flags live in the group, so a layout that comes after a fixed width or height was set
    // still learns not to measure that dimension.
    layout->setDoWidthLayout(_measureWidthNeeded);
    layout->setDoHeightLayout(_measureHeightNeeded);
    layout->setTarget(this);

    const Ref inner = layout->group();
    inner->setWidth(width());
    inner->setHeight(height());
    inner->setParent(this);
    // `_children` is empty by now, so the inner group can take native index 0, the one from which
    // the next `setLayout` removes it.
    addChildNative(inner, 0);

    layout->setScaleX(totalScaleX());
    layout->setScaleY(totalScaleY());
    layout->markDirty();
}

void UIGroup::setWidth(double width) {
    // A size given from outside replaces the measured one. `setNativeWidth` leaves the flag alone,
    // so a new native size does not stop the measuring.
    setMeasureWidthNeeded(false);
    UIControl::setWidth(width);
}

void UIGroup::setHeight(double height) {
    setMeasuredHeightNeeded(false);
    UIControl::setHeight(height);
}

void UIGroup::setLayoutWidth(double width) {
    setMeasureWidthNeeded(false);
    UIControl::setLayoutWidth(width);
}

void UIGroup::setLayoutHeight(double height) {
    setMeasuredHeightNeeded(false);
    UIControl::setLayoutHeight(height);
}

void UIGroup::setMeasureWidthNeeded(bool needed) {
    _measureWidthNeeded = needed;
    if (_layout) {
        _layout->setDoWidthLayout(needed);
    }
}

void UIGroup::setMeasuredHeightNeeded(bool needed) {
    _measureHeightNeeded = needed;
    if (_layout) {
        _layout->setDoHeightLayout(needed);
    }
}

void UIGroup::setNativeWidth(double width) {
    _width = width;
    updateSkinSize();
    updateLayerBounds();
    // `updateLayerBounds` gives up while either dimension is NaN; the width reaches the inner
    // group here even if the height is not known yet.
    if (_layout) {
        _layout->group()->setWidth(width);
    }
}

void UIGroup::setNativeHeight(double height) {
    _height = height;
    updateSkinSize();
    updateLayerBounds();
    if (_layout) {
        _layout->group()->setHeight(height);
    }
}

void UIGroup::updateLayerBounds() {
    // Layer bounds need both dimensions, so children keep their earlier ones until neither is NaN.
    if (std::isnan(_width) || std::isnan(_height)) {
        return;
    }
    if (_layout) {
        _layout->group()->setWidth(width());
        _layout->group()->setHeight(height());
    }
    // A child that moves may make a listener remove others.
    for (std::size_t i = _children.size(); i-- > 0;) {
        // The size is read again because the list may have shrunk. If the call for index 4 of five
        // children leaves only two, indices 3 and 2 are skipped and the loop goes on at 1.
        if (i < _children.size()) {
            _children[i]->setLayerBounds(width(), height());
        }
    }
}

void UIGroup::onScaleXUpdated() {
    UIControl::onScaleXUpdated();
    updateDownScale(_downScaleX, scaleX(), upScaleX());
    // The box is handed down on each change, because `updateDownScale` may have swapped it for
    // another one, and children would otherwise keep the old.
    handDown(_downScaleX, &UIControl::setUpScaleX);
    if (_layout) {
        _layout->setScaleX(totalScaleX());
    }
}

void UIGroup::onScaleYUpdated() {
    UIControl::onScaleYUpdated();
    updateDownScale(_downScaleY, scaleY(), upScaleY());
    handDown(_downScaleY, &UIControl::setUpScaleY);
    if (_layout) {
        _layout->setScaleY(totalScaleY());
    }
}

void UIGroup::handDown(const Ref<UIFloat>& scale, void (UIControl::*setUpScale)(UIFloat*)) {
    // `getChildAt` looks through the layout, so laid-out children get this group's box directly.
    // Children that are not a `UIControl` take no scale and are passed over.
    for (int i = 0; i < numChildren(); ++i) {
        if (const Ref child = as<UIControl>(getChildAt(i))) {
            (*child.*setUpScale)(scale);
        }
    }
}

void UIGroup::dispose() {
    if (_layout) {
        _layout->dispose();
        setLayout(nullptr);
    }
    // Backwards and with a null check, because disposing a child may run code that takes children
    // out of the group.
    for (int i = numChildren() - 1; i >= 0; --i) {
        if (const Ref child = getChildAt(i)) {
            child->dispose();
        }
    }
    UIControl::dispose();
}

} // namespace duzeva::ui
