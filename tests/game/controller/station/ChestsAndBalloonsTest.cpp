/*
 * Plays the server's answers that hand out chests and balloons, taps them as the player would, and
 * checks the reward, the feedback on screen and the task sent back. In both fixtures respond()
 * fills the model from JSON and tap() posts the click event by id. A tapped item is used up, so a
 * second tap on it has no effect. Tasks caused by the arrival are taken and dropped before
 * tapping, which leaves just the reports of the clicks to compare.
 */
#include "game/model/friends/FriendModel.h"
#include "game/model/gui/PopupId.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/station/BalloonsModel.h"
#include "game/model/station/IChestsModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/storage/StorageItemVO.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "runtime/Json.h"
#include "support/game/controller/ServerAnswer.h"
#include "support/game/model/StationGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

// Gives one "id": {...} entry for a batch, so several can be joined with commas. The rewards are
// pasted in as raw JSON and must be a valid list. The spawn time lies one second before the
// clock's start, so the chest can be tapped right away.
std::string chest(const char* id, const char* station, const char* rewards = "[]") {
    return fmt::format(
        R"("{0}": {{"chest_id": "{0}", "def_id": 1, "station": "{1}", "spawn_time": {2}, "reward": {3}}})", id, station,
        TestGame::START_SECONDS - 1, rewards);
}

class Chests : public Test {
protected:
    // Friend 77 is the only one added, and its id is what the report of a friend's chest must
    // name.
    Chests() {
        game.start();
        game.get<FriendModel>()->addFriend(make<FriendVO>("77", Value::map({{"xp", 10}})));
        game.record({ChestClickedEvent::CHEST_CLICKED});
    }

    void tap(const char* id) { game.dispatch(make<StationChestEvent>(StationChestEvent::CHEST_CLICKED, id)); }

    StationGame game;
};

TEST_F(Chests, ATappedChestPaysOnceThenShowsItselfAndReportsTheClick) {
    // Braces are doubled for fmt, so the text around the placeholder becomes a plain pair of
    // braces holding the chest entry.
    respond(game, fmt::format(R"([{{"module": "chest", "success": true, "data": {{"generate_at_station": {{{}}}}}}}])",
                              chest("c1", "player", R"([
        {"object_def_type": "material", "object_def_id": "1", "amount": 100},
        {"object_def_type": "material", "object_def_id": "1", "amount": 50},
        {"object_def_type": "xp", "amount": 10}, {"object_def_type": "whistle", "amount": 2},
        {"object_def_type": "decoration", "object_def_id": "bench", "amount": 1}])")));
    game.takeTasks();
    const double gold = game.amount("1");
    // The first tap takes the chest out of the model, so the second finds nothing: the gold grows
    // by 100 + 50 = 150 once, and there is one event, one popup and one task.
    tap("c1");
    tap("c1");
    EXPECT_EQ(game.amount("1"), gold + 150);
    EXPECT_EQ(game.player()->getExperience(), 10);
    EXPECT_EQ(game.player()->getWhistleCount(), 2);
    EXPECT_EQ(game.storage()->getStorageItem("player", "decoration", "bench")->amountInStorage(), 1);
    EXPECT_THAT(game.takeEvents(), ElementsAre(ChestClickedEvent::CHEST_CLICKED));
    ASSERT_THAT(game.gui()->popups, SizeIs(1));
    EXPECT_EQ(game.gui()->popups[0].id, PopupId::CHEST);
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(chest/click_out_station {"chest_id":"c1"})"));
    EXPECT_FALSE(game.get<IChestsModel>()->getChest("c1"));
}

// The two batch keys are filled in one answer, and the chest's station decides the form of the
// report: a friend's chest sends the friend's id along, the player's own does not. An id that the
// model does not hold sends nothing.
TEST_F(Chests, AFriendsChestNamesTheFriendAndBothKeysOfAResultReachTheModel) {
    respond(game, fmt::format(R"([{{"module": "chest", "success": true,
                                    "data": {{"generate_at_station": {{{}}}, "generate_at_friend": {{{}}}}}}}])",
                              chest("mine", "player"), chest("theirs", "friend")));
    game.takeTasks();
    tap("theirs");
    tap("mine");
    tap("unknown");
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(chest/click_out_friend {"friend_id":"77","chest_id":"theirs"})",
                                              R"(chest/click_out_station {"chest_id":"mine"})"));
}

TEST_F(Chests, AChestThatAppearsIsReported) {
    game.dispatch(make<ChestModelEvent>(ChestModelEvent::CHEST_SPAWNED, "c9"));
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(chest/spawn_at_station {"chest_id":"c9"})"));
}

class Balloons : public Test {
protected:
    // Minimum and maximum spawn time are equal and the idle coefficient is 1, which takes the
    // chance out of the interval between balloons.
    Balloons() {
        game.definitions.setting(GameSettingId::BALLOON_SPAWN_TIME_MIN, 4)
            .setting(GameSettingId::BALLOON_SPAWN_TIME_MAX, 4)
            .setting(GameSettingId::BALLOON_SPAWN_TIME_IDLE_COEFFICIENT, 1)
            .add(ObjectType::BALLOON, {{"id", "red"}, {"lifetime_coefficient", 10}});
        game.start();
        game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
        // Keeps each tooltip as the balloon's id and its profit in JSON, for example b {"xp":15},
        // so that order and content can be compared together.
        game.context->dispatcher()->addEventListener(
            BalloonClickedProfitEvent::SHOW_TOOLTIP, unowned([this](core::DispatcherEvent* event) {
                const auto& shown = *cast<BalloonClickedProfitEvent>(event);
                tooltips.push_back(shown.balloonId + " " + toJson(shown.profit->getLoadDynamicMap()));
            }));
    }

    /// Hands over a batch as the server does, and lets every balloon of it rise.
    void receive(std::string_view balloons) {
        respond(game, fmt::format(R"([{{"module": "balloon", "success": true, "data": {{"get_batch": {{{}}}}}}}])",
                                  balloons));
        game.advance(20'000);
    }

    void tap(const char* id) { game.dispatch(make<StationBalloonEvent>(StationBalloonEvent::BALLOON_CLICKED, id)); }

    StationGame game;
    std::vector<std::string> tooltips;
};

// Four taps give three tasks, because b is gone after its first. The hat is a reward type that
// yields no profit: its tooltip shows an empty map, yet the click is still reported.
TEST_F(Balloons, EachClickReportsTheOldestRiseAndPaysItsOwnReward) {
    receive(
        R"("a": {"balloon_id": "a", "def_id": "red", "reward": {"object_def_type": "material", "object_def_id": "1", "amount": 20}},
               "b": {"balloon_id": "b", "def_id": "red", "reward": {"object_def_type": "xp", "amount": 15}},
               "c": {"balloon_id": "c", "def_id": "red", "reward": {"object_def_type": "hat", "amount": 3}})");
    // Read before the first tap, because this is the time that the report of b has to carry,
    // whichever balloon rose first.
    const double firstRise = game.get<BalloonsModel>()->getOldestSpawnTime();
    ASSERT_GT(firstRise, 0);
    game.takeTasks();
    const double gold = game.amount("1");
    tap("b");
    tap("b");
    tap("a");
    tap("c");
    const auto tasks = game.takeTasks();
    ASSERT_THAT(tasks, SizeIs(3));
    EXPECT_EQ(tasks[0], fmt::format(R"(balloon/click_out {{"balloon_id":"b","spawn_time":{}}})", firstRise));
    EXPECT_EQ(game.amount("1"), gold + 20);
    EXPECT_EQ(game.player()->getExperience(), 15);
    EXPECT_THAT(tooltips, ElementsAre(R"(b {"xp":15})", R"(a {"1":20})", "c {}"));
}

// A task without parameters is written with null in their place, not with an empty object.
TEST_F(Balloons, TheModelsCallForMoreAsksTheServerWithoutParameters) {
    game.takeTasks();
    game.dispatch(make<BalloonModelEvent>(BalloonModelEvent::GET_BATCH));
    EXPECT_THAT(game.takeTasks(), ElementsAre("balloon/get_batch null"));
}

} // namespace
} // namespace duzeva::game
