/*
 * Joins the root UI, the station view and the platform's alert behind one process-wide object.
 * createRoot() starts the root context, whose signal leads to onRootContextInitialized() and from
 * there to the caller's callback. Later calls swap the loading view, a message or the station in
 * and out, and a confirmed message leaves through onRestartRequest, whether it was a native alert
 * or the game's own window.
 */
#include "game/view/root/ApplicationRoot.h"

#include "game/model/native/ANEStaticContext.h"
#include "game/model/native/IANEAlert.h"
#include "game/view/root/RootGUIContext.h"
#include "game/view/station/StationView.h"

namespace duzeva::game {

namespace {

// Null until the first instance() call and again after reset(), which drops only this reference.
Ref<ApplicationRoot> processRoot;

} // namespace

Ref<ApplicationRoot> ApplicationRoot::instance() {
    if (!processRoot) {
        processRoot = make<ApplicationRoot>();
    }
    return processRoot;
}

void ApplicationRoot::reset() {
    processRoot = nullptr;
}

void ApplicationRoot::createRoot(const Callback<>& callBack) {
    _callBack = callBack;
    _rootUIContext = make<RootGUIContext>();
    _rootUIContext->onInitialized.add(bound(this, &ApplicationRoot::onRootContextInitialized));
    _rootUIContext->init();
}

void ApplicationRoot::onRootContextInitialized() {
    // First, so that a message can be confirmed even if the callback throws.
    _rootUIContext->onMessageOKTrigger.add(bound(this, &ApplicationRoot::onMessageWindowOKBtnTriggered));
    _callBack();
    // Comes after the callback, so the loading view replaces any view that the callback has
    // opened.
    _rootUIContext->showProgress(0, 1);
}

void ApplicationRoot::onMessageWindowOKBtnTriggered(MessageType type) {
    _rootUIContext->hideCurrent();
    // Only TYPE_ERROR gives true; information and update messages give false.
    onRestartRequest.dispatch(type == MessageType::TYPE_ERROR);
}

void ApplicationRoot::showProgress(double currentValue, double maxValue) {
    if (const auto station = StationView::getInstance()) {
        station->setStationVisible(false);
    }
    if (_rootUIContext) {
        _rootUIContext->showProgress(currentValue, maxValue);
    }
}

void ApplicationRoot::showGame() {
    if (_rootUIContext) {
        _rootUIContext->hideCurrent();
    }
    if (const auto station = StationView::getInstance()) {
        station->setStationVisible(true);
    }
}

void ApplicationRoot::showErrorMessage(const std::string& title, const std::string& message,
                                       const std::string& btnLabel) {
    // If the alert is shown, its callback requests the restart with true, just as confirming the
    // error window below does.
    const bool isShown = ANEStaticContext::alert()->showAlert(
        title, message, btnLabel, bound(this, &ApplicationRoot::nativeAlertCallBack), {}, nullptr);
    if (!isShown && _rootUIContext) {
        _rootUIContext->showMessage(MessageType::TYPE_ERROR, title, message, btnLabel);
    }
}

void ApplicationRoot::showInfoMessage(MessageType type, const std::string& title, const std::string& message,
                                      const std::optional<std::string>& btnLabel) {
    // Needs createRoot() to have run, as the context is used unchecked here.
    _rootUIContext->showMessage(type, title, message, btnLabel);
}

void ApplicationRoot::loadAdditionalBitmapFont(const std::string& languageCode, const Callback<>& onComplete) {
    _rootUIContext->loadAdditionalBitmapFont(languageCode, onComplete);
}

} // namespace duzeva::game
