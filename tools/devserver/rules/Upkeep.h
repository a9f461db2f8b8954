#pragma once

#include "devserver/Rules.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace duzeva::devserver {

struct World;

/// The turn that the upkeep works around, and the name ("module/action") of the rule that plays it.
struct UpkeepTurn {
    const Turn& turn;
    const std::string& rule;
};

/// One feature's share of the work that the stand-in does around every rule. Any of its three parts may be left
/// empty. What `before` returns is handed to the step's later parts of the same turn, so that a step can compare the
/// player's state after the rule with the state before it.
struct UpkeepStep {
    /// Runs ahead of the rule.
    std::function<Value(const UpkeepTurn&)> before;
    /// Runs after the rule, before the player's experience raises a level.
    std::function<void(const UpkeepTurn&, const Value& before)> afterRule;
    /// Runs once the levels that the turn reached have been granted.
    std::function<void(const UpkeepTurn&, const Value& before)> afterLevels;
};

/// The steps, run in their order in each of the three places.
using Upkeep = std::vector<UpkeepStep>;

// Each feature that keeps something up to date on every turn adds its steps from one function here, which
// `addServerRules` calls in the order that matters.

/// Counts the passengers up to the turn, and starts the count again where the turn changed them.
void addPassengerUpkeep(Upkeep& upkeep, const std::shared_ptr<const World>& world);
/// Counts the rule towards the to-do tasks whose group counts it.
void addTodoUpkeep(Upkeep& upkeep);
/// Counts what a rule did for the objectives of the contractors' current quests, and finishes those whose objectives
/// are met.
void addContractorUpkeep(Upkeep& upkeep, const std::shared_ptr<const World>& world);

/// Counts what a rule did towards the achievement groups, raises their levels, and opens the groups whose first
/// level the player's new level reaches.
void addAchievementUpkeep(Upkeep& upkeep, const std::shared_ptr<const World>& world);

/// Counts a play of the rewarded video whose placement a task names under "video_reward".
void addVideoRewardUpkeep(Upkeep& upkeep, const std::shared_ptr<const World>& world);
/// Offers a special train ride after a local train's send, while the player may have one.
void addSpecialRideUpkeep(Upkeep& upkeep);

/// Delivers the gifts that friends send back once they are due, while the gift box has room.
void addGiftUpkeep(Upkeep& upkeep, const std::shared_ptr<const World>& world);

/// Starts each new day of the side features before the rule; after it offers the day's reward, tells of a new timed
/// present and of the day's news, and asks for a rating once the player's trains are all away.
void addSideFeatureUpkeep(Upkeep& upkeep, const std::shared_ptr<const World>& world);

} // namespace duzeva::devserver
