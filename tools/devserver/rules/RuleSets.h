#pragma once

#include "devserver/Rules.h"
#include "devserver/rules/World.h"

namespace duzeva::devserver {

// Each feature adds the rules of its own tasks.

/// The player's local trains: sending, collecting, calling back, building and parking them.
void addTrainRules(Rules& rules, const std::shared_ptr<const World>& world);
/// Buildings, decorations and flags on the stations.
void addBuildableRules(Rules& rules, const std::shared_ptr<const World>& world);
/// Purchases into storage, and sales from storage and of materials.
void addShopRules(Rules& rules, const std::shared_ptr<const World>& world);
/// The museum's level rewards.
void addMuseumRules(Rules& rules, const std::shared_ptr<const World>& world);
/// The gift box: accepting, placing, rejecting and passing on gifts, and sending gifts to friends.
void addGiftRules(Rules& rules, const std::shared_ptr<const World>& world);
/// The player's options and place.
void addSettingRules(Rules& rules, const std::shared_ptr<const World>& world);
/// The daily and timed rewards, what is new in the shop, and the rate box's answers.
void addSideFeatureRules(Rules& rules, const std::shared_ptr<const World>& world);

} // namespace duzeva::devserver
