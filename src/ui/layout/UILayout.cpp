/*
 * Sizes a target control to the content of an inner group, at once through `measure` or from a
 * frame listener. Changes to the children, the target and most settings go through `markDirty`,
 * which registers the listener and restarts a countdown of frames. While that runs, each frame
 * measures if the layout is dirty or the list of included children has changed. `arrange` then
 * settles the width before the height, through the accessors that an `Axis` bundles. The target's
 * own bounds feed back into the inner group's size, so measuring repeats until the target stops
 * changing.
 */
#include "ui/layout/UILayout.h"

#include "runtime/Number.h"
#include "ui/base/UIControl.h"
#include "ui/base/UIFramework.h"
#include "ui/util/UIError.h"

namespace duzeva::ui {

namespace {

// `onEnterFrame` counts this down and `markDirty` sets it back to full: 3 becomes 2, 1, then 0,
// where the listener goes.
constexpr int FRAMES_TO_WATCH = 3;

} // namespace

// The entries are matched to the fields of `Axis` by position. Several share a type, so swapping
// `paddingLeft` and `paddingRight` would still compile and mirror the layout.
const UILayout::Axis UILayout::HORIZONTAL{&IBaseControl::x,        &IBaseControl::width,       &UIControl::setLayoutX,
                                          &UILayout::targetWidth,  &UILayout::setTargetWidth,  &UILayout::paddingLeft,
                                          &UILayout::paddingRight, &UILayout::horizontalWeight};

const UILayout::Axis UILayout::VERTICAL{&IBaseControl::y,         &IBaseControl::height,      &UIControl::setLayoutY,
                                        &UILayout::targetHeight,  &UILayout::setTargetHeight, &UILayout::paddingTop,
                                        &UILayout::paddingBottom, &UILayout::verticalWeight};

// The backend's group serves only as a container here.
UILayout::UILayout(UIFramework* framework) : _framework(framework), _group(cast<Group>(_framework->createGroup())) {}

// Defined here, where `UIControl` and `UIFramework` are complete types; the class header only
// declares them.
UILayout::~UILayout() = default;

void UILayout::describe(ClassBuilder<UILayout>& c) {
    c.property("gap", &UILayout::gap, &UILayout::setGap)
        .property("paddingLeft", &UILayout::paddingLeft, &UILayout::setPaddingLeft)
        .property("paddingTop", &UILayout::paddingTop, &UILayout::setPaddingTop)
        .property("paddingRight", &UILayout::paddingRight, &UILayout::setPaddingRight)
        .property("paddingBottom", &UILayout::paddingBottom, &UILayout::setPaddingBottom)
        .property("horizontalWeight", &UILayout::horizontalWeight, &UILayout::setHorizontalWeight)
        .property("verticalWeight", &UILayout::verticalWeight, &UILayout::setVerticalWeight)
        .property("doWidthLayout", &UILayout::doWidthLayout, &UILayout::setDoWidthLayout)
        .property("doHeightLayout", &UILayout::doHeightLayout, &UILayout::setDoHeightLayout)
        .property("measureTarget", &UILayout::measureTarget, &UILayout::setMeasureTarget)
        .property("layoutTarget", &UILayout::layoutTarget, &UILayout::setLayoutTarget)
        .property("scaleX", &UILayout::scaleX, &UILayout::setScaleX)
        .property("scaleY", &UILayout::scaleY, &UILayout::setScaleY)
        .property("target", &UILayout::target, &UILayout::setTarget)
        .property("group", &UILayout::group, &UILayout::setGroup);
}

Ref<UIControl> UILayout::target() const {
    return _target.lock();
}

// The old target has to lose the listeners before `_target` is overwritten, or it would go on
// resizing the inner group of a layout that has left it. Null detaches the layout.
void UILayout::setTarget(UIControl* target) {
    const ControlSignal::Listener listener = bound(this, &UILayout::onTargetResize);
    if (_target && _target != target) {
        _target->onRightBoundMoved().remove(listener);
        _target->onBottomBoundMoved().remove(listener);
    }
    _target = target;
    if (target) {
        target->onRightBoundMoved().add(listener);
        target->onBottomBoundMoved().add(listener);
    }
    markDirty();
}

// The inner group gets what the paddings leave: a target 300 wide with paddings of 10 and 20 gives
// it 270.
void UILayout::onTargetResize() {
    _group->setWidth(targetWidth() - _paddingLeft - _paddingRight);
    _group->setHeight(targetHeight() - _paddingTop - _paddingBottom);
    markDirty();
}

// The child's resize signal marks the layout dirty for as long as the child is in it;
// `removeChildAt` takes the same listener off again.
Ref<IBaseControl> UILayout::addChildAt(IBaseControl* child, int index) {
    _group->addChildAt(child, index);
    child->onResized().add(bound(this, &UILayout::markDirty));
    markDirty();
    return child;
}

Ref<IBaseControl> UILayout::removeChildAt(int index) {
    const Ref child = _group->removeChildAt(index);
    child->onResized().remove(bound(this, &UILayout::markDirty));
    markDirty();
    return child;
}

// The listener is added only while the count is 0, so that repeated changes do not register it
// twice. After disposal nothing may register it again.
void UILayout::markDirty() {
    if (_isDisposed) {
        return;
    }
    if (_redoLayoutCount < 1) {
        _framework->addFrameListener(bound(this, &UILayout::onEnterFrame));
    }
    _dirty = true;
    _redoLayoutCount = FRAMES_TO_WATCH;
}

void UILayout::onEnterFrame() {
    if (_isDisposed) {
        return;
    }
    // The child list is not compared while the layout is dirty, so a change of children made along
    // with another change is noticed one frame later and measured once more.
    _dirty = _dirty || areLayoutChildrenChanged();
    if (_dirty) {
        measure();
    }
    // Counted down after measuring. A `markDirty` from within `measure` thus finds the listener
    // still registered and only sets the count back to 3, of which this frame takes one.
    if (--_redoLayoutCount <= 0) {
        _framework->removeFrameListener(bound(this, &UILayout::onEnterFrame));
    }
}

bool UILayout::areLayoutChildrenChanged() {
    // Compared in place, as a layout asks this in each frame that it watches. Room is kept for every child, so that
    // one shown again later joins the list without growing it in that frame.
    const auto children = static_cast<std::size_t>(_group->numChildren());
    if (_layoutChildren.capacity() < children) {
        _layoutChildren.reserve(children);
    }
    bool changed = false;
    std::size_t count = 0;
    // Runs to the end even after a difference, to bring the whole list up to date. If 7 is hidden
    // in 5, 7, 9, then 9 overwrites 7 in the second place and the list is cut to two.
    for (int i = 0; i < _group->numChildren(); ++i) {
        const Ref child = _group->getChildAt(i);
        if (!child->includeInLayout()) {
            continue;
        }
        const int hash = child->hashCode();
        if (count == _layoutChildren.size()) {
            _layoutChildren.push_back(hash);
            changed = true;
        } else if (_layoutChildren[count] != hash) {
            _layoutChildren[count] = hash;
            changed = true;
        }
        ++count;
    }
    if (count != _layoutChildren.size()) {
        _layoutChildren.resize(count);
        changed = true;
    }
    return changed;
}

void UILayout::measure() {
    arrange();
    // Cleared last, so that the `markDirty` calls caused by the arranging itself do not make the
    // next frame measure again.
    _dirty = false;
}

// The width is settled first, so that children whose height depends on the width are read with
// their final height.
void UILayout::arrange() {
    if (_doWidthLayout) {
        settleTarget(HORIZONTAL, [this] { return childrenExtent(HORIZONTAL); }, "Width layout cycle detected!");
    }
    if (_doHeightLayout) {
        settleTarget(VERTICAL, [this] { return childrenExtent(VERTICAL); }, "Height layout cycle detected!");
    }
}

// Measured from the inner group's origin, not from the first child: children at 0 and 50, of
// widths 40 and 30.6, give 81. Without children, or with all of them left of the origin, it is 0.
double UILayout::childrenExtent(const Axis& axis) const {
    double extent = 0;
    for (const Ref<UIControl>& child : includedChildren()) {
        extent = std::max(extent, roundHalfUp((*child.*axis.position)() + (*child.*axis.size)()));
    }
    return extent;
}

UILayout::Children UILayout::includedChildren() const {
    static thread_local WalkCopies<Ref<UIControl>> walks;
    return walks.filled([this](std::vector<Ref<UIControl>>& children) {
        // Room for every child, hidden ones too, so that one shown again does not grow the copy in that frame.
        children.reserve(static_cast<std::size_t>(_group->numChildren()));
        for (int i = 0; i < _group->numChildren(); ++i) {
            if (const Ref child = _group->getChildAt(i); child->includeInLayout()) {
                // Callers need `UIControl`, as it has the layout position setters that an `Axis`
                // points to.
                children.push_back(cast<UIControl>(child));
            }
        }
    });
}

double UILayout::padded(const Axis& axis, double contentSize) const {
    return contentSize + (this->*axis.paddingBefore)() + (this->*axis.paddingAfter)();
}

// Compares what the getter shows before and after, not what was written. A target held by a
// stronger bound, or no target at all, therefore counts as unchanged and ends the settling.
bool UILayout::resizeTarget(const Axis& axis, double contentSize) {
    const double before = (this->*axis.targetSize)();
    (this->*axis.setTargetSize)(padded(axis, contentSize));
    return (this->*axis.targetSize)() != before;
}

void UILayout::failCycle(const char* cycleMessage) {
    throw UIError(cycleMessage);
}

// Moves only the inner group. The target's size takes in the new padding at the next measure.
void UILayout::setPaddingLeft(double padding) {
    if (std::exchange(_paddingLeft, padding) != padding) {
        _group->setX(padding);
    }
}

void UILayout::setPaddingTop(double padding) {
    if (std::exchange(_paddingTop, padding) != padding) {
        _group->setY(padding);
    }
}

// Nothing inside the group moves for this side, so the target is resized around the group's
// present width: 270 with paddings of 10 and 30 asks for 310.
void UILayout::setPaddingRight(double padding) {
    if (std::exchange(_paddingRight, padding) != padding) {
        setTargetWidth(padded(HORIZONTAL, _group->width()));
    }
}

void UILayout::setPaddingBottom(double padding) {
    if (std::exchange(_paddingBottom, padding) != padding) {
        setTargetHeight(padded(VERTICAL, _group->height()));
    }
}

// Clamped before comparing, so writing 2 over a weight of 1 is no change. A real change measures
// at once instead of waiting for a frame.
void UILayout::changeWeight(double& field, double weight) {
    const double clamped = std::clamp(weight, 0.0, 1.0);
    if (std::exchange(field, clamped) != clamped && _target) {
        measure();
    }
}

double UILayout::targetWidth() const {
    return _target ? _target->width() : 0;
}

double UILayout::targetHeight() const {
    return _target ? _target->height() : 0;
}

// The layout bound wins when both flags are set. With neither flag, or without a target, the size
// is dropped.
void UILayout::setTargetWidth(double width) {
    if (_target && _layoutTarget) {
        _target->setLayoutWidth(width);
    } else if (_target && _measureTarget) {
        _target->setMeasuredWidth(width);
    }
}

void UILayout::setTargetHeight(double height) {
    if (_target && _layoutTarget) {
        _target->setLayoutHeight(height);
    } else if (_target && _measureTarget) {
        _target->setMeasuredHeight(height);
    }
}

bool UILayout::isTargetVisible() const {
    if (!_target || !_target->visible()) {
        return false;
    }
    // Starts at the parent, so a target that is itself the root gives false. The root has to be
    // visible too.
    for (Ref ancestor = _target->parent(); ancestor && ancestor->visible(); ancestor = ancestor->parent()) {
        if (_framework->isRoot(ancestor)) {
            return true;
        }
    }
    return false;
}

void UILayout::dispose() {
    // Set first, as `setTarget` ends in `markDirty`, which would otherwise register the frame
    // listener again.
    _isDisposed = true;
    setTarget(nullptr);
    // Backwards and with a null check, since disposing a child may take it out of the group; the
    // lower indexes stay valid then.
    for (int i = _group->numChildren() - 1; i >= 0; --i) {
        if (const Ref child = _group->getChildAt(i)) {
            child->dispose();
        }
    }
    _group->removeChildren();
    _framework->removeFrameListener(bound(this, &UILayout::onEnterFrame));
    unbindAll();
}

} // namespace duzeva::ui
