/*
 * Each control's selection signal gets two listeners from the group: a guard that undoes the
 * deselection of the current control, and a responder that turns a selection into a call of
 * setIndex. That method stores the index before it touches the controls, so a selection they
 * report back meets an index that already matches and goes no further.
 */
#include "ui/control/button/ToggleGroup.h"

namespace duzeva::ui {

ToggleResponder::ToggleResponder(ICanBeSelected* control, int index, const Callback<int>& callback)
    : _control(control), _index(index), _callback(callback) {
    _control->onSelected().add(bound(this, &ToggleResponder::onSelected));
}

void ToggleResponder::onSelected(bool selected) {
    if (selected) {
        _callback(_index);
    }
}

void ToggleResponder::dispose() {
    _control->onSelected().remove(bound(this, &ToggleResponder::onSelected));
    unbindAll();
}

void ToggleGroup::describe(ClassBuilder<ToggleGroup>& c) {
    c.property("index", &ToggleGroup::index, &ToggleGroup::setIndex)
        .property("selectedControl", &ToggleGroup::selectedControl, &ToggleGroup::setSelectedControl);
}

void ToggleGroup::addToggle(ICanBeSelected* control) {
    if (!control) {
        return;
    }
    // Deselected before the group listens, so a control that arrives selected does not change the
    // index.
    control->setSelected(false);
    control->onSelected().add(bound(this, &ToggleGroup::onDeselectGuard));
    const int position = static_cast<int>(_controls.size());
    _controls.emplace_back(control);
    _responders.push_back(make<ToggleResponder>(control, position, bound(this, &ToggleGroup::setIndex)));
}

void ToggleGroup::clearToggles() {
    for (const Ref<ICanBeSelected>& control : _controls) {
        control->onSelected().remove(bound(this, &ToggleGroup::onDeselectGuard));
    }
    for (const Ref<ToggleResponder>& responder : std::exchange(_responders, {})) {
        responder->dispose();
    }
    setIndex(NONE);
    // A listener may have selected again.
    _index = NONE;
    _controls.clear();
}

void ToggleGroup::setIndex(int index) {
    // With three controls, -1 to 2 get past the range checks.
    if (index < NONE || index == _index || index >= std::ssize(_controls)) {
        return;
    }
    _index = index;
    // Moving from 0 to 2, a deselection signal from control 0 makes the guard select control 2
    // early; its responder then calls setIndex(2), which returns at once.
    for (int i = 0; i < std::ssize(_controls); ++i) {
        _controls[i]->setSelected(i == _index);
    }
    _onSelectedChanged.dispatch(selectedControl());
    _onSelectedIndexChanged.dispatch(_index);
}

void ToggleGroup::setSelectedControl(ICanBeSelected* control) {
    const auto found = std::find(_controls.begin(), _controls.end(), control);
    setIndex(found == _controls.end() ? NONE : static_cast<int>(found - _controls.begin()));
}

void ToggleGroup::onDeselectGuard(bool selected) {
    if (const Ref control = selectedControl(); !selected && control && !control->selected()) {
        control->setSelected(true);
    }
}

void ToggleGroup::dispose() {
    // Listeners go first, so the deselection in clearToggles is not announced to them.
    _onSelectedChanged.removeAll();
    _onSelectedIndexChanged.removeAll();
    clearToggles();
    unbindAll();
}

} // namespace duzeva::ui
