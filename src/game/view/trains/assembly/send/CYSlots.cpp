/*
 * Answers whether a train of a given kind would still find slots, and from which level that kind
 * is open. The free count joins the other two slot figures with the trains model's occupied count,
 * while the lock level comes from the game's component list alone. Nothing is kept between calls,
 * so a result holds only until a model changes.
 */
#include "game/view/trains/assembly/send/CYSlots.h"

#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ITrain.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/GameComponents.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainType.h"
#include "runtime/Exception.h"

namespace duzeva::game {

int CYSlots::needed(const ITrain* train) {
    // A null train, a missing locomotive and a missing era level each fall through to 1.
    const auto locomotive = train ? train->getLocoDefinition() : nullptr;
    const auto eraLevel = locomotive ? locomotive->eraLevelDef() : nullptr;
    return eraLevel ? eraLevel->slotOccupation() : 1;
}

int CYSlots::owned(const IPlayerModel& playerModel, const std::string& trainType) {
    const auto player = playerModel.duzevaPlayer();
    if (trainType == TrainType::LOCAL) {
        return player->trainSlotsCountLocal();
    }
    if (trainType == TrainType::IT) {
        return player->trainSlotsCountIt();
    }
    if (trainType == TrainType::DEPOT) {
        return player->trainSlotsCountDepot();
    }
    throw Exception("Unknown TrainType: " + (trainType.empty() ? std::string("null") : trainType));
}

int CYSlots::freeWith(const ITrain* train, const IPlayerModel& playerModel, const ITrainsModel& trainsModel,
                      const std::string& trainType) {
    // With 5 owned, 2 needed and 3 taken the result is 0, which still fits; with 4 owned it is -1.
    return owned(playerModel, trainType) - needed(train) - trainsModel.numSlotsOccupied(trainType);
}

int CYSlots::lockLevel(const std::string& trainType) {
    const auto components = GameComponents::instance;
    if (!components) {
        return 0;
    }
    if (trainType == TrainType::IT) {
        return components->getStateLevel(GameComponents::CONTRACTORS);
    }
    if (trainType == TrainType::DEPOT) {
        return components->getStateLevel(GameComponents::DEPOT);
    }
    // An unknown type is not rejected here, as it is in owned, but gets 0 like "local".
    return 0;
}

} // namespace duzeva::game
