/*
 * Keeps the news button in step with the player's messages. Its visibility, badge and tooltip text
 * are worked out afresh from the player model in updateButton, which runs in init and again on
 * MESSAGES_CHANGED. A tap opens nothing here; it dispatches a request event. created has to run
 * before init, since it maps the button that updateButton writes to.
 */
#include "game/view/hud/MUINewsSystemController.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/MessagesData.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/view/widgets/NotificationButton.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

void MUINewsSystemController::describe(ClassBuilder<MUINewsSystemController>& c) {
    c.base<BaseViewController>()
        .inject(&MUINewsSystemController::playerModel)
        .component(&MUINewsSystemController::btnMessages, "btnMessages");
}

MUINewsSystemController::MUINewsSystemController(ui::View* hostView) : _hostView(hostView) {}

void MUINewsSystemController::created() {
    BaseViewController::created();
    // Fills btnMessages from the host's components under the name given in describe, so it has to
    // come before the button is used below.
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    btnMessages->onTriggered().add(bound(this, &MUINewsSystemController::onBtnMiddleNewsTriggered));
    addContextListener(PlayerModelEvent::MESSAGES_CHANGED,
                       bound(this, &MUINewsSystemController::onNewsMessagesChanged));
}

void MUINewsSystemController::init() {
    BaseViewController::init();
    updateButton();
}

void MUINewsSystemController::onNewsMessagesChanged(core::DispatcherEvent* event) {
    updateButton();
}

void MUINewsSystemController::updateButton() {
    const auto messages = playerModel->messages();
    btnMessages->setVisible(messages != nullptr);
    // Stays false without a news box, so the tooltip then gets the same text as with nothing
    // unread. A count of 3 gives badge 3 and "NWGL0033"; a count of -1 gives badge 0 and
    // "NWGL0032".
    bool unread = false;
    if (messages) {
        // The server sends -1 when it gives no count, which is no badge.
        btnMessages->setNotificationMessageInt(std::max(messages->unreadCount(), 0));
        unread = messages->unreadCount() > 0;
    }
    if (const auto tooltip = as<ui::IHaveText>(btnMessages->tooltip())) {
        tooltip->setText(StaticContext::getLocalization()->getString(unread ? "NWGL0033" : "NWGL0032"));
    }
}

void MUINewsSystemController::onBtnMiddleNewsTriggered() {
    dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_NEWS_SYSTEM));
}

void MUINewsSystemController::setVisibility(bool value) {
    // The button follows the news box alone; the switch is kept for the HUD's sake.
    _visibility = value;
}

} // namespace duzeva::game
