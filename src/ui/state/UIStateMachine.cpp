/*
 * Sets up the state groups of a control and adds what UI targets need to the general machine:
 * disposal of stored values, a one-time notice of hover values, and no writes to disposed
 * controls.
 */
#include "ui/state/UIStateMachine.h"

#include "ui/base/UIControl.h"
#include "ui/layout/UILayout.h"
#include "ui/layout/UILayoutData.h"
#include "ui/view/IView.h"

namespace duzeva::ui {

Ref<UIStateMachine> UIStateMachine::forControl(UIStateMachine* viewMachine) {
    static const StateNames ENABLED_STATES{UIControl::ENABLED, UIControl::DISABLED};
    static const StateNames SELECTED_STATES{UIControl::UNSELECTED, UIControl::SELECTED};
    static const StateNames MOUSE_STATES{UIControl::MOUSE_OUT, UIControl::MOUSE_OVER};

    const Ref machine = make<UIStateMachine>();
    // The order of these calls is the precedence. Each group of two takes one bit, so before a
    // view is added "disabled" is 4, "selected" 2 and "mouseOver" 1.
    machine->addStates(ENABLED_STATES);
    machine->addStates(SELECTED_STATES);
    machine->addStates(MOUSE_STATES);
    if (viewMachine) {
        machine->addMachine(viewMachine);
    }
    return machine;
}

void UIStateMachine::disposeValue(const Value& value) {
    if (const Ref control = as<IBaseControl>(value)) {
        control->dispose();
    } else if (const Ref view = as<IView>(value)) {
        view->dispose();
    } else if (const Ref layout = as<UILayout>(value)) {
        layout->dispose();
    } else if (const Ref layoutData = as<UILayoutData>(value)) {
        layoutData->dispose();
    }
}

void UIStateMachine::setValue(const Value& value, const StateNames& states) {
    ZStateMachine::setValue(value, states);
    // The flag limits the dispatch to the first such value, which is already stored by then.
    if (!_interaction && std::find(states.begin(), states.end(), UIControl::MOUSE_OVER) != states.end()) {
        _interaction = true;
        _interactionObservers.dispatch();
    }
}

void UIStateMachine::dispose(bool removeFromObservers) {
    _interactionObservers.removeAll();
    ZStateMachine::dispose(removeFromObservers);
}

bool UIStateMachine::isWritable(Object* target) const {
    const Ref control = as<UIControl>(target);
    // A target that is not a UIControl counts as writable.
    return !control || !control->isDisposed();
}

} // namespace duzeva::ui
