/*
 * Supplies the native sign-in states with a common logger and an alert for failed sign-ins.
 */
#include "game/app/login/NativeSignInState.h"

#include "core/log/Logger.h"
#include "game/app/auth/AuthService.h"
#include "game/view/base/AlertController.h"
#include "game/view/base/BaseContext.h"

namespace duzeva::game {

Ref<core::ILogger> NativeSignInState::logger() {
    return core::Logger::getLogger("duzeva.login.LoginController");
}

// The title and button texts are looked up here, but the message is shown as passed, so callers
// localize it first.
void NativeSignInState::showSignInFailure(const std::string& message) {
    BaseContext::instance()->showError(AlertController::INFO, localized(AuthService::MSG_LOGIN_FAILED), message,
                                       localized(AuthService::MSG_RELOAD), bound(this, &NativeSignInState::restart));
}

} // namespace duzeva::game
