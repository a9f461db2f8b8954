/*
 * Ties screen and popup ids to the controller classes that the factories in the tables create for
 * them.
 */
#include "game/view/purchases/RegisterPurchaseViews.h"

#include "game/model/gui/PopupId.h"
#include "game/model/gui/ScreenName.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/popups/dezar/PackageOfferDezarController.h"
#include "game/view/popups/flash_offer/PackageFlashOfferController.h"
#include "game/view/popups/package_offer/PackageOfferController.h"
#include "game/view/purchases/GemsOfferScreenController.h"

namespace duzeva::game {

// Both factories in the tables must be set before this call, as they are used unchecked. A new
// popup of this kind needs its own line here, since each id is mapped to one class.
void registerPurchaseViews(ControllerTables& tables) {
    tables.screens->mapClass<GemsOfferScreenController>(ScreenName::GEMS_OFFER);
    tables.popups->mapClass<PackageOfferDezarController>(PopupId::PACKAGE_OFFER_DEZAR);
    tables.popups->mapClass<PackageOfferDezarMaterialController>(PopupId::PACKAGE_OFFER_DEZAR_MATERIAL);
    tables.popups->mapClass<PackageFlashOfferController>(PopupId::PACKAGE_FLASH_OFFER);
    tables.popups->mapClass<PackageOfferController>(PopupId::PACKAGE_OFFER);
}

} // namespace duzeva::game
