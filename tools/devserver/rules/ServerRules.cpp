#include "devserver/rules/ServerRules.h"

#include "devserver/rules/RuleKit.h"
#include "devserver/rules/ServerFeatures.h"
#include "game/core/MaterialId.h"
#include "runtime/Exception.h"

#include <cmath>

namespace duzeva::devserver {

namespace {

/// The client lets a sale of passengers stand until its next count, which does not start from it.
constexpr const char* MATERIAL_SALE = "material/sell";

Rule withUpkeep(const std::string& name, Rule rule, const std::shared_ptr<const World>& world) {
    return [countsAgain = name != MATERIAL_SALE, rule = std::move(rule), world](const Turn& turn) {
        growPassengers(turn, *world);
        const std::int64_t passengers = std::llround(materialAmount(turn, game::MaterialId::PEOPLE));
        rule(turn);
        reachLevels(turn, *world);
        notePassengers(turn, *world, passengers, countsAgain);
    };
}

} // namespace

void addRule(Rules& rules, const std::string& name, Rule rule) {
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

    for (auto& [name, rule] : rules) {
        rule = withUpkeep(name, std::move(rule), world);
    }
    addRule(rules, LOGIN_RULE, [world](const Turn& turn) {
        startCountingPassengers(turn, *world);
        placeNextChest(turn, *world);
    });
}

} // namespace duzeva::devserver
