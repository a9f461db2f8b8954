#include "ClientOnStandIn.h"

#include "game/core/MaterialId.h"
#include "game/model/friends/FriendEvents.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/PopupId.h"
#include "game/model/station/IChestsModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainModel.h"
#include "runtime/Json.h"

#include <gmock/gmock.h>

namespace duzeva::devserver {
namespace {

using game::MaterialId;
using testing::ElementsAre;
using testing::SizeIs;

// Friend ids are text throughout: the same strings key the server's friends section, look up
// friends in the model and name the owner of a station or a chest.
constexpr const char* TOMAS = "3";
constexpr const char* MIRA = "2";
constexpr const char* ZIZE = "1";

/// The new player of the sample content, with the three seeded friends: Mr Zize ("1"), Mira ("2") and Tomas ("3").
class FriendRules : public testing::Test {
protected:
    // The parameters stay JSON text so that each case keeps its exact types, such as a friend id
    // as the string "2" beside a mask as the number 8.
    static Value task(const char* module, const char* action, std::string_view params) {
        return Value::map({{"module_id", module}, {"action", action}, {"params", parseJson(params)}});
    }

    // The server's data, in the form that restartClient() takes. Tests hold one result from before
    // a task beside one from after it, so each call has to give a value that later tasks leave
    // alone.
    Value sections() { return play.initialData(); }

    game::TestGame& client() { return play.client(); }

    // Makes no assertion of its own, so a visit that is meant to fail, such as that of friend
    // "99", can go through it too.
    void visit(const std::string& friendId) {
        client().dispatch(make<game::FriendEvent>(game::FriendEvent::VISIT_FRIEND, friendId));
        play.flush();
        // The chests come through the routing of the results.
        client().advance(100);
    }

    // The trains that the client knows at the friend's station. Callers click the first one, so
    // they check first that the list holds something.
    game::TrainList visitors(const std::string& friendId) {
        return client().get<game::ITrainsModel>()->getTrainsOnFriendsStation(friendId);
    }

    // The client's own count. The server's count is read from sections()["material"]["player"],
    // and tests compare the two to show that both sides booked the same.
    double amount(const char* materialId) { return client().amount(materialId); }

    ClientOnStandIn play;
};

TEST_F(FriendRules, TheListNamesTheSeededFriendsWithTheirProfiles) {
    const auto friends = client().get<game::FriendModel>();
    std::vector<std::string> names;
    for (const game::FriendVO* friendVO : friends->getFriends()) {
        names.push_back(friendVO->fullName());
    }
    // The order is part of the check: the list is sorted by name, not by id, so friend "2" comes
    // before friend "1" because "Mi" sorts before "Mr".
    EXPECT_THAT(names, ElementsAre("Mira Kovač", "Mr Zize", "Tomas Brandt"));
    EXPECT_EQ(friends->getFriend(MIRA)->level(), 12);
    EXPECT_TRUE(friends->getFriend(MIRA)->hasLocomotiveEra("83"));
    EXPECT_TRUE(friends->getFriend("1")->isMrBill());
    EXPECT_TRUE(friends->getFriend(TOMAS)->isNew());
    EXPECT_EQ(friends->getFriend(TOMAS)->quillId(), TOMAS);
}

TEST_F(FriendRules, AFirstVisitShowsTheStationAndItsVisitorsAndRewardsOnce) {
    // The amounts before the visit turn the checks below into differences, here 100 gold, 20 wood
    // and 20 nails, whatever the sample content starts with.
    const double gold = amount(MaterialId::GOLD);
    const double wood = amount(MaterialId::WOOD);
    const double nails = amount(MaterialId::NAILS);
    visit(TOMAS);

    const auto stations = client().stations();
    const auto shown = stations->getStation(stations->currentStationUid());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->friendId(), TOMAS);
    // Fatal if it fails, because the first visitor is indexed further down.
    ASSERT_THAT(visitors(TOMAS), SizeIs(2));
    EXPECT_EQ(amount(MaterialId::GOLD), gold + 100);
    EXPECT_EQ(amount(MaterialId::WOOD), wood + 20);
    EXPECT_EQ(amount(MaterialId::NAILS), nails + 20);
    ASSERT_THAT(client().gui()->popups, SizeIs(1));
    EXPECT_EQ(client().gui()->popups[0].id, game::PopupId::NEW_FRIEND_REWARD);
    EXPECT_TRUE(client().get<game::IChestsModel>()->isChestAtOwner(TOMAS));

    // The client and the server agree on what the visitor pays.
    const auto cargo = visitors(TOMAS)[0];
    client().dispatch(
        make<game::StationTrainEvent>(game::StationTrainEvent::TRAIN_CLICKED, cargo->uid(), false, false));
    const Value results = play.flush();
    // Looks for the word anywhere in the answer, so one refused task among several is enough to
    // fail the test. It also means that no other field of these answers may be false.
    EXPECT_EQ(toJson(results).find("false"), std::string::npos) << toJson(results);
    const Value server = sections();
    // Keys "1" and "5" are gold and wood as the server files them, set against the client's count
    // after both have booked the reward and the visitor's pay.
    EXPECT_EQ(server["material"]["player"]["1"]["amount"].asDouble(), amount(MaterialId::GOLD));
    EXPECT_EQ(server["material"]["player"]["5"]["amount"].asDouble(), amount(MaterialId::WOOD));

    // After a restart he is no longer new, the collected visitor is gone, and a second visit grants nothing.
    play.restartClient(server, client().serverTime());
    EXPECT_FALSE(client().get<game::FriendModel>()->getFriend(TOMAS)->isNew());
    // Read after the restart, so it already includes the reward of 100 and the collected visitor's
    // gold. The second visit has to leave exactly this number on both sides.
    const double goldAfter = amount(MaterialId::GOLD);
    visit(TOMAS);
    EXPECT_THAT(visitors(TOMAS), SizeIs(1));
    EXPECT_EQ(amount(MaterialId::GOLD), goldAfter);
    EXPECT_EQ(sections()["material"]["player"]["1"]["amount"].asDouble(), goldAfter);
}

TEST_F(FriendRules, CollectingFromTheListPaysTheVisitorsAndTheChestOnce) {
    visit(TOMAS);
    play.flush();
    play.restartClient(sections(), client().serverTime());
    // Fetched after the restart and kept to the end, so the later checks show the events changing
    // this same friend.
    const auto tomas = client().get<game::FriendModel>()->getFriend(TOMAS);
    ASSERT_TRUE(tomas->npcSpawn());
    // 30 + 40 gold and 4 + 3 experience from the two visitors.
    EXPECT_EQ(tomas->npcSpawn()->getMaterialAmount(MaterialId::GOLD), 70);
    EXPECT_EQ(tomas->npcSpawn()->xp(), 7);

    // Asking for the summary while the friend already has one must replace it, not add to it: the
    // gold stays 70 and does not become 140, and the experience stays 7.
    client().dispatch(make<game::FriendEvent>(game::FriendEvent::REQUEST_SPAWN_SUMMARY, TOMAS));
    play.flush();
    ASSERT_THAT(client().gui()->dialogs, SizeIs(1));
    EXPECT_EQ(client().gui()->dialogs[0].id, game::DialogId::FRIEND_SPAWN_COLLECT);
    EXPECT_EQ(tomas->npcSpawn()->getMaterialAmount(MaterialId::GOLD), 70);
    EXPECT_EQ(tomas->npcSpawn()->xp(), 7);

    // A reference to the client's live queue, so its size grows with the dispatch below. The count
    // from before marks where the new tasks start, and they are looked at before flush() sends
    // them.
    const auto& queued = client().connection()->tasks;
    const std::size_t before = queued.size();
    client().dispatch(make<game::FriendEvent>(game::FriendEvent::COLLECT_ALL, TOMAS));
    ASSERT_EQ(queued.size(), before + 2);
    // The chest's task goes out ahead of the visitors' task, and the test fixes that order.
    EXPECT_EQ(queued[before].task->module() + "/" + queued[before].task->action(), "chest/click_out_friend");
    EXPECT_EQ(queued[before + 1].task->module() + "/" + queued[before + 1].task->action(), "friend/collect_spawn");
    const Value results = play.flush();
    EXPECT_EQ(toJson(results).find("false"), std::string::npos) << toJson(results);
    EXPECT_FALSE(tomas->npcSpawn());
    EXPECT_FALSE(client().get<game::IChestsModel>()->isChestAtOwner(TOMAS));
    const Value server = sections();
    EXPECT_EQ(server["material"]["player"]["1"]["amount"].asDouble(), amount(MaterialId::GOLD));
    EXPECT_TRUE(server["friends"][TOMAS]["npc_spawn"].isNull());
}

TEST_F(FriendRules, RequestsForWhatIsNotThePlayersFailWithNothingChanged) {
    // Both friends are visited so that a chest stands at the second one's station, which the case
    // with the wrong friend needs.
    visit(TOMAS);
    visit(MIRA);
    std::string miraChest;
    // Chests are keyed by their own id and name the friend in their station field, so the id has
    // to be searched for and cannot be written into the case.
    for (const auto& [id, chest] : sections()["chest"].entries()) {
        if (chest["station"].toText() == MIRA) {
            miraChest = id;
        }
    }
    ASSERT_FALSE(miraChest.empty());
    // Each case pairs a task with the exact message it must fail with. The mask 8 is the first
    // value past the range, and the chest exists but belongs to friend 2 while the task names
    // friend 3.
    const struct {
        Value task;
        std::string error;
    } cases[] = {
        {task("friend", "set_to_custom_list", R"({"friend_id": "2", "custom_list_mask": 8})"),
         "A group mask runs from 0 to 7, not 8."},
        {task("friend", "set_to_custom_list", R"({"friend_id": "99", "custom_list_mask": 1})"),
         "99 is not one of the player's friends."},
        {task("chest", "click_out_friend", fmt::format(R"({{"friend_id": "3", "chest_id": "{}"}})", miraChest)),
         fmt::format("Chest {} is not at the station of friend 3.", miraChest)},
        {task("friend", "click_out_train", R"({"friend_id": "3", "train_id": "404", "clickout_level": "1"})"),
         "There is no train 404 of friend 3 to collect."},
        {task("friend", "remove", R"({"friend_id": "2"})"), "Friend 2 did not come from the social network."},
    };
    for (const auto& [bad, error] : cases) {
        const Value before = sections();
        // The answer is a list per task, each holding that task's results: at(0).at(0) is the
        // first result of the only task sent.
        const Value results = play.sendTasks(Value::list({bad}));
        EXPECT_EQ(results.at(0).at(0)["success"], Value(false)) << toJson(bad);
        EXPECT_EQ(results.at(0).at(0)["errorMsg"], Value(error));
        const Value after = sections();
        for (const char* untouched : {"friends", "chest", "material", "friend_stations"}) {
            EXPECT_TRUE(after[untouched].deepEquals(before[untouched])) << untouched << " after " << toJson(bad);
        }
    }

    // A visit of someone who is no friend shows an error, and the player stays where they were.
    const std::string station = client().stations()->currentStationUid();
    const double gold = amount(MaterialId::GOLD);
    visit("99");
    EXPECT_EQ(client().stations()->currentStationUid(), station);
    EXPECT_EQ(amount(MaterialId::GOLD), gold);
    // Calling back() on an empty list is undefined, so the test stops here if no dialog opened.
    // Only the newest dialog is checked, whatever the earlier visits showed.
    ASSERT_FALSE(client().gui()->dialogs.empty());
    EXPECT_EQ(client().gui()->dialogs.back().id, game::DialogId::ALERT);
}

TEST_F(FriendRules, MrZizeThanksForTheTrainsUnloadedAtHisStationOnceNoneOfHisOwnComesToThePlayer) {
    // Looked up again at each call, because the test restarts the client halfway and a friend kept
    // from before would not show the new login's data.
    const auto zize = [&] { return client().get<game::FriendModel>()->getFriend(ZIZE); };
    // Clears the popups first, so that thanked() sees only what this unloading brings and not the
    // popups of the visit. A failed assertion leaves just this lambda, not the test.
    const auto unloadOne = [&] {
        const auto waiting = visitors(ZIZE);
        ASSERT_FALSE(waiting.empty());
        client().gui()->popups.clear();
        client().dispatch(
            make<game::StationTrainEvent>(game::StationTrainEvent::TRAIN_CLICKED, waiting[0]->uid(), false, false));
        play.flush();
    };
    const auto thanked = [&] {
        return std::ranges::any_of(client().gui()->popups,
                                   [](const auto& popup) { return popup.id == game::PopupId::BILLS_TRAIN_BONUS; });
    };
    // His gem train is still on its way to the player: a train unloaded at his station brings no thanks.
    EXPECT_TRUE(zize()->hasTrain());
    visit(ZIZE);
    unloadOne();
    EXPECT_FALSE(thanked());

    // Once it is unloaded at home, the next login says that he has no train, and the next unloading thanks the player.
    const Value unloaded = play.sendTasks(Value::list(
        {task("train", "click_out_friend_it",
              R"({"train_id": "901", "sender_id": "1", "train_profit": {"2": 15, "xp": 10}, "arrival": 0})")}));
    // Sent past the client, which is why its friend still has the train on the next check and
    // loses it only after the restart.
    ASSERT_EQ(unloaded.at(0).at(0)["success"], Value(true)) << toJson(unloaded);
    EXPECT_TRUE(zize()->hasTrain()) << "the client hears of it at its next login";
    play.restartClient(sections(), client().serverTime());
    EXPECT_FALSE(zize()->hasTrain());
    visit(ZIZE);
    unloadOne();
    EXPECT_TRUE(thanked());
    EXPECT_EQ(sections()["friends"][ZIZE]["has_train"], Value(false));
}

TEST_F(FriendRules, AGroupMaskIsThereAtTheNextLogin) {
    const Value results = play.sendTasks(
        Value::list({task("friend", "set_to_custom_list", R"({"friend_id": "2", "custom_list_mask": 5})")}));
    // A successful change of group has nothing to report, so an empty result list is the sign of
    // success here. The mask itself shows only after a login.
    EXPECT_EQ(results.at(0).size(), 0u) << toJson(results);
    play.restartClient(sections(), client().serverTime());
    EXPECT_EQ(client().get<game::FriendModel>()->getFriend(MIRA)->customListMask(), 5);
}

TEST_F(FriendRules, TheSenderListGivesTheFriendsLatestArrivalOnly) {
    const auto friends = client().get<game::FriendModel>();
    // The client starts without a sender list; the first flush() brings it. The absence is checked
    // first to show that the list comes from that answer and not from the login data.
    EXPECT_FALSE(friends->getSenderList());
    play.flush();
    const auto& senders = friends->getSenderList();
    ASSERT_TRUE(senders);
    EXPECT_THAT(*senders, ElementsAre(std::pair<const std::string, int>(MIRA, 1766800000)));
    EXPECT_EQ(friends->getFriend(MIRA)->lastTrainArrival, 1766800000);
}

TEST_F(FriendRules, TheLeaderboardRanksByExperienceThenByNameAndRefusesWhatTheStructureLacks) {
    // Mr Zize, the first friend on file, level with Mira: the name decides.
    play.changeOnServer([](const Value& sections) { sections["friends"]["1"].set("xp", 16200); });
    // Returns the first result whole, refused or not, so that both the rankings and the failing
    // requests can use it.
    const auto page = [&](const char* board, const char* filter) {
        return play.sendDataRequest({{"data", "leaderboard/get_page"}, {"board_id", board}, {"filter_id", filter}})
            .at(0)
            .at(0);
    };
    // Turns each entry into one line of rank, first name and score, with a mark on the player's
    // own, as in "4 Guest 0 player". One comparison then covers order, ranks and scores.
    const auto ranking = [&](const char* filter) {
        const Value result = page("xp", filter);
        EXPECT_EQ(result["data"]["get_page"]["filter_id"], Value(filter));
        std::vector<std::string> rows;
        for (const Value& entry : result["data"]["get_page"]["entries"].items()) {
            rows.push_back(fmt::format("{} {} {}{}", entry["rank"].toText(), entry["first_name"].toText(),
                                       entry["score"].toText(), entry["is_player"] == Value(true) ? " player" : ""));
        }
        return rows;
    };
    // Equal scores do not share a rank: the two friends at 16200 take ranks 1 and 2, and "Mira"
    // sorts before "Mr".
    EXPECT_THAT(ranking("friends"), ElementsAre("1 Mira 16200", "2 Mr 16200", "3 Tomas 1500", "4 Guest 0 player"));
    // The country adds the rivals of the player's location only.
    EXPECT_THAT(ranking("country"), ElementsAre("1 Ewa 21500", "2 Mira 16200", "3 Mr 16200", "4 Jonah 8100",
                                                "5 Priya 3900", "6 Tomas 1500", "7 Luca 420", "8 Guest 0 player"));

    // Each pair breaks one half only: an unknown board with a good filter, then a good board with
    // an unknown filter. The refusal still has to name its module.
    for (const auto& [board, filter] : {std::pair{"gold", "friends"}, std::pair{"xp", "world"}}) {
        const Value result = page(board, filter);
        EXPECT_EQ(result["success"], Value(false)) << board << "/" << filter;
        EXPECT_EQ(result["module"], Value("leaderboard"));
    }
}

} // namespace
} // namespace duzeva::devserver
