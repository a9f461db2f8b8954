#pragma once

#include "ui/control/GroupUIControl.h"

namespace duzeva::ui {

/// A composite control whose whole container takes the pointer.
class InteractiveControl : public GroupUIControl, public virtual IHaveInteraction {
public:
    UISignal0& onTriggered() override;
    UISignal0& onMouseDown() override;
    virtual UISignal0& onMouseUp();
    UISignal0& onMouseOver() override;
    UISignal0& onMouseOut() override;
    UISignal1<int>& onMouseWheel();

protected:
    explicit InteractiveControl(UIFactory* factory);
};

} // namespace duzeva::ui
