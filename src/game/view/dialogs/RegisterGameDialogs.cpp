/*
 * Pairs the ids of the game's dialogs and popups with the controller classes that serve them. It
 * writes to two tables, dialogs and popups, each with its own id type, and does nothing else. Both
 * tables must exist before the call, since neither is checked. The alert and the wait dialog are
 * not among the entries; registerDialogs() maps those.
 */
#include "game/view/dialogs/RegisterGameDialogs.h"

#include "game/model/gui/DialogId.h"
#include "game/model/gui/PopupId.h"
#include "game/view/dialogs/buy/BuyForGemsConfirmDialog.h"
#include "game/view/dialogs/buy/BuyMoreDialog.h"
#include "game/view/dialogs/materials/MaterialLimitReachedInfoDialog.h"
#include "game/view/dialogs/mysterydepot/MysteryDepotRewardsDialog.h"
#include "game/view/dialogs/mysterydepot/PreviewMysteryDepotDialog.h"
#include "game/view/dialogs/purchase/BoughtPackageReceivedDialog.h"
#include "game/view/dialogs/sell/SellItemDialog.h"
#include "game/view/dialogs/sell/SellMaterialDialog.h"
#include "game/view/dialogs/speedup/SpeedUpDialog.h"
#include "game/view/dialogs/station/HyperloopRefitConfirmDialog.h"
#include "game/view/dialogs/station/SellFromStationDialog.h"
#include "game/view/dialogs/storage/BuyAdditionalDialog.h"
#include "game/view/dialogs/trains/IncompleteTrainDialog.h"
#include "game/view/dialogs/trains/ItemInUseDialog.h"
#include "game/view/dialogs/use/UseItemDialog.h"
#include "game/view/dialogs/use/UseWagonDialog.h"
#include "game/view/dialogs/video/BillsTrainVideoRewardDialog.h"
#include "game/view/dialogs/video/SpecialTrainRideDialog.h"
#include "game/view/dialogs/video/VideoRewardDebugDialog.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/popups/ChestScreenController.h"
#include "game/view/popups/CountdownDestFinishedControllerZentile.h"
#include "game/view/popups/CountdownDestUnlockedControllerZentile.h"
#include "game/view/popups/LevelUpPopupController.h"

namespace duzeva::game {

// A new dialog needs its id, its header above and one line here. The class is passed as a template
// argument, and no object is made in this function.
void registerGameDialogs(ControllerTables& tables) {
    tables.dialogs->mapClass<BuyForGemsConfirmDialog>(DialogId::BUY_FOR_GEMS_CONFIRM);
    tables.dialogs->mapClass<SpeedUpDialog>(DialogId::SPEED_UP);
    tables.dialogs->mapClass<BuyMoreDialog>(DialogId::BUY_MORE);
    // The id names the occasion and the class names the offer: a full storage opens the dialog for
    // buying additional space.
    tables.dialogs->mapClass<BuyAdditionalDialog>(DialogId::STORAGE_CAPACITY_REACHED);
    tables.dialogs->mapClass<SellMaterialDialog>(DialogId::SELL_MATERIAL);
    tables.dialogs->mapClass<SellItemDialog>(DialogId::SELL_ITEM);
    tables.dialogs->mapClass<HyperloopRefitConfirmDialog>(DialogId::HYPERLOOP_REFIT_CONFIRM);
    // The id speaks of a buildable where the class does not, so a search for one name does not
    // find the other.
    tables.dialogs->mapClass<SellFromStationDialog>(DialogId::SELL_BUILDABLE_FROM_STATION);
    tables.dialogs->mapClass<ItemInUseDialog>(DialogId::ITEM_IN_USE_DIALOG);
    tables.dialogs->mapClass<IncompleteTrainDialog>(DialogId::INCOMPLETE_TRAIN);
    tables.dialogs->mapClass<MaterialLimitReachedInfoDialog>(DialogId::MATERIAL_LIMIT_REACHED);
    tables.dialogs->mapClass<BoughtPackageReceivedDialog>(DialogId::BOUGHT_PACKAGE_RECEIVED);
    tables.dialogs->mapClass<UseItemDialog>(DialogId::USE_ITEM);
    tables.dialogs->mapClass<UseWagonDialog>(DialogId::USE_WAGON);
    tables.dialogs->mapClass<PreviewMysteryDepotDialog>(DialogId::MYSTERY_DEPOT_BOX_PREVIEW);
    tables.dialogs->mapClass<MysteryDepotRewardsDialog>(DialogId::MYSTERY_DEPOT_REWARD);
    tables.dialogs->mapClass<SpecialTrainRideDialog>(DialogId::SPECIAL_TRAIN_RIDE);
    tables.dialogs->mapClass<BillsTrainVideoRewardDialog>(DialogId::BILLS_TRAIN_VIDEO_REWARD_DIALOG);
    tables.dialogs->mapClass<VideoRewardDebugDialog>(DialogId::VIDEO_REWARD_DEBUG_DIALOG);
    // From here on the entries go to the popups table and take a PopupId. An entry moved between
    // the two groups must change both its table and its id type.
    tables.popups->mapClass<LevelUpPopupController>(PopupId::LEVEL_UP);
    tables.popups->mapClass<ChestScreenController>(PopupId::CHEST);
    // The two countdown controllers have matching class names, but their ids begin differently:
    // TIMED_DEST for the finished one and COUNTDOWN_DEST for the unlocked one.
    tables.popups->mapClass<CountdownDestFinishedControllerZentile>(PopupId::TIMED_DEST_FINISHED);
    tables.popups->mapClass<CountdownDestUnlockedControllerZentile>(PopupId::COUNTDOWN_DEST_UNLOCKED);
}

} // namespace duzeva::game
