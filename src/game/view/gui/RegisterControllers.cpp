/*
 * Calls one registration function for each group of views, all on the same three tables, and holds
 * no state of its own. RootUIController runs it by default while it builds its contexts, before it
 * opens a controller. A new group of views needs its call here, or creating a controller by one of
 * its ids throws.
 */
#include "game/view/achievements/AchievementsScreenController.h"
#include "game/view/contracts/RegisterContractViews.h"
#include "game/view/destinations/DestinationsScreenController.h"
#include "game/view/dialogs/RegisterDialogs.h"
#include "game/view/dialogs/RegisterGameDialogs.h"
#include "game/view/friends/FriendListScreenController.h"
#include "game/view/gifts/RegisterGiftViews.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/hud/RegisterHud.h"
#include "game/view/international/RegisterInternationalViews.h"
#include "game/view/materials/MaterialsScreenController.h"
#include "game/view/messages/NewsSystemViewController.h"
#include "game/view/museum/RegisterMuseumViews.h"
#include "game/view/popups/RegisterSidePopups.h"
#include "game/view/purchases/RegisterPurchaseViews.h"
#include "game/view/settings/RegisterSettingsViews.h"
#include "game/view/shop/ShopScreenControllerZentile.h"
#include "game/view/specialride/SpecialTrainRideUIController.h"
#include "game/view/storage/StorageScreenController.h"
#include "game/view/summary/StationSummaryScreenController.h"
#include "game/view/todo/TodoController.h"
#include "game/view/trains/RegisterTrainViews.h"
#include "game/view/trains/assembly/ConstructionYardScreenControllerZentile.h"

namespace duzeva::game {

void registerControllers(ControllerTables& tables) {
    // The order matters only where two calls map the same id in the same table: the lookup takes
    // the first entry. If this call and the next both mapped one dialog id, the controller mapped
    // here would open.
    registerDialogs(tables);
    registerGameDialogs(tables);
    registerHud(tables);
    registerInternationalViews(tables);
    registerMessageViews(tables);
    registerDestinationViews(tables);
    registerMaterialViews(tables);
    registerMuseumViews(tables);
    registerPurchaseViews(tables);
    registerShopViews(tables);
    registerStorageViews(tables);
    registerStationSummaryViews(tables);
    registerTrainViews(tables);
    registerTodoViews(tables);
    registerFriendViews(tables);
    registerConstructionYardViews(tables);
    registerContractViews(tables);
    registerAchievementViews(tables);
    registerSettingsViews(tables);
    registerSpecialRideViews(tables);
    registerGiftViews(tables);
    registerSidePopups(tables);
}

} // namespace duzeva::game
