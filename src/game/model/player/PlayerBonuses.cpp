/*
 * Turns the player's special buildings and player extension into multipliers and limits for
 * prices, trains and stations. `init` subscribes to building events, resets the totals and scans
 * the buildings already standing; after that the events keep the totals current. Exclusive
 * abilities go through `assign`, where one building decides, and the others add up in `_sums`.
 * Extension multipliers are stored when their update methods run, while percentages from building
 * sums are worked out when a getter is called.
 */
#include "game/model/player/PlayerBonuses.h"

#include "core/context/IDispatcher.h"
#include "game/core/CargoType.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/station/BuildableVO.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationVO.h"

namespace duzeva::game {
namespace {

// Links an era to the two abilities that raise its cargo and its passenger yield.
struct EraAbilities {
    const char* eraId;
    const char* cargo;
    const char* people;
};

constexpr EraAbilities ERA_ABILITIES[] = {
    {LocomotiveEraId::STEAM, PlayerBonuses::IT_INCREASE_STEAM_CARGO, PlayerBonuses::IT_INCREASE_STEAM_PASS},
    {LocomotiveEraId::DIESEL, PlayerBonuses::IT_INCREASE_DIESEL_CARGO, PlayerBonuses::IT_INCREASE_DIESEL_PASS},
    {LocomotiveEraId::ELECTRIC, PlayerBonuses::IT_INCREASE_ELECTRIC_CARGO, PlayerBonuses::IT_INCREASE_ELECTRIC_PASS},
    {LocomotiveEraId::MAGLEV, PlayerBonuses::IT_INCREASE_MAGLEV_CARGO, PlayerBonuses::IT_INCREASE_MAGLEV_PASS},
    {LocomotiveEraId::HYPERLOOP, PlayerBonuses::IT_INCREASE_HYPERLOOP_CARGO, PlayerBonuses::IT_INCREASE_HYPERLOOP_PASS},
};

// Signs for `extensionMultiplier`: a bonus is added to 1, a discount taken from it.
constexpr int RAISE = 1;
constexpr int LOWER = -1;

/// Whether the last building with this ability decides alone, rather than all of them adding up.
bool isExclusive(const std::string& ability) {
    return ability == PlayerBonuses::TRAIN_RIDE || ability == PlayerBonuses::NPC_REDIRECT ||
           ability == PlayerBonuses::SUBURB_STATION;
}

// The settings are not injected, because `instance` is still read after its context has let go of its services.
int setting(const char* id) {
    return StaticContext::getGameSettingsDefinitions()->getSettingInt(id);
}

} // namespace

void PlayerBonuses::describe(ClassBuilder<PlayerBonuses>& c) {
    c.inject(&PlayerBonuses::_dispatcher)
        .inject(&PlayerBonuses::_stationModel)
        .inject(&PlayerBonuses::_extensionsModel)
        .preDestroy(&PlayerBonuses::destroy);
}

void PlayerBonuses::init() {
    _dispatcher->addEventListener(StationModelEvent::SPECIAL_BUILDING_ADDED,
                                  bound(this, &PlayerBonuses::onSpecialBuildingAdded));
    _dispatcher->addEventListener(StationModelEvent::SPECIAL_BUILDING_REMOVED,
                                  bound(this, &PlayerBonuses::onSpecialBuildingRemoved));

    // The scan below adds every building again, so old sums must go first or a second `init` would
    // count them twice.
    _sums.clear();
    _trainRide = 1;
    updateDispatchMultiplier();
    updateBuildingPriceMultiplier();
    updateFlagPriceMultiplier();
    updateMysteryDepotPriceMultiplier();
    for (const auto& station : _stationModel->getPlayerStations()) {
        for (const auto& building : station->getAllBuildings()) {
            processAddBuilding(cast<BuildingDefinition>(building->definition()), station);
        }
    }

    // Set after the scan, so that whoever reaches the bonuses through these two pointers finds the
    // sums filled.
    instance = this;
    PriceDefinition::playerBonuses = this;
}

// Only the listeners are removed. The sums and both static pointers stay, so the bonuses can still
// be read.
void PlayerBonuses::destroy() {
    _dispatcher->removeEventListener(StationModelEvent::SPECIAL_BUILDING_ADDED,
                                     bound(this, &PlayerBonuses::onSpecialBuildingAdded));
    _dispatcher->removeEventListener(StationModelEvent::SPECIAL_BUILDING_REMOVED,
                                     bound(this, &PlayerBonuses::onSpecialBuildingRemoved));
}

double PlayerBonuses::extensionMultiplier(const char* effect, int sign) const {
    // An effect of 20 gives 1.2 with `RAISE` and 0.8 with `LOWER`. Dividing by 100.0 keeps the
    // fraction that integer division would drop.
    return 1 + sign * _extensionsModel->getExtensionModel(ObjectType::PLAYER)->getIntValue(effect) / 100.0;
}

void PlayerBonuses::updateDispatchMultiplier() {
    // The target is static, so this one value serves all locomotive definitions.
    LocomotiveDefinition::DISPATCH_MULTIPLIER = extensionMultiplier("dispatch_multiplier", RAISE);
}

void PlayerBonuses::updateBuildingPriceMultiplier() {
    _buildingPriceMultiplier = extensionMultiplier("building_discount", LOWER);
}

void PlayerBonuses::updateFlagPriceMultiplier() {
    _flagPriceMultiplier = extensionMultiplier("flag_discount", LOWER);
}

void PlayerBonuses::updateMysteryDepotPriceMultiplier() {
    _mysteryDepotPriceMultiplier = extensionMultiplier("mystery_depot_discount", LOWER);
}

void PlayerBonuses::onSpecialBuildingAdded(StationModelEvent* event) {
    processAddBuilding(cast<BuildingDefinition>(event->buildable->definition()),
                       _stationModel->getStation(event->stationUid));
}

void PlayerBonuses::onSpecialBuildingRemoved(StationModelEvent* event) {
    const auto building = cast<BuildingDefinition>(event->buildable->definition());
    const std::string& ability = building->specialAbility();
    if (isExclusive(ability)) {
        // Another building with the same ability may still stand, so the choice is made again
        // without the removed one.
        assign(ability, findLast(ability, event->buildable));
    } else {
        // Undoes the addition made when the building was added: a value of 5 goes in as 5 and
        // comes out as -5.
        addToSum(ability, -building->specialValue());
    }
}

void PlayerBonuses::processAddBuilding(BuildingDefinition* building, StationVO* station) {
    if (isExclusive(building->specialAbility())) {
        // The building just added takes over from any earlier one.
        assign(building->specialAbility(), {building, station});
    } else if (building->hasSpecialAbility()) {
        // `init` passes in every building, so those without an ability have to be skipped.
        addToSum(building->specialAbility(), building->specialValue());
    }
}

void PlayerBonuses::assign(const std::string& ability, const Placement& placement) {
    if (ability == TRAIN_RIDE) {
        // With no building left the factor returns to 1, which leaves the limit at the plain
        // setting.
        _trainRide = placement.building ? placement.building->specialValue() : 1;
    } else if (ability == NPC_REDIRECT) {
        _stationModel->setNPCStation(placement.station);
    } else {
        _stationModel->setITStation(placement.station);
    }
}

void PlayerBonuses::addToSum(const std::string& ability, int value) {
    // An ability met for the first time starts from 0.
    _sums[ability] += value;
    if (ability == MAX_FLAGS) {
        // The station model is given the whole limit, not the difference: a setting of 10 and
        // buildings worth 5 make 15.
        _stationModel->setMaxFlags(maxFlags());
    }
}

PlayerBonuses::Placement PlayerBonuses::findLast(const std::string& ability, BuildableVO* except) const {
    Placement last;
    for (const auto& station : _stationModel->getPlayerStations()) {
        for (const auto& building : station->getAllBuildings()) {
            const auto definition = cast<BuildingDefinition>(building->definition());
            // The removed building is passed over in case its station still lists it.
            if (definition->specialAbility() == ability && !sameObject(building, except)) {
                // Later matches overwrite earlier ones, so "last" means the order of stations and
                // their buildings, not the time of building.
                last = {definition, station};
            }
        }
    }
    return last;
}

int PlayerBonuses::sumOf(const std::string& ability) const {
    const auto sum = _sums.find(ability);
    return sum == _sums.end() ? 0 : sum->second;
}

double PlayerBonuses::getPriceMultiplier(const std::string& objectTypeId) const {
    if (objectTypeId == ObjectType::BUILDING) {
        return _buildingPriceMultiplier;
    }
    if (objectTypeId == ObjectType::EXTENSION) {
        // Worked out on each call, so a change in the sum shows at once: 15 gives 0.85.
        return 1 - sumOf(EXTENSION_COST) / 100.0;
    }
    if (objectTypeId == ObjectType::FLAG) {
        return _flagPriceMultiplier;
    }
    // Object types without a discount keep their full price.
    return objectTypeId == ObjectType::MYSTERY_DEPOT ? _mysteryDepotPriceMultiplier : 1;
}

double PlayerBonuses::getItMultiplier(const std::string& eraId, const std::string& cargoType) const {
    const bool isCargo = cargoType == CargoType::CARGO;
    // Other kinds of cargo get no bonus.
    if (!isCargo && cargoType != CargoType::PEOPLE) {
        return 1;
    }
    // The general and the era percentages are added before the multiplier is formed: 10 for all
    // goods and 5 for steam cargo give 1.15, not 1.155. An era that the table lacks gets the
    // general part alone.
    int percent = sumOf(isCargo ? SHIP_GOODS_INC : SHIP_PEOPLE_INC);
    for (const EraAbilities& era : ERA_ABILITIES) {
        if (eraId == era.eraId) {
            percent += sumOf(isCargo ? era.cargo : era.people);
        }
    }
    return 1 + percent / 100.0;
}

int PlayerBonuses::trainRideXpLimit() const {
    // The building's value is a factor, not a percentage: a setting of 100 and a value of 2 give
    // 200.
    return setting(GameSettingId::TRAIN_RIDE_XP_LIMIT) * _trainRide;
}

int PlayerBonuses::maxFlags() const {
    // Here the buildings' values are flags added to the setting.
    return setting(GameSettingId::MAX_FLAGS) + sumOf(MAX_FLAGS);
}

} // namespace duzeva::game
