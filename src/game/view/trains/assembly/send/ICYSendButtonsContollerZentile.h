#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

/// What the yard's screen asks of its send buttons, which finish the train as a local, international or depot train.
class ICYSendButtonsContollerZentile : public virtual Object {
public:
    virtual void init() = 0;
    virtual void clear() = 0;
    virtual void updateState(bool stateChanged) = 0;
    virtual void hideButtons() = 0;
    /// The texts, locks and warnings of each kind.
    virtual void updateButtonCompositeView() = 0;
    /// The screen is gone: the buttons let go of their handlers.
    virtual void dispose() = 0;
};

} // namespace duzeva::game
