/*
 * Signs the player in through the native Facebook bridge, then passes the bridge's user id, access
 * token and limited flag on, either to log in or to link the account. Entering the state starts
 * the native request, and its answer arrives in authHandler.
 */
#include "game/app/login/LoginFacebookController.h"

#include "game/app/auth/AuthService.h"
#include "game/app/auth/ConnectService.h"
#include "game/model/native/ANEStaticContext.h"

namespace duzeva::game {

void LoginFacebookController::enterState() {
    const auto facebook = ANEStaticContext::facebook();
    if (!facebook->isSupported()) {
        _action.dispatch(ACTION_CANCEL);
        return;
    }
    // Drops the login that the bridge may still hold, so that the request below starts without it.
    facebook->logOut();
    facebook->logInWithReadPermissions(Value::list({"public_profile", "user_friends", "email"}),
                                       bound(this, &LoginFacebookController::authHandler));
}

void LoginFacebookController::authHandler(const IANEFacebookResponse& response) {
    const auto facebook = ANEStaticContext::facebook();
    // The link case is tested first, so the plain success branch below is left with logins.
    if (response.success && _isConnect) {
        awaitConnect(AuthProvider::FACEBOOK)
            ->connectFB(facebook->userId(), facebook->accessToken(), facebook->isLimited());
    } else if (response.success) {
        awaitLogin()->loginFB(facebook->userId(), facebook->accessToken(), facebook->isLimited());
    } else if (response.canceled) {
        showSignInFailure(localized(LoginLocaKeys::LOG019));
    } else {
        logger()->error("Cannot login to Facebook! Error: {0}", {response.errorMessage});
        showSignInFailure("Cannot login to Facebook! Error: " + response.errorMessage);
    }
}

} // namespace duzeva::game
