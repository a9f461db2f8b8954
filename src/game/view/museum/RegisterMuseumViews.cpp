/*
 * Ties each of the museum's screen names to the controller class that serves it, all in the one
 * screens table that the caller passes in.
 */
#include "game/view/museum/RegisterMuseumViews.h"

#include "game/model/gui/ScreenName.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/museum/MuseumFriendControllerZentile.h"
#include "game/view/museum/MuseumMainControllerZentile.h"
#include "game/view/museum/MuseumStatisticsControllerZentile.h"
#include "game/view/museum/MuseumTrainDetailViewControllerZentile.h"
#include "game/view/museum/MuseumTrainsListControllerZentile.h"

namespace duzeva::game {

// The screens table has to exist before this call, since each mapping goes through it. A new
// museum screen needs its own line here, with a ScreenName that no other line uses.
void registerMuseumViews(ControllerTables& tables) {
    tables.screens->mapClass<MuseumMainControllerZentile>(ScreenName::MUSEUM);
    tables.screens->mapClass<MuseumFriendControllerZentile>(ScreenName::FRIEND_MUSEUM);
    tables.screens->mapClass<MuseumTrainsListControllerZentile>(ScreenName::MUSEUM_LIST);
    tables.screens->mapClass<MuseumTrainDetailViewControllerZentile>(ScreenName::MUSEUM_DETAIL);
    tables.screens->mapClass<MuseumStatisticsControllerZentile>(ScreenName::MUSEUM_STATISTICS);
}

} // namespace duzeva::game
