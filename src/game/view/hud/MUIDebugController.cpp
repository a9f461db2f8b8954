/*
 * Settles what the developers' controls show once, in created(), by Config::PRODUCTION. Nothing
 * here listens for later changes, so the text keeps the player's id as it was at that moment.
 */
#include "game/view/hud/MUIDebugController.h"

#include "game/core/Config.h"
#include "game/core/auth/IUserInfo.h"
#include "game/core/connection/IConnectionService.h"
#include "game/view/gui/OptionalControls.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void MUIDebugController::describe(ClassBuilder<MUIDebugController>& c) {
    c.base<BaseViewController>()
        .inject(&MUIDebugController::userInfo)
        .inject(&MUIDebugController::connectionService)
        .component(&MUIDebugController::scVersion, "scVersion")
        .component(&MUIDebugController::lblVersion, "lblVersion")
        .component(&MUIDebugController::btnSync, "btnSync")
        .extension(OptionalControls{{"scVersion", "lblVersion", "btnSync"}});
}

MUIDebugController::MUIDebugController(ui::View* hostView) : _hostView(hostView) {}

void MUIDebugController::created() {
    BaseViewController::created();
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    const bool development = !Config::PRODUCTION;
    if (btnSync) {
        if (development) {
            btnSync->onTriggered().add(bound(this, &MUIDebugController::onSyncTrigger));
        }
        // Set in both kinds of build, so the result doesn't depend on the visibility that the
        // layout gives the button.
        btnSync->setVisible(development);
    }
    if (!scVersion) {
        return;
    }
    scVersion->setVisible(development);
    // The label is filled only when scVersion exists too. With version 1.2.3 and player 42 it
    // reads "1.2.3 pid:42"; without userInfo it ends after "pid:".
    if (development && lblVersion) {
        lblVersion->setText(Config::CLIENT_VERSION + " pid:" + (userInfo ? userInfo->playerId() : std::string()));
    }
}

void MUIDebugController::onSyncTrigger() {
    connectionService->forceSendAllTasks();
}

} // namespace duzeva::game
