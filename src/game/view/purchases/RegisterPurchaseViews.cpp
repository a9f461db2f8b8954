#include "game/view/purchases/RegisterPurchaseViews.h"

#include "game/model/gui/ScreenName.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/purchases/GemsOfferScreenController.h"

namespace duzeva::game {

void registerPurchaseViews(ControllerTables& tables) {
    tables.screens->mapClass<GemsOfferScreenController>(ScreenName::GEMS_OFFER);
}

} // namespace duzeva::game
