/*
 * Keeps a selected flag, shows it through the state machine and announces its changes.
 */
#include "ui/control/button/ToggleButton.h"

namespace duzeva::ui {

ToggleButton::ToggleButton(UIFactory* factory) : Button(factory) {
    onTriggered().add(bound(this, &ToggleButton::onToggleTriggered));
}

void ToggleButton::describe(ClassBuilder<ToggleButton>& c) {
    c.base<Button>().property("selected", &ToggleButton::selected, &ToggleButton::setSelected);
}

void ToggleButton::setSelected(bool selected) {
    // The flag is stored before listeners hear of it, so they read the new value. Setting the same
    // value again is silent.
    if (std::exchange(_selected, selected) != selected) {
        showSelection();
        _onSelected.dispatch(selected);
    }
}

void ToggleButton::setInternalState(IControlStateMachine* machine) {
    Button::setInternalState(machine);
    // A newly attached machine has not been told the current selection yet.
    showSelection();
}

void ToggleButton::showSelection() {
    if (internalState()) {
        internalState()->setState(_selected ? SELECTED : UNSELECTED);
    }
}

void ToggleButton::dispose() {
    _onSelected.removeAll();
    Button::dispose();
}

} // namespace duzeva::ui
