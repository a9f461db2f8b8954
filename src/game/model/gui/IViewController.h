#pragma once

#include "ui/view/IRootController.h"

namespace duzeva::game {

class ActionResponder;
class IViewData;

/// Whatever answers through an `ActionResponder`.
class IHasActionResponder : public virtual Object {
public:
    virtual ActionResponder* actionResponder() const = 0;
    /// Also makes the responder point back to this.
    virtual void setActionResponder(ActionResponder* responder) = 0;
};

/// Whatever the back key may close.
class IHasCancelable : public virtual Object {
public:
    virtual bool cancelable() const = 0;
};

/// What the controller contexts need to know of a screen, beyond its id, to decide how it covers the others.
enum class ControllerKind {
    Other,
    /// The main interface over the station. It stays active under the screens that open over it.
    MainHud,
    /// A train ride, which shows the station and hides what it covers.
    TrainRide,
};

/// A screen, popup or dialog, which a controller context shows and reuses.
class IViewController : public IHasActionResponder, public ui::IRootController {
public:
    /// What the controller is opened with. Null is allowed.
    virtual void setData(IViewData* data) = 0;
    /// Once, when the UI that holds the controller ends.
    virtual void destroy() = 0;
    virtual ControllerKind kind() const { return ControllerKind::Other; }
};

/// A controller that an alert shows in place of its message. It is given the alert's own `AlertData`.
class IAlertContentController : public virtual IViewController {};

} // namespace duzeva::game
