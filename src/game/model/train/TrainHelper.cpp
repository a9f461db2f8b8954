/*
 * Works out how a train drives, then how long it takes between the bounds in its render data. With
 * the extension, each value is the better of the train's own and the configured one, so the boost
 * cannot slow a train that is already quicker.
 */
#include "game/model/train/TrainHelper.h"

#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/model/settings/IGameConfigurationService.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/train/TrainModel.h"
#include "runtime/ClassBuilder.h"

#include <algorithm>

namespace duzeva::game {

void TrainHelper::describe(ClassBuilder<TrainHelper>& c) {
    c.inject(&TrainHelper::extensionsModel).inject(&TrainHelper::gameConfigurationService);
}

bool TrainHelper::hasResendExtension() const {
    return extensionsModel->getExtensionModel(ObjectType::PLAYER)->hasExtensionAffecting("allow_resend");
}

TrainHelper::Drive TrainHelper::drive(const TrainModel* train) const {
    const bool boosted = hasResendExtension();
    Drive drive;
    drive.speed = boosted ? std::max(train->speed(), configured("boost_speed")) : train->speed();
    drive.accelerationTime =
        boosted ? std::min(train->accelerationTime(), configured("boost_speed_time")) : train->accelerationTime();
    drive.brakeTime = boosted ? std::min(train->brakeTime(), configured("boost_break_time")) : train->brakeTime();
    const auto bounds = train->renderData();
    // The speed must not be zero, and the render data must be set.
    const double timeAtFullSpeed = (bounds->endPos - bounds->startPos) / drive.speed;
    // Braking evenly to a stop covers half the distance that full speed would, so half the brake
    // time is added. A stretch of 1000 at speed 100 with a brake time of 4 takes 10 + 2 = 12
    // seconds.
    drive.arrivalTime = timeAtFullSpeed + drive.brakeTime * 0.5;
    drive.departureTime = timeAtFullSpeed + drive.accelerationTime * 0.5;
    return drive;
}

double TrainHelper::configured(const std::string& property) const {
    return gameConfigurationService->getPropertyNumber(ModuleName::TRAIN, property);
}

} // namespace duzeva::game
