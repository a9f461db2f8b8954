#include "ClientOnStandIn.h"

#include "devserver/rules/Rewards.h"
#include "devserver/rules/RuleSets.h"
#include "game/core/MaterialId.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/model/destinations/IDestinationManager.h"
#include "game/model/gui/PopupId.h"
#include "game/model/station/StationEvents.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainModel.h"
#include "runtime/Json.h"
#include "support/game/definitions/TestDefinitions.h"

#include <gmock/gmock.h>

namespace duzeva::devserver {
namespace {

using game::MaterialId;

/// The new player of the sample content: train "1" carries passengers behind locomotive "1" (a tax of 5 gold and 2
/// experience a trip), train "2" timber and goods. The forest is far enough for a train to have left the station
/// long before it gets there.
class GameRules : public testing::Test {
protected:
    static constexpr const char* FOREST = "102";

    static Value task(const char* module, const char* action, std::string_view params) {
        return Value::map({{"module_id", module}, {"action", action}, {"params", parseJson(params)}});
    }

    Value sections() { return play.initialData(); }

    /// A task that succeeds may have nothing to say.
    static bool succeeded(const Value& results) {
        // Takes the results of one task, so callers pass results.at(n) and not the whole answer.
        // An empty list counts as success.
        return std::ranges::none_of(results.items(),
                                    [](const Value& result) { return result["success"] == Value(false); });
    }

    // Reads from the data it is given, not from the live server, so that two moments can be
    // compared. It covers the player's own storage only; a contractor's is read by its own key.
    static double amount(const Value& sections, const char* materialId) {
        return sections["material"]["player"][materialId]["amount"].asDouble();
    }

    // Client events name a train by the client's uid, while tasks and the server's data use the
    // server's id. The train has to be one of the player's own that the client knows, since the
    // result is used unchecked.
    std::string uidOf(const std::string& serverId) {
        return play.client().get<game::ITrainsModel>()->getLocalTrainByServerId(serverId)->uid();
    }

    // Goes through the client, so the client and the server both book the departure, unlike a task
    // sent straight to the server.
    void send(const std::string& serverId, const std::string& destinationId = "101") {
        play.client().dispatch(
            make<game::SendTrainEvent>(game::SendTrainEvent::SEND_TO_DESTINATION, uidOf(serverId), destinationId));
        play.flush();
    }

    ClientOnStandIn play;
};

TEST_F(GameRules, ATaskThatNamesAnUnknownTrainOrPriceFailsAloneAndChangesNothing) {
    // Sent both before and after each bad task, to show that the failure neither undoes the task
    // ahead of it nor stops the one behind it.
    const Value sale = task("material", "sell", R"({"id": "5", "amount": 5, "created_time": 0})");
    const struct {
        Value task;
        std::string error;
    } cases[] = {
        {task("train", "click_out_train_at_station", R"({"train_id": "404", "train_profit": {"1": 50}})"),
         "There is no train 404."},
        {task("train", "send_local_train_to_destination",
              R"({"v": "3", "destination_id": "101", "load": {"5": 5}, "train_id": "404", "departure": 0})"),
         "There is no train 404."},
        {task("train", "cancel_local_train", R"({"train_id": "404"})"), "There is no train 404."},
        {task("friend", "click_out_train", R"({"friend_id": "7", "train_id": "404", "clickout_level": "1"})"),
         "7 is not one of the player's friends."},
        {task("shop", "buy_to_storage", R"({"storage_id": "player", "station_id": "1", "price_id": "9999"})"),
         "There is no price 9999."},
        // The first copy could be bought; the second names no price, and takes the first with it.
        {task("collection", "process", R"([
             {"module_id": "shop", "action": "buy_and_place_to_station", "params": {"id": "900", "station_id": "1",
              "price_id": "33", "type": "decoration", "x": 0, "y": 1, "z_index": 0}},
             {"module_id": "shop", "action": "buy_and_place_to_station", "params": {"id": "901", "station_id": "1",
              "price_id": "9999", "type": "decoration", "x": 0, "y": 1, "z_index": 0}}])"),
         "There is no price 9999."},
    };
    // Taken from the definitions that the server itself works with, so a change of price in the
    // content does not break the test.
    const double woodPrice = play.world().definitions->get<game::MaterialDefinition>(MaterialId::WOOD)->price();
    for (const auto& [bad, error] : cases) {
        const Value before = sections();
        const Value results = play.sendTasks(Value::list({sale, bad, sale}));
        const Value after = sections();

        EXPECT_TRUE(succeeded(results.at(0)));
        // Exactly one result even for the collection of two purchases: it fails as a whole, with
        // the message of the part that failed.
        ASSERT_EQ(results.at(1).size(), 1u);
        EXPECT_EQ(results.at(1).at(0)["success"], Value(false));
        EXPECT_EQ(results.at(1).at(0)["errorMsg"], Value(error));
        EXPECT_TRUE(succeeded(results.at(2)));
        // Two sales of 5 wood each went through, so 10 wood are gone and the gold of 10 has come
        // in, and nothing else has moved these two.
        EXPECT_EQ(amount(after, MaterialId::WOOD), amount(before, MaterialId::WOOD) - 10);
        EXPECT_EQ(amount(after, MaterialId::GOLD), amount(before, MaterialId::GOLD) + 10 * woodPrice);
        // The material section is left out because the sales change it. An unchanged station
        // section shows that the collection's first decoration was not placed.
        for (const char* untouched : {"train", "storage", "station", "trains_player"}) {
            EXPECT_TRUE(after[untouched].deepEquals(before[untouched])) << untouched << " after " << toJson(bad);
        }
    }
}

TEST_F(GameRules, ACollectedTrainPaysWhatTheClientCredits) {
    // The profit is what the client claims; the numbers after it are what the server may add. In
    // the second case the claimed 9 and 2 are dropped, so wood and mail both stay at 0.
    const struct {
        const char* train;
        const char* profit;
        double gold;
        double wood;
        double mail;
        double xp;
    } cases[] = {
        {"2", R"({"1": 7, "5": 3, "xp": 4})", 7, 3, 0, 4},
        // A passenger train's passengers and mail went on board at home; only its gold and experience are new.
        {"1", R"({"1": 7, "3": 9, "4": 2, "xp": 4})", 7, 0, 0, 4},
    };
    for (const auto& [train, profit, gold, wood, mail, xp] : cases) {
        const Value before = sections();
        const Value results = play.sendTasks(
            Value::list({task("train", "click_out_train_at_station",
                              fmt::format(R"({{"train_id": "{}", "train_profit": {}}})", train, profit))}));
        ASSERT_TRUE(succeeded(results.at(0))) << toJson(results);
        const Value after = sections();
        EXPECT_EQ(amount(after, MaterialId::GOLD) - amount(before, MaterialId::GOLD), gold) << train;
        EXPECT_EQ(amount(after, MaterialId::WOOD) - amount(before, MaterialId::WOOD), wood) << train;
        EXPECT_EQ(amount(after, MaterialId::POST) - amount(before, MaterialId::POST), mail) << train;
        EXPECT_EQ(after["trains_player"]["xp"].asDouble() - before["trains_player"]["xp"].asDouble(), xp) << train;
        // Collecting at the station empties the train on the server, whichever kind it is.
        EXPECT_EQ(after["train"][train]["total_load"], Value(""));
    }

    // A claim of 50 whistles goes past the cap, so the count ends at 10 however many the player
    // had.
    play.sendTasks(Value::list(
        {task("train", "click_out_train_at_station", R"({"train_id": "2", "train_profit": {"wstl": 50}})")}));
    EXPECT_EQ(sections()["trains_player"]["whistle_count"], Value(10)) << "the sample's whistle_max";
}

TEST_F(GameRules, ASendIsPricedByTheDefinitionsAndACollectionAtTheDestinationKeepsTheLoad) {
    const Value before = sections();
    send("1", FOREST);
    send("2", FOREST);
    Value after = sections();
    const Value passengers = after["train"]["1"];
    // The definition's travel time is the measure for both the way out here and the shortened way
    // home at the end of the test.
    const double trip = play.world().definitions->get<game::DestinationDefinition>(FOREST)->time();
    // Both trains pay on departure: two taxes of 5 make 10 gold, and two trips bring 2 experience
    // each, so 4.
    EXPECT_EQ(amount(after, MaterialId::GOLD), amount(before, MaterialId::GOLD) - 2 * 5);
    EXPECT_EQ(after["trains_player"]["xp"].asDouble(), before["trains_player"]["xp"].asDouble() + 2 * 2);
    EXPECT_EQ(passengers["state"], Value("local_to_destination"));
    EXPECT_EQ(passengers["arrival"].asDouble() - passengers["departure"].asDouble(), trip);
    // Passengers leave the player's storage when the train is sent, not when it arrives, and the
    // client's count has to match the server's straight away.
    EXPECT_LT(amount(after, MaterialId::PEOPLE), amount(before, MaterialId::PEOPLE)) << "the passengers boarded";
    EXPECT_EQ(amount(after, MaterialId::PEOPLE), play.client().amount(MaterialId::PEOPLE));

    // Called back, the passenger train gives back its tax but not the passengers.
    play.client().dispatch(make<game::TrainEvent>(game::TrainEvent::CANCEL_TRAIN, uidOf("1")));
    play.flush();
    const Value cancelled = sections();
    // Only the passenger train was called back, so one tax of 5 returns. Its load is cleared
    // although the passengers are not given back.
    EXPECT_EQ(amount(cancelled, MaterialId::GOLD), amount(after, MaterialId::GOLD) + 5);
    EXPECT_EQ(amount(cancelled, MaterialId::PEOPLE), amount(after, MaterialId::PEOPLE));
    EXPECT_EQ(cancelled["train"]["1"]["state"], Value("local_cancelled"));
    EXPECT_EQ(cancelled["train"]["1"]["total_load"], Value(""));

    // Halfway, the timber train stands at its destination, which pays a share and sends it home.
    const auto cargoTrain = play.client().get<game::ITrainsModel>()->getTrain(uidOf("2"));
    // Moves the clock in steps of 250 ms until the train stands at its destination. The second
    // condition ends the loop at the arrival time if the train never stops there, and the
    // assertion below then reports it.
    while (cargoTrain->state() != "local_in_destination" && play.client().serverTime() < cargoTrain->arrival()) {
        play.advance(250);
    }
    // Has to be read before the snapshot is replaced below, because it is the load from the
    // departure that the train must still carry.
    const std::string cargoLoad = after["train"]["2"]["total_load"].asText();
    ASSERT_EQ(cargoTrain->state(), "local_in_destination");
    play.client().dispatch(make<game::StationTrainEvent>(game::StationTrainEvent::TRAIN_CLICKED, uidOf("2")));
    play.flush();
    after = sections();
    const Value cargo = after["train"]["2"];
    EXPECT_EQ(cargo["state"], Value("local_to_station"));
    EXPECT_EQ(cargo["total_load"], Value(cargoLoad));
    // The way home from the halfway stop takes 0.45 of the full trip from now: a trip of 1000
    // seconds would leave 450. The client's clock runs in milliseconds and the server's arrival in
    // seconds, hence the division.
    EXPECT_DOUBLE_EQ(cargo["arrival"].asDouble(), play.client().serverTime() / 1000 + trip * 0.45);
    // Without this, the comparison of the loads above would also pass for a train that had been
    // empty all along.
    EXPECT_FALSE(cargoLoad.empty());
}

TEST_F(GameRules, TheLighthouseOpensAtItsFirstTrainForAnHourThenClosesForTwoAndALoginKeepsItsCountdown) {
    using State = game::CountdownDestinationState;
    const char* lighthouse = "108";
    const auto definition = play.world().definitions->get<game::DestinationDefinition>(lighthouse);
    // Asks the client's current manager at each call, so the same lambda works before and after
    // the restart.
    const auto state = [&] {
        return play.client().get<game::IDestinationManager>()->getCountdownDestinationState(definition.get());
    };
    // Counts the popups instead of looking for one, so a popup shown twice would fail the test.
    const auto popped = [&](const std::string& id) {
        const auto& popups = play.client().gui()->popups;
        return std::ranges::count_if(popups, [&](const auto& popup) { return popup.id == id; });
    };
    // Every login has the one countdown of the content, once, ready for its first train.
    ASSERT_EQ(sections()["destination_countdowns"].size(), 1u);
    // A start time of 0 means that no train has started the countdown yet, which the client shows
    // as ready.
    EXPECT_EQ(sections()["destination_countdowns"].at(0)["start_time"].asDouble(), 0);
    EXPECT_EQ(state(), State::READY);

    send("2", lighthouse);
    const Value countdown = sections()["destination_countdowns"];
    ASSERT_EQ(countdown.size(), 1u);
    // The server keeps whole seconds: a client clock of 5999 ms is stored as 5.
    EXPECT_EQ(countdown.at(0)["start_time"].asDouble(), std::floor(play.client().serverTime() / 1000));
    EXPECT_EQ(state(), State::ACTIVE);

    // A restart finds it open, and the client closes it, then opens it again, on time.
    play.restartClient(sections(), play.client().serverTime());
    EXPECT_EQ(state(), State::ACTIVE);
    // One second past the hour, so the destination has certainly closed. The further 7200 seconds
    // bring the total to 10801, one past the 10800 at which the two hours of closing end.
    play.advance(3601 * 1000.0);
    EXPECT_EQ(state(), State::COOLDOWN);
    EXPECT_EQ(popped(game::PopupId::TIMED_DEST_FINISHED), 1);
    EXPECT_EQ(popped(game::PopupId::COUNTDOWN_DEST_UNLOCKED), 0);
    play.advance(7200 * 1000.0);
    EXPECT_EQ(state(), State::READY);
    EXPECT_EQ(popped(game::PopupId::COUNTDOWN_DEST_UNLOCKED), 1);
    // Closing and reopening leave the server's entry as the first train wrote it: the client works
    // out each state from the stored start time.
    EXPECT_TRUE(sections()["destination_countdowns"].deepEquals(countdown));
}

TEST_F(GameRules, OptionsAndThePlayersCountryAreKept) {
    const Value results = play.sendTasks(Value::list({
        task("setting", "save_setting", R"({"property": "music_volume", "value": "0.25"})"),
        task("setting", "save_setting", R"({"property": "push_notifications", "value": "true"})"),
        task("player", "set_location", R"({"location": "DE"})"),
        task("extension", "set_station_active_extension", R"({"station_id": "1", "def_id": "999"})"),
    }));
    const Value after = sections();
    // Both values are sent as text but are kept with their own types, the volume as the number
    // 0.25 and the switch as a boolean.
    EXPECT_EQ(after["player_setting"]["music_volume"], Value(0.25));
    EXPECT_EQ(after["player_setting"]["push_notifications"], Value(true));
    EXPECT_EQ(after["location"], Value("DE"));
    // The last task of the same batch fails alone; the three settings ahead of it are kept.
    EXPECT_EQ(results.at(3).at(0)["errorMsg"], Value("There is no extension 999."));
}

TEST_F(GameRules, AnInternationalTrainPaysItsLoadAndEarnsItsExperienceOnceItCannotComeBack) {
    // Run twice by this test, with a fixed departure in seconds. The load is written by material
    // id: 30 of "5" and 10 of "6".
    const auto sendAbroad = [&] {
        return play.sendTasks(Value::list({task("train", "send_it", R"({"train_id": "2", "destination_def_id": "11",
            "departure": 1700000000, "friend_ids": ["1"], "contractor_ids": [], "total_load": {"5": 30, "6": 10},
            "receiver_load": {"5": 30, "6": 10}})")}));
    };
    const Value before = sections();
    ASSERT_TRUE(succeeded(sendAbroad().at(0)));
    Value after = sections();
    const Value train = after["train"]["2"];
    EXPECT_EQ(train["train_type"], Value("it"));
    EXPECT_EQ(train["state"], Value("it_on_the_road_cancellable"));
    // The length of the trip is checked as a difference, in seconds, so the test does not depend
    // on the absolute times that the server stores.
    EXPECT_EQ(train["arrival"].asDouble() - train["departure"].asDouble(), 3600);
    // The server stores a load as flat text of id and amount in turn, so 30 of "5" and 10 of "6"
    // become "5,30,6,10".
    EXPECT_EQ(train["total_load"], Value("5,30,6,10"));
    EXPECT_EQ(amount(after, MaterialId::WOOD), amount(before, MaterialId::WOOD) - 30);
    EXPECT_EQ(amount(after, MaterialId::GOLD), amount(before, MaterialId::GOLD) - 5);

    // Called back, it gives everything back.
    ASSERT_TRUE(succeeded(play.sendTasks(Value::list({task("train", "cancel_it", R"({"train_id": "2"})")})).at(0)));
    // The call back came while the train was still in its cancellable state, so the tax of 5 gold
    // and the 30 wood taken at departure are both back.
    after = sections();
    EXPECT_EQ(after["train"]["2"]["state"], Value("it_idle"));
    for (const char* material : {MaterialId::GOLD, MaterialId::WOOD, MaterialId::NAILS}) {
        EXPECT_EQ(amount(after, material), amount(before, material)) << material;
    }

    // Sent again, and past the time to call it back: the experience is its wagons' and five times the locomotive's.
    sendAbroad();
    // Read after the second departure, so that the difference below holds only what passing the
    // time limit adds.
    const double xp = sections()["trains_player"]["xp"].asDouble();
    play.sendTasks(Value::list({task("train", "after10minutes_dispatch_it", R"({"train_id": "2"})")}));
    after = sections();
    // The wagons bring 3 and the locomotive's 2 counts five times, so the train earns 13. It is
    // paid at this point because the trip can no longer be undone.
    EXPECT_EQ(after["trains_player"]["xp"].asDouble() - xp, 3 * 1 + 5 * 2);
    // The same task that worked before is refused now, which is what keeps the experience from
    // being paid for a trip that is then taken back.
    const Value late = play.sendTasks(Value::list({task("train", "cancel_it", R"({"train_id": "2"})")}));
    EXPECT_EQ(late.at(0).at(0)["errorMsg"], Value("Train 2 can no longer be called back."));
}

TEST_F(GameRules, AContractorsCopyOfAnInternationalTrainWaitsForItAndPaysItsShareOnce) {
    play.sendTasks(Value::list({task("train", "send_it", R"({"train_id": "2", "destination_def_id": "11",
        "departure": 1700000000, "friend_ids": [], "contractor_ids": ["1"], "total_load": {"5": 30},
        "receiver_load": {"5": 30}})")}));
    const Value data = sections();
    // The copy's key joins the train's id and the contractor's id, so train 2 at contractor 1 is
    // "2_1".
    const Value copy = data["train_it_contractors"]["2_1"];
    EXPECT_EQ(copy["train_type"], Value("contractor_it"));
    EXPECT_EQ(copy["total_load"], Value("5,30"));

    // A new client sees the copy, and pairs it with the train.
    play.restartClient(data, play.client().serverTime());
    // Fetched after the restart, as the copy was made by a task that the client did not take part
    // in.
    const auto trains = play.client().get<game::ITrainsModel>();
    const auto abroad = trains->getTrainsByType("it");
    ASSERT_EQ(abroad.size(), 1u);
    EXPECT_EQ(abroad[0]->getContractorClones().size(), 1u);

    // Called twice, to show that the copy pays once. The departure is the one from the sending,
    // here in milliseconds where the sending gave seconds.
    const auto collect = [&] {
        return play.sendTasks(
            Value::list({task("train", "click_out_contractor_it",
                              R"({"train_id": "2", "contractor_def_id": "1", "departure": 1700000000000,
                                                    "train_profit": {"5": 30, "xp": 3}})")}));
    };
    const double xp = data["trains_player"]["xp"].asDouble();
    // The share goes into the contractor's own storage, filed under "1" and not under "player",
    // while the experience goes to the player.
    const double wood = data["material"]["1"]["5"]["amount"].asDouble();
    ASSERT_TRUE(succeeded(collect().at(0)));
    const Value after = sections();
    EXPECT_EQ(after["material"]["1"]["5"]["amount"].asDouble(), wood + 30);
    EXPECT_EQ(after["trains_player"]["xp"].asDouble(), xp + 3);
    // Removing the copy is what makes the second collection fail, so a task sent twice cannot pay
    // twice.
    EXPECT_FALSE(after["train_it_contractors"].has("2_1"));
    EXPECT_EQ(collect().at(0).at(0)["errorMsg"], Value("Train 2 has no copy at contractor 1."));
}

TEST_F(GameRules, AFriendsTrainIsCollectedOnce) {
    // Replaces the whole section on the server with one waiting train, so the count starts at
    // exactly 1 and has to reach 0 below.
    play.changeOnServer([](const Value& sections) {
        sections.set("train_it_friends", parseJson(R"({"count": 1, "count_label": "1", "trains": {"77": {
            "train_id": "77", "train_type": "friend_it", "sender_id": "5", "locomotive_def_id": "1",
            "wagon_ids": ["2"], "total_load": "5,12", "client_valid_until": 1900000000}}})"));
    });
    const auto collect = [&] {
        return play.sendTasks(Value::list({task("train", "click_out_friend_it", R"({"train_id": "77", "sender_id": "5",
            "arrival": 1700000000000, "train_profit": {"5": 12, "xp": 2}})")}));
    };
    const Value before = sections();
    // Keeps the results of the one task, because the batch with the new count is looked for among
    // them further down.
    const Value answer = collect().at(0);
    ASSERT_TRUE(succeeded(answer));
    const Value after = sections();
    EXPECT_EQ(amount(after, MaterialId::WOOD), amount(before, MaterialId::WOOD) + 12);
    EXPECT_EQ(after["train_it_friends"]["count"], Value(0));
    // The client hears the new number of friends' trains, which its light shows, from a batch in the same answer.
    std::string batches;
    // Joins every batch found, so the exact comparison below also fails if the answer carries more
    // than one, or none.
    for (const Value& result : answer.items()) {
        if (!result["data"]["get_it_batch"].isNull()) {
            batches += toJson(result["data"]["get_it_batch"]);
        }
    }
    EXPECT_EQ(batches, R"([{"count":0,"count_label":"0","trains":{}}])");
    EXPECT_EQ(after["train_it_friends"]["trains"].size(), 0u);
    // The train has left the list, so repeating the task finds nothing to collect and pays
    // nothing.
    EXPECT_EQ(collect().at(0).at(0)["errorMsg"], Value("No train 77 of 5 visits the player."));

    const Value history = play.sendTasks(Value::list({task("train", "show_it_history", "{}")}));
    const Value entries = history.at(0).at(0)["data"]["show_it_history"]["it_history"];
    // The newest comes last, after those that the new player starts with.
    ASSERT_EQ(entries.size(), before["it_history"].size() + 1);
    EXPECT_EQ(entries.at(entries.size() - 1)["sender_id"], Value("5"));
    // The task gave the arrival in milliseconds, 1700000000000, and the history keeps it in
    // seconds.
    EXPECT_EQ(entries.at(entries.size() - 1)["arrival"], Value(1700000000));
}

TEST_F(GameRules, ABoughtLocomotiveGoesIntoTheMuseumWhoseLevelsPayInOrderOnceTheNextLevelIsReached) {
    const auto claim = [&](int level) {
        return play.sendTasks(Value::list({task("museum", "claim_reward", fmt::format(R"({{"level": {}}})", level))}));
    };
    // This really sends the claim and does not just ask about it: a claim that is due would be
    // paid. It therefore serves only for claims expected to be refused.
    const auto error = [&](int level) { return claim(level).at(0).at(0)["errorMsg"].toText(); };
    // The new player's museum holds the first locomotive, which reaches level 1 only: its reward waits for level 2.
    EXPECT_EQ(error(1), "The reward of museum level 1 is due once the museum reaches the next level; it holds 1 "
                        "locomotives.");
    // A second copy of the first locomotive adds nothing to the museum.
    for (const char* price : {"1", "68"}) {
        // One purchase repeats the locomotive that the museum starts with and the other brings a
        // new one, so the museum's list grows from one entry to two, "1,10".
        play.sendTasks(Value::list(
            {task("shop", "buy_to_storage",
                  fmt::format(R"({{"storage_id": "player", "station_id": "1", "price_id": "{}"}})", price))}));
    }
    const Value before = sections();
    EXPECT_EQ(before["museum2"]["data"], Value("1,10"));

    // Two locomotives reach level 2, so level 1's 5 gems are due; level 2's whistles wait for level 3.
    EXPECT_EQ(error(2), "The reward of museum level 2 waits for that of level 1.");
    // Claimed only after level 2 was refused for coming too early, so that refusal shows the order
    // of claims and not a missing locomotive.
    ASSERT_TRUE(succeeded(claim(1).at(0)));
    const Value after = sections();
    EXPECT_EQ(amount(after, MaterialId::GEM), amount(before, MaterialId::GEM) + 5);
    // Holds the last level claimed. It makes a second claim of level 1 fail, and it lets level 2
    // move on from the wrong order to its next condition, the number of locomotives.
    EXPECT_EQ(after["museum2"]["confirmed"], Value(1));
    EXPECT_EQ(error(1), "The reward of museum level 1 was claimed before.");
    EXPECT_EQ(error(2), "The reward of museum level 2 is due once the museum reaches the next level; it holds 2 "
                        "locomotives.");
    EXPECT_EQ(error(9), "There is no museum level 9.");
    // The four refusals since the claim must leave the museum's state and the gems as they were.
    EXPECT_TRUE(sections()["museum2"].deepEquals(after["museum2"]));
    EXPECT_EQ(amount(sections(), MaterialId::GEM), amount(after, MaterialId::GEM));
}

/// A museum of three locomotives whose first level gives the second one, and whose third comes as another reward.
TEST(MuseumReward, ALocomotiveJoinsTheMuseumOnceAndTheAnswerSaysSoWhenItIsNew) {
    // Definitions made by hand keep the levels and rewards in view and independent of the sample
    // content.
    game::TestDefinitions definitions;
    definitions.setting("whistle_max", 10).setting("maximum_material", 100000);
    for (int id : {1, 2, 3}) {
        definitions.add(game::ObjectType::LOCOMOTIVE, {{"id", id}, {"is_in_museum", true}});
    }
    // Adds one level that starts at a given number of locomotives and gives a single item.
    const auto level = [&](int number, int countFrom, const char* type, const char* id) {
        definitions.add(game::ObjectType::MUSEUM_LEVEL, {{"id", number},
                                                         {"level", number},
                                                         {"count_from", countFrom},
                                                         {"reward_type", type},
                                                         {"reward_def_id", id},
                                                         {"reward_amount", 1}});
    };
    // A level's reward is due once the museum holds the number at which the next level starts.
    // With one locomotive level 2 is reached, so level 1 pays; its reward makes two, which reaches
    // level 3, so level 2 can pay as well.
    level(1, 0, "locomotive", "2");
    level(2, 1, "locomotive", "1");
    level(3, 2, "material", "2");
    auto world = std::make_shared<World>();
    world->definitions = game::loadDefinitions(definitions.table());
    Rules rules;
    // Fills the table with handlers keyed by module and action, as in "museum/claim_reward", which
    // lets the test call one directly.
    addMuseumRules(rules, world);

    // Carries what a handler works on: the server's data, the task's parameters and the results it
    // adds. The handler writes into the data and the results, which the test then reads from this
    // same object.
    const Turn turn{.sections = Value::map({{"museum2", Value::map({{"data", "1"}, {"confirmed", 0}})}}),
                    .params = Value::map({{"level", 1}})};
    rules.at("museum/claim_reward")(turn);
    EXPECT_EQ(turn.sections["museum2"]["data"], Value("1,2"));
    // The data started without a storage section, so the reward has to create the whole path down
    // to the count.
    EXPECT_EQ(turn.sections["storage"]["player"]["locomotive"]["2"]["count_in_storage"], Value(1));
    ASSERT_EQ(turn.results.size(), 1u);
    EXPECT_EQ(toJson(turn.results.at(0)),
              R"({"module":"museum","success":true,"data":{"add_locomotive":{"def_id":"2"}}})");

    // Level 2 gives a locomotive that the museum holds already: into storage, and nothing to say.
    const Turn again{.sections = turn.sections, .params = Value::map({{"level", 2}})};
    // Works on the data that the first claim left behind, so level 1 already counts as claimed and
    // the museum holds two locomotives.
    rules.at("museum/claim_reward")(again);
    EXPECT_EQ(again.sections["museum2"]["data"], Value("1,2"));
    // The claim counts even though the museum's list did not grow; otherwise level 2 could be
    // claimed again.
    EXPECT_EQ(again.sections["museum2"]["confirmed"], Value(2));
    EXPECT_EQ(again.results.size(), 0u);

    // A locomotive that any other claim gives, such as a chest's or a level's, joins the museum the same way.
    const Turn chest{.sections = again.sections};
    // Calls the shared reward function without any museum task, with a locomotive that the museum
    // lacks. The same message must come out as from the claim, since that is how the client learns
    // of the new entry.
    ASSERT_TRUE(grantReward(chest, *world, Reward{"locomotive", "3", 1}));
    EXPECT_EQ(chest.sections["museum2"]["data"], Value("1,2,3"));
    ASSERT_EQ(chest.results.size(), 1u);
    EXPECT_EQ(toJson(chest.results.at(0)),
              R"({"module":"museum","success":true,"data":{"add_locomotive":{"def_id":"3"}}})");
}

TEST(RefitRules, TheWayBackToClassicTracksTakesTheHyperloopRefitAwayAndIsNeverHeldItself) {
    // The late-game player's gold and nails pay for both refits of the main station's tracks.
    ClientOnStandIn play("late-game");
    // Builds the parameters as a map, since nothing but the price changes. It returns the whole
    // answer, for failure() to read.
    const auto buy = [&](const char* priceId) {
        const Value params = Value::map({{"storage_id", "player"}, {"station_id", "1"}, {"price_id", priceId}});
        return play.sendTasks(
            Value::list({Value::map({{"module_id", "shop"}, {"action", "buy_to_storage"}, {"params", params}})}));
    };
    // Gives the message of the first refused result, or a null value if none was refused, so
    // isNull() on it means that the purchase went through.
    const auto failure = [](const Value& results) {
        for (const Value& result : results.at(0).items()) {
            if (result["success"] == Value(false)) {
                return result["errorMsg"];
            }
        }
        return Value();
    };
    // Reads the server's data again at each call, so every check sees the state after the latest
    // purchase.
    const auto owned = [&] { return play.initialData()["extension2"]["player"]["owned_extension"]; };
    const auto gold = [&] { return play.initialData()["material"]["player"][MaterialId::GOLD]["amount"].asDouble(); };
    ASSERT_TRUE(failure(buy("78")).isNull());
    EXPECT_EQ(owned()["591"], Value(1));

    // Buying the way back removes the refit 591 and leaves no entry of its own under 592, so
    // neither is held afterwards.
    ASSERT_TRUE(failure(buy("79")).isNull());
    EXPECT_TRUE(owned()["591"].isNull());
    EXPECT_TRUE(owned()["592"].isNull());

    // With no refit left, the way back is refused and costs nothing.
    const double before = gold();
    // The same purchase went through a moment ago. It is refused now because its first run used up
    // the refit, and the gold is compared to show that a refusal comes without payment.
    EXPECT_EQ(failure(buy("79")), Value("player holds no hyperloop refit to undo."));
    EXPECT_EQ(gold(), before);
}

} // namespace
} // namespace duzeva::devserver
