#include "game/view/trains/RegisterTrainViews.h"

#include "game/model/gui/ScreenName.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/trains/detail/TrainDetailScreenController.h"
#include "game/view/trains/management/TrainManagementScreenController.h"

namespace duzeva::game {

void registerTrainViews(ControllerTables& tables) {
    tables.screens->mapClass<TrainManagementScreenController>(ScreenName::TRAIN_MANAGEMENT);
    tables.screens->mapClass<TrainDetailScreenController>(ScreenName::TRAIN_DETAIL);
}

} // namespace duzeva::game
