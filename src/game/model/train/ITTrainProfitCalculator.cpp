/*
 * Works out what an international train can carry, the gold and experience it yields, and how a
 * load is checked and split among receivers. The capacity methods share capacityOf, which scales
 * each wagon by player, train set, era and receiver factors, and differ in whether gold is
 * included. calculateRealTrainProfit checks a load against such a capacity before granting it and
 * adding the gold for passengers and mail. Settings come from StaticContext and the player's
 * factor from PlayerBonuses::instance, so both must be in place before a capacity is asked for.
 */
#include "game/model/train/ITTrainProfitCalculator.h"

#include "game/core/MaterialId.h"
#include "game/core/StaticContext.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ITrain.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/WagonType.h"
#include "game/model/player/PlayerBonuses.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/train/TrainCargoType.h"
#include "game/model/train/TrainUtil.h"
#include "runtime/Exception.h"
#include "runtime/Number.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

namespace {

int setting(const char* id) {
    return StaticContext::getGameSettingsDefinitions()->getSettingInt(id);
}

/// Mail has no multiplier of its own, and takes that of the passengers.
double goldFor(double people, double mail, double eraMultiplier, const EraLevelDefinition* era) {
    // Passengers and mail are rounded up separately. With a setting of 50, an amount of 95, a
    // people multiplier of 1.5 and an era multiplier of 2, the fare is 0.5 * 9.5 * 1.5 * 2 =
    // 14.25, which gives 15.
    const auto fare = [&](const char* percentSetting, double amount) {
        const double share = setting(percentSetting) / 100.0;
        return std::ceil(eraMultiplier * (share * (amount / 10) * era->itLoadMultiplierPeople()));
    };
    return fare(GameSettingId::PRC_CLICK_PASSENGERS, people) + fare(GameSettingId::PRC_CLICK_MAIL, mail);
}

double goldFor(const IMaterialsCollection* load, const EraLevelDefinition* era) {
    // A load on its own is always priced with the era's people multiplier, whereas capacityOf
    // passes the one that fits the train's cargo type.
    return goldFor(load->getMaterialAmount(MaterialId::PEOPLE), load->getMaterialAmount(MaterialId::POST),
                   era->loadMultiplierPeople(), era);
}

Ref<MaterialsAndXpLoad> capacityOf(const ITrain* train, int receiversCount, bool withGold) {
    const std::string cargoType = CargoType::getTrainCargoType(train);
    const auto era = train->getLocoDefinition()->eraLevelDef();
    const double playerFactor = PlayerBonuses::instance->getItMultiplier(era->eraId(), cargoType);
    const double setFactor = TrainUtil::getTrainSetMultiplier(train);
    const double eraFactor = ITTrainProfitCalculator::getEraMultiplier(cargoType, era);
    // One receiver gives a factor of 1. With a setting of 50, three receivers give 1 + 50 * 2 /
    // 100 = 2. The 1.0 keeps the division from dropping fractions.
    const double receiversFactor =
        1 + (setting(GameSettingId::PRC_SHIPMENT_RECEIVERS_CAPACITY_INC) * (receiversCount - 1.0)) / 100;
    const double xpFactor = cargoType == CargoType::CARGO ? era->itXpMultiplierCargo() : era->itXpMultiplierPeople();
    const int goodsBoost = setting(GameSettingId::SHIPMENT_GOODS_BOOST);

    const double trainFactor = (setFactor * eraFactor) * receiversFactor;
    // Passenger and mail amounts leave out the era factor; it enters through the gold they earn.
    const double seatsFactor = setFactor * receiversFactor;
    const auto materials = make<MaterialsCollection>();
    double xp = 0;
    for (const auto& wagon : TrainUtil::getWagons(train)) {
        const double bonus = wagon->bonusMultiplier();
        if (wagon->wagonType() == WagonType::CARGO) {
            const double wagonFactor = playerFactor * (era->itLoadMultiplierCargo() * bonus);
            // Each wagon is rounded up before it is added, so two wagons of 10.2 make 22, not 21.
            materials->addMaterial(wagon->materialId(), std::ceil(trainFactor * wagonFactor * goodsBoost));
        } else if (wagon->wagonType() == WagonType::PASSENGER_AND_MAIL) {
            const double people = std::ceil(seatsFactor * (playerFactor * (bonus * wagon->capacityPeople())));
            const double mail = std::ceil(seatsFactor * (playerFactor * (bonus * wagon->capacityPost())));
            // Skipping zero keeps a mail-only wagon from entering passengers into the load, and
            // the other way round.
            if (people != 0) {
                materials->addMaterial(MaterialId::PEOPLE, people);
            }
            if (mail != 0) {
                materials->addMaterial(MaterialId::POST, mail);
            }
            if (withGold) {
                // Based on this wagon's rounded amounts, so the sum over the wagons can exceed the
                // gold worked out once for the whole load.
                materials->addMaterial(MaterialId::GOLD, goldFor(people, mail, eraFactor, era));
            }
        } else if (wagon->wagonType() == WagonType::XP) {
            // Neither the player's factor nor the goods boost applies to experience.
            xp += ceilToInt(trainFactor * xpFactor * bonus);
        }
    }
    return make<MaterialsAndXpLoad>(materials, xp);
}

} // namespace

double ITTrainProfitCalculator::getEraMultiplier(const std::string& cargoType, const EraLevelDefinition* eraLevelDef) {
    if (cargoType == CargoType::CARGO) {
        return eraLevelDef->loadMultiplierCargo();
    }
    // A train that is neither pure cargo nor pure people gets no era weighting.
    return cargoType == CargoType::PEOPLE ? eraLevelDef->loadMultiplierPeople() : 1;
}

int ITTrainProfitCalculator::calculateDispatchXp(const ITrain* train, int shipmentReceiversCount) {
    return calculateDispatchXp(train, shipmentReceiversCount, LocomotiveDefinition::DISPATCH_MULTIPLIER);
}

int ITTrainProfitCalculator::calculateDispatchXp(const ITrain* train, int shipmentReceiversCount,
                                                 double dispatchMultiplier) {
    double xp = 0;
    for (const auto& wagon : TrainUtil::getWagons(train)) {
        // The bonus raises the click experience of XP wagons only; other wagons count at their
        // plain value.
        xp += wagon->clickXP() * (wagon->wagonType() == WagonType::XP ? wagon->bonusMultiplier() : 1);
    }
    // The locomotive's share grows with the receivers from a base of four: one receiver counts it
    // five times, three count it seven times. Conversion to a whole number comes last, so
    // fractions from the wagons add up first.
    return toInt(xp + train->getLocoDefinition()->dispatchXp(dispatchMultiplier) * (shipmentReceiversCount + 4.0));
}

Ref<MaterialsAndXpLoad> ITTrainProfitCalculator::calculateGoldProfit(const MaterialsAndXpLoad* trainLoad,
                                                                     const EraLevelDefinition* eraLevelDef,
                                                                     bool cloneMaterials) {
    // Without cloning, the result holds only the gold beside the experience, not the goods that
    // were carried.
    const auto materials = cloneMaterials ? MaterialsCollection::initBy(trainLoad) : make<MaterialsCollection>();
    if (const double gold = goldFor(trainLoad, eraLevelDef); gold > 0) {
        materials->setMaterial(MaterialId::GOLD, gold);
    }
    return make<MaterialsAndXpLoad>(materials, trainLoad->xp());
}

Ref<TrainLoad> ITTrainProfitCalculator::calculateTrainCapacity(const ITrain* train, int shipmentReceiversCount) {
    return make<TrainLoad>(capacityOf(train, shipmentReceiversCount, false));
}

Ref<MaterialsAndXpLoad> ITTrainProfitCalculator::calculateTrainCapacityOptimized(const ITrain* train,
                                                                                 int shipmentReceiversCount) {
    return capacityOf(train, shipmentReceiversCount, true);
}

Ref<MaterialsAndXpLoad> ITTrainProfitCalculator::calculateTrainCapacityOptimizedDefault(const ITrain* train) {
    // A single receiver makes the receivers' factor 1, so this is the capacity without that
    // increase.
    return calculateTrainCapacityOptimized(train, 1);
}

bool ITTrainProfitCalculator::checkTrainCapacity(const MaterialsAndXpLoad* trainLoad,
                                                 const MaterialsAndXpLoad* maxTrainCapacity) {
    // A load that exactly fills the train passes. Only materials in the load are compared, so
    // unused capacity does not matter.
    if (trainLoad->xp() > maxTrainCapacity->xp()) {
        return false;
    }
    return std::ranges::none_of(trainLoad->getMaterialIds(), [&](const std::string& id) {
        return trainLoad->getMaterialAmount(id) > maxTrainCapacity->getMaterialAmount(id);
    });
}

Ref<TrainLoad> ITTrainProfitCalculator::calculateRealTrainProfit(const MaterialsAndXpLoad* trainLoad,
                                                                 const TrainLoad* maxTrainCapacity,
                                                                 const EraLevelDefinition* eraLevelDef) {
    // Too large a load is refused outright rather than cut down to what fits.
    if (!checkTrainCapacity(trainLoad, maxTrainCapacity)) {
        throw Exception("Load is bigger then capacity of train!\n" + trainLoad->toString() + "\n" +
                        maxTrainCapacity->toString());
    }
    const auto granted = make<MaterialsCollection>();
    for (const std::string& id : maxTrainCapacity->getMaterialIds()) {
        // After the check the smaller value is the load's own: room for 40 and a load of 30 grant
        // 30.
        granted->setMaterial(id, std::min(maxTrainCapacity->getMaterialAmount(id), trainLoad->getMaterialAmount(id)));
    }
    // Gold is worked out from the granted passengers and mail, and replaces any amount of gold
    // copied in the loop.
    if (const double gold = goldFor(granted, eraLevelDef); gold != 0) {
        granted->setMaterial(MaterialId::GOLD, gold);
    }
    return make<TrainLoad>(make<MaterialsAndXpLoad>(granted, trainLoad->xp()));
}

Ref<MaterialsAndXpLoad> ITTrainProfitCalculator::divideTrainLoad(const MaterialsAndXpLoad* trainLoad,
                                                                 int shipmentReceiversCount) {
    const auto share = make<MaterialsCollection>();
    for (const std::string& id : trainLoad->getMaterialIds()) {
        // Rounding up favours the receivers: 10 units for three make 4 each, so the shares can add
        // up to more than the load. The count is a divisor and must be at least 1.
        share->setMaterial(id, std::ceil(trainLoad->getMaterialAmount(id) / shipmentReceiversCount));
    }
    return make<MaterialsAndXpLoad>(share, std::ceil(trainLoad->xp() / shipmentReceiversCount));
}

Ref<TrainLoad> ITTrainProfitCalculator::divideTrainLoadPerWagons(const TrainLoad* trainLoad,
                                                                 int shipmentReceiversCount) {
    // The split goes by material, just as in divideTrainLoad; this method only wraps the share as
    // a TrainLoad.
    return make<TrainLoad>(divideTrainLoad(trainLoad, shipmentReceiversCount));
}

} // namespace duzeva::game
