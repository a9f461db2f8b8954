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

double TrainHelper::boostSpeed(const TrainModel* train) const {
    const double speed = train->speed();
    return hasResendExtension() ? std::max(speed, configured("boost_speed")) : speed;
}

double TrainHelper::boostAccelerationTime(const TrainModel* train) const {
    const double time = train->accelerationTime();
    return hasResendExtension() ? std::min(time, configured("boost_speed_time")) : time;
}

double TrainHelper::boostBrakeTime(const TrainModel* train) const {
    const double time = train->brakeTime();
    return hasResendExtension() ? std::min(time, configured("boost_break_time")) : time;
}

double TrainHelper::boostArrivalTime(const TrainModel* train) const {
    return timeAtFullSpeed(train) + boostBrakeTime(train) * 0.5;
}

double TrainHelper::boostDepartureTime(const TrainModel* train) const {
    return timeAtFullSpeed(train) + boostAccelerationTime(train) * 0.5;
}

double TrainHelper::configured(const std::string& property) const {
    return gameConfigurationService->getPropertyNumber(ModuleName::TRAIN, property);
}

double TrainHelper::timeAtFullSpeed(const TrainModel* train) const {
    const auto drive = train->renderData();
    return (drive->endPos - drive->startPos) / boostSpeed(train);
}

} // namespace duzeva::game
