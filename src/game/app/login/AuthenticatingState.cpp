/*
 * Sends credentials and turns the answer into the next step of the login. A subclass calls
 * `awaitLogin` or `awaitConnect` and makes its request on the service that is returned. The answer
 * arrives in `onAuthComplete` or `onConnectComplete`, which dispatches an action to leave the
 * state or shows the refusal. Confirming the refusal leads back through `restart`.
 */
#include "game/app/login/AuthenticatingState.h"

#include "core/net/ErrorMessage.h"
#include "game/app/auth/AuthService.h"
#include "game/app/auth/ConnectService.h"
#include "game/app/login/LoginData.h"
#include "game/app/login/LoginSession.h"
#include "game/model/native/DuzevaRateBox.h"

namespace duzeva::game {

void AuthenticatingState::gotoStore() {
    DuzevaRateBox::openAppStoreForUpdate();
    restart();
}

void AuthenticatingState::restart() {
    _action.dispatch(ACTION_RESTART);
}

Ref<AuthService> AuthenticatingState::awaitLogin() {
    // Listening starts before the caller can send the request, so even an immediate answer is
    // heard.
    _session->authService()->addResponseEventListener(bound(this, &AuthenticatingState::onAuthComplete));
    return _session->authService();
}

Ref<ConnectService> AuthenticatingState::awaitConnect(AuthProvider provider) {
    // Kept until the answer comes, as `onConnectComplete` needs it to build the `ConnectResponse`.
    _connectProvider = provider;
    _session->connectService()->addResponseEventListener(bound(this, &AuthenticatingState::onConnectComplete));
    return _session->connectService();
}

void AuthenticatingState::sendEmailForm(bool isConnect, const std::string& email, const std::string& password,
                                        EmailLogin logIn) {
    if (isConnect) {
        awaitConnect(AuthProvider::PORTAL)->connectEmail(email, password);
    } else {
        (awaitLogin().get()->*logIn)(email, password);
    }
}

void AuthenticatingState::onAuthComplete(const AuthServiceEvent& event) {
    // Removed first, so that another attempt does not have its answer handled twice.
    _session->authService()->removeResponseEventListener(bound(this, &AuthenticatingState::onAuthComplete));
    // A successful answer must also carry a map. One that succeeds with other data is treated as a
    // refusal.
    if (!event.response->isOk() || !event.response->data().isMap()) {
        showRefusal(*event.response);
        return;
    }
    _action.dispatch(_session->loginData()->gdprAccepted() ? ACTION_PLAY : ACTION_GDPR);
}

void AuthenticatingState::onConnectComplete(const AuthServiceEvent& event) {
    const auto service = _session->connectService();
    service->removeResponseEventListener(bound(this, &AuthenticatingState::onConnectComplete));
    if (!event.response->isOk()) {
        showRefusal(*event.response);
        return;
    }
    service->setConnectResponse(make<ConnectResponse>(_connectProvider, event.response->data()));
    _action.dispatch(ACTION_PLAY);
}

void AuthenticatingState::showRefusal(const core::IResponseMessage& response) {
    auto error = response.error();
    // An answer can land here without an error of its own, such as a successful one whose data is
    // not a map. It gets the code for invalid JSON, so the alert has something to show.
    if (!error) {
        error =
            make<core::ErrorMessage>(Value::map({{"code", AuthService::LOGIN_GAME_SERVER_SENT_INVALID_JSON}}), nullptr);
    }
    // Confirming the refusal tries again, by way of the store if the client is too old.
    const bool needsUpdate = error->code == AuthService::CLIENT_TOO_OLD;
    const auto next = needsUpdate ? &IRestartController::gotoStore : &IRestartController::restart;
    _session->authService()->generateCommonError(*error, bound(this, next));
}

} // namespace duzeva::game
