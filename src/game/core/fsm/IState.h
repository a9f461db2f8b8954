#pragma once

#include "core/signals/Signal.h"

namespace duzeva::game {

/// A state of an `FSM`. It decides by itself when to leave, and the machine decides where that leads.
class IState : public virtual Object {
public:
    /// The state raises the name of an action on this when it wants to leave.
    virtual core::Signal1<std::string>& action() = 0;
    virtual void enterState() = 0;
    virtual void exitState() = 0;
};

} // namespace duzeva::game
