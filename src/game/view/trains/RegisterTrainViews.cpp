/*
 * Ties three screen names to the controller classes that serve them, by entering each pair in the
 * screen table that the caller passes in; `tables.screens` is used unchecked, so it must be set
 * before the call.
 */
#include "game/view/trains/RegisterTrainViews.h"

#include "game/model/gui/ScreenName.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/trains/detail/TrainDetailScreenController.h"
#include "game/view/trains/management/TrainManagementScreenController.h"
#include "game/view/trains/ride/TrainRideUIController.h"

namespace duzeva::game {

void registerTrainViews(ControllerTables& tables) {
    tables.screens->mapClass<TrainManagementScreenController>(ScreenName::TRAIN_MANAGEMENT);
    tables.screens->mapClass<TrainDetailScreenController>(ScreenName::TRAIN_DETAIL);
    tables.screens->mapClass<TrainRideUIController>(ScreenName::TRAIN_RIDE_VIEW);
}

} // namespace duzeva::game
