#include "game/view/popups/RegisterSidePopups.h"

#include "game/model/gui/PopupId.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/popups/DailyRewardControllerZentile.h"
#include "game/view/popups/TimedRewardController.h"

namespace duzeva::game {

void registerSidePopups(ControllerTables& tables) {
    tables.popups->mapClass<DailyRewardControllerZentile>(PopupId::DAILY_REWARD);
    tables.popups->mapClass<TimedRewardController>(PopupId::TIMED_REWARD);
}

} // namespace duzeva::game
