/*
 * Fills three of the controller tables, pairing each side feature's id with the class that shows
 * it.
 */
#include "game/view/popups/RegisterSidePopups.h"

#include "game/model/gui/DialogId.h"
#include "game/model/gui/PopupId.h"
#include "game/model/gui/ScreenName.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/messages/CrossPromoViewController.h"
#include "game/view/messages/RateBoxControllerZentile.h"
#include "game/view/messages/WhatsNewScreenController.h"
#include "game/view/popups/BillsTrainBonusController.h"
#include "game/view/popups/DailyRewardControllerZentile.h"
#include "game/view/popups/MiniGameClaimController.h"
#include "game/view/popups/NewFriendRewardController.h"
#include "game/view/popups/TimedRewardController.h"

namespace duzeva::game {

// Popups, screens and dialogs have separate tables, each with its own kind of id, so a new entry
// needs the table that matches its id. All three tables must exist before the call, as they are
// used unchecked.
void registerSidePopups(ControllerTables& tables) {
    tables.popups->mapClass<DailyRewardControllerZentile>(PopupId::DAILY_REWARD);
    tables.popups->mapClass<TimedRewardController>(PopupId::TIMED_REWARD);
    tables.popups->mapClass<RateBoxControllerZentile>(PopupId::RATE_BOX);
    tables.popups->mapClass<CrossPromoViewController>(PopupId::CROSS_PROMO);
    // Keyed by `ScreenName`, hence the screens table.
    tables.screens->mapClass<WhatsNewScreenController>(ScreenName::WHATS_NEW);
    tables.popups->mapClass<NewFriendRewardController>(PopupId::NEW_FRIEND_REWARD);
    tables.popups->mapClass<BillsTrainBonusController>(PopupId::BILLS_TRAIN_BONUS);
    // The one dialog here: its id is a `DialogId`, although the class sits among the popups.
    tables.dialogs->mapClass<MiniGameClaimController>(DialogId::MINI_GAME_RESULT);
}

} // namespace duzeva::game
