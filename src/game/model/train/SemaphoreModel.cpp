#include "game/model/train/SemaphoreModel.h"

#include "game/model/train/TrainModel.h"

namespace duzeva::game {

void SemaphoreModel::compute(const TrainList& trains) {
    _local = {};
    _npc = {};
    _friendIt = {};
    _hasItIdleTrain = false;

    for (const auto& train : trains) {
        const std::string& type = train->trainType();
        const std::string& state = train->state();
        if (type == TrainType::LOCAL && state == TrainState::LOCAL_AT_STATION) {
            _local.add(*train);
        } else if (type == TrainType::NPC && state == TrainState::NPC_FULL) {
            _npc.add(*train);
        } else if (type == TrainType::FRIEND_IT && state == TrainState::NPC_FULL) {
            _friendIt.add(*train);
        } else if (type == TrainType::IT && state == TrainState::IT_IDLE) {
            _hasItIdleTrain = true;
        }
    }
}

void SemaphoreModel::Light::add(const TrainModel& train) {
    arriving |= train.subState() == TrainSubState::ARRIVING;
    waiting |= train.railId() == TrainModel::NO_RAIL;
    onRail |= train.railId() != TrainModel::NO_RAIL;
}

} // namespace duzeva::game
