/*
 * Runs one attempt at linking a login provider: start subscribes to the login context and opens
 * the provider's flow, and its completion brings the game back before onComplete is raised.
 */
#include "game/view/settings/ConnectController.h"

#include "game/core/StaticContext.h"
#include "game/core/auth/AuthProvider.h"
#include "game/core/auth/ILoginContext.h"
#include "game/view/root/ApplicationRoot.h"

namespace duzeva::game {

void ConnectController::start(AuthProvider provider) {
    const auto loginContext = StaticContext::getLoginContext();
    if (!loginContext) {
        onComplete.dispatch();
        return;
    }
    // Subscribed before the flow starts, so an immediate end is not missed; addOnce limits it to
    // one answer.
    loginContext->onComplete().addOnce(bound(this, &ConnectController::onConnectComplete));
    switch (provider) {
    case AuthProvider::FACEBOOK:
        loginContext->startFacebookConnect();
        break;
    case AuthProvider::APPLE:
        loginContext->startAppleConnect();
        break;
    case AuthProvider::PORTAL:
        loginContext->startPortalConnect();
        break;
    case AuthProvider::NONE:
        break;
    }
}

void ConnectController::onConnectComplete(const std::string&) {
    ApplicationRoot::instance()->showGame();
    onComplete.dispatch();
}

} // namespace duzeva::game
