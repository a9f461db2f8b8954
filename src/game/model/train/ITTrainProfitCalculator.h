#pragma once

#include "game/model/train/MaterialsAndXpLoad.h"

namespace duzeva::game {

class EraLevelDefinition;
class ITrain;

/// What an international train carries and earns. Its receivers, of which there is at least one, share the load
/// equally. The server makes the same sums, so the order of the factors matters.
struct ITTrainProfitCalculator {
    static double getEraMultiplier(const std::string& cargoType, const EraLevelDefinition* eraLevelDef);

    static int calculateDispatchXp(const ITrain* train, int shipmentReceiversCount);
    /// The same for a player whose locomotives earn `dispatchMultiplier` times their dispatch experience.
    static int calculateDispatchXp(const ITrain* train, int shipmentReceiversCount, double dispatchMultiplier);

    /// The gold for the load's passengers and mail, and its experience; with `cloneMaterials`, its materials too.
    static Ref<MaterialsAndXpLoad> calculateGoldProfit(const MaterialsAndXpLoad* trainLoad,
                                                       const EraLevelDefinition* eraLevelDef,
                                                       bool cloneMaterials = false);

    static Ref<TrainLoad> calculateTrainCapacity(const ITrain* train, int shipmentReceiversCount);

    /// For display: the capacity, and the gold that each full passenger wagon earns.
    static Ref<MaterialsAndXpLoad> calculateTrainCapacityOptimized(const ITrain* train, int shipmentReceiversCount);
    static Ref<MaterialsAndXpLoad> calculateTrainCapacityOptimizedDefault(const ITrain* train);

    /// Whether the load fits.
    static bool checkTrainCapacity(const MaterialsAndXpLoad* trainLoad, const MaterialsAndXpLoad* maxTrainCapacity);

    /// What a receiver is granted: the load and its gold. Throws when the load does not fit.
    static Ref<TrainLoad> calculateRealTrainProfit(const MaterialsAndXpLoad* trainLoad,
                                                   const TrainLoad* maxTrainCapacity,
                                                   const EraLevelDefinition* eraLevelDef);

    /// One receiver's share, rounded up.
    static Ref<MaterialsAndXpLoad> divideTrainLoad(const MaterialsAndXpLoad* trainLoad, int shipmentReceiversCount);
    static Ref<TrainLoad> divideTrainLoadPerWagons(const TrainLoad* trainLoad, int shipmentReceiversCount);
};

} // namespace duzeva::game
