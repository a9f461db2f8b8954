#pragma once

#include "ui/base/ControlParts.h"
#include "ui/state/ZStateMachine.h"

namespace duzeva::ui {

/// The state machine of a view, or of a control with values for "disabled", "selected" or "mouseOver". It notices the
/// first value for "mouseOver", so that only controls with hover effects follow the pointer.
class UIStateMachine final : public ZStateMachine, public IControlStateMachine {
public:
    /// A machine with a control's three groups: "disabled" beats "selected", which beats "mouseOver", which beats the
    /// states of the view. `viewMachine` may be null.
    static Ref<UIStateMachine> forControl(UIStateMachine* viewMachine);

    /// Disposes a control, a view, a layout or layout data, and leaves any other value alone.
    static void disposeValue(const Value& value);

    void setValue(const Value& value, const StateNames& states) override;
    void setState(const std::string& state) override { ZStateMachine::setState(state); }

    bool interaction() const override { return _interaction; }
    UISignal0& interactionObservers() override { return _interactionObservers; }

    void dispose() override { dispose(false); }
    void dispose(bool removeFromObservers) override;

private:
    /// A control that is disposed before its view is left alone.
    bool isWritable(Object* target) const override;

    bool _interaction = false;
    UISignal0 _interactionObservers;
};

} // namespace duzeva::ui
