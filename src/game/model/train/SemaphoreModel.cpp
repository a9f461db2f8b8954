/*
 * Walks the trains once and folds type, state, substate and rail into flags. The flags are a
 * snapshot, which stays as it is until compute runs again.
 */
#include "game/model/train/SemaphoreModel.h"

#include "game/model/train/TrainModel.h"

#include <string_view>

namespace duzeva::game {

void SemaphoreModel::compute(const TrainList& trains) {
    // The loop below can raise a flag but not lower it, so without this reset the trains of the
    // last call would still count.
    _local = {};
    _npc = {};
    _friendIt = {};
    _hasItIdleTrain = false;

    for (const auto& train : trains) {
        // Views, so that each choice below, of a length known when compiling, is told apart by its length first.
        const std::string_view type = train->trainType();
        const std::string_view state = train->state();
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
    // Both flags can be up at once, when one train has a rail and another has none.
    waiting |= train.railId() == TrainModel::NO_RAIL;
    onRail |= train.railId() != TrainModel::NO_RAIL;
}

} // namespace duzeva::game
