#pragma once

#include "game/core/fsm/IState.h"
#include "runtime/Value.h"

#include <vector>

namespace duzeva::game {

class LoginSession;

/// The base of the login's states. They derive from it virtually, as a state may both show a screen and log in.
class LoginState : public virtual IState {
public:
    // What a state reports when it is done
    static constexpr const char* ACTION_RESTART = "restart";
    static constexpr const char* ACTION_PLAY = "play";
    static constexpr const char* ACTION_FACEBOOK = "facebook";
    static constexpr const char* ACTION_APPLE = "apple";
    static constexpr const char* ACTION_EMAIL = "email";
    static constexpr const char* ACTION_CANCEL = "cancel";
    static constexpr const char* ACTION_FORGOT = "forgot";
    static constexpr const char* ACTION_REGISTER = "register";
    static constexpr const char* ACTION_GDPR = "gdpr";

    core::Signal1<std::string>& action() override { return _action; }
    void exitState() override {}

    /// Ends the state for good, even while it is the current one. An override calls the base last.
    virtual void dispose() { unbindAll(); }

protected:
    explicit LoginState(LoginSession* session);

    static std::string localized(const char* key, const std::vector<Value>& values = {});

    Weak<LoginSession> _session;
    core::Signal1<std::string> _action;
};

} // namespace duzeva::game
