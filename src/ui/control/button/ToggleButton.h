#pragma once

#include "ui/control/button/Button.h"

namespace duzeva::ui {

/// A button that every click selects or deselects. Its view may give it other looks for the state "selected".
class ToggleButton : public Button, public virtual ICanBeSelected {
public:
    explicit ToggleButton(UIFactory* factory);

    static void describe(ClassBuilder<ToggleButton>& c);

    bool selected() const override { return _selected; }
    void setSelected(bool selected) override;
    UISignal1<bool>& onSelected() override { return _onSelected; }

    void setInternalState(IControlStateMachine* machine) override;
    void dispose() override;

private:
    void onToggleTriggered() { setSelected(!_selected); }
    void showSelection();

    bool _selected = false;
    UISignal1<bool> _onSelected;
};

} // namespace duzeva::ui
