/*
 * Keeps the player's passengers growing over time, at a speed and up to a limit worked out from
 * the buildings and flags on the stations. Growth is not added bit by bit: the income section
 * holds a base amount and a base time, and the current total is computed from these whenever it is
 * needed. Growth that is due has to be added before the base moves, since a new base starts from
 * the amount held at that moment. When the stations' sums change, the new speed and limit are
 * stored and sent to the client.
 */
#include "devserver/rules/ServerFeatures.h"

#include "devserver/rules/RuleKit.h"
#include "devserver/rules/World.h"
#include "game/core/MaterialId.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/FlagDefinition.h"
#include "game/model/player/PlayerBonuses.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/station/StationType.h"
#include "runtime/Number.h"

#include <algorithm>
#include <cmath>

namespace duzeva::devserver {

namespace {

using game::GameSettingId;
using game::MaterialId;
using game::ObjectType;

constexpr const char* INCOME = "people_income";
constexpr const char* SPEED = "speed_per_hour";
constexpr const char* LIMIT = "people_max_limit";
// The client counts from the passengers that it had when it last heard of its income, and so does the server.
constexpr const char* BASE_AMOUNT = "counted_from_amount";
// Belongs together with the base amount: countFrom writes both, since a new amount with an old
// time would count the same hours twice.
constexpr const char* BASE_TIME_MS = "counted_from_ms";
constexpr double MILLISECONDS_TO_HOURS = 1.0 / 3'600'000;

// Callers change the returned value without putting it back, so they rely on it sharing its
// contents with the section. A new section has no base time yet, which growPassengers takes as the
// sign to start counting.
Value incomeSection(const Turn& turn) {
    Value income = turn.sections[INCOME];
    if (!income.isMap()) {
        income = Value::map({{SPEED, 0}, {LIMIT, 0}});
        turn.sections.set(INCOME, income);
    }
    return income;
}

void countFrom(const Value& income, std::int64_t amount, std::int64_t timeMs) {
    income.set(BASE_AMOUNT, amount);
    income.set(BASE_TIME_MS, timeMs);
}

struct Income {
    double speedPerHour = 0;
    double limit = 0;
};

/// The items of a station's list or map, by value.
std::vector<Value> itemsOf(const Value& items) {
    if (items.isList()) {
        return items.items();
    }
    // Anything that is neither list nor map gives no items, so a station without flags or
    // buildings adds nothing to the sums.
    std::vector<Value> found;
    if (items.isMap()) {
        for (const auto& [key, item] : items.entries()) {
            found.push_back(item);
        }
    }
    return found;
}

/// The sums that the station summary shows the player: each station's buildings bring passengers, and its limit is a
/// multiple of that; the flags of all stations raise both, and buildings of the "max_people" kind the limit.
Income stationsIncome(const Turn& turn, const World& world) {
    const auto building = [&](const Value& item) {
        return world.definitions->get<game::BuildingDefinition>(item["def_id"].toText());
    };
    std::vector<Value> stations;
    for (const auto& [id, station] : turn.sections[ObjectType::STATION].entries()) {
        if (station["type"].toText() == game::StationType::PLAYER) {
            stations.push_back(station);
        }
    }

    // These bonuses are gathered over all the player's stations before any station is summed,
    // because each applies to every station. Percentages add up rather than compound: flags of 10
    // and 5 give a factor of 1.15.
    double limitBonus = 1;
    double incomeBonus = 1;
    double peopleBonusPercent = 0;
    for (const Value& station : stations) {
        for (const Value& flag : itemsOf(station[ObjectType::FLAG])) {
            const auto definition = world.definitions->get<game::FlagDefinition>(flag["def_id"].toText());
            if (definition) {
                limitBonus += definition->capacityIncrease() / 100.0;
                incomeBonus += definition->incomeIncrease() / 100.0;
            }
        }
        for (const Value& item : itemsOf(station[ObjectType::BUILDING])) {
            if (const auto definition = building(item);
                definition && definition->specialAbility() == game::PlayerBonuses::MAX_PEOPLE) {
                peopleBonusPercent += definition->specialValue();
            }
        }
    }

    const double limitFactor = gameSetting(world, GameSettingId::INCOME_MAX_CONST);
    const double speedFactor = gameSetting(world, GameSettingId::INCOME_SPEED);
    Income total;
    for (const Value& station : stations) {
        double income = 0;
        for (const Value& item : itemsOf(station[ObjectType::BUILDING])) {
            if (const auto definition = building(item)) {
                income += definition->generatingPeoplePerHour();
            }
        }
        // The limit starts from the income before the flags' income bonus. With an income of 60, a
        // limit factor of 2 and a speed factor of 1 it is 120; a limit bonus of 1.15 and 50
        // percent from buildings then make it 207.
        const double limit = (limitFactor * income) * speedFactor;
        // Rounding is done per station, not on the sum: two stations at 10.4 an hour give 20, not
        // 21.
        total.speedPerHour += roundHalfUp(income * incomeBonus);
        total.limit += roundHalfUp(limit * limitBonus * (peopleBonusPercent / 100 + 1));
    }
    return total;
}

} // namespace

void growPassengers(const Turn& turn, const World& world) {
    const Value income = incomeSection(turn);
    const std::int64_t amount = std::llround(materialAmount(turn, MaterialId::PEOPLE));
    if (!income[BASE_TIME_MS].isNumber()) {
        countFrom(income, amount, turn.timeMs);
        return;
    }
    const double limit = numberOf(income[LIMIT]);
    // At or above the limit nothing grows, but passengers held beyond it are not taken away
    // either.
    if (static_cast<double>(amount) >= limit) {
        return;
    }
    // A turn time earlier than the base counts as no time passed, so growth is never negative.
    const double hours =
        std::max<double>(0, static_cast<double>(turn.timeMs) - numberOf(income[BASE_TIME_MS])) * MILLISECONDS_TO_HOURS;
    // Counting from the base keeps fractions that repeated calls would otherwise drop. From 10
    // passengers at 30 an hour, a call after 3 minutes gives 11 and one after 6.5 minutes 13;
    // adding whole steps would give 12.
    std::int64_t grown = std::llround(numberOf(income[BASE_AMOUNT])) +
                         static_cast<std::int64_t>(std::floor(numberOf(income[SPEED]) * hours));
    // The client stops its counting at the limit, rounded up to a whole passenger, however long it was away.
    if (static_cast<double>(grown) > limit) {
        grown = std::max(amount, static_cast<std::int64_t>(std::ceil(limit)));
    }
    // The total becomes a change against the amount held: with 18 held, a limit of 20.5 and 25
    // grown, the total is cut to 21 and 3 are added.
    changeMaterial(turn, world, MaterialId::PEOPLE, static_cast<double>(grown - amount));
}

void notePassengers(const Turn& turn, const World& world, std::int64_t amountBefore, bool countsAgain) {
    const Value income = incomeSection(turn);
    const std::int64_t amount = std::llround(materialAmount(turn, MaterialId::PEOPLE));
    if (amount != amountBefore && countsAgain) {
        countFrom(income, amount, turn.timeMs);
    }
    const Income now = stationsIncome(turn, world);
    // Unchanged sums send nothing and leave the base as it is, so the running count goes on
    // undisturbed.
    if (now.speedPerHour == numberOf(income[SPEED]) && now.limit == numberOf(income[LIMIT])) {
        return;
    }
    income.set(SPEED, now.speedPerHour);
    income.set(LIMIT, now.limit);
    // The new speed must not reach back over time already passed: going from 30 to 60 an hour two
    // hours after the base would otherwise count 120 passengers for those hours instead of 60.
    countFrom(income, amount, turn.timeMs);
    const Value update = Value::map({{"people_amount", amount}, {LIMIT, now.limit}, {SPEED, now.speedPerHour}});
    turn.addResult(game::ModuleName::PEOPLE_INCOME, Value::map({{INCOME, update}}));
}

// Growth comes first, because moving the base first would lose the passengers due since the old
// one.
void startCountingPassengers(const Turn& turn, const World& world) {
    growPassengers(turn, world);
    countFrom(incomeSection(turn), std::llround(materialAmount(turn, MaterialId::PEOPLE)), turn.timeMs);
}

} // namespace duzeva::devserver
