/*
 * Ties two screen names to the controller classes that serve them, in the screen table of the
 * caller's ControllerTables, so tables.screens has to be set before the call.
 */
#include "game/view/international/RegisterInternationalViews.h"

#include "game/model/gui/ScreenName.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/international/ITHistoryTrainsController.h"
#include "game/view/international/InternationalTrainsControllerZentile.h"

namespace duzeva::game {

void registerInternationalViews(ControllerTables& tables) {
    tables.screens->mapClass<InternationalTrainsControllerZentile>(ScreenName::INTERNATIONAL_TRAINS);
    tables.screens->mapClass<ITHistoryTrainsController>(ScreenName::IT_TRAINS_HISTORY);
}

} // namespace duzeva::game
