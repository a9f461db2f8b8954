#include "game/view/contracts/RegisterContractViews.h"

#include "game/model/gui/DialogId.h"
#include "game/view/dialogs/contractors/ContractorExpiredDialog.h"
#include "game/view/dialogs/gifts/RemoveGiftDialog.h"
#include "game/view/dialogs/settings/NotificationsInfoDialog.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"

namespace duzeva::game {

void registerContractViews(ControllerTables& tables) {
    tables.dialogs->mapClass<ContractorExpiredDialog>(DialogId::CONTRACTOR_EXPIRED);
    tables.dialogs->mapClass<NotificationsInfoDialog>(DialogId::NOTIFICATIONS_INFO);
    tables.dialogs->mapClass<RemoveGiftDialog>(DialogId::REMOVE_GIFT);
}

} // namespace duzeva::game
