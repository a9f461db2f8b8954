#pragma once

#include "game/definitions/IPriceMultipliers.h"
#include "runtime/ClassBuilder.h"

#include <map>
#include <string>

namespace duzeva::core {
class IDispatcher;
}

namespace duzeva::game {

class BuildableVO;
class BuildingDefinition;
class IExtensionsModel;
class IStationModel;
class StationModelEvent;
class StationVO;

/// What the player's special buildings and extensions grant, kept current while buildings come and go.
class PlayerBonuses final : public IPriceMultipliers {
public:
    // The special abilities of buildings. Their values add up, except for the train ride's factor and the two roles.
    static constexpr const char* MAX_PEOPLE = "max_people";
    static constexpr const char* MAX_FLAGS = "max_flags";
    static constexpr const char* EXTENSION_COST = "extension_cost";
    static constexpr const char* TRAIN_RIDE = "train_ride";
    static constexpr const char* GIFTS_MAX = "gifts_max";
    static constexpr const char* GIFTS_SEND = "gifts_send";
    static constexpr const char* SHIP_GOODS_INC = "ship_goods_inc";
    static constexpr const char* SHIP_PEOPLE_INC = "ship_people_inc";
    static constexpr const char* SUBURB_STATION = "suburb_station";
    static constexpr const char* NPC_REDIRECT = "npc_redirect";
    static constexpr const char* IT_INCREASE_STEAM_CARGO = "it_increase_steam_cargo";
    static constexpr const char* IT_INCREASE_STEAM_PASS = "it_increase_steam_pass";
    static constexpr const char* IT_INCREASE_DIESEL_CARGO = "it_increase_diesel_cargo";
    static constexpr const char* IT_INCREASE_DIESEL_PASS = "it_increase_diesel_pass";
    static constexpr const char* IT_INCREASE_ELECTRIC_CARGO = "it_increase_electric_cargo";
    static constexpr const char* IT_INCREASE_ELECTRIC_PASS = "it_increase_electric_pass";
    static constexpr const char* IT_INCREASE_MAGLEV_CARGO = "it_increase_maglev_cargo";
    static constexpr const char* IT_INCREASE_MAGLEV_PASS = "it_increase_maglev_pass";
    static constexpr const char* IT_INCREASE_HYPERLOOP_CARGO = "it_increase_hyperloop_cargo";
    static constexpr const char* IT_INCREASE_HYPERLOOP_PASS = "it_increase_hyperloop_pass";

    /// Null before the first `init`. It outlasts its game, until the next one replaces it.
    static inline Ref<PlayerBonuses> instance;

    static void describe(ClassBuilder<PlayerBonuses>& c);

    /// Counts what the player owns, and follows the stations from then on. They and the extensions must be loaded.
    void init();
    void destroy();

    // Each reads the player's extensions again.
    void updateDispatchMultiplier();
    void updateBuildingPriceMultiplier();
    void updateFlagPriceMultiplier();
    void updateMysteryDepotPriceMultiplier();

    double getPriceMultiplier(const std::string& objectTypeId) const override;
    /// The factor on the capacity of an international train.
    double getItMultiplier(const std::string& eraId, const std::string& cargoType) const;

    /// The factor on the limits of a train ride.
    int trainRide() const { return _trainRide; }
    int trainRideXpLimit() const;
    /// The whole limit, with the base number of flags.
    int maxFlags() const;
    /// Added to the size of the gift box, and to the number of gifts that can be sent.
    int giftsMax() const { return sumOf(GIFTS_MAX); }
    int giftsSend() const { return sumOf(GIFTS_SEND); }
    /// Per cent on the passenger limit.
    int peopleBonus() const { return sumOf(MAX_PEOPLE); }

private:
    /// A special building's definition and the station that it stands in. Both are null for none.
    struct Placement {
        Ref<BuildingDefinition> building;
        Ref<StationVO> station;
    };

    void onSpecialBuildingAdded(StationModelEvent* event);
    void onSpecialBuildingRemoved(StationModelEvent* event);
    void processAddBuilding(BuildingDefinition* building, StationVO* station);
    void assign(const std::string& ability, const Placement& placement);
    void addToSum(const std::string& ability, int value);
    Placement findLast(const std::string& ability, BuildableVO* except) const;
    int sumOf(const std::string& ability) const;
    double extensionMultiplier(const char* effect, int sign) const;

    Ref<core::IDispatcher> _dispatcher;
    Ref<IStationModel> _stationModel;
    Ref<IExtensionsModel> _extensionsModel;

    std::map<std::string, int> _sums;
    int _trainRide = 1;
    double _buildingPriceMultiplier = 1;
    double _flagPriceMultiplier = 1;
    double _mysteryDepotPriceMultiplier = 1;
};

} // namespace duzeva::game
