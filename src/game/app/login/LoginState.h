#pragma once

#include "game/core/fsm/IState.h"
#include "runtime/Value.h"

#include <vector>

namespace duzeva::game {

class LoginContext;

/// The base of the login's states. They derive from it virtually, as a state may both show a screen and log in.
class LoginState : public virtual IState {
public:
    core::Signal1<std::string>& action() override { return _action; }
    void exitState() override {}

    /// Ends the state for good, even while it is the current one. An override calls the base last.
    virtual void dispose() { unbindAll(); }

protected:
    explicit LoginState(LoginContext* context);

    static std::string localized(const char* key, const std::vector<Value>& values = {});

    Weak<LoginContext> _context;
    core::Signal1<std::string> _action;
};

} // namespace duzeva::game
