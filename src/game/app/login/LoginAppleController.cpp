/*
 * Opens the platform's sign-in on entry, then passes the user id and token on to the server, to
 * link the account if `_isConnect` is set and to log in otherwise. A sign-in that fails is shown
 * to the player.
 */
#include "game/app/login/LoginAppleController.h"

#include "game/app/auth/AuthService.h"
#include "game/app/auth/ConnectService.h"
#include "game/model/native/ANEStaticContext.h"
#include "runtime/Text.h"

namespace duzeva::game {

namespace {

/// Somewhere in the error text of a sign-in that the player cancelled.
constexpr const char* CANCELLED_CODE = "1001";

} // namespace

void LoginAppleController::enterState() {
    ANEStaticContext::apple()->logIn(bound(this, &LoginAppleController::authHandler));
}

void LoginAppleController::authHandler(const IANEAppleResponse& response) {
    if (response.success && _isConnect) {
        awaitConnect(AuthProvider::APPLE)->connectApple(response.userId, response.idToken);
    } else if (response.success) {
        awaitLogin()->loginApple(response.userId, response.idToken);
    } else if (text::contains(response.errorMessage, CANCELLED_CODE)) {
        // Cancelling is the player's own choice, so it gets a localized text and, unlike the
        // failures below, no entry in the error log.
        showSignInFailure(localized(LoginLocaKeys::LOG057));
    } else {
        logger()->error("Cannot login to Apple! json: {0}", {response.errorMessage});
        showSignInFailure("Cannot login to Apple! error: " + response.errorMessage);
    }
}

} // namespace duzeva::game
