/*
 * Decides whether sending a train helps a quest by testing its objectives until one is served. The
 * action string of each objective picks the test, which looks either at the load or at the train
 * itself. Material amounts are only compared with zero, so one unit counts however much is asked
 * for. No state is kept between calls.
 */
#include "game/controller/train/SendItHelper.h"

#include "game/core/MaterialId.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ITrain.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/QuestDefinition.h"
#include "game/definitions/QuestDefinitionObjective.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/train/TrainUtil.h"

#include <algorithm>

namespace duzeva::game {
namespace {

// The locomotive alone decides; wagons are not looked at. Levels compare only within one era: if
// level 2 is wanted, a level 3 locomotive of the same era passes, while level 1, or level 3 of
// another era, fails. A missing record on either side gives false.
bool servesEra(const ITrain* train, const std::string& eraLevelId, const IDefinitionsDatabase& definitions) {
    const auto wanted = definitions.get<EraLevelDefinition>(eraLevelId);
    const auto own = train->getLocoDefinition()->eraLevelDef();
    return wanted && own && wanted->eraId() == own->eraId() && own->level() >= wanted->level();
}

bool hasWagon(const ITrain* train, const std::string& wagonId) {
    for (int i = 0; i < train->numWagons(); ++i) {
        if (train->getWagonDefinition(i)->id() == wagonId) {
            return true;
        }
    }
    return false;
}

} // namespace

bool SendItHelper::isTrainAffectingObjective(const QuestDefinitionObjective& objective, const ITrain* train,
                                             const IMaterialsCollection* load,
                                             const IDefinitionsDatabase& definitions) {
    const std::string& action = objective.action();
    const std::string id = objective.objectDefinitionId();
    if (action == "add") {
        // An empty list is turned into null because the two differ in checkBuildings: null counts
        // as served, while an empty vector would skip the loop and return false.
        return checkBuildings(load, objective.prices().empty() ? nullptr : &objective.prices(), definitions);
    }
    if (action == "get") {
        return load->getMaterialAmount(id) > 0;
    }
    if (action == "send_loco") {
        return train->getLocoDefinition()->id() == id;
    }
    if (action == "send_train") {
        return servesEra(train, id, definitions);
    }
    if (action == "send_train_set") {
        return TrainUtil::isSet(train, id);
    }
    if (action == "send_wagons") {
        return hasWagon(train, id);
    }
    // An action not matched above counts as not served.
    return false;
}

bool SendItHelper::isTrainAffectingQuest(const QuestDefinition* quest, const ITrain* train,
                                         const IMaterialsCollection* load) {
    const auto& objectives = quest->objectives();
    const IDefinitionsDatabase& definitions = *StaticContext::getDefinitions();
    // A quest without objectives gives false.
    return std::ranges::any_of(objectives, [&](const auto& objective) {
        return isTrainAffectingObjective(*objective, train, load, definitions);
    });
}

bool SendItHelper::checkBuildings(const IMaterialsCollection* load, const std::vector<std::string>* prices) {
    return checkBuildings(load, prices, *StaticContext::getDefinitions());
}

bool SendItHelper::checkBuildings(const IMaterialsCollection* load, const std::vector<std::string>* prices,
                                  const IDefinitionsDatabase& definitions) {
    if (!prices) {
        return true;
    }
    for (const std::string& priceId : *prices) {
        const auto price = definitions.get<PriceDefinition>(priceId);
        if (!price) {
            continue;
        }
        const auto& materialIds = price->getMaterialIds();
        // A single gem entry rules out the whole price, its other materials included. With prices
        // {GEM, X} and {Y}, a load of only X gives false, and a load with one Y gives true.
        if (std::ranges::find(materialIds, MaterialId::GEM) != materialIds.end()) {
            continue;
        }
        for (const std::string& materialId : materialIds) {
            if (load->getMaterialAmount(materialId) > 0) {
                return true;
            }
        }
    }
    return false;
}

} // namespace duzeva::game
