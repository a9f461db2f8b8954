#pragma once

#include "ui/base/ControlInterfaces.h"

namespace duzeva::ui {

/// A toggle group's link to one of its controls: it reports the control's index whenever that is selected.
class ToggleResponder final : public virtual Object {
public:
    ToggleResponder(ICanBeSelected* control, int index, const Callback<int>& callback);

    void dispose();

private:
    void onSelected(bool selected);

    Ref<ICanBeSelected> _control;
    int _index;
    Callback<int> _callback;
};

/// Keeps at most one of its controls selected. Clicking that one leaves it selected.
class ToggleGroup final : public virtual Object {
public:
    static constexpr int NONE = -1;

    static void describe(ClassBuilder<ToggleGroup>& c);

    /// Deselects the control. Null is ignored.
    void addToggle(ICanBeSelected* control);
    /// Deselects the controls and lets go of them.
    void clearToggles();

    int index() const { return _index; }
    /// Ignores an index that is neither a control's nor `NONE`.
    void setIndex(int index);
    Ref<ICanBeSelected> selectedControl() const { return _index == NONE ? nullptr : _controls[_index]; }
    /// A control from outside the group selects none.
    void setSelectedControl(ICanBeSelected* control);

    UISignal1<ICanBeSelected*>& onSelectedChanged() { return _onSelectedChanged; }
    UISignal1<int>& onSelectedIndexChanged() { return _onSelectedIndexChanged; }

    void dispose();

private:
    void onDeselectGuard(bool selected);

    int _index = NONE;
    std::vector<Ref<ICanBeSelected>> _controls;
    std::vector<Ref<ToggleResponder>> _responders;
    UISignal1<ICanBeSelected*> _onSelectedChanged;
    UISignal1<int> _onSelectedIndexChanged;
};

} // namespace duzeva::ui
