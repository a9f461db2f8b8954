#include "game/view/dialogs/RegisterGameDialogs.h"

#include "game/model/gui/DialogId.h"
#include "game/view/dialogs/buy/BuyForGemsConfirmDialog.h"
#include "game/view/dialogs/speedup/SpeedUpDialog.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"

namespace duzeva::game {

void registerGameDialogs(ControllerTables& tables) {
    tables.dialogs->mapClass<BuyForGemsConfirmDialog>(DialogId::BUY_FOR_GEMS_CONFIRM);
    tables.dialogs->mapClass<SpeedUpDialog>(DialogId::SPEED_UP);
}

} // namespace duzeva::game
