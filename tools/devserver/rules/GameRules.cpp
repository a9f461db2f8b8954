/*
 * Builds one table of rules by "module/action", which each rule set fills in turn over the same
 * shared world. A collection task is run by looking up each task it holds in a copy of that table,
 * so batched tasks go through the same rules as single ones.
 */
#include "devserver/rules/GameRules.h"

#include "devserver/Content.h"
#include "devserver/rules/RuleKit.h"
#include "devserver/rules/RuleSets.h"
#include "devserver/rules/ServerRules.h"
#include "devserver/rules/World.h"

#include <fmt/core.h>

namespace duzeva::devserver {

namespace {

/// Several copies bought or placed together come as one task that holds a task for each. They succeed or fail
/// together.
Rule collection(std::shared_ptr<const Rules> rules) {
    return [rules = std::move(rules)](const Turn& turn) {
        if (!turn.params.isList()) {
            fail("A collection holds no list of tasks.");
        }
        for (const Value& task : turn.params.items()) {
            // Module "gift" with action "view" looks up "gift/view".
            const std::string name = fmt::format("{}/{}", task["module_id"].toText(), task["action"].toText());
            const auto rule = rules->find(name);
            if (rule == rules->end()) {
                fail("A collection holds the task {}, which has no rule.", name);
            }
            // The inner turn takes over sections, player and time, but gathers results of its own,
            // so they must be passed on below.
            const Turn inner{
                .sections = turn.sections, .player = turn.player, .params = task["params"], .timeMs = turn.timeMs};
            rule->second(inner);
            for (const Value& result : inner.results.items()) {
                turn.results.push(result);
            }
        }
    };
}

} // namespace

Rules gameRules(const std::shared_ptr<const World>& world) {
    Rules rules;
    addTrainRules(rules, world);
    addBuildableRules(rules, world);
    addShopRules(rules, world);
    addMuseumRules(rules, world);
    addSettingRules(rules, world);
    addGiftRules(rules, world);
    addSideFeatureRules(rules, world);
    // The copy is made before this entry and the server rules go in, so a collection finds neither
    // itself nor what addServerRules adds.
    rules["collection/process"] = collection(std::make_shared<const Rules>(rules));
    addServerRules(rules, world);
    return rules;
}

Rules gameRules(const Content& content) {
    if (!content.hasCoreFile("definitions")) {
        return {};
    }
    return gameRules(World::load(content));
}

} // namespace duzeva::devserver
