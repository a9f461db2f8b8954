#include "game/model/player/PlayerBonuses.h"

#include "core/context/IDispatcher.h"
#include "game/core/CargoType.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/settings/IGameSettingsDefinitions.h"

namespace duzeva::game {
namespace {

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

// The settings are not injected, because `instance` is still read after its context has let go of its services.
int setting(const char* id) {
    return StaticContext::getGameSettingsDefinitions()->getSettingInt(id);
}

} // namespace

void PlayerBonuses::describe(ClassBuilder<PlayerBonuses>& c) {
    c.inject(&PlayerBonuses::_dispatcher);
}

void PlayerBonuses::init() {
    _sums.clear();
    _trainRide = 1;
    LocomotiveDefinition::DISPATCH_MULTIPLIER = 1;

    instance = this;
    PriceDefinition::playerBonuses = this;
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
        return 1 - sumOf(EXTENSION_COST) / 100.0;
    }
    if (objectTypeId == ObjectType::FLAG) {
        return _flagPriceMultiplier;
    }
    return objectTypeId == ObjectType::MYSTERY_DEPOT ? _mysteryDepotPriceMultiplier : 1;
}

double PlayerBonuses::getItMultiplier(const std::string& eraId, const std::string& cargoType) const {
    const bool isCargo = cargoType == CargoType::CARGO;
    if (!isCargo && cargoType != CargoType::PEOPLE) {
        return 1;
    }
    int percent = sumOf(isCargo ? SHIP_GOODS_INC : SHIP_PEOPLE_INC);
    for (const EraAbilities& era : ERA_ABILITIES) {
        if (eraId == era.eraId) {
            percent += sumOf(isCargo ? era.cargo : era.people);
        }
    }
    return 1 + percent / 100.0;
}

int PlayerBonuses::trainRideXpLimit() const {
    return setting(GameSettingId::TRAIN_RIDE_XP_LIMIT) * _trainRide;
}

int PlayerBonuses::maxFlags() const {
    return setting(GameSettingId::MAX_FLAGS) + sumOf(MAX_FLAGS);
}

} // namespace duzeva::game
