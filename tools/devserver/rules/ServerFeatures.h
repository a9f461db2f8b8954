#pragma once

#include "devserver/Rules.h"

#include <cstdint>
#include <memory>

namespace duzeva::devserver {

struct World;

// What the server works out for itself. Each feature adds its rules; the upkeep (Upkeep.h) runs around every rule.

void addSpeedUpRules(Rules& rules, const std::shared_ptr<const World>& world);
void addBalloonRules(Rules& rules, const std::shared_ptr<const World>& world);
void addChestRules(Rules& rules, const std::shared_ptr<const World>& world);
void addShopDrawRules(Rules& rules, const std::shared_ptr<const World>& world);
void addSpecialOfferRules(Rules& rules, const std::shared_ptr<const World>& world);
void addNpcTrainRules(Rules& rules, const std::shared_ptr<const World>& world);
/// The collect of a finished to-do task.
void addTodoRules(Rules& rules, const std::shared_ptr<const World>& world);

/// The claim of a finished achievement level.
void addAchievementRules(Rules& rules, const std::shared_ptr<const World>& world);
/// At a login: a seasonal goal whose season has come back starts again from its first level, as the player meets it
/// afresh. The stand-in's own section "achievement_seasons" keeps the start of the season that each record counted.
void renewSeasonalGoals(const Turn& turn, const World& world);
/// At a login: a goal that counts the museum's locomotives takes their number, and the levels that it reaches, so
/// that a player whose file was written with a museum agrees with it from the start.
void countMuseumGoals(const Turn& turn, const World& world);
/// At a login: the lines of the achievements overview, by category, from the player's records.
void writeAchievementOverview(const Turn& turn, const World& world);
/// The daily mini-game: its record, its claim and the reset that a video buys.
void addMiniGameRules(Rules& rules, const std::shared_ptr<const World>& world);
/// The special train ride: its start, stations, cancel, rewards and finish, kept where the client does not read them.
void addSpecialRideRules(Rules& rules, const std::shared_ptr<const World>& world);
/// At a login: a ride under way whose train is still one of the player's local trains comes back as the section
/// "special_train_ride"; one whose train has gone is dropped.
void restoreSpecialRide(const Turn& turn);
/// The video counters' status.
void addVideoRewardRules(Rules& rules, const std::shared_ptr<const World>& world);
/// A counter for every placement of the content, and those whose period has passed started again; the client offers
/// only the placements that the counters name.
void refreshVideoCounters(const Turn& turn, const World& world);

/// Adds `rule` under `name`. Two features that teach the same task are a mistake, which this reports at start.
void addRule(Rules& rules, const std::string& name, Rule rule);

/// Raises the player's level for as long as the experience reaches the next threshold, grants each level's rewards,
/// and tells the client of each level.
void reachLevels(const Turn& turn, const World& world);

/// Counts the passengers that the player's stations brought since the count last started, as the client does.
void growPassengers(const Turn& turn, const World& world);
/// After a rule: a change of the passengers starts the count again, unless `countsAgain` is false (the client does
/// not start again after a sale). A change of the stations' income or limit is sent to the client.
void notePassengers(const Turn& turn, const World& world, std::int64_t amountBefore, bool countsAgain);
/// At a login, the client starts counting from the passengers that it is given.
void startCountingPassengers(const Turn& turn, const World& world);

/// The chests at a friend's station; when none waits there, places one of `kind` first.
Value chestsAtFriend(const Turn& turn, const World& world, const std::string& friendId, const std::string& kind);

/// The friends' profiles and what waits at their stations, as the friends section tells the client at a login.
void refreshFriends(const Turn& turn, const World& world);

/// The player's record of a friend whom the content knows, to be changed in place. Anything else fails.
Value requireFriend(const Turn& turn, const World& world, const std::string& friendId);

/// Puts the friends' return gifts that are due into the gift box, oldest first, while it holds fewer gifts that are
/// not gems than "init_gifts_max". Returns the gifts delivered, by id.
Value deliverReturnGifts(const Turn& turn, const World& world);

void addFriendRules(Rules& rules, const std::shared_ptr<const World>& world);
void addLeaderboardRules(Rules& rules, const std::shared_ptr<const World>& world);
/// At a login: a record, a station, materials, storage and extensions for each contractor that the player lacks, or a
/// record of a future one, which a later login completes once the contractor has started.
void seedContractors(const Turn& turn, const World& world);
/// Collecting a contract, the contractors' stations, and pins.
void addContractorRules(Rules& rules, const std::shared_ptr<const World>& world);

/// At a login: starts the side features' new day when one began, and lets the day's reward be offered again.
void startSideFeatureDay(const Turn& turn, const World& world);
/// The shop's first list of news once more, until the next midnight, with the result that tells the client, as a test
/// asks for it: the days alone give each list once.
void giveWhatsNewAgain(const Turn& turn, const World& world);

/// At a login: every destination that counts down, and that the player does not have yet, ready for its first train.
void offerCountdownDestinations(const Turn& turn, const World& world);

/// Places the player's next chest, to come down a while from now, when none waits. True when it placed one.
bool placeNextChest(const Turn& turn, const World& world);

} // namespace duzeva::devserver
