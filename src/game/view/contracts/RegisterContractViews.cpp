/*
 * Binds screen and dialog ids to their controller classes, so that the code opening one of them
 * needs only its id.
 */
#include "game/view/contracts/RegisterContractViews.h"

#include "game/model/gui/DialogId.h"
#include "game/model/gui/ScreenName.h"
#include "game/view/contracts/ContractsScreenController.h"
#include "game/view/dialogs/contractors/ContractorExpiredDialog.h"
#include "game/view/dialogs/gifts/RemoveGiftDialog.h"
#include "game/view/dialogs/settings/NotificationsInfoDialog.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"

namespace duzeva::game {

// Both tables.screens and tables.dialogs are dereferenced without a check, so the caller must have
// set them before this runs.
void registerContractViews(ControllerTables& tables) {
    tables.screens->mapClass<ContractsScreenController>(ScreenName::CONTRACTS2);
    tables.dialogs->mapClass<ContractorExpiredDialog>(DialogId::CONTRACTOR_EXPIRED);
    tables.dialogs->mapClass<NotificationsInfoDialog>(DialogId::NOTIFICATIONS_INFO);
    tables.dialogs->mapClass<RemoveGiftDialog>(DialogId::REMOVE_GIFT);
}

} // namespace duzeva::game
