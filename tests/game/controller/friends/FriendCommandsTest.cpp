/*
 * Runs the commands on friends through a whole game: changing a friend's lists, visiting, asking
 * for the summary of visitors, collecting their loads and removing a friend. A test dispatches an
 * event and, where the command asks the server, passes in the answer as JSON. It then checks the
 * friend model, the player's amounts, the gui and the tasks queued for the server. Taking tasks or
 * log messages empties their queue, so each check covers only what happened since the last one.
 */
#include "game/controller/friends/FriendCommands.h"
#include "game/model/friends/FriendEvents.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/PopupId.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/station/IChestsModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "runtime/Json.h"
#include "support/game/controller/ServerAnswer.h"
#include "support/game/model/StationGame.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

// The three friends differ in what the commands look at. "7" is new, is in one list and has a
// spawn; "8" has a facebook_id and a smaller spawn; "9" has no spawn at all. A spawn is a row of
// pairs: "1,40,5,10,xp,6" means 40 of material 1, 10 of material 5 and 6 experience.
constexpr const char* FRIENDS = R"({"friends": {
    "7": {"first_name": "Nell", "last_name": "Gwyn", "level": 8, "xp": 300, "custom_list_mask": 2, "is_new": true,
          "npc_spawn": "1,40,5,10,xp,6"},
    "8": {"first_name": "Ada", "last_name": "Lovelace", "facebook_id": "fb8", "npc_spawn": "1,10"},
    "9": {"first_name": "Otto", "last_name": "Lilienthal"}}})";

class FriendCommands : public Test {
protected:
    FriendCommands() {
        game.addData(FRIENDS);
        game.start();
        friends = game.get<FriendModel>();
        // Drops the tasks queued during the start, so that the tests can compare the whole queue
        // with what they expect.
        game.takeTasks();
    }

    // Answers the newest dialog by firing its responder, as a click would. Earlier dialogs stay in
    // the list, hence back(). A failed ASSERT leaves only this helper, and the calling test goes
    // on.
    void answerDialog(const std::string& action) {
        ASSERT_FALSE(game.gui()->dialogs.empty());
        const auto& responder = game.gui()->dialogs.back().responder;
        responder->onAction().dispatch(responder, action);
    }

    /// The server's answer to a visit of Nell, with `visit` as the result's "visit" object.
    void answerVisit(const std::string& visit) {
        // Doubled braces become single ones in the output. The inserted visit is an argument and
        // is not parsed again, so it has to arrive with single braces; callers that build it with
        // fmt::format double theirs for that call.
        game.answer(fmt::format(R"({{"ok": true, "data": {{"done": true, "results": [[
            {{"module": "friend", "success": true, "data": {{"visit": {}}}}}]]}}}})",
                                visit));
    }

    // Wraps the station in an object under its own id, "4", the shape in which the visit's answer
    // carries stations.
    std::string nellsStation() const {
        const Value station = game.stationData(R"({"type": "friend", "friend_id": "7", "id": "4"})");
        return toJson(Value::map({{"4", station}}));
    }

    StationGame game;
    Ref<FriendModel> friends;
};

// The cases build on each other and have to run in this order. The mask starts at 2; adding LIST_1
// gives 3, adding it again changes nothing, removing LIST_2 gives 1, and LIST_3 was not in the
// mask. Only the two real changes queue a task, which carries the new mask as a whole.
TEST_F(FriendCommands, AGroupChangeIsStoredOnlyWhenItChangesTheMask) {
    const struct {
        const char* type;
        FriendCustomListEnum list;
        std::vector<std::string> tasks;
    } cases[] = {
        {FriendCustomGroupEvent::ADD,
         FriendCustomListEnum::LIST_1,
         {R"(friend/set_to_custom_list {"friend_id":"7","custom_list_mask":3})"}},
        {FriendCustomGroupEvent::ADD, FriendCustomListEnum::LIST_1, {}},
        {FriendCustomGroupEvent::REMOVE,
         FriendCustomListEnum::LIST_2,
         {R"(friend/set_to_custom_list {"friend_id":"7","custom_list_mask":1})"}},
        {FriendCustomGroupEvent::REMOVE, FriendCustomListEnum::LIST_3, {}},
    };
    for (const auto& [type, list, tasks] : cases) {
        game.dispatch(make<FriendCustomGroupEvent>(type, "7", list));
        EXPECT_EQ(game.takeTasks(), tasks) << type << " " << static_cast<int>(list);
    }
    EXPECT_EQ(friends->getFriend("7")->customListMask(), 1);

    // Any other type is a mistake of the caller's, and changes nothing.
    game.context->mapCommand<FriendCustomGroupEvent, FriendCustomGroupCommand>("OTHER");
    // Messages logged so far are dropped, because the next check expects exactly one.
    game.log.takeMessages();
    game.dispatch(make<FriendCustomGroupEvent>("OTHER", "7", FriendCustomListEnum::LIST_3));
    EXPECT_THAT(game.log.takeMessages(), ElementsAre(HasSubstr("Wrong event type!")));
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    EXPECT_EQ(friends->getFriend("7")->customListMask(), 1);
}

TEST_F(FriendCommands, AVisitShowsTheFriendsStationWithItsVisitorsAndMuseumAndRewardsANewFriend) {
    const double gold = game.amount("1");
    const double wood = game.amount("5");
    game.dispatch(make<FriendEvent>(FriendEvent::VISIT_FRIEND, "7"));
    EXPECT_EQ(game.field("data"), "friend/visit");
    EXPECT_EQ(game.field("friend_id"), "7");
    EXPECT_THAT(game.gui()->progressDialogs, SizeIs(1));
    // The visitor's load holds 20 gold, yet the visit credits exactly 100 further down. Neither
    // this load nor the 40 gold of the friend's spawn is paid out by visiting.
    const Value visitor = TrainsGame::trainData("friend_npc", R"({"train_id": "70", "friend_id": "7",
        "total_load": "1,20,xp,2"})");
    // The museum is a comma-separated list of engine ids. "tank" is known and counts, which makes
    // one engine; "nope" is not, and is logged and skipped without stopping the visit.
    answerVisit(fmt::format(R"({{"friend_id": "7", "station": {}, "train_npc": {{"70": {}}}, "museum": "tank,nope"}})",
                            nellsStation(), toJson(visitor)));

    const auto current = game.stations()->getStation(game.stations()->currentStationUid());
    ASSERT_TRUE(current);
    EXPECT_EQ(current->friendId(), "7");
    EXPECT_THAT(game.trains()->getTrainsOnFriendsStation("7"), SizeIs(1));
    EXPECT_EQ(game.get<MuseumModel>()->getFriendLocosCount(), 1);
    EXPECT_THAT(game.log.takeMessages(), Contains(HasSubstr("defId:nope")));
    ASSERT_THAT(game.gui()->popups, SizeIs(1));
    EXPECT_EQ(game.gui()->popups[0].id, PopupId::NEW_FRIEND_REWARD);
    EXPECT_EQ(game.amount("1"), gold + 100);
    EXPECT_EQ(game.amount("5"), wood + 10);
    // The reward hangs on this flag, so clearing it is what keeps the second visit from paying
    // again.
    EXPECT_FALSE(friends->getFriend("7")->isNew());

    // A friend who is not new brings nothing more.
    game.dispatch(make<FriendEvent>(FriendEvent::VISIT_FRIEND, "7"));
    // This answer has no museum and no trains. The popup count stays at the one from the first
    // visit, as nothing clears the list in between.
    answerVisit(fmt::format(R"({{"friend_id": "7", "station": {}, "train_npc": {{}}}})", nellsStation()));
    EXPECT_THAT(game.gui()->popups, SizeIs(1));
    EXPECT_EQ(game.amount("1"), gold + 100);
}

// Covers two ways to fail: the server reports no success, or it reports success but the visit
// lacks its station. Both have to end alike, with the progress dialog closed, one alert, and the
// player still at home.
TEST_F(FriendCommands, AVisitThatFailsOrLacksTheStationAlertsAndChangesNothing) {
    const std::string home = game.stations()->currentStationUid();
    for (const std::string& answer :
         {std::string(R"({"ok": true, "data": {"done": true, "results": [[{"module": "friend", "success": false,
             "data": {}, "errorMsg": "No."}]]}})"),
          fmt::format(R"({{"ok": true, "data": {{"done": true, "results": [[{{"module": "friend", "success": true,
             "data": {{"visit": {{"friend_id": "7", "train_npc": {{}}}}}}}}]]}}}})")}) {
        // Removes the alert of the previous answer, so that exactly one dialog can be expected
        // again.
        game.gui()->dialogs.clear();
        game.dispatch(make<FriendEvent>(FriendEvent::VISIT_FRIEND, "7"));
        bool progressClosed = false;
        // The listener has to be attached before the answer arrives, since it is the answer that
        // closes the progress dialog.
        game.gui()->progressDialogs.back()->onAction().add(
            unowned([&](ActionResponder*, const std::string&) { progressClosed = true; }));
        game.answer(answer);
        EXPECT_EQ(game.stations()->currentStationUid(), home);
        ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
        EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::ALERT);
        EXPECT_TRUE(progressClosed);
        // The friend stays new after a failed visit, so the reward is still there for one that
        // succeeds.
        EXPECT_TRUE(friends->getFriend("7")->isNew());
        EXPECT_THAT(game.gui()->popups, IsEmpty());
    }
}

TEST_F(FriendCommands, TheCollectDialogOpensOnlyOnTheSummary) {
    game.dispatch(make<FriendEvent>(FriendEvent::REQUEST_SPAWN_SUMMARY, "7"));
    EXPECT_EQ(game.field("data"), "friend/visit_summary");
    EXPECT_EQ(game.field("friend_id"), "7");
    game.answer(R"({"ok": true, "data": {"done": true, "results": [[{"module": "friend", "success": false,
        "data": {}, "errorMsg": "No."}]]}})");
    // A failed summary opens nothing, not even the alert that a failed visit shows.
    EXPECT_THAT(game.gui()->dialogs, IsEmpty());

    game.dispatch(make<FriendEvent>(FriendEvent::REQUEST_SPAWN_SUMMARY, "7"));
    game.answer(R"({"ok": true, "data": {"done": true, "results": [[{"module": "friend", "success": true,
        "data": {"visit_summary": {"friend_id": "7", "train_npc": {"1": 70, "xp": 9},
                                   "train_npc_locomotive_ids": ["1", "4"]}}}]]}})");
    ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::FRIEND_SPAWN_COLLECT);
    // The summary replaces the friend's spawn instead of adding to it: 40 of material 1 become 70,
    // not 110.
    EXPECT_EQ(friends->getFriend("7")->npcSpawn()->getMaterialAmount("1"), 70);
}

TEST_F(FriendCommands, CollectingTakesTheVisitorsLoadsOfOneFriendOrOfAll) {
    const double gold = game.amount("1");
    const double xp = game.player()->getExperience();
    game.dispatch(make<FriendEvent>(FriendEvent::COLLECT_ALL, "7"));
    EXPECT_EQ(game.amount("1"), gold + 40);
    EXPECT_EQ(game.player()->getExperience(), xp + 6);
    // An emptied spawn is gone, not merely zero. That is why collecting from "7" again queues no
    // task.
    EXPECT_FALSE(friends->getFriend("7")->npcSpawn());
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(friend/collect_spawn {"friend_id":"7"})"));

    game.dispatch(make<FriendEvent>(FriendEvent::COLLECT_ALL, "7"));
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    // Without a friend id the event means all friends. "7" was emptied above and "9" never had a
    // spawn, so only "8" is collected, and its 10 gold bring the total gain to 50.
    game.dispatch(make<FriendEvent>(FriendEvent::COLLECT_ALL));
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(friend/collect_spawn {"friend_id":"8"})"));
    EXPECT_EQ(game.amount("1"), gold + 50);
}

TEST_F(FriendCommands, AFriendsChestsAreCollectedWithTheVisitors) {
    // The chest's spawn time lies one second before the game's start, so it is already due when
    // the clock advances. The reward goes to "7", who also has a spawn to collect.
    respond(game, fmt::format(R"([{{"module": "chest", "success": true, "data": {{"generate_at_friend": {{
        "c1": {{"chest_id": "c1", "def_id": 1, "station": "7", "spawn_time": {0},
                "reward": [{{"object_def_type": "material", "object_def_id": "1", "amount": 25}}]}}}}}}}}])",
                              TestGame::START_SECONDS - 1));
    game.advance(100);
    ASSERT_TRUE(game.get<IChestsModel>()->isChestAtOwner("7"));
    const double gold = game.amount("1");
    game.record({ChestClickedEvent::CHEST_CLICKED});
    game.dispatch(make<FriendEvent>(FriendEvent::COLLECT_ALL, "7"));
    EXPECT_EQ(game.amount("1"), gold + 25 + 40);
    // Only the recorded type shows up here, once for the one chest.
    EXPECT_THAT(game.takeEvents(), ElementsAre(ChestClickedEvent::CHEST_CLICKED));
    // The chest's task comes before the one for the spawn, and ElementsAre holds the command to
    // that order.
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(chest/click_out_friend {"friend_id":"7","chest_id":"c1"})",
                                              R"(friend/collect_spawn {"friend_id":"7"})"));
    EXPECT_FALSE(game.get<IChestsModel>()->isChestAtOwner("7"));
}

// Both answers are tried on the same friend: "no" has to leave the model and the task queue as
// they were, so that the second request finds the friend still there.
TEST_F(FriendCommands, RemovingASocialFriendAsksFirst) {
    game.dispatch(make<FacebookFriendEvent>(FacebookFriendEvent::REMOVE, "8"));
    answerDialog(ActionResponder::ACTION_NO);
    EXPECT_TRUE(friends->getFriend("8"));
    EXPECT_THAT(game.takeTasks(), IsEmpty());

    game.dispatch(make<FacebookFriendEvent>(FacebookFriendEvent::REMOVE, "8"));
    answerDialog(ActionResponder::ACTION_YES);
    EXPECT_FALSE(friends->getFriend("8"));
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(friend/remove {"friend_id":"8"})"));
}

} // namespace
} // namespace duzeva::game
