#pragma once

#include "ui/util/UISignal.h"
#include "zentile2d/geom/GPoint.h"

// What a control needs of the objects that descriptions and backends attach to it.
namespace duzeva::ui {

class UIControl;

/// The state machine that gives a control's properties their values for "disabled", "selected" and "mouseOver".
class IControlStateMachine : public virtual Object {
public:
    virtual void setState(const std::string& state) = 0;
    /// Whether it holds a value for "mouseOver", so that the control has to follow the pointer.
    virtual bool interaction() const = 0;
    /// Dispatched when `interaction` becomes true.
    virtual UISignal0& interactionObservers() = 0;
    virtual void dispose() = 0;
};

/// A control that switches a state machine of its own.
class IHaveInternalState : public virtual Object {
public:
    virtual void setInternalState(IControlStateMachine* machine) = 0;
};

/// The animations that a control plays as the pointer comes, presses and goes.
class ITweenData : public virtual Object {
public:
    virtual bool enabled() const = 0;
    virtual void setTarget(UIControl* target) = 0;
    virtual void dispose() = 0;
};

/// A native part that `UIControl` can drive by itself. A control whose native part is anything else overrides
/// `visible`, `setVisible` and `localToGlobal`, and is tinted and rotated only as far as it sees to that itself.
class INativePart : public virtual Object {
public:
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setRotation(double degrees) = 0;
    virtual void setColor(int color) = 0;
    /// In device pixels.
    virtual zentile::GPoint localToGlobal(zentile::GPoint local) const = 0;
};

} // namespace duzeva::ui
