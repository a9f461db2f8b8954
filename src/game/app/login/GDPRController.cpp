/*
 * Turns a press of one of three answer buttons into a request to the server, and ends the state
 * with `ACTION_PLAY` once that request succeeds. `_responder` holds the request in progress and is
 * null between requests. The buttons stay disabled while it runs and come back if it fails.
 * Leaving or disposing the state closes it, so a late reply cannot move the login on.
 */
#include "game/app/login/GDPRController.h"

#include "core/log/Logger.h"
#include "core/platform/GetUrlUtil.h"
#include "game/app/login/GDPRResponder.h"
#include "game/app/login/LoginData.h"
#include "game/app/login/LoginSession.h"
#include "game/core/configuration/ConfigurationService.h"

namespace duzeva::game {

void GDPRController::describe(ClassBuilder<GDPRController>& c) {
    c.base<GUIStateController>()
        .component(&GDPRController::btnAccept, "btnAccept")
        .component(&GDPRController::btnReject, "btnReject")
        .component(&GDPRController::btnLater, "btnLater")
        .component(&GDPRController::btnEula, "btnEula")
        .component(&GDPRController::btnPrivacy, "btnPrivacy");
}

GDPRController::GDPRController(LoginSession* session) : LoginState(session), GUIStateController("gdpr") {
    mapComponents();
    answerOn(btnAccept, GDPRResponder::GDPR_ACCEPT);
    answerOn(btnReject, GDPRResponder::GDPR_REJECT);
    answerOn(btnLater, GDPRResponder::GDPR_LATER);
    btnEula->onTriggered().add(bound(this, &GDPRController::onEula));
    btnPrivacy->onTriggered().add(bound(this, &GDPRController::onPrivacy));
}

// The back key does nothing here: the question is the player's to answer, and the screen offers "later" for that.
void GDPRController::exitState() {
    stopSending();
    GUIStateController::exitState();
}

// The handler keeps the bare pointer, not a copy of the text, so `answer` must outlive the button,
// as the constants of `GDPRResponder` do.
void GDPRController::answerOn(ui::IHaveInteraction* button, const char* answer) {
    button->onTriggered().add(bound(this, [this, answer] { sendGDPRMessage(answer); }));
}

void GDPRController::setEnabledUI(bool enabled) {
    for (const auto& button : {btnAccept, btnReject, btnLater, btnEula, btnPrivacy}) {
        button->setEnabled(enabled);
    }
}

void GDPRController::onEula() {
    core::GetUrlUtil::getUrl(ConfigurationService::instance().urlsData()->termsUrl);
}

void GDPRController::onPrivacy() {
    core::GetUrlUtil::getUrl(ConfigurationService::instance().urlsData()->privacyUrl);
}

void GDPRController::dispose() {
    stopSending();
    GUIStateController::dispose();
}

// Does nothing when no request runs. That matters on disposal of a shown screen, which comes here
// twice: from `dispose()` itself and again through `exitState()`.
void GDPRController::stopSending() {
    if (const Ref<GDPRResponder> responder = std::exchange(_responder, nullptr)) {
        responder->close();
    }
}

void GDPRController::sendGDPRMessage(const char* answer) {
    setEnabledUI(false);
    stopSending();
    const auto login = _session->loginData();
    _responder = make<GDPRResponder>(answer, login->id(), login->token());
    _responder->onComplete.addOnce(bound(this, &GDPRController::onResponse));
}

void GDPRController::onResponse(GDPRResponder* responder) {
    // The request has ended by itself, so it is dropped without a close. This comes before the
    // dispatch, which may leave the state and so call `stopSending()`.
    _responder = nullptr;
    if (responder->success()) {
        _action.dispatch(ACTION_PLAY);
        return;
    }
    // Reached when the server's status is not 1, or at the fifth unreadable reply. A lost
    // connection does not end here, as the responder keeps resending.
    setEnabledUI(true);
    core::Logger::getLogger("duzeva.login.GDPRController")
        ->warn(".onResponse success:{0}, message:{1}, httpErrorMessage:{2}",
               {responder->success(), responder->message(), responder->httpErrorMessage()});
}

} // namespace duzeva::game
