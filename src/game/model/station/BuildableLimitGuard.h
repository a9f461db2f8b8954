#pragma once

namespace duzeva::game {

class FlagDefinition;
class IGameSettingsDefinitions;
class IStationModel;
class StationVO;

/// The limits on flags and decorations, which placing, buying and gifting all keep to.
struct BuildableLimitGuard {
    /// How many more flags of that kind fit in the player's flag places; negative when too many are in use already,
    /// and 0 without a definition.
    static int canPlaceFlagCount(const IStationModel* stationModel, const FlagDefinition* flagDefinition);
    static bool cannotPlaceFlag(const IStationModel* stationModel, const FlagDefinition* flagDefinition);
    /// The station has as many decorations as its kind of station allows.
    static bool cannotPlaceDecoration(const StationVO* station, const IGameSettingsDefinitions* gameSettings);
};

} // namespace duzeva::game
