/*
 * Resolves where a control is and announces each change. An offered bound is stored by priority,
 * and the winner goes into the layout transform, through the animation transform if there is one,
 * and into the final rectangle, from which the getters read. The rectangle calls the native hooks
 * and then the `setFinal...` methods, which dispatch the signals and apply the layout data again,
 * so one change may start another round. Enabled state and pointer state take a separate path,
 * through the hit zone into the state machine.
 */
#include "ui/base/UIControl.h"

#include "runtime/Number.h"
#include "ui/base/UIAnimationData.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIHitZone.h"
#include "ui/layout/UILayoutData.h"
#include "ui/util/UIError.h"
#include "ui/util/UIFloat.h"

#include <cmath>
#include <fmt/format.h>

// Placement by layout data is in UIControlPlacement.cpp, and the tooltip in UIControlTooltip.cpp.
namespace duzeva::ui {

namespace {

// The first control gets 0, so 0 is a valid hash code and cannot stand for "none".
int nextHashCode = 0;

} // namespace

UIControl::UIControl(UIFramework* framework)
    : _framework(framework), _hashCode(nextHashCode++), _upScaleX(UIFloat::identity()), _upScaleY(UIFloat::identity()) {
    // Without an animation the layout transform feeds the rectangle directly; `animationTransform`
    // puts its link between the two later.
    _layoutTransform.setChild(_finalRect);
}

UIControl::~UIControl() = default;

void UIControl::describe(ClassBuilder<UIControl>& c) {
    c.property("id", &UIControl::id, &UIControl::setId)
        .property("x", &UIControl::x, &UIControl::setX)
        .property("y", &UIControl::y, &UIControl::setY)
        .property("width", &UIControl::width, &UIControl::setWidth)
        .property("height", &UIControl::height, &UIControl::setHeight)
        .writeOnly("measuredWidth", &UIControl::setMeasuredWidth)
        .writeOnly("measuredHeight", &UIControl::setMeasuredHeight)
        .writeOnly("layoutX", &UIControl::setLayoutX)
        .writeOnly("layoutY", &UIControl::setLayoutY)
        .writeOnly("layoutWidth", &UIControl::setLayoutWidth)
        .writeOnly("layoutHeight", &UIControl::setLayoutHeight)
        .writeOnly("finalX", &UIControl::setFinalX)
        .writeOnly("finalY", &UIControl::setFinalY)
        .writeOnly("finalWidth", &UIControl::setFinalWidth)
        .writeOnly("finalHeight", &UIControl::setFinalHeight)
        .writeOnly("nativeX", &UIControl::setNativeX)
        .writeOnly("nativeY", &UIControl::setNativeY)
        .writeOnly("nativeWidth", &UIControl::setNativeWidth)
        .writeOnly("nativeHeight", &UIControl::setNativeHeight)
        .writeOnly("nativeRotation", &UIControl::setNativeRotation)
        .writeOnly("nativeColor", &UIControl::setNativeColor)
        .writeOnly("nativeAlpha", &UIControl::setNativeAlpha)
        .property("scaleX", &UIControl::scaleX, &UIControl::setScaleX)
        .property("scaleY", &UIControl::scaleY, &UIControl::setScaleY)
        .property("upScaleX", &UIControl::upScaleX, &UIControl::setUpScaleX)
        .property("upScaleY", &UIControl::upScaleY, &UIControl::setUpScaleY)
        .property("rotation", &UIControl::rotation, &UIControl::setRotation)
        .property("alpha", &UIControl::alpha, &UIControl::setAlpha)
        .property("color", &UIControl::color, &UIControl::setColor)
        .property("visible", &UIControl::visible, &UIControl::setVisible)
        .property("enabled", &UIControl::enabled, &UIControl::setEnabled)
        .property("batchBreak", &UIControl::batchBreak, &UIControl::setBatchBreak)
        .property("filters", &UIControl::filters, &UIControl::setFilters)
        .property("layoutData", &UIControl::layoutData, &UIControl::setLayoutData)
        .property("parent", &UIControl::parent, &UIControl::setParent)
        .property("tooltip", &UIControl::tooltip, &UIControl::setTooltip)
        .property("tooltipPosition", &UIControl::tooltipPosition, &UIControl::setTooltipPosition)
        .property("tooltipDelay", &UIControl::tooltipDelay, &UIControl::setTooltipDelay)
        .property("tooltipOffset", &UIControl::tooltipOffset, &UIControl::setTooltipOffset);
    c.property("internalState", &UIControl::internalState, &UIControl::setInternalState).typed("UIStateMachine");
    c.property("tweenData", &UIControl::tweenData, &UIControl::setTweenData).typed("TweenData");
}

void UIControl::dispose() {
    _disposed = true;
    if (_tweenData) {
        _tweenData->dispose();
    }
    if (_interaction) {
        _interaction->dispose();
    }
    disposeTooltip();
    // The index test skips a container that no longer lists the control. The local reference keeps
    // the container alive during the removal.
    if (const Ref container = parent(); container && container->getChildIndex(this) >= 0) {
        container->removeChild(this);
    }
    // The signals are emptied only after the removal, so observers can still hear anything it
    // dispatches.
    for (ControlSignal* signal :
         {&_onLeftBoundMoved, &_onTopBoundMoved, &_onRightBoundMoved, &_onBottomBoundMoved, &_onMoved, &_onResized}) {
        signal->removeAll();
    }
    // The state machine holds the control as its target.
    _internalState = nullptr;
    unbindAll();
}

// Bounds

void UIControl::setBound(double value, Category category, Priority priority) {
    // This test comes before the priorities are compared, so repeating a stored value neither
    // announces anything nor puts its priority in force.
    if (getBoundValue(priority, category) == value) {
        return;
    }
    setBoundValue(priority, category, value);
    // A weaker bound is kept but not applied. With a measured width of 80 and then a layout width
    // of 100, a new measured 90 is only stored, and the control stays at 100.
    if (priority < _priorities[category]) {
        return;
    }
    _priorities[category] = priority;
    // Reached by direct offers such as a NaN layout width; `setFixedBound` turns NaN into a
    // release before it gets here.
    if (std::isnan(value)) {
        throw UIError("Bound value should not be NaN.");
    }
    setFinalLayout(category, value);
}

void UIControl::setBoundPriority(Category category, Priority priority) {
    // The priority has to change before the update, since a layout value offered during it would
    // otherwise lose to a fixed one and only be stored.
    _priorities[category] = priority;
    if (category == X || category == WIDTH) {
        updateHorizontalBounds();
    } else {
        updateVerticalBounds();
    }
}

void UIControl::setFixedBound(double value, Category category) {
    if (std::isnan(value)) {
        // Letting go falls back to the measured priority, the lowest, so that the next changed
        // offer from either a layout or the measuring can win.
        setBoundPriority(category, PRIORITY_MEASURED);
    } else {
        setBound(value, category, PRIORITY_FIXED);
    }
}

void UIControl::setFinalLayout(Category category, double value) {
    switch (category) {
    case X:
        return _layoutTransform.setX(value);
    case Y:
        return _layoutTransform.setY(value);
    case WIDTH:
        return _layoutTransform.setW(value);
    case HEIGHT:
        return _layoutTransform.setH(value);
    }
}

// Transforms

void UIControl::setScaleX(double scale) {
    if (_scaleX != scale) {
        _scaleX = scale;
        onScaleXUpdated();
    }
}

void UIControl::setScaleY(double scale) {
    if (_scaleY != scale) {
        _scaleY = scale;
        onScaleYUpdated();
    }
}

// The scale must not be null, as `totalScaleX` reads it at once. There is no test for an equal
// value, so each call passes the product on again.
void UIControl::setUpScaleX(UIFloat* scale) {
    _upScaleX = scale;
    onScaleXUpdated();
}

void UIControl::setUpScaleY(UIFloat* scale) {
    _upScaleY = scale;
    onScaleYUpdated();
}

// An own scale of 2 under ancestors scaled by 1.5 gives 3.
double UIControl::totalScaleX() const {
    return _scaleX * _upScaleX->value;
}

double UIControl::totalScaleY() const {
    return _scaleY * _upScaleY->value;
}

void UIControl::onScaleXUpdated() {
    _layoutTransform.setSx(totalScaleX());
}

void UIControl::onScaleYUpdated() {
    _layoutTransform.setSy(totalScaleY());
}

// Made on first use, turning the chain into layout, animation, rectangle. Later calls return the
// same link, and the laid-out values in `_layoutTransform` are not touched by what is written to
// it.
UIControlTransform& UIControl::animationTransform() {
    if (!_animationTransform) {
        _animationTransform = std::make_unique<UIControlTransform>();
        _layoutTransform.setChild(*_animationTransform);
        _animationTransform->setChild(_finalRect);
    }
    return *_animationTransform;
}

// The four geometry hooks throw here, so a concrete control must override them all before its
// position or size changes.
void UIControl::setNativeX(double) {
    throw UIError::abstractMethod();
}

void UIControl::setNativeY(double) {
    throw UIError::abstractMethod();
}

void UIControl::setNativeWidth(double) {
    throw UIError::abstractMethod();
}

void UIControl::setNativeHeight(double) {
    throw UIError::abstractMethod();
}

// Without a native part of type `INativePart` the call does nothing, unlike `visible` and
// `localToGlobal`, which need one.
void UIControl::setNativeRotation(double rotation) {
    if (const Ref native = as<INativePart>(_nativePart)) {
        native->setRotation(rotation);
    }
}

void UIControl::setNativeColor(int color) {
    if (const Ref native = as<INativePart>(_nativePart)) {
        native->setColor(color);
    }
}

// The argument goes unused because the rectangle already holds it. Moving x from 10 to 30 at width
// 100 shifts the right edge from 110 to 130 too, hence both bound signals. Observers hear of the
// move before the layout data is applied again.
void UIControl::setFinalX(double) {
    _onLeftBoundMoved.dispatch(this);
    _onRightBoundMoved.dispatch(this);
    _onMoved.dispatch(this);
    updateHorizontalBounds();
}

void UIControl::setFinalY(double) {
    _onTopBoundMoved.dispatch(this);
    _onBottomBoundMoved.dispatch(this);
    _onMoved.dispatch(this);
    updateVerticalBounds();
}

// The left edge stays put: at x 30, going from width 100 to 150 moves only the right edge, from
// 130 to 180.
void UIControl::setFinalWidth(double) {
    _onRightBoundMoved.dispatch(this);
    _onResized.dispatch(this);
    updateHorizontalBounds();
}

void UIControl::setFinalHeight(double) {
    _onBottomBoundMoved.dispatch(this);
    _onResized.dispatch(this);
    updateVerticalBounds();
}

void UIControl::notifyLayoutObservers() {
    _onLeftBoundMoved.dispatch(this);
    _onRightBoundMoved.dispatch(this);
    _onTopBoundMoved.dispatch(this);
    _onBottomBoundMoved.dispatch(this);
    _onMoved.dispatch(this);
    _onResized.dispatch(this);
}

// Works through the clone's own setters. `setFilters` is called even when there are no filters,
// and the base version throws, so a control that is cloned this way needs its own. Position, size,
// rotation, colour and id are not handed on here.
void UIControl::copyCommonTo(IBaseControl& clone) const {
    clone.setAlpha(alpha());
    clone.setEnabled(enabled());
    clone.setFilters(filters());
    clone.setLayoutData(layoutData());
    clone.setScaleX(scaleX());
    clone.setScaleY(scaleY());
    copyTooltipTo(clone);
    clone.setVisible(visible());
}

zentile::GPoint UIControl::localToGlobal(zentile::GPoint local) const {
    const zentile::GPoint pixels = cast<INativePart>(_nativePart)->localToGlobal(local);
    const double deviceScale = _framework->deviceScale();
    // The native part answers in pixels: 300 at a device scale of 1.5 is 200 UI units.
    return {pixels.x / deviceScale, pixels.y / deviceScale};
}

std::string UIControl::traceSize() const {
    return fmt::format("{}: {} {} {} {} ", _hashCode, numberToText(x()), numberToText(y()), numberToText(width()),
                       numberToText(height()));
}

// State and input

bool UIControl::isInternalState(std::string_view name) {
    // The opposites "enabled", "unselected" and "mouseOut" give false.
    return name == DISABLED || name == MOUSE_OVER || name == SELECTED;
}

bool UIControl::visible() const {
    return cast<INativePart>(_nativePart)->visible();
}

// The native part holds the only flag. It is switched before the notification, so that observers
// asking `includeInLayout` get the new answer.
void UIControl::setVisible(bool visible) {
    const Ref native = cast<INativePart>(_nativePart);
    if (native->visible() != visible) {
        native->setVisible(visible);
        notifyVisibilityChanged();
    }
}

// No geometry has changed here; the signals only make observers look again.
void UIControl::notifyVisibilityChanged() {
    if (_layoutData) {
        notifyLayoutObservers();
    } else {
        _onResized.dispatch(this);
    }
}

void UIControl::setEnabled(bool enabled) {
    if (_enabled != enabled) {
        _enabled = enabled;
        updateEnabled();
    }
}

void UIControl::updateEnabled() {
    // Reads the field rather than calling `interaction`, so disabling a control does not create a
    // hit zone for it.
    if (_interaction) {
        _interaction->setPaused(!_enabled);
    }
    if (_internalState) {
        _internalState->setState(_enabled ? ENABLED : DISABLED);
    }
}

void UIControl::setFilters(FilterList*) {
    throw UIError::abstractMethod();
}

void UIControl::setInternalState(IControlStateMachine* machine) {
    if (_internalState) {
        _internalState->dispose();
    }
    // Stored before `updateInteraction` runs, because that ends in `onMouseOverControl`, which
    // reads the field.
    _internalState = machine;
    if (!machine) {
        return;
    }
    // The hit zone is made now only if the machine already asks for interaction; otherwise that
    // waits until its observers are called.
    if (machine->interaction()) {
        updateInteraction();
    } else {
        machine->interactionObservers().add(bound(this, &UIControl::updateInteraction));
    }
    // Comes last, so that enabled or disabled overrides the pointer state that `updateInteraction`
    // may just have set.
    machine->setState(_enabled ? ENABLED : DISABLED);
}

const Ref<UIHitZone>& UIControl::interaction() {
    if (!_interaction) {
        _interaction = _framework->createInteraction(this);
    }
    return _interaction;
}

// Both signals share one handler, which asks the zone where the pointer is. The direct call at the
// end covers a pointer that is already over the control.
void UIControl::updateInteraction() {
    interaction()->onMouseOver().add(bound(this, &UIControl::onMouseOverControl));
    interaction()->onMouseOut().add(bound(this, &UIControl::onMouseOverControl));
    onMouseOverControl();
}

void UIControl::onMouseOverControl() {
    // The hit zone's callbacks stay bound when the machine is set to null, hence the test.
    if (_internalState) {
        _internalState->setState(_interaction->mouseOver() ? MOUSE_OVER : MOUSE_OUT);
    }
}

void UIControl::setTweenData(ITweenData* tweenData) {
    // Data that is disabled at this moment is kept, but does not get the control as its target.
    if (tweenData && tweenData->enabled()) {
        tweenData->setTarget(this);
    }
    _tweenData = tweenData;
}

Ref<UIAnimationData> UIControl::animationData() {
    if (!_animationData) {
        _animationData = make<UIAnimationData>();
        // The data refers back to the control only weakly, so the two do not keep each other
        // alive.
        _animationData->setTarget(this);
    }
    return _animationData;
}

} // namespace duzeva::ui
