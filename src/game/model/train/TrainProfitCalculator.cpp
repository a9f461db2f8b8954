/*
 * Works out materials, gold and experience for a trip by adding up what each wagon brings, scaled
 * by the train's set, its era level and the destination. The summary methods give the earnings
 * alone; the other two add a whistle, rolled from a seed so that equal input gives an equal
 * result. Amounts are rounded up per wagon and not on the total, so joining or reordering sums can
 * change what the player gets.
 */
#include "game/model/train/TrainProfitCalculator.h"

#include "game/core/MaterialId.h"
#include "game/core/StaticContext.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/ITrain.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/WagonType.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/train/TrainUtil.h"
#include "runtime/Number.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

namespace {

// Goes through the shared StaticContext, so the whistle roll and Fares::fromSettings need the game
// settings to be in place.
int setting(const char* id) {
    return StaticContext::getGameSettingsDefinitions()->getSettingInt(id);
}

// The whistle flag is given when a load is constructed, so the profit is rebuilt here with the
// same materials and xp.
Ref<TrainLoad> withWhistle(const MaterialsAndXpLoad* profit, bool hasWhistle) {
    return make<TrainLoad>(make<MaterialsAndXpLoad>(MaterialsCollection::initBy(profit), profit->xp(), hasWhistle));
}

} // namespace

Ref<TrainLoad> TrainProfitCalculator::calculateCargoTrainProfit(const ITrain* train, std::uint32_t whistleSeed,
                                                                const DestinationDefinition* destinationDef,
                                                                int playerLevel, bool generateWhistle) {
    // Without generateWhistle the roll is skipped, and with it the read of the settings.
    return withWhistle(calculateCargoTrainProfitSummary(train, destinationDef),
                       generateWhistle && computeWhistle(whistleSeed, playerLevel));
}

Ref<MaterialsAndXpLoad>
TrainProfitCalculator::calculateCargoTrainProfitSummary(const ITrain* train,
                                                        const DestinationDefinition* destinationDef) {
    const auto era = train->getLocoDefinition()->eraLevelDef();
    const Multipliers multipliers{TrainUtil::getTrainSetMultiplier(train), era->localMultiplierCargo(),
                                  era->loadMultiplierCargo()};
    // Keep the grouping: a product of doubles can differ in its last bit, and rounding up makes a
    // whole unit of that. For example, (0.1 * 3) * 10 rounds up to 4, but 0.1 * (3 * 10) to 3.
    const double wagonLoad =
        multipliers.trainSet * ((multipliers.local * multipliers.load) * destinationDef->profitMultiplier());

    const auto materials = make<MaterialsCollection>();
    double xp = 0;
    for (const auto& wagon : TrainUtil::getWagons(train)) {
        if (!wagon->materialId().empty()) {
            // With a wagonLoad of 12 and a bonus of 1.1 the wagon brings 13.2, rounded up to 14.
            // Two such wagons bring 28, not the 27 that rounding their sum would give.
            materials->addMaterial(wagon->materialId(), ceilToInt(wagonLoad * wagon->bonusMultiplier()));
        }
        // A wagon without a material still earns xp.
        xp += calculateXpProfit(wagon, destinationDef, multipliers);
    }
    return make<MaterialsAndXpLoad>(materials, xp);
}

Ref<TrainLoad> TrainProfitCalculator::calculatePassengerTrainProfit(const ITrain* train, std::uint32_t whistleSeed,
                                                                    double passengersCount, double postCount,
                                                                    const DestinationDefinition* destinationDef,
                                                                    int playerLevel, bool generateWhistle) {
    return withWhistle(calculatePassengerTrainProfitSummary(train, passengersCount, postCount, destinationDef),
                       generateWhistle && computeWhistle(whistleSeed, playerLevel));
}

TrainProfitCalculator::Fares TrainProfitCalculator::Fares::fromSettings() {
    return {static_cast<double>(setting(GameSettingId::PRC_CLICK_PASSENGERS)),
            static_cast<double>(setting(GameSettingId::PRC_CLICK_MAIL))};
}

Ref<MaterialsAndXpLoad> TrainProfitCalculator::calculatePassengerTrainProfitSummary(
    const ITrain* train, double passengersCount, double postCount, const DestinationDefinition* destinationDef) {
    return calculatePassengerTrainProfitSummary(train, passengersCount, postCount, destinationDef,
                                                Fares::fromSettings());
}

Ref<MaterialsAndXpLoad> TrainProfitCalculator::calculatePassengerTrainProfitSummary(
    const ITrain* train, double passengersCount, double postCount, const DestinationDefinition* destinationDef,
    const Fares& fares) {
    const auto era = train->getLocoDefinition()->eraLevelDef();
    const Multipliers multipliers{TrainUtil::getTrainSetMultiplier(train), era->localMultiplierPeople(),
                                  era->loadMultiplierPeople()};

    const auto materials = make<MaterialsCollection>();
    double xp = 0;
    for (const auto& wagon : TrainUtil::getWagons(train)) {
        // The counts run down as the wagons fill. With 50 passengers and wagons for 40 and 30, the
        // first takes 40, the second 10 and any later one none.
        const double people = std::min<double>(wagon->capacityPeople(), passengersCount);
        const double mail = std::min<double>(wagon->capacityPost(), postCount);
        passengersCount -= people;
        postCount -= mail;
        // A zero amount is left out, so the result has no entry for passengers or mail that nobody
        // brought.
        if (people != 0) {
            materials->addMaterial(MaterialId::PEOPLE, people);
        }
        if (mail != 0) {
            materials->addMaterial(MaterialId::POST, mail);
        }

        const bool isOccupied = people > 0 || mail > 0;
        if (isOccupied) {
            // Passengers and mail are rounded up separately, each at its own fare, before they are
            // added.
            const double gold = calculateGoldProfit(people, wagon, destinationDef, fares.passengers, multipliers) +
                                calculateGoldProfit(mail, wagon, destinationDef, fares.mail, multipliers);
            materials->addMaterial(MaterialId::GOLD, gold);
        }
        // An empty wagon earns no xp, except for the XP type, which earns it without carrying
        // anything.
        if (isOccupied || wagon->wagonType() == WagonType::XP) {
            xp += calculateXpProfit(wagon, destinationDef, multipliers);
        }
    }
    return make<MaterialsAndXpLoad>(materials, xp);
}

// Offering these two sums as the counts for calculatePassengerTrainProfitSummary fills every
// wagon.
Ref<MaterialsCollection> TrainProfitCalculator::calculatePassengerTrainCapacity(const ITrain* train) {
    double people = 0;
    double mail = 0;
    for (const auto& wagon : TrainUtil::getWagons(train)) {
        people += wagon->capacityPeople();
        mail += wagon->capacityPost();
    }
    const auto capacity = MaterialsCollection::createWithOneMaterial(MaterialId::PEOPLE, people);
    capacity->setMaterial(MaterialId::POST, mail);
    return capacity;
}

// For 25 passengers, a bonus of 1.5 and a profit multiplier of 20, the worth is 37.5 * 2 = 75. At
// 50 percent the fare is 37.5, and with all train multipliers at 1 it is rounded up to 38.
double TrainProfitCalculator::calculateGoldProfit(double amount, const WagonDefinition* wagonDef,
                                                  const DestinationDefinition* destinationDef, double prcClick,
                                                  const Multipliers& multipliers) {
    const double worth = (wagonDef->bonusMultiplier() * amount) * (destinationDef->profitMultiplier() / 10.0);
    const double fare = (prcClick / 100) * worth;
    return std::ceil(fare * multipliers.trainSet * multipliers.local * multipliers.load);
}

int TrainProfitCalculator::calculateXpProfit(const WagonDefinition* wagonDef,
                                             const DestinationDefinition* destinationDef,
                                             const Multipliers& multipliers) {
    // Only the XP type applies its bonus here; for other wagons the bonus raises materials or gold
    // but not xp.
    const double bonus = wagonDef->wagonType() == WagonType::XP ? wagonDef->bonusMultiplier() : 1;
    return ceilToInt(bonus * destinationDef->clickXP() * multipliers.trainSet * multipliers.local * multipliers.load);
}

bool TrainProfitCalculator::computeWhistle(std::uint32_t whistleSeed, int playerLevel) {
    // The chance falls as the level rises. At level 20 the divisor is 500, so a setting of 50
    // gives 10 percent. The roll runs from 0 to 100 and must be strictly below the chance, so here
    // 0 to 9 win, and a setting of 0 never does.
    const double chance = (setting(GameSettingId::WHISTLES_PER_BATCH) / (5.0 * playerLevel + 400)) * 100;
    return chance > getTrainRandom100(whistleSeed, 0, 100);
}

std::uint32_t TrainProfitCalculator::whistleSeed(const std::string& trainId, double departure, double arrival) {
    const auto thousands = [](double value) { return toInt64(std::floor(value / 1000)); };
    const auto wrapped = [](std::int64_t value) { return static_cast<std::uint32_t>(value); };
    // Id "12345", departure 1000000 and arrival 4600000 give 12 + 4600 + 1000 = 5612. An id that
    // is not a number counts as 0. The sum is unsigned, so it wraps at 32 bits instead of
    // overflowing.
    return wrapped(thousands(parseDouble(trainId).value_or(0))) + wrapped(thousands(arrival) % 8191) +
           wrapped(thousands(departure) % 131071);
}

int TrainProfitCalculator::getTrainRandom100(std::uint32_t seed, int min, int max) {
    // For seed 5 this gives 5 ^ 3 = 6, which the steps below turn into 16908870; between 0 and 100
    // the result is 16908870 % 101 = 56. Seed 0 stays 0 throughout and gives the lower bound.
    std::uint32_t x = seed ^ (((seed & 1) + (seed & 0x7FFFFFFF)) >> 1);

    // The tempering step of the Mersenne Twister
    x ^= x >> 11;
    x ^= (x << 7) & 0x9D2C5680;
    x ^= (x << 15) & 0xEFC60000;
    x ^= x >> 18;

    // The bounds may come in either order. The 64-bit type keeps their difference from
    // overflowing, and the 1 makes the upper bound reachable.
    const std::int64_t span = std::abs(std::int64_t{max} - min) + 1;
    return static_cast<int>(std::min(min, max) + x % span);
}

Ref<MaterialsAndXpLoad> TrainProfitCalculator::scaleProfit(const MaterialsAndXpLoad* wagonProfit, double scaleFactor,
                                                           double scaleXpFactor) {
    if (!wagonProfit) {
        return nullptr;
    }
    const auto materials = make<MaterialsCollection>();
    for (const std::string& id : wagonProfit->getMaterialIds()) {
        // Each material is rounded up by itself, so 3 at a factor of 0.5 becomes 2.
        materials->setMaterial(id, std::ceil(wagonProfit->getMaterialAmount(id) * scaleFactor));
    }
    return make<MaterialsAndXpLoad>(materials, std::ceil(wagonProfit->xp() * scaleXpFactor));
}

Ref<TrainLoad> TrainProfitCalculator::scaleTrainProfit(const TrainLoad* trainProfit, double scaleFactor,
                                                       double scaleXpFactor) {
    // The null check is needed here as well, or a missing load would become a TrainLoad wrapped
    // around null.
    return trainProfit ? make<TrainLoad>(scaleProfit(trainProfit, scaleFactor, scaleXpFactor)) : nullptr;
}

} // namespace duzeva::game
