/*
 * Wires the popup's buttons so that both ways out end in onCloseTriggered, while only the collect
 * button can share first. Whether it shares depends on the toggle at the moment of the press, and
 * the time sent along comes from the popup's data.
 */
#include "game/view/popups/BillsTrainBonusController.h"

#include "game/controller/social/GetWallpostDataMessage.h"
#include "game/model/friends/FriendViewData.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/social/ISocialService.h"
#include "game/model/social/ShareData.h"
#include "game/view/gui/OptionalControls.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/view/View.h"

namespace duzeva::game {

// btnClose is also listed as optional, which is why created tests it before use; the other two
// controls are used without a test.
void BillsTrainBonusController::describe(ClassBuilder<BillsTrainBonusController>& c) {
    c.base<BaseViewController>()
        .inject(&BillsTrainBonusController::socialService)
        .view(&BillsTrainBonusController::_view, "mrBillDestinationUnloadTrains")
        .component(&BillsTrainBonusController::btnPublish, "btnPublish")
        .component(&BillsTrainBonusController::btnCollect, "btnCollect")
        .component(&BillsTrainBonusController::btnClose, "btnClose")
        .extension(OptionalControls{{"btnClose"}});
}

void BillsTrainBonusController::created() {
    BaseViewController::created();
    btnCollect->onTriggered().add(bound(this, &BillsTrainBonusController::onCollectTriggered));
    // Every window closes from the same corner; closing there shares nothing, as the back key does.
    if (btnClose) {
        btnClose->onTriggered().add(bound(this, &BillsTrainBonusController::onCloseTriggered));
    }
}

void BillsTrainBonusController::onCollectTriggered() {
    if (btnPublish->selected()) {
        // Data of another type does not stop the share; it goes out with a publish time of 0.
        const auto bonus = as<BillsTrainBonusDTO>(data());
        const auto share = make<ShareData>(GetWallpostDataMessage::BILLS_TRAIN_BONUS, Value::map());
        socialService->share(share, nullptr, bonus ? bonus->publishTimeSec : 0);
    }
    // Closing comes after the share and happens with the toggle on or off.
    onCloseTriggered();
}

void BillsTrainBonusController::onCloseTriggered() {
    // With no responder there is nobody to ask for the closing, and the press does nothing.
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

} // namespace duzeva::game
