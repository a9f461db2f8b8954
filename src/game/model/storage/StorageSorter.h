#pragma once

namespace duzeva::game {

class BuildingDefinition;
class DecorationDefinition;
class LocomotiveDefinition;
class WagonDefinition;

/// The orders of storage lists, by kind of item. Negative puts the first argument first.
struct StorageSorter {
    /// Stronger, then cheaper to send, then more experience, then the higher id.
    static int sortLoco(const LocomotiveDefinition* a, const LocomotiveDefinition* b);
    static int sortWagonsCargo(const WagonDefinition* a, const WagonDefinition* b);
    static int sortWagonsPeople(const WagonDefinition* a, const WagonDefinition* b);
    static int sortWagonsXp(const WagonDefinition* a, const WagonDefinition* b);
    static int sortBuildings(const BuildingDefinition* a, const BuildingDefinition* b);
    static int sortDecorations(const DecorationDefinition* a, const DecorationDefinition* b);

    /// The power weighted by era and era level; 1 for an unknown era.
    static double getPower(const LocomotiveDefinition* locoDef);
    /// The dispatch tax weighted by era; 1 for an unknown era.
    static double getCharge(const LocomotiveDefinition* locoDef);
};

} // namespace duzeva::game
