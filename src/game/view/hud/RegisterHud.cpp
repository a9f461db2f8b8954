/*
 * Ties the id of the main interface to `MainUIController` in the screens table, and that of the
 * level dialog to `LevelInfoDialog` in the dialogs table.
 */
#include "game/view/hud/RegisterHud.h"

#include "game/model/gui/DialogId.h"
#include "game/model/gui/ScreenName.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/hud/LevelInfoDialog.h"
#include "game/view/hud/MainUIController.h"

namespace duzeva::game {

void registerHud(ControllerTables& tables) {
    tables.screens->mapClass<MainUIController>(ScreenName::MAIN_UI);
    tables.dialogs->mapClass<LevelInfoDialog>(DialogId::LEVEL_INFO);
}

} // namespace duzeva::game
