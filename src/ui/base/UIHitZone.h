#pragma once

#include "ui/util/UISignal.h"
#include "zentile2d/geom/GPoint.h"

namespace duzeva::ui {

class IBaseControl;
class UIFramework;

/// The pointer input of one control. Asking for a signal is what connects the zone to that kind of input: a backend
/// overrides `connect` to hook the engine's event, and passes the event on to the matching `pointer...` function.
class UIHitZone : public virtual Object {
public:
    enum SignalType { OVER = 1, OUT = 2, UP = 4, DOWN = 8, TRIGGERED = 16, WHEEL = 32 };

    UIHitZone(IBaseControl* target, UIFramework* framework);

    static void describe(ClassBuilder<UIHitZone>& c);

    UISignal0& onMouseOver();
    /// Where the framework has `upEqualsOut`, a release anywhere counts as leaving.
    UISignal0& onMouseOut();
    UISignal0& onMouseDown();
    UISignal0& onMouseUp();
    /// A press and its release, both on the zone.
    UISignal0& onTriggered();
    UISignal1<int>& onMouseWheel();

    /// Setting these two flags dispatches nothing.
    bool mouseOver() const { return _mouseOver; }
    void setMouseOver(bool mouseOver) { _mouseOver = mouseOver; }
    bool mouseDown() const { return _mouseDown; }
    void setMouseDown(bool mouseDown) { _mouseDown = mouseDown; }

    bool paused() const { return _paused; }
    /// A change ends a hover and a press, with their signals but without triggering.
    void setPaused(bool paused);

    /// Whether a point in UI coordinates lies on the control, edges included.
    virtual bool hitTest(zentile::GPoint point) const;

    // Real input, from the backend. A paused zone ignores it.

    void pointerEntered();
    void pointerLeft();
    void pointerPressed();
    void pointerReleased();
    void pointerClicked();
    void wheelTurned(int delta);

    // Input made up by code.

    /// Enters and presses, unless the pointer is over the zone already.
    void fakeDown();
    /// Releases and leaves, whatever the flags were.
    void fakeUp();
    void fakeTriggered();
    /// Leaves, even while paused.
    void fakeOut();

    virtual void dispose();

    /// How many zones that answer presses lie under the pointer, over every framework and backend.
    static int buttonsOver() { return BUTTONS_OVER; }
    static void incrementButtonsOver() { ++BUTTONS_OVER; }
    static void decrementButtonsOver() { --BUTTONS_OVER; }
    /// Whether the zone answers presses, as a button does.
    bool clickable() const { return isConnected(TRIGGERED) || isConnected(DOWN) || isConnected(UP); }

protected:
    /// The backend's pointer entered: a clickable zone joins the count of buttons under the pointer, once, and enters.
    void pointerEnteredCounted();
    /// Takes the zone out of that count. A backend calls it whenever the hover ends, and at disposal.
    void uncount();

    /// Called once for each signal that is asked for. The base has the framework route the wheel here.
    virtual void connect(SignalType type);
    bool isConnected(SignalType type) const { return (_connected & type) != 0; }
    virtual void updatePaused();

    Ref<UIFramework> _framework;
    Weak<IBaseControl> _target;

private:
    void request(SignalType type);
    /// The framework's wheel, turned over `point` in UI coordinates.
    void wheelTurnedAt(zentile::GPoint point, int delta);

    UISignal0 _onMouseOver;
    UISignal0 _onMouseOut;
    UISignal0 _onMouseDown;
    UISignal0 _onMouseUp;
    UISignal0 _onTriggered;
    UISignal1<int> _onMouseWheel;
    int _connected = 0;
    bool _paused = false;
    bool _mouseOver = false;
    bool _mouseDown = false;
    bool _disposed = false;
    /// Whether the zone is in the count of buttons under the pointer.
    bool _buttonOn = false;

    static inline int BUTTONS_OVER = 0;
};

} // namespace duzeva::ui
