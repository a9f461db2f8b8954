/*
 * Shows an information popup whose second button, where the platform layer says settings can be
 * opened, leads to them. All setup happens in created, and both buttons end in an answer to the
 * opener.
 */
#include "game/view/dialogs/settings/NotificationsInfoDialog.h"

#include "game/model/gui/ActionResponder.h"
#include "game/model/native/ANEStaticContext.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"

namespace duzeva::game {

void NotificationsInfoDialog::describe(ClassBuilder<NotificationsInfoDialog>& c) {
    c.base<BaseViewController>()
        .view(&NotificationsInfoDialog::_view, "notificationsInfoViewXML")
        .component(&NotificationsInfoDialog::btnClose, "btnClose")
        .component(&NotificationsInfoDialog::btnGoToNotifications, "btnGoToNotifications");
}

void NotificationsInfoDialog::created() {
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &NotificationsInfoDialog::onBtnClose));
    btnGoToNotifications->onTriggered().add(bound(this, &NotificationsInfoDialog::onBtnGoToNotificationsTriggered));
    const bool canOpenSettings = ANEStaticContext::bcommon()->canOpenSettings();
    // Where settings cannot be opened the button is hidden and the view keeps its initial state,
    // so its handler is out of the player's reach.
    btnGoToNotifications->setVisible(canOpenSettings);
    if (canOpenSettings) {
        _view->setCurrentState(STATE_SETTINGS);
    }
}

void NotificationsInfoDialog::onBtnGoToNotificationsTriggered() {
    ANEStaticContext::bcommon()->openSettings();
    // Answers OK where the close button answers CLOSE, so the opener can tell whether the player
    // went to the settings.
    answer(ActionResponder::ACTION_OK);
}

void NotificationsInfoDialog::onBtnClose() {
    answer(ActionResponder::ACTION_CLOSE);
}

} // namespace duzeva::game
