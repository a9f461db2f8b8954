#pragma once

#include "runtime/Ref.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace duzeva::game {

class ITrain;
class ITrainsModel;
class TrainModel;
class TrainPartDefinition;
class TrainSetDefinition;
class WagonDefinition;

/// Questions about a train's make-up. The train may lack its locomotive, as one does while it is being assembled.
struct TrainUtil {
    /// Whether the locomotive pulls all the wagons that it can, and each belongs to its train set. With an id, it
    /// must be that set.
    static bool isSet(const ITrain* train, const std::optional<std::string>& trainSetId = {});

    /// The factor on the profit: 1 unless the train is a complete set.
    static double getTrainSetMultiplier(const ITrain* train);

    static Ref<TrainSetDefinition> getLocoTrainSetDef(const ITrain* train);
    static bool hasAllWagons(const ITrain* train);
    static bool hasXpWagon(const ITrain* train);

    static double computeTotalWidth(const ITrain* train);

    /// Leaves out the wagons that lie beyond the visible world. The train must have a locomotive.
    static double computeRenderedWidth(const ITrain* train, double fadeOutDist);

    /// That of the first part; empty for a train without any.
    static std::string getRailType(const ITrain* train);

    /// The materials that the train has room for.
    static std::set<std::string> getMaterialIdsSet(const ITrain* train);
    static std::vector<std::string> getMaterialIds(const ITrain* train);

    static std::vector<Ref<WagonDefinition>> getWagons(const ITrain* train);
    static std::vector<std::string> getWagonsDefinitionIds(const ITrain* train);

    /// The locomotive, and then the wagons.
    static std::vector<Ref<TrainPartDefinition>> getTrainParts(const ITrain* train);
};

/// Finds out where the player uses a part.
struct TrainFinder {
    /// The first of local, international and depot in which a train has one of `defs`; empty when none has.
    static std::string findTrainType(const std::vector<Ref<TrainPartDefinition>>& defs, const ITrainsModel* trains);
};

/// Orders of trains, for `stableSort`.
struct TrainsComparator {
    /// Earliest first.
    static int CompareArrival(const TrainModel* trainModelA, const TrainModel* trainModelB);
};

} // namespace duzeva::game
