/*
 * Gives the login's states their session and a lookup of texts by key in the current localization.
 */
#include "game/app/login/LoginState.h"

#include "game/app/login/LoginSession.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"

namespace duzeva::game {

// The session is held weakly, so its owner must keep it alive.
LoginState::LoginState(LoginSession* session) : _session(session) {}

std::string LoginState::localized(const char* key, const std::vector<Value>& values) {
    return StaticContext::getLocalization()->getString(key, values);
}

} // namespace duzeva::game
