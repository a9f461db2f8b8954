#pragma once

#include "game/view/gui/IViewControllerDelegate.h"

namespace duzeva::game {

/// What a to-do row asks of the screen that lists it.
class ITodoRendererViewDelegate : public virtual IViewControllerDelegate {
public:
    /// The player pressed the collect button of the task with that id.
    virtual void onCollect(int id) = 0;
};

} // namespace duzeva::game
