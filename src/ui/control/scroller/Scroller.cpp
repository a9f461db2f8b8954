/*
 * Puts its children into a viewport group inside a clipping container and scrolls by moving that
 * group against the scroll position. Direct positions, pages and the wheel go through
 * setScrollPosition, which clamps; setWildScrollPosition keeps the unclamped value for drawing.
 * Both end in updateScroll, which changes the state, moves the viewport and only then dispatches.
 * Child and size changes lead to a new calculated maximum, which counts while no explicit one is
 * set. Dragging is left to a separate handler, to which the scroller passes its size.
 */
#include "ui/control/scroller/Scroller.h"

#include "runtime/Number.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/base/UIHitZone.h"
#include "ui/control/scroller/DragValues.h"
#include "ui/util/UIError.h"

namespace duzeva::ui {

Scroller::Scroller(UIFactory* factory)
    : GroupUIControl(factory), _viewport(_framework->createGroup()), _dragValues(DragValues::getDefault()) {
    _interaction = _framework->createInteraction(this);
    _container->setClipContent(true);
    _viewport->setWidth(width());
    _viewport->setHeight(height());
    _container->addChildAt(_viewport, childrenStartIndex());
    // Made last, so the handler receives a scroller whose viewport, interaction and drag values
    // exist.
    _dragControl = makeScrollerDragging(this);
    _drag = cast<IScrollerDragControl>(_dragControl);
}

void Scroller::describe(ClassBuilder<Scroller>& c) {
    c.base<GroupUIControl>()
        .property("scrollPosition", &Scroller::scrollPosition, &Scroller::setScrollPosition)
        .property("wildScrollPosition", &Scroller::wildScrollPosition, &Scroller::setWildScrollPosition)
        .property("maxScrollPosition", &Scroller::maxScrollPosition, &Scroller::setMaxScrollPosition)
        .property("orientation", &Scroller::orientation, &Scroller::setOrientation)
        .property("scrollMode", &Scroller::scrollMode, &Scroller::setScrollMode)
        .property("pageWidth", &Scroller::pageWidth, &Scroller::setPageWidth)
        .property("pageHeight", &Scroller::pageHeight, &Scroller::setPageHeight)
        .property("page", &Scroller::page, &Scroller::setPage)
        .property("mouseWheelEnabled", &Scroller::mouseWheelEnabled, &Scroller::setMouseWheelEnabled)
        .property("mouseWheelSteps", &Scroller::mouseWheelSteps, &Scroller::setMouseWheelSteps)
        .property("scrollStep", &Scroller::scrollStep, &Scroller::setScrollStep)
        .property("dragValues", &Scroller::dragValues, &Scroller::setDragValues)
        .property("dragEnabled", &Scroller::dragEnabled, &Scroller::setDragEnabled)
        .property("elastic", &Scroller::elastic, &Scroller::setElastic)
        .property("dragTolerance", &Scroller::dragTolerance, &Scroller::setDragTolerance)
        .property("snapToPage", &Scroller::snapToPage, &Scroller::setSnapToPage)
        .property("snapPosition", &Scroller::snapPosition, &Scroller::setSnapPosition);
}

void Scroller::dispose() {
    // Listeners go first, so disposing of the drag handler can no longer notify them through these
    // signals.
    for (UISignal0* signal : {&_onOrientationChanged, &_onScrollStarted, &_onScrollEnded, &_onPageChanged,
                              &_onScrollPositionChanged, &_onMaxScrollPositionChanged}) {
        signal->removeAll();
    }
    _drag->dispose();
    GroupUIControl::dispose();
}

// Position

void Scroller::setScrollPosition(int position) {
    // std::clamp needs an upper bound of at least 0: a negative explicit maximum falls back to the
    // calculated one, which is floored at 0. With a maximum of 100, a request for 130 sets both
    // positions to 100, which also ends any overshoot.
    const int clamped = std::clamp(position, 0, maxScrollPosition());
    updateScroll(clamped, clamped);
}

void Scroller::setWildScrollPosition(double position) {
    if (position != _wildScrollPosition) {
        // With a maximum of 100, a wild 130.5 stores 100 but draws at 130.5; -12.5 stores 0.
        updateScroll(std::clamp(toInt(position), 0, maxScrollPosition()), position);
    }
}

void Scroller::updateScroll(int scroll, double wildScroll) {
    // Read before the exchange below, since page() is derived from _scrollPosition.
    const int previousPage = page();
    const bool positionChanged = std::exchange(_scrollPosition, scroll) != scroll;
    const bool pageChanged = page() != previousPage;
    if (std::exchange(_wildScrollPosition, wildScroll) != wildScroll) {
        moveViewport(wildScroll);
    }
    announceScroll(pageChanged, positionChanged);
}

void Scroller::moveViewport(double offset) {
    if (isHorizontal()) {
        _viewport->setX(-offset);
    } else {
        _viewport->setY(-offset);
    }
}

void Scroller::announceScroll(bool pageChanged, bool positionChanged) {
    if (pageChanged) {
        _onPageChanged.dispatch();
    }
    if (positionChanged) {
        _onScrollPositionChanged.dispatch();
    }
}

void Scroller::setMaxScrollPosition(int maximum) {
    if (std::exchange(_maxScrollPosition, maximum) != maximum) {
        _onMaxScrollPositionChanged.dispatch();
    }
}

void Scroller::calculateMaxScrollPosition() {
    // Content 500 wide in a width of 200 gives 300; content that fits gives 0, not a negative
    // range.
    const int maximum = std::max(toInt(isHorizontal() ? _contentWidth - width() : _contentHeight - height()), 0);
    if (std::exchange(_calculatedMaxScrollPosition, maximum) != maximum) {
        announceCalculatedMaximum();
    }
}

void Scroller::announceCalculatedMaximum() {
    // A fixed maximum hides the calculated one, so what listeners would read has not changed.
    if (_maxScrollPosition < 0) {
        _onMaxScrollPositionChanged.dispatch();
    }
}

void Scroller::setOrientation(const std::string& orientation) {
    if (std::exchange(_orientation, orientation) != orientation) {
        _onOrientationChanged.dispatch();
    }
}

void Scroller::setScrollMode(const std::string& mode) {
    // Checked before the assignment, so a failed call keeps the old mode.
    if (mode != FLUENT && mode != PAGE) {
        throw UIError("Unsupported scroll mode " + mode + ", use fluent or page.");
    }
    _scrollMode = mode;
}

// Pages

double Scroller::pageSize() const {
    if (isHorizontal()) {
        return pageWidth();
    }
    return isVertical() ? pageHeight() : 1;
}

double Scroller::viewportSize() const {
    if (isHorizontal()) {
        return width();
    }
    return isVertical() ? height() : 0;
}

double Scroller::inPages(double distance) const {
    // The page setters let 0 and -1 through, and neither may serve as a divisor.
    return pageSize() > 0 ? distance / pageSize() : 0;
}

int Scroller::page() const {
    // With pages of 100 and a maximum of 250, position 249 reads page 2 and 250 reads page 3,
    // although 2.5 rounds down to 2. The test for 0 keeps content that cannot scroll on page 0
    // instead of 1.
    const bool isAtEnd = maxScrollPosition() != 0 && _scrollPosition == maxScrollPosition();
    return isAtEnd ? lastPage() : floorToInt(inPages(_scrollPosition));
}

void Scroller::setPage(int page) {
    // With pages of 100 and a maximum of 250, page 3 asks for 300 and is clamped to 250, which
    // reads as page 3. Asking for the page already shown leaves a position in the middle of it
    // alone.
    if (page != this->page()) {
        setScrollPosition(toInt(pageSize() * page));
    }
}

int Scroller::lastPage() const {
    return toInt(inPages(maxScrollPosition())) + 1;
}

// The wheel and dragging

void Scroller::setMouseWheelEnabled(bool enabled) {
    if (std::exchange(_mouseWheelEnabled, enabled) == enabled) {
        return;
    }
    if (enabled) {
        _interaction->onMouseWheel().add(bound(this, &Scroller::onMouseWheel));
    } else {
        _interaction->onMouseWheel().remove(bound(this, &Scroller::onMouseWheel));
    }
    updateInvisibleSkin();
}

int Scroller::mouseWheelSteps() const {
    if (_mouseWheelSteps != AUTOMATIC) {
        return _mouseWheelSteps;
    }
    return isFluent() ? 1 : toInt(pageSize());
}

void Scroller::setMouseWheelSteps(int steps) {
    _mouseWheelSteps = steps;
    // Turning gathered under the old threshold does not count towards the new one.
    _currentWheelOffset = 0;
}

void Scroller::onMouseWheel(int delta) {
    _currentWheelOffset += delta;
    // A sum of 0 has no direction; with 0 steps it would otherwise pass and count as a step back.
    if (_currentWheelOffset == 0 || std::abs(_currentWheelOffset) < mouseWheelSteps()) {
        return;
    }
    // With 3 steps, deltas of -1, -1 and -1 add up to one step forward. The sum restarts at 0, so
    // a single -9 makes one step too.
    const int direction = std::exchange(_currentWheelOffset, 0) < 0 ? 1 : -1;
    if (isFluent()) {
        setScrollPosition(_scrollPosition + direction * _scrollStep);
    } else {
        setPage(page() + direction);
    }
}

void Scroller::setDragValues(DragValues* values) {
    _dragValues = values;
}

int Scroller::dragTolerance() const {
    return toInt(_drag->dragTolerance());
}

Ref<UITexture> Scroller::skin() const {
    // The placeholder is reported as no skin, so callers do not mistake it for one they set.
    return _invisibleSkin ? nullptr : GroupUIControl::skin();
}

void Scroller::setSkin(UITexture* skin) {
    GroupUIControl::setSkin(skin);
    // Cleared before the check, so that setting null while the wheel or dragging is on can mark a
    // new placeholder.
    _invisibleSkin = false;
    updateInvisibleSkin();
}

/// Only what has a skin is hit by the pointer.
void Scroller::updateInvisibleSkin() {
    // Asks the base class, because skin() hides the placeholder and a new one would be made on
    // each call.
    if ((dragEnabled() || _mouseWheelEnabled) && !GroupUIControl::skin()) {
        GroupUIControl::setSkin(_framework->quadFrom(0, 0));
        _invisibleSkin = true;
    }
}

// Content

int Scroller::numChildren() const {
    return _viewport->numChildren();
}

Ref<IBaseControl> Scroller::getChildAt(int index) const {
    return _viewport->getChildAt(index);
}

int Scroller::getChildIndex(const IBaseControl* child) const {
    return _viewport->getChildIndex(child);
}

Ref<IBaseControl> Scroller::addChild(IBaseControl* child) {
    return addChildAt(child, numChildren());
}

Ref<IBaseControl> Scroller::addChildAt(IBaseControl* child, int index) {
    _viewport->addChildAt(child, index);
    watchChild(child);
    recalculateMeasuredSize();
    return child;
}

Ref<IBaseControl> Scroller::removeChild(IBaseControl* child) {
    return removeChildAt(getChildIndex(child));
}

Ref<IBaseControl> Scroller::removeChildAt(int index) {
    const Ref child = _viewport->removeChildAt(index);
    unwatchChild(child);
    recalculateMeasuredSize();
    return child;
}

void Scroller::removeChildren() {
    // Must come before the removal, after which the children can no longer be reached through the
    // viewport.
    for (int i = 0; i < numChildren(); ++i) {
        unwatchChild(getChildAt(i));
    }
    _viewport->removeChildren();
    recalculateMeasuredSize();
}

Ref<UILayout> Scroller::layout() const {
    return _viewport->layout();
}

void Scroller::setLayout(UILayout* layout) {
    _viewport->setLayout(layout);
}

void Scroller::watchChild(IBaseControl* child) {
    child->onRightBoundMoved().add(bound(this, &Scroller::recalculateMeasuredSize));
    child->onBottomBoundMoved().add(bound(this, &Scroller::recalculateMeasuredSize));
}

void Scroller::unwatchChild(IBaseControl* child) {
    child->onRightBoundMoved().remove(bound(this, &Scroller::recalculateMeasuredSize));
    child->onBottomBoundMoved().remove(bound(this, &Scroller::recalculateMeasuredSize));
}

void Scroller::recalculateMeasuredSize() {
    // Starts from 0 each time, so the range can shrink. Children ending at 120 and 300 give 300.
    _contentWidth = 0;
    _contentHeight = 0;
    for (int i = 0; i < numChildren(); ++i) {
        const Ref child = getChildAt(i);
        _contentWidth = std::max(_contentWidth, child->x() + child->width());
        _contentHeight = std::max(_contentHeight, child->y() + child->height());
    }
    calculateMaxScrollPosition();
}

void Scroller::setNativeWidth(double width) {
    GroupUIControl::setNativeWidth(width);
    _viewport->setWidth(width);
    _drag->setWidth(width);
    // Only the size along the axis affects the range.
    if (isHorizontal()) {
        calculateMaxScrollPosition();
    }
}

void Scroller::setNativeHeight(double height) {
    GroupUIControl::setNativeHeight(height);
    _viewport->setHeight(height);
    _drag->setHeight(height);
    if (isVertical()) {
        calculateMaxScrollPosition();
    }
}

} // namespace duzeva::ui
