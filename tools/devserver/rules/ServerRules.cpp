/*
 * Puts together the server's table of rules by task name, and wraps each in the upkeep that runs
 * around it. Features add their rules first, then the upkeep steps are gathered, then every rule
 * in the table is replaced by its wrapped form. The login rule comes last and stays unwrapped. All
 * wrapped rules share one list of steps, which run in the order in which they were added.
 */
#include "devserver/rules/ServerRules.h"

#include "devserver/rules/RuleKit.h"
#include "devserver/rules/ServerFeatures.h"
#include "devserver/rules/StorePayments.h"
#include "devserver/rules/Upkeep.h"
#include "game/core/MaterialId.h"
#include "runtime/Exception.h"

#include <cmath>

namespace duzeva::devserver {

namespace {

/// The client lets a sale of passengers stand until its next count, which does not start from it.
constexpr const char* MATERIAL_SALE = "material/sell";

/// Runs `rule` inside the upkeep: every step's `before`, the rule, every `afterRule`, the levels, and every
/// `afterLevels`. A rule or step that fails stops the turn where it is, and the caller undoes all of it.
Rule withUpkeep(std::string name, Rule rule, std::shared_ptr<const Upkeep> upkeep, std::shared_ptr<const World> world) {
    return [name = std::move(name), rule = std::move(rule), upkeep = std::move(upkeep),
            world = std::move(world)](const Turn& turn) {
        const UpkeepTurn around{.turn = turn, .rule = name};
        // One slot for each step, by index, hands what its `before` returned to its own later
        // calls. A step without a `before` gets a default Value there.
        std::vector<Value> before(upkeep->size());
        for (std::size_t i = 0; i < upkeep->size(); ++i) {
            if ((*upkeep)[i].before) {
                before[i] = (*upkeep)[i].before(around);
            }
        }
        rule(turn);
        for (std::size_t i = 0; i < upkeep->size(); ++i) {
            if ((*upkeep)[i].afterRule) {
                (*upkeep)[i].afterRule(around, before[i]);
            }
        }
        // Runs after every `afterRule`, so experience given by the rule or by those steps counts
        // towards a level. The `afterLevels` steps then see the level rewards too.
        reachLevels(turn, *world);
        for (std::size_t i = 0; i < upkeep->size(); ++i) {
            if ((*upkeep)[i].afterLevels) {
                (*upkeep)[i].afterLevels(around, before[i]);
            }
        }
    };
}

} // namespace

void addPassengerUpkeep(Upkeep& upkeep, const std::shared_ptr<const World>& world) {
    upkeep.push_back({
        .before =
            [world](const UpkeepTurn& around) {
                // The passengers that have come in since the last count are added first. The
                // amount noted next then includes them, and a later difference comes from the rule
                // or what follows it.
                growPassengers(around.turn, *world);
                return Value(std::llround(materialAmount(around.turn, game::MaterialId::PEOPLE)));
            },
        .afterLevels =
            [world](const UpkeepTurn& around, const Value& passengers) {
                notePassengers(around.turn, *world, passengers.asInt64(), around.rule != MATERIAL_SALE);
            },
    });
}

void addRule(Rules& rules, const std::string& name, Rule rule) {
    // emplace keeps the rule that is already there and reports false, so a second one cannot
    // silently replace the first.
    if (!rules.emplace(name, std::move(rule)).second) {
        throw Exception(fmt::format("Two rules for {}", name));
    }
}

void addServerRules(Rules& rules, const std::shared_ptr<const World>& world) {
    addSpeedUpRules(rules, world);
    addBalloonRules(rules, world);
    addChestRules(rules, world);
    addShopDrawRules(rules, world);
    addSpecialOfferRules(rules, world);
    addNpcTrainRules(rules, world);
    addTodoRules(rules, world);
    addFriendRules(rules, world);
    addLeaderboardRules(rules, world);
    addContractorRules(rules, world);
    addAchievementRules(rules, world);
    addStorePaymentRules(rules, world);
    addMiniGameRules(rules, world);
    addSpecialRideRules(rules, world);
    addVideoRewardRules(rules, world);

    auto upkeep = std::make_shared<Upkeep>();
    addPassengerUpkeep(*upkeep, world);
    addTodoUpkeep(*upkeep);
    addAchievementUpkeep(*upkeep, world);
    addContractorUpkeep(*upkeep, world);
    addGiftUpkeep(*upkeep, world);
    addVideoRewardUpkeep(*upkeep, world);
    addSpecialRideUpkeep(*upkeep);
    addSideFeatureUpkeep(*upkeep, world);

    // Takes in every rule in the table so far, also those that were there before this call. A rule
    // added after this loop runs without upkeep.
    for (auto& [name, rule] : rules) {
        rule = withUpkeep(name, std::move(rule), upkeep, world);
    }
    addRule(rules, LOGIN_RULE, [world](const Turn& turn) {
        startCountingPassengers(turn, *world);
        placeNextChest(turn, *world);
        refreshFriends(turn, *world);
        seedContractors(turn, *world);
        deliverReturnGifts(turn, *world);
        renewSeasonalGoals(turn, *world);
        countMuseumGoals(turn, *world);
        // Written from the achievement records, so it has to follow the two calls above, which may
        // change them.
        writeAchievementOverview(turn, *world);
        restoreSpecialRide(turn);
        startSideFeatureDay(turn, *world);
        refreshVideoCounters(turn, *world);
        offerCountdownDestinations(turn, *world);
    });
}

} // namespace duzeva::devserver
