/*
 * Derives facts about a train from its locomotive and wagon definitions, holding no state of its
 * own. Many of the questions start from `getWagons` or `getTrainParts`, which collect the
 * definitions in order, and set membership hangs on the locomotive's first train set. The finder
 * and the comparator at the end work on whole trains: one searches the player's lists for a part,
 * the other orders by arrival.
 */
#include "game/model/train/TrainUtil.h"

#include "game/core/MaterialId.h"
#include "game/core/StationViewConfig.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/TrainSetDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/WagonType.h"
#include "game/model/train/ITrainsModel.h"

#include <algorithm>

namespace duzeva::game {

bool TrainUtil::isSet(const ITrain* train, const std::optional<std::string>& trainSetId) {
    const auto set = getLocoTrainSetDef(train);
    if (!set || !hasAllWagons(train) || (trainSetId && *trainSetId != set->id())) {
        return false;
    }
    // A wagon may belong to several sets; it is enough that the locomotive's is among them.
    return std::ranges::all_of(getWagons(train), [&](const Ref<WagonDefinition>& wagon) {
        return std::ranges::count(wagon->trainSets(), set) > 0;
    });
}

double TrainUtil::getTrainSetMultiplier(const ITrain* train) {
    // A bonus of 15 gives 1.15. A train that passes `isSet` has a set definition, so it can be
    // read here without a check.
    return isSet(train) ? 1 + getLocoTrainSetDef(train)->bonus() / 100.0 : 1;
}

Ref<TrainSetDefinition> TrainUtil::getLocoTrainSetDef(const ITrain* train) {
    const auto locomotive = train->getLocoDefinition();
    if (!locomotive) {
        return nullptr;
    }
    const auto sets = locomotive->trainSets();
    return sets.empty() ? nullptr : sets.front();
}

bool TrainUtil::hasAllWagons(const ITrain* train) {
    const auto locomotive = train->getLocoDefinition();
    // The number must match exactly: with a power of 5, neither 4 nor 6 wagons will do.
    return locomotive && locomotive->power() == train->numWagons();
}

bool TrainUtil::hasXpWagon(const ITrain* train) {
    return std::ranges::any_of(getWagons(train),
                               [](const Ref<WagonDefinition>& wagon) { return wagon->wagonType() == WagonType::XP; });
}

double TrainUtil::computeTotalWidth(const ITrain* train) {
    double width = 0;
    for (const auto& part : getTrainParts(train)) {
        width += part->width();
    }
    return width;
}

double TrainUtil::computeRenderedWidth(const ITrain* train, double fadeOutDist) {
    const double limit = StationViewConfig::WORLD_WIDTH + fadeOutDist;
    double wagonsWidth = 0;
    // The wagon that crosses the limit still counts: with a limit of 1000 and wagons 300 wide, the
    // sum stops at 1200, after the fourth. The locomotive comes on top and does not count towards
    // the limit.
    for (int index = 0; index < train->numWagons() && wagonsWidth < limit; ++index) {
        wagonsWidth += train->getWagonDefinition(index)->width();
    }
    return wagonsWidth + train->getLocoDefinition()->width();
}

std::string TrainUtil::getRailType(const ITrain* train) {
    if (const auto locomotive = train->getLocoDefinition()) {
        return locomotive->railType();
    }
    return train->numWagons() > 0 ? train->getWagonDefinition(0)->railType() : "";
}

std::set<std::string> TrainUtil::getMaterialIdsSet(const ITrain* train) {
    std::set<std::string> ids;
    for (const auto& wagon : getWagons(train)) {
        // A wagon with a material of its own counts for that alone; one without may add people,
        // post or both.
        if (!wagon->materialId().empty()) {
            ids.insert(wagon->materialId());
            continue;
        }
        if (wagon->capacityPeople() > 0) {
            ids.insert(MaterialId::PEOPLE);
        }
        if (wagon->capacityPost() > 0) {
            ids.insert(MaterialId::POST);
        }
    }
    return ids;
}

std::vector<std::string> TrainUtil::getMaterialIds(const ITrain* train) {
    const std::set<std::string> ids = getMaterialIdsSet(train);
    // The set has made the ids distinct and put them in sorted order.
    return {ids.begin(), ids.end()};
}

std::vector<Ref<WagonDefinition>> TrainUtil::getWagons(const ITrain* train) {
    std::vector<Ref<WagonDefinition>> wagons;
    for (int index = 0; index < train->numWagons(); ++index) {
        wagons.push_back(train->getWagonDefinition(index));
    }
    return wagons;
}

std::vector<std::string> TrainUtil::getWagonsDefinitionIds(const ITrain* train) {
    std::vector<std::string> ids;
    for (const auto& wagon : getWagons(train)) {
        ids.push_back(wagon->id());
    }
    return ids;
}

std::vector<Ref<TrainPartDefinition>> TrainUtil::getTrainParts(const ITrain* train) {
    std::vector<Ref<TrainPartDefinition>> parts;
    if (const auto locomotive = train->getLocoDefinition()) {
        parts.emplace_back(locomotive);
    }
    for (const auto& wagon : getWagons(train)) {
        parts.emplace_back(wagon);
    }
    return parts;
}

std::string TrainFinder::findTrainType(const std::vector<Ref<TrainPartDefinition>>& defs, const ITrainsModel* trains) {
    // The order matters when a part is in use in several places: a local train wins over a depot
    // one.
    for (const char* type : {TrainType::LOCAL, TrainType::IT, TrainType::DEPOT}) {
        for (const auto& train : trains->getTrainsByType(type)) {
            const auto parts = TrainUtil::getTrainParts(train);
            if (std::ranges::find_first_of(parts, defs) != parts.end()) {
                return type;
            }
        }
    }
    return {};
}

int TrainsComparator::CompareArrival(const TrainModel* trainModelA, const TrainModel* trainModelB) {
    // Arrivals are compared, not subtracted, since a difference in milliseconds may not fit the
    // int that is returned.
    if (trainModelA->arrival() < trainModelB->arrival()) {
        return -1;
    }
    return trainModelA->arrival() > trainModelB->arrival() ? 1 : 0;
}

} // namespace duzeva::game
