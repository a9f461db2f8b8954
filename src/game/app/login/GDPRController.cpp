#include "game/app/login/GDPRController.h"

#include "core/log/Logger.h"
#include "core/platform/GetUrlUtil.h"
#include "game/app/login/GDPRResponder.h"
#include "game/app/login/LoginData.h"
#include "game/app/login/LoginSession.h"
#include "game/core/configuration/ConfigurationService.h"
#include "game/view/base/BaseContext.h"
#include "ui/stage/INativeStage.h"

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

void GDPRController::enterState() {
    GUIStateController::enterState();
    ui::NativeStageWrapper::instance()->onBackButtonDown.add(bound(this, &GDPRController::onBackButtonDown));
}

void GDPRController::exitState() {
    ui::NativeStageWrapper::instance()->onBackButtonDown.remove(bound(this, &GDPRController::onBackButtonDown));
    stopSending();
    GUIStateController::exitState();
}

// The back key puts the question off, as "later" does: it neither agrees nor refuses for the player.
void GDPRController::onBackButtonDown(const Callback<>& preventDefault) {
    if (!btnLater->enabled() || BaseContext::instance()->isOverlayShown()) {
        return;
    }
    preventDefault();
    btnLater->onTriggered().dispatch();
}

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
    _responder = nullptr;
    if (responder->success()) {
        _action.dispatch(ACTION_PLAY);
        return;
    }
    setEnabledUI(true);
    core::Logger::getLogger("duzeva.login.GDPRController")
        ->warn(".onResponse success:{0}, message:{1}, httpErrorMessage:{2}",
               {responder->success(), responder->message(), responder->httpErrorMessage()});
}

} // namespace duzeva::game
