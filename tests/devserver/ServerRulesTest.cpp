/*
 * Plays the client's part against a development server running in the test process: logs in, posts
 * tasks and data requests over HTTP, and compares the results and the next initial data with the
 * values expected. Each fixture object owns a fresh server, data folder and guest, and the rules
 * read the time from a clock that the test moves. Tests usually read the state through a login
 * before and after an action, since the login shows what the server kept. The derived fixtures
 * swap in other game definitions or start from another player state. Two tests skip the server and
 * call the rule code directly with a hand-made turn.
 */
#include "devserver/rules/ServerRules.h"
#include "core/net/SignatureGenerator.h"
#include "devserver/Content.h"
#include "devserver/DevServer.h"
#include "devserver/rules/Rewards.h"
#include "devserver/rules/RuleKit.h"
#include "devserver/rules/RuleSets.h"
#include "devserver/rules/World.h"
#include "game/controller/levelup/LevelUpResponseResult.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/MysteryDepotDefinition.h"
#include "game/model/shop/SpecialOfferVO.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainParser.h"
#include "runtime/Json.h"
#include "support/game/definitions/TestDefinitions.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <atomic>
#include <mutex>

namespace duzeva::devserver {
namespace {

namespace fs = std::filesystem;

// A whole number of seconds, so that START_MS / 1000 loses nothing where an answer counts in
// seconds. It lies 28,800 s, or eight hours, past a midnight in UTC, so a test can add several
// hours before the calendar day changes. The daily features depend on that.
constexpr std::int64_t START_MS = 1'800'000'000'000;
// A hair more than half an hour: the client's sum for exactly half an hour falls just short of it.
constexpr std::int64_t HALF_HOUR_MS = 1'801'000;

// What the login gives the guest. `post` sends both values as headers, and the token also signs
// each batch of tasks. Both are still blank during the login request itself, which is the one that
// fills them.
struct Session {
    std::string id;
    std::string token;
};

/// The stand-in with the sample game's content and rules, a clock that the test moves, and one guest logged in.
/// `test/earn` stands for any task that changes the player's materials, experience or station: it adds its "load",
/// places its "building" on the player's first station, and puts its "sections" in place of the player's.
class ServerRules : public testing::Test {
protected:
    // A derived fixture passes its own `world` to change what the rules know, such as prices or
    // contractors. The server's content folder stays the sample one either way, so the guest
    // starts from the sample player even when the rules work with other definitions.
    explicit ServerRules(std::shared_ptr<const World> world = World::load(Content(SERVED_CONTENT, ""))) {
        // The captured pointer keeps the world alive as long as the rule. The order of the three
        // steps counts: whole sections are written last, so a "material" or "station" section
        // given along with a load or a building would overwrite what the earlier steps did to it.
        const Rule earn = [world](const Turn& turn) {
            changeLoad(turn, *world, turn.params["load"]);
            if (turn.params.has("building")) {
                stationItems(findStation(turn, "1"), "building").push(turn.params["building"]);
            }
            for (const auto& [name, section] : turn.params["sections"].entries()) {
                turn.sections.set(name, section);
            }
        };
        // A rule's name is its module and action joined by a slash, which is how `play("test",
        // "earn")` reaches this one. The real rules join the same table, so a test can mix both
        // kinds against one state.
        Rules rules{{"test/earn", earn}};
        addTrainRules(rules, world);
        addBuildableRules(rules, world);
        addShopRules(rules, world);
        addSettingRules(rules, world);
        addSideFeatureRules(rules, world);
        addServerRules(rules, world);
        // Collects just the lines about tasks without a rule, for the destructor to check. The
        // lock is needed because the server answers on a thread of its own while the test waits
        // for the response.
        const auto log = [this](const std::string& line) {
            const std::scoped_lock lock(logMutex);
            unheard += line.starts_with("No rule for") ? line + "\n" : "";
        };
        // Built in the constructor's body, since the rules and the log have to be ready first. The
        // log and the clock both reach into this fixture, so the server must not outlive the
        // members that they use.
        server.emplace(DevServer::Options{.contentFolder = SERVED_CONTENT,
                                          .dataFolder = folder,
                                          .rules = std::move(rules),
                                          .log = log,
                                          .clock = [this] { return nowMs.load(); }});
        // The guest sends the text "null" for the identity and the login token that it does not
        // have yet. The answer's `login_token` is kept apart from the session token: it serves a
        // later login of the same player, while the session token goes with ordinary requests.
        const Value login = post("/login", {{"login_type", "guest"}, {"identity", "null"}, {"login_token", "null"}});
        session = {login["data"]["id"].asText(), login["data"]["token"].asText()};
        loginToken = login["data"]["login_token"].asText();
        logIn();
    }

    // The server goes first: once it is gone, no thread can still add to `unheard`, which is read
    // here without the lock, and nothing writes to the folder while it is deleted. The check sits
    // here so that it covers every test of the fixture without a line in each.
    ~ServerRules() override {
        server.reset();
        EXPECT_EQ(unheard, "") << "Every task of a test has a rule.";
        fs::remove_all(folder);
    }

    // A failed connection and any status other than 200 both come back as a null value, so a test
    // sees a missing answer in the fields that it reads. The headers are read from `session` at
    // each call, which is why the same function serves the login and everything after it.
    Value post(const std::string& path, const httplib::Params& form) const {
        const httplib::Headers headers{{"X-AUTH-PID", session.id}, {"X-AUTH-TOKEN", session.token}};
        const httplib::Result result = httplib::Client(server->origin()).Post(path, headers, form);
        return result && result->status == 200 ? parseJson(result->body) : Value();
    }

    /// The results of one task, sent as the client sends it.
    Value play(const std::string& module, const std::string& action, const Value& params = Value::map()) {
        // The task's time is the test clock's, so the client and the server agree on the moment
        // even after a jump.
        const Value task =
            Value::map({{"module_id", module}, {"action", action}, {"params", params}, {"time", nowMs.load()}});
        // Serialized once and then used for both the form field and the signature. Two separate
        // serializations would have to agree byte for byte for the signature to hold. The
        // signature covers the id too, so the id that is sent must be the one that was signed.
        const std::string tasks = toJson(Value::map({{"tasks", Value::list({task})}}));
        const int id = requestId++;
        const Value answer =
            post("/api/", {{"a", "api/do"},
                           {"tasks", tasks},
                           {"id", std::to_string(id)},
                           {"signature", core::SignatureGenerator(session.token).generateSignature(tasks, id)}});
        // The server answers with one list of results for each task of the request. There was a
        // single task, so its list is the first.
        return answer["data"]["results"].at(0);
    }

    /// The results of a data request, asked as the client asks it.
    Value ask(const std::string& data, httplib::Params fields) {
        // `fields` is a copy, so a caller's form is not changed. Ids come from the counter that
        // `play` uses as well, because a request that repeats an id with the same content is taken
        // for a resend and gets the old answer.
        fields.emplace("a", "api/data");
        fields.emplace("data", data);
        fields.emplace("id", std::to_string(requestId++));
        return post("/api/", fields)["data"]["results"].at(0);
    }

    // `load` maps material ids, and "xp" for experience, to the amounts to add. A negative amount
    // spends: {"3": -50} takes 50 passengers away.
    Value earn(const Value& load) { return play("test", "earn", Value::map({{"load", load}})); }

    // Goes through a new login on purpose, because the amount grows with time and has to be worked
    // out for the clock's present moment.
    double passengers() const { return material(logIn(), "3"); }

    // Ids that the tests use with the sample content: "1" is gold, "2" gems, "3" passengers, "5"
    // wood and "12" the crystals of an event. `state` is the initial data of a login, not the
    // results of a task.
    static double material(const Value& state, const std::string& id) {
        return state["material"]["player"][id]["amount"].asDouble();
    }

    /// How many of an item the player's storage holds.
    static int stored(const Value& state, const std::string& type, const std::string& id) {
        // A player who holds none of an item may have no entry for it. Reading that as zero lets a
        // test compare the counts before and after a first gain.
        const Value& count = state["storage"]["player"][type][id]["count_in_storage"];
        return count.isNumber() ? count.asInt() : 0;
    }

    // Only a result that says `false` outright counts as a failure; one without the field passes,
    // and so does an empty list. Tests that need a certain answer therefore also fetch it with
    // `resultsOf` and check how many there are.
    static bool succeeded(const Value& results) {
        return std::ranges::none_of(results.items(), [](const Value& result) { return result["success"] == false; });
    }

    /// The initial data that a login now gets.
    Value logIn() const { return post("/initial-data", {})["data"]; }

    /// The data of the results of `module` that hold `key`, in order.
    static std::vector<Value> resultsOf(const Value& results, const std::string& module, const std::string& key) {
        std::vector<Value> found;
        for (const Value& result : results.items()) {
            // One task can bring results of several modules, and one module can answer under
            // different keys, so both must match. What is returned is the value below the key, not
            // the result around it. Drawing a locomotive, for example, yields one entry for "shop"
            // and "buy_mystery_depot" and another for "museum" and "add_locomotive".
            if (result["module"] == Value(module) && result["data"].has(key)) {
                found.push_back(result["data"][key]);
            }
        }
        return found;
    }

    // The process id keeps test programs that run side by side out of each other's data. Tests in
    // one process run in turn and the destructor deletes the folder, so each of them starts with a
    // player that no earlier test has touched.
    const fs::path folder = fs::path(testing::TempDir()) / fmt::format("duzeva-server-rules-{}", getpid());
    // Atomic because the test's thread moves it while the server's threads read it through the
    // clock in the options.
    std::atomic<std::int64_t> nowMs = START_MS;
    std::mutex logMutex;
    std::string unheard;
    // Optional so that the constructor can build it late and the destructor can end it early,
    // before the other members are read or deleted.
    std::optional<DevServer> server;
    Session session;
    std::string loginToken;
    // Raised by each request that carries an id, whichever helper builds it. No two requests of a
    // test share an id unless the same form is posted twice.
    int requestId = 0;
};

TEST_F(ServerRules, EnoughExperienceBringsALevelUpWithItsRewardsAndTheNextLoginHasTheLevel) {
    const Value before = logIn();
    ASSERT_EQ(before["trains_player"]["level"], 1);
    // The second level starts at 50 experience, so 49 must stay silent and the single point that
    // follows must bring it. Together the two calls pin the limit as reached at exactly 50.
    EXPECT_THAT(resultsOf(earn(Value::map({{"xp", 49}})), "player", "level_up"), testing::IsEmpty());

    const Value results = earn(Value::map({{"xp", 1}}));
    const std::vector<Value> levelUps = resultsOf(results, "player", "level_up");
    ASSERT_EQ(levelUps.size(), 1u);
    // The answer is read by the client's own result class, so a field that is missing or named
    // differently would show up here as the client would see it. Its text form compares the
    // reward's type, id and amount at once.
    const auto levelUp = make<game::LevelUpResponseResult>(true, levelUps[0], Value());
    EXPECT_EQ(levelUp->level, 2);
    EXPECT_EQ(levelUp->xpToReachNextLevel, 150);
    EXPECT_EQ(levelUp->timestamp, START_MS / 1000);
    ASSERT_EQ(levelUp->getRewards().size(), 1u);
    EXPECT_EQ(levelUp->getRewards()[0]->toString(), "[LevelUpReward typeId:material definitionId:1 amount:200]");

    // The answer alone does not prove that anything was kept. The next login must hold the new
    // level, the 50 points and the 200 gold that the level-up announced.
    const Value after = logIn();
    EXPECT_EQ(after["trains_player"]["level"], 2);
    EXPECT_EQ(after["trains_player"]["xp"], 50);
    EXPECT_EQ(after["trains_player"]["xp_last_level"], 50);
    EXPECT_EQ(after["trains_player"]["xp_to_reach_next_level"], 150);
    EXPECT_EQ(after["material"]["player"]["1"]["amount"].asDouble(),
              before["material"]["player"]["1"]["amount"].asDouble() + 200);
}

TEST_F(ServerRules, ExperienceForSeveralLevelsRaisesEachInTurnAndGrantsItemsToStorage) {
    // 360 points pass three limits in one task. The answer must hold a separate level-up for each,
    // in rising order, since each level has its own rewards. The flag checked below is such a
    // reward: it is an item, so it goes to storage instead of the materials.
    const Value results = earn(Value::map({{"xp", 360}}));
    std::vector<int> levels;
    for (const Value& levelUp : resultsOf(results, "player", "level_up")) {
        levels.push_back(levelUp["level"].asInt());
    }
    EXPECT_THAT(levels, testing::ElementsAre(2, 3, 4));

    const Value state = logIn();
    EXPECT_EQ(state["trains_player"]["level"], 4);
    EXPECT_EQ(state["trains_player"]["xp_to_reach_next_level"], 700);
    const Value flag = state["storage"]["player"]["flag"]["1"];
    EXPECT_EQ(flag["count_in_storage"], 1);
    EXPECT_EQ(flag["count_total"], 1);
}

TEST_F(ServerRules, TheLastLevelOfTheTableIsNeverPassed) {
    // Far more experience than the table asks for ends at level 20. The extra point afterwards
    // checks that a player at the top does not get another level-up with every gain.
    earn(Value::map({{"xp", 1'000'000}}));
    EXPECT_EQ(logIn()["trains_player"]["level"], 20);
    EXPECT_THAT(resultsOf(earn(Value::map({{"xp", 1}})), "player", "level_up"), testing::IsEmpty());
}

TEST_F(ServerRules, PassengersGrowWithTimeUpToTheLimitAndCountOnFromWhatWasSpent) {
    // The sample player has 60 passengers, and stations that bring 480 an hour up to 960.
    nowMs += HALF_HOUR_MS;
    // At 480 an hour, 1,801 s bring 240.13 passengers, so the starting 60 become 300 in whole
    // passengers. Spending 50 leaves 250, and the next half hour counts on from there: 250 + 240
    // is 490. The last jump would bring thousands, and the limit cuts it to 960.
    EXPECT_EQ(passengers(), 300);
    earn(Value::map({{"3", -50}}));
    EXPECT_EQ(passengers(), 250);
    nowMs += HALF_HOUR_MS;
    EXPECT_EQ(passengers(), 490);
    nowMs += 20 * HALF_HOUR_MS;
    EXPECT_EQ(passengers(), 960);
}

TEST_F(ServerRules, ABuildingThatBringsPassengersSendsTheNewIncomeAndCountsFromNow) {
    nowMs += HALF_HOUR_MS;
    // A load that changes nothing must not send the income again. This is the control for the
    // building below, which goes through the same rule and does send it.
    const Value results = earn(Value::map({{"3", 0}}));
    EXPECT_THAT(resultsOf(results, "people_income", "people_income"), testing::IsEmpty());

    const Value building = Value::map({{"id", "40"}, {"def_id", "1"}, {"x", 0}, {"y", 0}});
    const std::vector<Value> incomes =
        resultsOf(play("test", "earn", Value::map({{"building", building}})), "people_income", "people_income");
    ASSERT_EQ(incomes.size(), 1u);
    // The passengers earned so far are settled at the old speed before the new one applies: 60 +
    // 240 is 300. Counting the past half hour at 780 would have given 450. From here the new speed
    // adds 390 in the next half hour, which the last line checks.
    EXPECT_EQ(incomes[0]["people_amount"].asDouble(), 300);
    EXPECT_EQ(incomes[0]["people_max_limit"].asDouble(), 1560);
    EXPECT_EQ(incomes[0]["speed_per_hour"].asDouble(), 780);
    nowMs += HALF_HOUR_MS;
    EXPECT_EQ(passengers(), 300 + 390);
}

TEST_F(ServerRules, ABalloonGivesItsRewardOnceAndANewBatchReplacesTheOld) {
    const std::vector<Value> batches = resultsOf(play("balloon", "get_batch", Value()), "balloon", "get_batch");
    ASSERT_EQ(batches.size(), 1u);
    const Value batch = batches[0];
    ASSERT_EQ(batch.size(), 5u);
    // Each balloon is filed under its id and repeats that id inside. The kinds and rewards are
    // drawn, so the test can only hold them to the values allowed.
    for (const auto& [id, balloon] : batch.entries()) {
        EXPECT_EQ(balloon["balloon_id"], Value(std::string(id)));
        EXPECT_THAT(balloon["def_id"].toText(), testing::AnyOf("1", "2", "3"));
        EXPECT_THAT(balloon["reward"]["object_def_type"].toText(), testing::AnyOf("material", "xp", "whistle"));
    }

    const auto& [id, balloon] = batch.entries().front();
    const Value before = logIn();
    ASSERT_TRUE(
        succeeded(play("balloon", "click_out", Value::map({{"balloon_id", std::string(id)}, {"spawn_time", 1}}))));
    const Value after = logIn();
    const Value& reward = balloon["reward"];
    const std::string type = reward["object_def_type"].asText();
    const double amount = reward["amount"].asDouble();
    // The reward's kind is known only once it is drawn, and each kind is kept in a different
    // place: materials in their own section, experience and whistles as counters of the player.
    // Each branch compares its own counter before and after.
    if (type == "material") {
        EXPECT_EQ(material(after, reward["object_def_id"].asText()),
                  material(before, reward["object_def_id"].asText()) + amount);
    } else if (type == "xp") {
        EXPECT_EQ(after["trains_player"]["xp"].asDouble(), before["trains_player"]["xp"].asDouble() + amount);
    } else {
        EXPECT_EQ(after["trains_player"]["whistle_count"].asDouble(),
                  before["trains_player"]["whistle_count"].asDouble() + amount);
    }
    EXPECT_FALSE(succeeded(play("balloon", "click_out", Value::map({{"balloon_id", std::string(id)}}))));

    // Takes a balloon that was never clicked, so its refusal can only come from the new batch
    // having replaced the old one. The last line shows that neither the refused clicks nor the new
    // batch gave the player's counters anything.
    const auto& [otherId, other] = batch.entries().back();
    play("balloon", "get_batch", Value());
    EXPECT_FALSE(succeeded(play("balloon", "click_out", Value::map({{"balloon_id", std::string(otherId)}}))));
    EXPECT_TRUE(logIn()["trains_player"].deepEquals(after["trains_player"]));
}

TEST_F(ServerRules, AChestComesDownLaterOpensOnceAndTheNextTakesItsPlace) {
    const Value chests = logIn()["chest"];
    ASSERT_EQ(chests.size(), 1u);
    const Value chest = chests.entries().front().second;
    const Value id = chest["chest_id"];
    EXPECT_EQ(chest["station"], "player");
    EXPECT_GT(chest["spawn_time"].asInt64(), START_MS / 1000);
    // The chest is known to the client before it has landed. A click that comes early must fail
    // and must leave the chest in place, because the same id is opened further down.
    EXPECT_FALSE(succeeded(play("chest", "click_out_station", Value::map({{"chest_id", id}}))));

    // `spawn_time` is in seconds and the clock in milliseconds. One second is added so that the
    // chest has surely come down.
    nowMs = chest["spawn_time"].asInt64() * 1000 + 1000;
    EXPECT_TRUE(succeeded(play("chest", "spawn_at_station", Value::map({{"chest_id", id}}))));
    const double gold = material(logIn(), "1");
    const Value results = play("chest", "click_out_station", Value::map({{"chest_id", id}}));
    ASSERT_TRUE(succeeded(results));
    double goldReward = 0;
    // The reward is a list that may name gold more than once, so the amounts are summed before
    // they are compared with what the player gained.
    for (const Value& reward : chest["reward"].items()) {
        if (reward["object_def_type"] == "material" && reward["object_def_id"] == "1") {
            goldReward += reward["amount"].asDouble();
        }
    }
    EXPECT_GT(goldReward, 0);
    EXPECT_EQ(material(logIn(), "1"), gold + goldReward);

    // The answer to the click already carries the next chest. It must have a new id, since the old
    // one is refused from now on and could never be opened again.
    const std::vector<Value> placed = resultsOf(results, "chest", "generate_at_station");
    ASSERT_EQ(placed.size(), 1u);
    ASSERT_EQ(placed[0].size(), 1u);
    EXPECT_NE(placed[0].entries().front().second["chest_id"], id);
    EXPECT_FALSE(succeeded(play("chest", "click_out_station", Value::map({{"chest_id", id}}))));
}

TEST_F(ServerRules, ASpedUpTrainComesHomeFullAndPaysAShareOfItsLoadOnlyOnItsWayOut) {
    // Train 1 has three coaches of 20 seats, and the forest is a trip of 300 s.
    struct Case {
        std::int64_t afterSeconds;
        double gold;
        double xp;
    };
    // The 300 s cover the way out and back, so the train turns round after 150 s. At 10 s and at
    // exactly 150 s it is still on its way out and pays a tenth of its load: 5 of 50 gold, and 1
    // experience for a tenth of 9. At 200 s it is coming home and pays nothing.
    for (const Case& trip : {Case{10, 5, 1}, Case{150, 5, 1}, Case{200, 0, 0}}) {
        const Value load = Value::map({{"1", 50}, {"3", 10}, {"xp", 9}});
        const Value sent = play("train", "send_local_train_to_destination",
                                Value::map({{"v", "3"},
                                            {"destination_id", "112"},
                                            {"load", load},
                                            {"train_id", "1"},
                                            {"departure", nowMs.load()}}));
        ASSERT_TRUE(succeeded(sent)) << toJson(sent);
        // Read after the train has been sent, so that only the speed-up lies between the two
        // states that are compared. Gold does not grow with time, so moving the clock leaves the
        // comparison exact.
        const Value before = logIn();
        nowMs += trip.afterSeconds * 1000;
        const Value spedUp = play("train", "speed_up_local_train", Value::map({{"train_id", "1"}, {"gems_cost", 3}}));
        ASSERT_TRUE(succeeded(spedUp)) << toJson(spedUp);

        const Value after = logIn();
        EXPECT_EQ(material(after, "1"), material(before, "1") + trip.gold) << trip.afterSeconds;
        EXPECT_EQ(after["trains_player"]["xp"].asDouble(), before["trains_player"]["xp"].asDouble() + trip.xp);
        EXPECT_EQ(material(after, "2"), material(before, "2") - 3);
        const Value train = after["train"]["1"];
        EXPECT_EQ(train["state"], "local_at_station");
        // The load that waits at home is not the one that was sent. It holds as many passengers as
        // the seats allow, three coaches of 20 making 60, and more gold than the 50 that went out.
        const auto home = game::MaterialsAndXpLoad::parseRawLoadObject(train["total_load"].asText());
        EXPECT_EQ(home->getMaterialAmount("3"), 60);
        EXPECT_GT(home->getMaterialAmount("1"), 50);
        // Empties the train, so that the next case of the loop can send the same one again.
        ASSERT_TRUE(succeeded(play("train", "click_out_train_at_station",
                                   Value::map({{"train_id", "1"}, {"train_profit", home->getLoadDynamicMap()}}))));
    }
}

TEST_F(ServerRules, AnInternationalTrainSpedUpGivesItsContractorsAShareAndComesHome) {
    // A contractor whose copy was collected already has had its share, and gets nothing more.
    for (const bool collectedFirst : {false, true}) {
        const Value load = Value::map({{"5", 30}, {"6", 10}});
        // The departure of an international train is given in seconds here, while a local train's
        // is in milliseconds. The load of the receivers is listed apart from the train's total,
        // and in this test the two are equal.
        ASSERT_TRUE(succeeded(play("train", "send_it",
                                   Value::map({{"train_id", "2"},
                                               {"destination_def_id", "11"},
                                               {"departure", START_MS / 1000},
                                               {"friend_ids", Value::list()},
                                               {"contractor_ids", Value::list({"1"})},
                                               {"total_load", load},
                                               {"receiver_load", load}}))));
        if (collectedFirst) {
            ASSERT_TRUE(succeeded(play("train", "click_out_contractor_it",
                                       Value::map({{"train_id", "2"},
                                                   {"contractor_def_id", "1"},
                                                   {"train_profit", Value::map({{"5", 30}, {"xp", 3}})}}))));
        }
        // Taken after the optional collection, so that what the contractor got from it is not
        // counted as a gain of the speed-up.
        const Value before = logIn();
        const Value spedUp = play("train", "speedup_it_train", Value::map({{"train_id", "2"}, {"gem_cost", 4}}));
        ASSERT_TRUE(succeeded(spedUp)) << toJson(spedUp);

        const Value after = logIn();
        // Looks at the goods of contractor "1", not the player's. A good that the contractor has
        // never held has no entry and counts as zero, which makes the difference right for a first
        // delivery.
        const auto contractorGained = [&](const char* id) {
            const auto amount = [&](const Value& state) {
                const Value& held = state["material"]["1"][id]["amount"];
                return held.isNumber() ? held.asDouble() : 0;
            };
            return amount(after) - amount(before);
        };
        // The share is a tenth of the load, as for local trains: 3 of 30 and 1 of 10. If the
        // contractor's copy was collected before, the share must be zero.
        EXPECT_EQ(contractorGained("5"), collectedFirst ? 0 : 3) << collectedFirst;
        EXPECT_EQ(contractorGained("6"), collectedFirst ? 0 : 1) << collectedFirst;
        EXPECT_EQ(material(after, "2"), material(before, "2") - 4);
        EXPECT_EQ(after["train"]["2"]["state"], "it_idle");
        // An open delivery to a contractor is one entry in this section. Collecting removes it,
        // and the speed-up must remove one that is left, so that it cannot be collected later on
        // top of the share.
        EXPECT_EQ(before["train_it_contractors"].size(), collectedFirst ? 0u : 1u);
        EXPECT_EQ(after["train_it_contractors"].size(), 0u);
        EXPECT_FALSE(succeeded(play("train", "speedup_it_train", Value::map({{"train_id", "2"}, {"gem_cost", 4}}))));
    }
}

TEST_F(ServerRules, ATrainAtTheStationIsNotSpedUpAndKeepsThePlayersGems) {
    const double gems = material(logIn(), "2");
    // Train 1 has not been sent, so there is no trip to shorten. The gems are compared at the end
    // because a rule that took its price before it looked at the train would fail here and still
    // cost the player three.
    EXPECT_FALSE(succeeded(play("train", "speed_up_local_train", Value::map({{"train_id", "1"}, {"gems_cost", 3}}))));
    EXPECT_FALSE(succeeded(play("train", "speed_up_local_train", Value::map({{"train_id", "9"}, {"gems_cost", 3}}))));
    EXPECT_EQ(material(logIn(), "2"), gems);
}

TEST_F(ServerRules, TheStreetExtensionsWidenAndLengthenThePlayersMainStation) {
    // Gives the player enough gold and wood for both extensions. Without it a purchase could fail
    // for want of materials and say nothing about the streets.
    ASSERT_TRUE(succeeded(earn(Value::map({{"1", 5000}, {"5", 500}}))));
    const Value before = logIn()["station"]["1"];
    // Another street, then longer streets.
    for (const char* price : {"52", "53"}) {
        const Value bought = play("shop", "buy_to_storage",
                                  Value::map({{"storage_id", "player"}, {"station_id", "1"}, {"price_id", price}}));
        ASSERT_TRUE(succeeded(bought)) << toJson(bought);
    }
    // Both purchases are made before the station is read again. The first accounts for the extra
    // street and the second for the 40 of width. They are bought through `buy_to_storage`, yet
    // their effect shows on the station.
    const Value after = logIn()["station"]["1"];
    EXPECT_EQ(after["buildline_count"].asDouble(), before["buildline_count"].asDouble() + 1);
    EXPECT_EQ(after["width"].asDouble(), before["width"].asDouble() + 40);
}

TEST_F(ServerRules, TheChosenLanguageIsTheNextLoginsAndNothingElseChanges) {
    const Value before = logIn();
    EXPECT_TRUE(succeeded(ask("player/set_locale", {{"locale", "de_DE"}})));
    // A refused language must not replace the one just chosen: the login below still has to answer
    // "de_DE".
    EXPECT_FALSE(succeeded(ask("player/set_locale", {{"locale", ""}})));
    // The locale is part of the answer to `/login`, not of the initial data, so a real second
    // login is needed. It uses the token that the guest got at the first one, which brings back
    // the same player instead of making a new guest.
    const Value login =
        post("/login", {{"login_type", "token"}, {"identity", session.id}, {"login_token", loginToken}});
    EXPECT_EQ(login["data"]["player"]["locale"], "de_DE") << toJson(login);
    const Value after = logIn();
    EXPECT_TRUE(after["material"].deepEquals(before["material"]));
    EXPECT_TRUE(after["trains_player"].deepEquals(before["trains_player"]));
}

TEST_F(ServerRules, WhatIsLeftOfAnEventMaterialIsExchangedOnlyOnceItsEventIsOver) {
    // The sample's crystals are an event material worth 10 gold each, whose fairs the seasons place around the
    // server's clock: long after 2023 began, and long before 2038.
    ASSERT_TRUE(succeeded(earn(Value::map({{"12", 5}}))));
    const double gold = material(logIn(), "1");
    // This moves the clock back behind the start of the test, to a time before the fairs. The task
    // succeeds and changes nothing, since having nothing to exchange is no failure.
    nowMs = 1'700'000'000'000 + 1000;
    ASSERT_TRUE(succeeded(play("event_material", "compensate")));
    EXPECT_EQ(material(logIn(), "12"), 5);
    EXPECT_EQ(material(logIn(), "1"), gold);

    nowMs = 2'145'916'800'000 + 1000;
    // The first round turns five crystals into 50 gold. The second finds none left, so it must
    // succeed again and leave the gold as it is.
    for (int time = 0; time < 2; ++time) {
        ASSERT_TRUE(succeeded(play("event_material", "compensate")));
        EXPECT_EQ(material(logIn(), "12"), 0);
        EXPECT_EQ(material(logIn(), "1"), gold + 50) << "compensated once";
    }
}

TEST_F(ServerRules, AMysteryDepotIsPaidOnceAndHoldsOneRowOfItsContent) {
    const Value before = logIn();
    const Value results = ask("shop/buy_mystery_depot", {{"price_id", "67"}, {"storage_id", "player"}});
    const std::vector<Value> bought = resultsOf(results, "shop", "buy_mystery_depot");
    ASSERT_EQ(bought.size(), 1u) << toJson(results);
    EXPECT_EQ(bought[0]["price_object_def_id"], "1");
    ASSERT_EQ(bought[0]["rewards"].size(), 1u);
    const Value reward = bought[0]["rewards"].at(0);

    // The client looks each reward up among the depot's content, and fails without its row.
    const auto world = World::load(Content(SERVED_CONTENT, ""));
    const auto rows = world->definitions->getAll<game::MysteryDepotContentDefinition>();
    EXPECT_TRUE(std::ranges::any_of(rows, [&](const auto& row) {
        return row->mysteryDepotId() == "1" && row->objectType() == reward["object_def_type"].asText() &&
               row->objectDefId() == reward["object_def_id"].asText() && row->amount() == reward["amount"].asInt();
    })) << toJson(reward);

    const Value after = logIn();
    // Price 67 grants 20 experience. The player starts with none and needs 50 for the next level,
    // so no level-up reward can blur the comparison of materials below.
    EXPECT_EQ(after["trains_player"]["xp"].asDouble(), before["trains_player"]["xp"].asDouble() + 20);
    const std::string type = reward["object_def_type"].asText();
    const std::string id = reward["object_def_id"].asText();
    const int amount = reward["amount"].asInt();
    if (type == "material") {
        // The drawn reward may itself be gems, and then one amount holds both the gain and the
        // cost: a reward of 10 gems would leave the player 2 richer after paying 8. For other
        // materials the cost does not show here.
        EXPECT_EQ(material(after, id), material(before, id) + amount - (id == "2" ? 8 : 0));
    } else {
        EXPECT_EQ(material(after, "2"), material(before, "2") - 8);
        EXPECT_EQ(stored(after, type, id), stored(before, type, id) + amount);
    }
}

TEST_F(ServerRules, AMysteryDepotIsRefusedIntoAFullStorageThoughItCostsGems) {
    const Value storage = logIn()["storage"].deepCopy();
    // The new player's storage holds four things that take room; a capacity of four leaves none.
    storage["player"].set("capacity", 4);
    // The whole storage section is replaced, so it has to be complete; that is why it starts as a
    // copy of the player's own with just the capacity changed.
    play("test", "earn", Value::map({{"sections", Value::map({{"storage", storage}})}}));
    const Value before = logIn();
    EXPECT_FALSE(succeeded(ask("shop/buy_mystery_depot", {{"price_id", "67"}, {"storage_id", "player"}})));
    const Value after = logIn();
    // A refusal must come before any payment. Equal materials show that the eight gems stayed, and
    // equal storage that no item slipped in.
    EXPECT_TRUE(after["material"].deepEquals(before["material"]));
    EXPECT_TRUE(after["storage"].deepEquals(before["storage"]));

    // One more place is enough for one depot. The same request passing now shows that the refusal
    // above came from the missing room and not from the price or the player.
    storage["player"].set("capacity", 5);
    play("test", "earn", Value::map({{"sections", Value::map({{"storage", storage}})}}));
    EXPECT_TRUE(succeeded(ask("shop/buy_mystery_depot", {{"price_id", "67"}, {"storage_id", "player"}})));
}

TEST_F(ServerRules, AContractsRewardWaitsWhileTheStorageHasNoRoomForIt) {
    // Ada's second contract is done, and pays two coaches into the player's storage.
    const Value start = logIn();
    const Value records = start["contractor"].deepCopy();
    // Sets the contract to finished by hand, which spares the test from fulfilling it. `set` works
    // on a constant value because such a value still gives access to shared content; the copy
    // taken above is what keeps `start` unchanged.
    records["1"].set("quest", parseJson(R"({"level": 2, "is_finished": true, "progress": {}})"));
    const Value storage = start["storage"].deepCopy();
    storage["player"].set("capacity", 5);
    play("test", "earn", Value::map({{"sections", Value::map({{"contractor", records}, {"storage", storage}})}}));
    const auto collect = [&] {
        return ask("contractor/collect_reward",
                   {{"contractor_id", "1"}, {"reward_instance_ids", "{}"}, {"wallpost_timestamp", "null"}});
    };
    const Value before = logIn();
    EXPECT_FALSE(succeeded(collect())) << "four places are taken and one is left";
    const Value after = logIn();
    // Two coaches need two places. With one free, the rule must not store the first and then fail
    // on the second. The contract must also stay finished, or the player could never collect the
    // reward after making room.
    EXPECT_TRUE(after["storage"].deepEquals(before["storage"]));
    EXPECT_EQ(after["contractor"]["1"]["quest"]["is_finished"], Value(true));

    storage["player"].set("capacity", 6);
    play("test", "earn", Value::map({{"sections", Value::map({{"storage", storage}})}}));
    nowMs += 1000;
    EXPECT_TRUE(succeeded(collect()));
    EXPECT_EQ(stored(logIn(), "wagon", "1"), stored(before, "wagon", "1") + 2);
}

TEST_F(ServerRules, ALocomotiveDrawnFromADepotJoinsTheMuseumAndTheAnswerSaysSoOnlyTheFirstTime) {
    earn(Value::map({{"2", 2000}}));
    int locomotivesDrawn = 0;
    std::vector<std::string> told;
    // Draws until the same rare kind has come up twice, since the second time is the point of the
    // test. 200 purchases at 8 gems cost 1,600 of the 2,000 granted, so the gems cannot run out
    // before the loop ends.
    for (int buy = 0; buy < 200 && locomotivesDrawn < 2; ++buy) {
        // The dice depend on the turn's time, so a step of one second gives each purchase a draw
        // of its own.
        nowMs += 1000;
        const Value results = ask("shop/buy_mystery_depot", {{"price_id", "67"}, {"storage_id", "player"}});
        ASSERT_TRUE(succeeded(results)) << toJson(results);
        for (const Value& bought : resultsOf(results, "shop", "buy_mystery_depot")) {
            for (const Value& reward : bought["rewards"].items()) {
                locomotivesDrawn += reward["object_def_type"] == Value("locomotive") ? 1 : 0;
            }
        }
        for (const Value& added : resultsOf(results, "museum", "add_locomotive")) {
            told.push_back(added["def_id"].toText());
        }
    }
    ASSERT_EQ(locomotivesDrawn, 2) << "the depot's rarest row never came up";
    // Two locomotives were drawn but the museum was told of one. The list kept in the state is
    // text with commas and must not name locomotive 3 twice either.
    EXPECT_EQ(told, std::vector<std::string>{"3"});
    EXPECT_EQ(logIn()["museum2"]["data"], Value("1,3"));
}

TEST(ServerDice, TheSameTurnDrawsTheSameWhicheverLoginSignedItsRequest) {
    // Makes new dice for each call and returns their first number, so equal results mean equal
    // seeds. No server is involved: a turn with parameters and a time is all that `diceFor` gets.
    const auto firstDraw = [](std::int64_t timeMs, const Value& params) {
        std::mt19937 dice = diceFor(Turn{.params = params, .timeMs = timeMs}, "buy_mystery_depot");
        return dice();
    };
    // The action and the id stay fixed, so each comparison below changes one thing against
    // `drawn`: the signature, the price or the time.
    const auto fields = [](const std::string& price, const std::string& signature) {
        return Value::map({{"a", "api/data"}, {"id", "3"}, {"price_id", price}, {"signature", signature}});
    };
    const auto drawn = firstDraw(START_MS, fields("67", "c2lnbmVkIG9uY2U="));
    EXPECT_EQ(firstDraw(START_MS, fields("67", "c2lnbmVkIGFnYWlu")), drawn) << "another login's signature";
    EXPECT_NE(firstDraw(START_MS, fields("66", "c2lnbmVkIG9uY2U=")), drawn) << "another price";
    EXPECT_NE(firstDraw(START_MS + 1000, fields("67", "c2lnbmVkIG9uY2U=")), drawn) << "a second later";
    // Passing a constant value does not protect its content, since copies can share it. If
    // `diceFor` left the signature out by removing it from the map it was given, the rule that
    // runs afterwards would miss the field.
    const Value params = fields("67", "c2lnbmVkIG9uY2U=");
    firstDraw(START_MS, params);
    EXPECT_TRUE(params.has("signature")) << "the rule still sees every field";
}

TEST_F(ServerRules, ADrawOrAStationOfAPriceThatSellsNoneFailsAndTakesNothing) {
    const Value before = logIn();
    // Each pair asks for one kind of thing with a price that does not sell it. Price 67, for
    // example, buys a mystery depot in the tests above and must be refused as a station. Each
    // request is checked on its own, and the state once at the end, as no step may leave a trace.
    for (const auto& [data, price] :
         std::vector<std::pair<std::string, std::string>>{{"shop/buy_mystery_depot", "1"},
                                                          {"shop/buy_mystery_depot_in_bulk", "66"},
                                                          {"shop/buy_mystery_depot", "999"},
                                                          {"shop/buy_station", "41"},
                                                          {"shop/buy_station", "67"}}) {
        EXPECT_FALSE(succeeded(ask(data, {{"price_id", price}, {"storage_id", "player"}}))) << data << " " << price;
    }
    const Value after = logIn();
    EXPECT_TRUE(after["material"].deepEquals(before["material"]));
    EXPECT_TRUE(after["storage"].deepEquals(before["storage"]));
    EXPECT_TRUE(after["station"].deepEquals(before["station"]));
}

TEST_F(ServerRules, NpcTrainsComeOnRequestAndBringTheirLoadOnceAVisit) {
    // Gives null unless there is exactly one answer, so that the comparisons below never work with
    // the first of several.
    const auto fetch = [&] {
        const std::vector<Value> found = resultsOf(ask("train_npc/get_data", {}), "train_npc", "train_npc");
        return found.size() == 1 ? found[0] : Value();
    };
    const Value fetched = fetch();
    const auto world = World::load(Content(SERVED_CONTENT, ""));
    // Uses the client's parser on the answer, so the state and the load are judged as the client
    // would read them.
    const auto trains = game::TrainParser::parseInitialDataTrains(fetched, world->definitions.get());
    ASSERT_EQ(trains.size(), 2u) << toJson(fetched);
    for (const auto& train : trains) {
        EXPECT_EQ(train->trainType(), "npc");
        EXPECT_EQ(train->state(), "npc_idle");
        EXPECT_FALSE(train->isEmpty());
    }
    // A second request must return the same trains with the same loads. Drawing them anew would
    // let a player ask again until a good load came up.
    EXPECT_TRUE(fetch().deepEquals(fetched));

    const Value id = trains[0]->serverId();
    const Value before = logIn();
    const Value visit = Value::map({{"train_id", id}, {"arrival", nowMs.load()}, {"is_whistle", true}});
    ASSERT_TRUE(succeeded(play("train_npc", "send_to_station", visit)));
    ASSERT_TRUE(
        succeeded(play("train_npc", "click_out_train", Value::map({{"train_id", id}, {"clickout_level", "1"}}))));
    // One visit allows one collection. The first one has sent the train back, so a second click
    // without a new `send_to_station` has nothing to collect.
    EXPECT_FALSE(succeeded(play("train_npc", "click_out_train", Value::map({{"train_id", id}}))));

    const Value after = logIn();
    // The expected gain is computed by the client's train class from the answer fetched before the
    // visit, so the server has to pay what the client shows.
    const auto load = trains[0]->calculateRealProfit();
    EXPECT_EQ(material(after, "1"), material(before, "1") + load->getMaterialAmount("1"));
    EXPECT_EQ(after["trains_player"]["xp"].asDouble(), before["trains_player"]["xp"].asDouble() + load->xp());
    // The visit was called with `is_whistle`, which costs one whistle. Afterwards the train is
    // idle again and carries the load it had before, ready for the next visit.
    EXPECT_EQ(after["trains_player"]["whistle_count"].asDouble(),
              before["trains_player"]["whistle_count"].asDouble() - 1);
    EXPECT_EQ(after["train_npc"][id.asText()]["state"], "npc_idle");
    EXPECT_EQ(after["train_npc"][id.asText()]["total_load"], fetched[id.asText()]["total_load"]);
}

TEST_F(ServerRules, ASpecialOfferThatRanOutComesRoundAgainInMilliseconds) {
    // An offer that lasted one hour and ended an hour ago. Its renewal must keep that length but
    // start now, so it ends at START_MS + 3,600,000. All the times are in milliseconds, unlike the
    // chest's.
    const Value offer = Value::map(
        {{"start_time", START_MS - 7'200'000}, {"end_time", START_MS - 3'600'000}, {"prices", Value::list({"5"})}});
    play("test", "earn", Value::map({{"sections", Value::map({{"special_offer", Value::map({{"1", offer}})}})}}));

    const auto current = [&](const std::string& id) {
        const std::vector<Value> found =
            resultsOf(ask("shop/get_current_so", {{"so_id", id}}), "shop", "get_current_so");
        return found.size() == 1 ? found[0]["special_offer"] : Value();
    };
    const Value renewed = current("1");
    ASSERT_EQ(renewed.size(), 1u);
    const auto vo = make<game::SpecialOfferVO>("1", renewed["1"]);
    EXPECT_EQ(vo->startTime(), START_MS);
    EXPECT_EQ(vo->endTime(), START_MS + 3'600'000);
    EXPECT_THAT(vo->getPrices(), testing::ElementsAre("5"));
    // The renewed times must be in the state as well, or the next login would show the offer that
    // has run out.
    EXPECT_TRUE(logIn()["special_offer"]["1"].deepEquals(renewed["1"]));
    EXPECT_EQ(current("2").size(), 0u);
}

/// The sample player's to-do list: task 1 counts local trains sent, task 2 trains collected.
class TodoList : public ServerRules {
protected:
    // Sends the train at the clock's present time. The parameters come from `sendParams`, so that
    // a test can put the same send into a batch of its own.
    Value send(const std::string& trainId) {
        return play("train", "send_local_train_to_destination", sendParams(trainId, nowMs.load()));
    }

    Value finish(int taskId) { return play("todo_list", "finish", Value::map({{"task_id", taskId}})); }

    /// One request that carries several tasks, as the client batches them. It can be posted again as a resend.
    httplib::Params request(const std::vector<std::pair<std::string, Value>>& tasks) {
        const Value list = Value::list();
        for (const auto& [name, params] : tasks) {
            // The first slash parts the module from the action, in the same form that names a
            // rule.
            const auto slash = name.find('/');
            list.push(Value::map({{"module_id", name.substr(0, slash)},
                                  {"action", name.substr(slash + 1)},
                                  {"params", params},
                                  {"time", nowMs.load()}}));
        }
        const std::string body = toJson(Value::map({{"tasks", list}}));
        // The id and the signature are fixed when the form is built, not when it is posted.
        // Posting the returned form twice therefore sends the same request twice, which is just
        // what a resend is. A new call would give a new id and so a new request.
        const int id = requestId++;
        return {{"a", "api/do"},
                {"tasks", body},
                {"id", std::to_string(id)},
                {"signature", core::SignatureGenerator(session.token).generateSignature(body, id)}};
    }

    static Value sendParams(const std::string& trainId, std::int64_t departureMs) {
        return Value::map({{"v", "3"},
                           {"destination_id", "112"},
                           {"load", Value::map({{"1", 10}, {"xp", 2}})},
                           {"train_id", trainId},
                           {"departure", departureMs}});
    }

    /// Puts the player's task in place of the one that the state holds.
    void setTask(int taskId, int level, int amount, int progress) {
        // Starts from the task that the state holds and changes three fields, so its group and its
        // reward stay those of the level it had. The whole list is then written back, because a
        // section can only be replaced as one piece.
        const Value task = logIn()["todo_list"][std::to_string(taskId)];
        task.set("quest_level", level);
        task.set("amount", amount);
        task.set("progress", progress);
        const Value tasks = logIn()["todo_list"];
        tasks.set(std::to_string(taskId), task);
        play("test", "earn", Value::map({{"sections", Value::map({{"todo_list", tasks}})}}));
    }

    static std::vector<int> progressOf(const Value& results, int taskId) {
        std::vector<int> steps;
        // Gives the steps of one task in the order of the results. An empty list means that the
        // answer did not mention the task, which is how the tests see that nothing was counted.
        for (const Value& update : resultsOf(results, "todo_list", "quest_update")) {
            if (update["task_id"] == taskId) {
                steps.push_back(update["progress"].asInt());
            }
        }
        return steps;
    }
};

TEST_F(TodoList, EachGroupCountsItsOwnRulesUpToItsAmount) {
    const Value first = send("1");
    ASSERT_TRUE(succeeded(first)) << toJson(first);
    EXPECT_THAT(progressOf(first, 1), testing::ElementsAre(1));
    EXPECT_THAT(progressOf(first, 2), testing::IsEmpty());
    EXPECT_THAT(progressOf(send("2"), 1), testing::ElementsAre(2));

    // An hour is far longer than the trip of 300 s, so both trains have arrived and can be emptied
    // at their destination.
    nowMs += 3'600'000;
    const auto collect = [&](const std::string& trainId) {
        const Value collected = play("train", "click_out_train_at_destination",
                                     Value::map({{"train_id", trainId}, {"train_profit", Value::map({{"1", 1}})}}));
        EXPECT_TRUE(succeeded(collected)) << toJson(collected);
        return collected;
    };
    const Value third = collect("1");
    EXPECT_THAT(progressOf(third, 2), testing::ElementsAre(1));
    EXPECT_THAT(progressOf(third, 1), testing::IsEmpty()) << "A task at its amount counts no further.";
    EXPECT_THAT(progressOf(collect("2"), 2), testing::ElementsAre(2));

    const Value state = logIn()["todo_list"];
    EXPECT_EQ(state["1"]["progress"], 2);
    EXPECT_EQ(state["2"]["progress"], 2);
    // A rule that fails counts nothing.
    setTask(1, 1, 2, 0);
    EXPECT_FALSE(succeeded(send("99")));
    EXPECT_EQ(logIn()["todo_list"]["1"]["progress"], 0);
}

TEST_F(TodoList, AFinishedTaskPaysOnceAndTheNextLevelTakesItsPlace) {
    // Two sends fill task 1, whose first level asks for two. Its progress is earned through the
    // rules here, not set by hand.
    send("1");
    send("2");
    const Value before = logIn();

    // A resend of the same request gets the first answer, and pays nothing again.
    const httplib::Params once = request({{"todo_list/finish", Value::map({{"task_id", 1}})}});
    const Value answer = post("/api/", once)["data"]["results"].at(0);
    ASSERT_TRUE(succeeded(answer)) << toJson(answer);
    EXPECT_TRUE(post("/api/", once)["data"]["results"].at(0).deepEquals(answer));

    const std::vector<Value> finished = resultsOf(answer, "todo_list", "finish");
    ASSERT_EQ(finished.size(), 1u);
    const Value next = finished[0];
    // The answer describes the task that follows, not the one just finished: level 2 asks for four
    // sends and starts at zero. Its rewards of 200 and 40 are what the next level will pay.
    EXPECT_EQ(next["task_id"], 1);
    EXPECT_EQ(next["group_id"].toText(), "1");
    EXPECT_EQ(next["quest_level"], 2);
    EXPECT_EQ(next["amount"], 4);
    EXPECT_EQ(next["progress"], 0);
    ASSERT_EQ(next["reward"].size(), 2u);
    EXPECT_EQ(next["reward"].at(0)["amount"], 200);
    EXPECT_EQ(next["reward"].at(1)["amount"], 40);
    EXPECT_THAT(resultsOf(answer, "xp", "xp_changed"), testing::IsEmpty()) << "The client counts the rewards itself.";

    const Value after = logIn();
    // What is paid are the 100 gold and 20 experience of the finished level. The form was posted
    // twice, so exactly one payment also shows that the resend did not run the rule again.
    EXPECT_EQ(material(after, "1"), material(before, "1") + 100);
    EXPECT_EQ(after["trains_player"]["xp"].asDouble(), before["trains_player"]["xp"].asDouble() + 20);
    EXPECT_TRUE(after["todo_list"]["1"].deepEquals(next));
    EXPECT_TRUE(after["todo_list"]["2"].deepEquals(before["todo_list"]["2"]));
}

TEST_F(TodoList, AnUnfinishedOrUnknownTaskIsNotFinishedAndPaysNothing) {
    send("1");
    const Value before = logIn();
    // One send leaves task 1 at 1 of 2, task 2 has counted nothing, and 99 is no task of the
    // player. All three must fail alike.
    for (const int taskId : {1, 2, 99}) {
        EXPECT_FALSE(succeeded(finish(taskId))) << taskId;
    }
    const Value after = logIn();
    EXPECT_TRUE(after["todo_list"].deepEquals(before["todo_list"]));
    EXPECT_EQ(material(after, "1"), material(before, "1"));

    // It fails alone: the send beside it in the same request goes and counts.
    const Value results =
        post("/api/",
             request({{"todo_list/finish", Value::map({{"task_id", 1}})},
                      {"train/send_local_train_to_destination", sendParams("2", nowMs.load())}}))["data"]["results"];
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(succeeded(results.at(0)));
    EXPECT_TRUE(succeeded(results.at(1))) << toJson(results.at(1));
    EXPECT_THAT(progressOf(results.at(1), 1), testing::ElementsAre(2));
    EXPECT_EQ(logIn()["todo_list"]["1"]["progress"], 2);
}

TEST_F(TodoList, TheLastLevelsFinishRemovesTheTask) {
    // Puts task 2 at 8 of 8 on level 3, beyond which its group has no further level.
    setTask(2, 3, 8, 8);
    const std::vector<Value> finished = resultsOf(finish(2), "todo_list", "finish");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["task_id"], 2);
    // With no next level to describe, the answer names the task with a null group and level 0. The
    // state drops the entry altogether, and the other task stays.
    EXPECT_TRUE(finished[0]["group_id"].isNull());
    EXPECT_EQ(finished[0]["quest_level"], 0);
    const Value state = logIn()["todo_list"];
    EXPECT_FALSE(state.has("2"));
    EXPECT_TRUE(state.has("1"));
}

/// The sample game, with the shed's mystery depot also sold in bulks of one, two and five, as prices 91, 92 and 95.
std::shared_ptr<const World> gameWithBulksOfMysteryDepots() {
    const Content content(SERVED_CONTENT, "");
    auto world = World::load(content);
    // Adds rows in the text form of the definitions: a table's name and columns, then its rows
    // between tildes with carets between the fields. "2^92^92^1^mystery_depot" puts two of depot 1
    // into bulk 92, and "2,16" prices that bulk at 16 of material 2, the gems. The bulks cost 8
    // gems for each depot, so the number of depots is what sets them apart.
    world->definitions = game::loadDefinitions(
        content.coreFile("definitions") + "bulk:id~91~92~95~\n"
                                          "bulk_item:amount^bulk_id^id^object_def_id^object_def_type"
                                          "~1^91^91^1^mystery_depot~2^92^92^1^mystery_depot~5^95^95^1^mystery_depot~\n"
                                          "price:buy_xp^id^level^object_def_id^object_def_type^price"
                                          "~10^91^1^91^bulk^2,8~10^92^1^92^bulk^2,16~10^95^1^95^bulk^2,40~\n");
    return world;
}

class MysteryDepotBulks : public ServerRules {
protected:
    // The changed world has to go through the base constructor, because that is where the rules
    // are bound to it and the server is started.
    MysteryDepotBulks() : ServerRules(gameWithBulksOfMysteryDepots()) {}
};

TEST_F(MysteryDepotBulks, AreRefusedUnlessTheStorageHasAFreePlaceForEachDepot) {
    earn(Value::map({{"2", 2000}}));
    const Value storage = logIn()["storage"].deepCopy();
    // Nine pairs of free places and bulk sizes. One place admits the single depot, four admit the
    // bulks of one and two, and the bulk of five is refused even with four, one place short. The
    // 2,000 gems granted above keep the price from being the reason for a refusal.
    for (const int room : {0, 1, 4}) {
        for (const auto& [price, depots] : {std::pair{"91", 1}, std::pair{"92", 2}, std::pair{"95", 5}}) {
            // The new player's storage holds four things that take room.
            storage["player"].set("capacity", 4 + room);
            // Writes the original storage back before each purchase, so that what an earlier round
            // bought does not take up places in this one.
            play("test", "earn", Value::map({{"sections", Value::map({{"storage", storage}})}}));
            nowMs += 1000;
            const Value before = logIn();
            const bool bought =
                succeeded(ask("shop/buy_mystery_depot_in_bulk", {{"price_id", price}, {"storage_id", "player"}}));
            EXPECT_EQ(bought, depots <= room) << depots << " depots with room for " << room;
            if (!bought) {
                const Value after = logIn();
                EXPECT_TRUE(after["material"].deepEquals(before["material"])) << depots << " for " << room;
                EXPECT_TRUE(after["storage"].deepEquals(before["storage"])) << depots << " for " << room;
            }
        }
    }
}

/// A game that sells a second station, as an extension, for 100 gold.
std::shared_ptr<const World> gameWithAStationForSale() {
    game::TestDefinitions definitions;
    definitions.setting("income_max_const", 2).setting("income_speed", 1).setting("whistle_max", 10);
    // The extension is known by two ids. The price below sells 5001, the old id of this level,
    // while the extension itself is 50. The rule has to find the one from the other.
    const Value level =
        Value::map({{"_old_extension_id", "5001"}, {"extension_level", 1}, {"value", "1"}, {"final_value", "1"}});
    definitions.add(game::ObjectType::EXTENSION2, {{"id", 50},
                                                   {"affecting", Value::list({"add_station"})},
                                                   {"station_index", 2},
                                                   {"levels", Value::map({{"1", level}})}});
    // The price "1,100" reads as 100 of material 1, the gold.
    definitions.add(game::ObjectType::PRICE, {{"id", 90},
                                              {"object_def_type", "extension"},
                                              {"object_def_id", 5001},
                                              {"price", "1,100"},
                                              {"buy_xp", 5},
                                              {"is_players", true}});
    // A world with nothing but these definitions. The player still comes from the sample content,
    // so the test has a main station to compare the new one with.
    auto world = std::make_shared<World>();
    world->definitions = game::loadDefinitions(definitions.table());
    return world;
}

class BoughtStation : public ServerRules {
protected:
    BoughtStation() : ServerRules(gameWithAStationForSale()) {}
};

TEST_F(BoughtStation, IsPaidForKeptAsAnExtensionAndSentAsANewEmptyStationOfThePlayer) {
    const Value before = logIn();
    const Value results = ask("shop/buy_station", {{"price_id", "90"}});
    const std::vector<Value> bought = resultsOf(results, "shop", "buy_station");
    ASSERT_EQ(bought.size(), 1u) << toJson(results);
    const Value stations = bought[0]["station"];
    ASSERT_EQ(stations.size(), 1u);
    // The new station's id is chosen by the server, so it is taken from the answer and then used
    // to find the same station in the next login.
    const auto& [id, station] = stations.entries().front();
    EXPECT_EQ(station["type"], "player");
    EXPECT_EQ(station["station_index"], 2);
    EXPECT_EQ(station["is_main"], false);
    EXPECT_EQ(station["building"].size(), 0u);
    // The theme is taken over from the main station, while the buildings are not: the new station
    // starts empty.
    EXPECT_EQ(station["theme"], before["station"]["1"]["theme"]);

    const Value after = logIn();
    EXPECT_TRUE(after["station"][id].deepEquals(station));
    EXPECT_EQ(after["station"].size(), before["station"].size() + 1);
    EXPECT_EQ(material(after, "1"), material(before, "1") - 100);
    // The purchase is kept under the extension's own id, 50, with its level as the value, not
    // under the 5001 that the price names.
    EXPECT_EQ(after["extension2"]["player"]["owned_extension"]["50"], 1);
    EXPECT_FALSE(succeeded(ask("shop/buy_station", {{"price_id", "91"}})));
}

/// A contractor whose one contract pays 50 gold and an extension that the game does not have.
std::shared_ptr<const World> gameWithAnUnknownExtensionForAReward() {
    game::TestDefinitions definitions;
    definitions.setting("income_max_const", 2).setting("income_speed", 1);
    definitions.add(game::ObjectType::CONTRACTOR, {{"id", 7}, {"from_level", 1}, {"quest_count", 1}, {"order_id", 1}});
    // Fills in the fields that a reward needs, so that the two below differ in just id, type,
    // object and amount.
    const auto reward = [](const char* id, const char* type, const char* defId, int amount) {
        return Value::map({{"id", id},
                           {"x", 0},
                           {"y", 0},
                           {"z", 0},
                           {"context", "player"},
                           {"amount", amount},
                           {"reward_action", "add"},
                           {"object_def_type", type},
                           {"object_def_id", defId}});
    };
    // The unknown extension stands before the gold on purpose. A rule that stopped at the reward
    // it cannot find would never reach the 50 gold, while in the opposite order the gold would be
    // paid either way.
    definitions.add(game::ObjectType::QUEST,
                    {{"id", 70},
                     {"contractor_id", 7},
                     {"quest_level", 1},
                     {"xp", 5},
                     {"final", false},
                     {"dual_condition", false},
                     {"start_time", 0},
                     {"objective", Value::list({Value::map({{"id", "1"},
                                                            {"action", "get"},
                                                            {"object_def_type", "material"},
                                                            {"object_def_id", "5"},
                                                            {"amount", 10}})})},
                     {"reward", Value::list({reward("1", "extension", "9999", 1), reward("2", "material", "1", 50)})}});
    auto world = std::make_shared<World>();
    world->definitions = game::loadDefinitions(definitions.table());
    return world;
}

class UnknownExtensionReward : public ServerRules {
protected:
    UnknownExtensionReward() : ServerRules(gameWithAnUnknownExtensionForAReward()) {}
};

TEST_F(UnknownExtensionReward, IsSkippedAsTheClientSkipsItAndTheOtherRewardsArePaid) {
    const Value records = logIn()["contractor"];
    // `record` shares its content with `records`. Marking the quest finished through it therefore
    // changes the map that is sent back below.
    const Value record = records["7"];
    ASSERT_TRUE(record.isMap()) << toJson(records);
    record["quest"].set("is_finished", true);
    play("test", "earn", Value::map({{"sections", Value::map({{"contractor", records}})}}));
    const Value before = logIn();

    const Value answer = ask("contractor/collect_reward",
                             {{"contractor_id", "7"}, {"reward_instance_ids", "{}"}, {"wallpost_timestamp", "null"}});
    ASSERT_TRUE(succeeded(answer)) << toJson(answer);
    const Value after = logIn();
    EXPECT_EQ(material(after, "1"), material(before, "1") + 50);
    EXPECT_EQ(after["trains_player"]["xp"].asDouble(), before["trains_player"]["xp"].asDouble() + 5);
    // The contract counts as done although one of its rewards was skipped: the level moves on, so
    // the same gold cannot be collected again.
    EXPECT_EQ(after["contractor"]["7"]["quest"]["level"], 2);
}

// A locomotive that earns 10 experience a dispatch, and an extension that raises it by half.
TEST(DispatchBonus, RaisesTheExperienceOfAnInternationalTripAsTheClientShowsIt) {
    game::TestDefinitions definitions;
    definitions.add(game::ObjectType::LOCOMOTIVE, {{"id", 1}, {"dispatch_xp", 10}});
    // The value is a percentage, so "50" raises the experience by half once the player owns level
    // 1.
    const Value level =
        Value::map({{"_old_extension_id", "6001"}, {"extension_level", 1}, {"value", "50"}, {"final_value", "50"}});
    definitions.add(game::ObjectType::EXTENSION2, {{"id", 60},
                                                   {"affecting", Value::list({"dispatch_multiplier"})},
                                                   {"station_index", -1},
                                                   {"levels", Value::map({{"1", level}})}});
    auto world = std::make_shared<World>();
    world->definitions = game::loadDefinitions(definitions.table());
    Rules rules;
    addTrainRules(rules, world);

    struct Case {
        Value owned;
        double xp;
    };
    // One friend receives the train: the locomotive's experience counts five times.
    for (const Case& bonus : {Case{Value::map(), 50}, Case{Value::map({{"60", 1}}), 75}}) {
        // Only the fields that matter for the experience are given. Friends and contractors are
        // written as text here, unlike the lists that the client sends with `send_it`; the one
        // friend has id 7 and there is no contractor.
        const Value train = Value::map({{"train_id", "2"},
                                        {"train_type", "it"},
                                        {"state", "it_on_the_road_cancellable"},
                                        {"locomotive_def_id", "1"},
                                        {"wagon_ids", Value::list()},
                                        {"friend_ids", "7"},
                                        {"contractor_ids", ""}});
        // A turn made by hand replaces the login and the server. The rule writes into the sections
        // that the turn holds, so they can be read back from it afterwards. Without the extension
        // 10 × 5 gives 50; with it, 50 × 1.5 gives 75.
        const Turn turn{.sections = Value::map(
                            {{"train", Value::map({{"2", train}})},
                             {"trains_player", Value::map({{"xp", 0}})},
                             {"extension2", Value::map({{"player", Value::map({{"owned_extension", bonus.owned}})}})}}),
                        .params = Value::map({{"train_id", "2"}})};
        rules.at("train/after10minutes_dispatch_it")(turn);
        EXPECT_EQ(turn.sections["trains_player"]["xp"].asDouble(), bonus.xp) << toJson(bonus.owned);
    }
}

/// The new player raised to the last level, whose train "1" carries people and "2" goods, both at the station.
class SpecialRides : public ServerRules {
protected:
    SpecialRides() {
        // Rides are offered only from level 16 on, so the new player would never see one. Being at
        // the last level has a second use: the experience that a ride pays cannot bring a level-up
        // whose gold would disturb the comparisons.
        earn(Value::map({{"xp", 1'000'000}}));
        trains = logIn()["train"];
    }

    Value send(const std::string& trainId) {
        // The two trains carry different things and so go to different places: 112 for the people
        // of train "1" and 102 for the goods of train "2".
        return play("train", "send_local_train_to_destination",
                    Value::map({{"v", "3"},
                                {"destination_id", trainId == "1" ? "112" : "102"},
                                {"load", Value::map({{"1", 10}, {"xp", 2}})},
                                {"train_id", trainId},
                                {"departure", nowMs.load()}}));
    }

    /// Both trains back at the station, as they were.
    void park() {
        // Writes the trains back as they were before any send. That is quicker than a full trip
        // and leaves the clock alone, which matters where the test measures the time between two
        // offers.
        play("test", "earn", Value::map({{"load", Value::map()}, {"sections", Value::map({{"train", trains}})}}));
    }

    bool offered(const Value& results) { return !resultsOf(results, "special_train_ride", "request").empty(); }

    Value ride(const std::string& action, const Value& params = Value::map()) {
        return play("special_train_ride", action, params);
    }

    /// The reward that the server answers for the ride.
    Value rewards() {
        const Value results = ask("special_train_ride/get_rewards", {});
        const std::vector<Value> answers = resultsOf(results, "special_train_ride", "get_rewards");
        // A missing answer is recorded as a failure and null is returned, so the test goes on to
        // its own checks instead of reading past the end of the list.
        EXPECT_EQ(answers.size(), 1u) << toJson(results);
        return answers.empty() ? Value() : answers[0].at(0)["reward"];
    }

    Value trains;
};

TEST_F(SpecialRides, ASendOffersARideFromLevelSixteenButNotWithinTenMinutesOfTheLast) {
    EXPECT_TRUE(offered(send("1")));
    ASSERT_TRUE(succeeded(ride("cancel")));
    park();
    // Exactly 600 s after the last offer is still too early; one second more is enough. The
    // refused send in between must not start the ten minutes anew, or the third one would get no
    // offer either.
    nowMs += 600'000;
    EXPECT_FALSE(offered(send("1")));
    park();
    nowMs += 1'000;
    EXPECT_TRUE(offered(send("1")));

    ASSERT_TRUE(succeeded(ride("start", Value::map({{"journey_id", "1"}, {"train_id", "2"}}))));
    park();
    // An hour is well past the ten minutes, so the ride that was started is the one thing left
    // that can hold the offer back.
    nowMs += 3'600'000;
    EXPECT_FALSE(offered(send("1"))) << "a ride is under way";
}

TEST_F(SpecialRides, TheRewardsSumThePlayedStationsAndAVideoFinishCreditsTheDoubledOnesOnce) {
    // Train "1" carries people, whose journey pays gold alone.
    ASSERT_TRUE(succeeded(ride("start", Value::map({{"journey_id", "2"}, {"train_id", "1"}}))));
    ASSERT_TRUE(succeeded(ride("progress", Value::map({{"station_id", "21"}, {"percentage", 100}}))));
    ASSERT_TRUE(succeeded(ride("progress", Value::map({{"station_id", "22"}, {"percentage", 40}}))));
    // Station 11 belongs to journey 1. Its progress must be refused, and the list of stations
    // below must not contain it.
    EXPECT_FALSE(succeeded(ride("progress", Value::map({{"station_id", "11"}, {"percentage", 40}}))))
        << "a station of another journey";

    // A client that restarts takes up the ride from the login, so the journey, the train and both
    // stations have to be there, in the order in which they were played.
    const Value resumed = logIn()["special_train_ride"];
    EXPECT_EQ(resumed["journey_id"], "2");
    EXPECT_EQ(resumed["train_id"], "1");
    EXPECT_EQ(toJson(resumed["stations"]),
              R"([{"station_id":"21","percentage":100},{"station_id":"22","percentage":40}])");

    const Value reward = rewards();
    const Value normal = reward["normal"];
    ASSERT_EQ(normal.size(), 2u) << toJson(reward);
    double gold = 0;
    double xp = 0;
    for (std::size_t i = 0; i < normal.size(); ++i) {
        // The two lists run in parallel: entry by entry, the video reward has the same object at
        // twice the amount. The sums are taken from the doubled list, since the ride is finished
        // with a video below.
        EXPECT_EQ(reward["video_reward"].at(i)["amount"].asInt64(), 2 * normal.at(i)["amount"].asInt64());
        const Value& entry = reward["video_reward"].at(i);
        if (entry["object_def_type"] == "xp") {
            xp += entry["amount"].asDouble();
        } else if (entry["object_def_id"] == "1") {
            gold += entry["amount"].asDouble();
        }
    }
    ASSERT_GT(gold, 0);
    ASSERT_GT(xp, 0);

    const Value before = logIn();
    ASSERT_TRUE(succeeded(ride("finish", Value::map({{"video_reward", "special_train_ride_reward"}}))));
    const Value after = logIn();
    EXPECT_EQ(material(after, "1"), material(before, "1") + gold);
    EXPECT_EQ(after["trains_player"]["xp"].asDouble(), before["trains_player"]["xp"].asDouble() + xp);
    // Finishing with the video also counts one play of that placement. The ride itself leaves the
    // state, so a second finish has nothing to pay.
    EXPECT_EQ(after["video_reward"]["special_train_ride_reward"]["current_count"], 1);
    EXPECT_FALSE(after.has("special_train_ride"));
    EXPECT_FALSE(succeeded(ride("finish"))) << "no ride is under way";
}

TEST_F(SpecialRides, AFinishWithoutAnsweredRewardsCreditsNothingAndUnplayedStationsEarnNothing) {
    ASSERT_TRUE(succeeded(ride("start", Value::map({{"journey_id", "2"}, {"train_id", "1"}}))));
    // A station that was reached with 0 percent earns nothing. Both lists must then be empty, not
    // filled with entries of zero.
    ASSERT_TRUE(succeeded(ride("progress", Value::map({{"station_id", "21"}, {"percentage", 0}}))));
    const Value reward = rewards();
    EXPECT_EQ(toJson(reward), R"({"normal":[],"video_reward":[]})");

    // The same journey with the same train is accepted again, because a client may repeat a
    // request whose answer it lost. A different ride is refused until the first one is cancelled.
    ASSERT_TRUE(succeeded(ride("start", Value::map({{"journey_id", "2"}, {"train_id", "1"}})))) << "a resend";
    EXPECT_FALSE(succeeded(ride("start", Value::map({{"journey_id", "1"}, {"train_id", "2"}}))));
    ride("cancel");
    ASSERT_TRUE(succeeded(ride("start", Value::map({{"journey_id", "1"}, {"train_id", "2"}}))));
    const Value before = logIn();
    // The finish pays what `get_rewards` has answered for this ride. Nobody asked for it here, so
    // the finish succeeds and the gold stays as it was.
    ASSERT_TRUE(succeeded(ride("finish")));
    EXPECT_EQ(material(logIn(), "1"), material(before, "1"));
}

TEST_F(SpecialRides, ARideWhoseTrainHasGoneIsDroppedAtTheLogin) {
    EXPECT_FALSE(succeeded(ride("start", Value::map({{"journey_id", "1"}, {"train_id", "9"}}))));
    ASSERT_TRUE(succeeded(ride("start", Value::map({{"journey_id", "1"}, {"train_id", "2"}}))));
    // A copy, because removing a train from the shared content would also take it out of `trains`,
    // which the fixture keeps for `park`.
    const Value onlyOne = trains.deepCopy();
    onlyOne.remove("2");
    play("test", "earn", Value::map({{"load", Value::map()}, {"sections", Value::map({{"train", onlyOne}})}}));
    // The login notices that train "2" is gone and drops the ride. Without that, the client would
    // be told to go on with a train that the player does not have, and no other ride could start.
    EXPECT_FALSE(logIn().has("special_train_ride"));
    EXPECT_FALSE(succeeded(ride("progress", Value::map({{"station_id", "11"}, {"percentage", 100}}))));
}

TEST_F(ServerRules, AClaimOfAVideoCountsAPlayUntilItsPeriodEnds) {
    // The `test/earn` rule does not read this parameter. The count must come from the server's
    // handling of tasks in general, so that a claim works with whichever task carries it.
    play("test", "earn", Value::map({{"load", Value::map()}, {"video_reward", "minigame_reset"}}));
    play("test", "earn", Value::map({{"load", Value::map()}, {"video_reward", "no_such_placement"}}));
    play("test", "earn", Value::map({{"load", Value::map()}, {"video_reward", "minigame_reset"}}));
    // The period is one day, counted from the first play. The clock stands still between the
    // claims, so both would give the same time here.
    const std::int64_t reset = START_MS / 1000 + 86'400;
    Value status = resultsOf(ask("video_reward/get_status", {}), "video_reward", "get_status").at(0);
    // Two of the three claims count. The placement that does not exist is ignored without failing,
    // and the size of five below shows that it did not get a counter either.
    EXPECT_EQ(toJson(status["minigame_reset"]), fmt::format(R"({{"current_count":2,"next_reset_time":{}}})", reset));
    // Every placement has its counter, which a login sends too.
    EXPECT_EQ(toJson(status["special_train_ride_reward"]), R"({"current_count":0,"next_reset_time":0})");
    EXPECT_EQ(status.size(), 5u);
    EXPECT_EQ(logIn()["video_reward"]["minigame_reset"]["current_count"], 2);

    // Set to the exact end of the period: at that moment the count is already back at zero, not
    // one second later.
    nowMs = reset * 1000;
    status = resultsOf(ask("video_reward/get_status", {}), "video_reward", "get_status").at(0);
    EXPECT_EQ(toJson(status["minigame_reset"]), R"({"current_count":0,"next_reset_time":0})");
}

/// The side features of the sample content, on a calendar that the test turns; the guest logs in after each jump.
class SideFeatures : public ServerRules {
protected:
    static constexpr std::int64_t DAY_MS = 86'400'000;

    /// Moves the clock to a later day, and logs in as a restart would.
    Value nextDay(int days = 1) {
        // Adds whole days, so the hour stays the same and a test crosses one midnight for each
        // day.
        nowMs += days * DAY_MS;
        return logIn();
    }

    Value send(const std::string& trainId) {
        return play("train", "send_local_train_to_destination",
                    Value::map({{"v", "3"},
                                {"destination_id", "112"},
                                {"load", Value::map()},
                                {"train_id", trainId},
                                {"departure", nowMs.load()}}));
    }

    // A task that changes nothing. The daily offers come along with the answer to whichever task
    // is sent next, so this is how a test asks what the server has to say.
    Value earnNothing() { return earn(Value::map()); }

    static std::vector<std::string> modulesOf(const Value& results) {
        std::vector<std::string> modules;
        for (const Value& result : results.items()) {
            // Names each result by its module and the first key of its data, which is enough to
            // check both what came and in which order.
            modules.push_back(result["module"].asText() + "/" + result["data"].entries().at(0).first);
        }
        return modules;
    }

    Value takeDaily() { return play("daily_reward", "update"); }
};

TEST_F(SideFeatures, TheSecondDayOffersTheRewardThenTheTimedPresentThenTheNewsAndThePromotionAtTheLogin) {
    EXPECT_THAT(modulesOf(earnNothing()), testing::IsEmpty());
    EXPECT_FALSE(logIn().has("timed_reward"));

    // Moves the clock without a login, unlike `nextDay`. The session stays the old one, so the new
    // day's messages have to arrive with the first task after midnight.
    nowMs += DAY_MS;
    const Value results = earnNothing();
    EXPECT_THAT(modulesOf(results),
                testing::ElementsAre("daily_reward/daily_reward", "timed_reward/trigger", "whats_new/get_info"));
    const Value daily = resultsOf(results, "daily_reward", "daily_reward").at(0);
    // The counter starts at zero while the slots of the schema start at "1": counter 0 pays the
    // 100 gold of slot "1".
    EXPECT_EQ(daily["counter"].asInt(), 0);
    EXPECT_EQ(daily["timestamp"].asText(), std::to_string(nowMs / 1000));
    EXPECT_EQ(toJson(daily["schema"]["1"]), R"({"id":"1","amount":100})");
    EXPECT_EQ(toJson(daily["schema"]["6"]), R"({"id":"2","amount":3})");
    const Value timed = resultsOf(results, "timed_reward", "trigger").at(0);
    // The first present is ready four hours, or 14,400 s, after it is announced.
    EXPECT_EQ(timed["available_time"].asInt64(), nowMs / 1000 + 14'400);
    EXPECT_EQ(toJson(timed["reward"]), R"({"object_def_type":"locomotive","object_def_id":"2","amount":1})");
    const Value news = resultsOf(results, "whats_new", "get_info").at(0);
    EXPECT_EQ(news["items"].asText(), "24,34,11");
    // The news runs until the next midnight. The division drops the hours, and one day is added:
    // day 20,834 gives 20,835 × 86,400 s.
    EXPECT_EQ(news["next_time"].asInt64(), (nowMs / DAY_MS + 1) * 86'400);
    EXPECT_THAT(modulesOf(earnNothing()), testing::IsEmpty()) << "each comes once a session";
    EXPECT_EQ(logIn()["timed_reward"]["available_time"], timed["available_time"]) << "the login keeps the day's";

    const Value state = logIn();
    const Value& promo = state["cross_promo"];
    EXPECT_EQ(promo["player_group"].asText(), "test");
    EXPECT_THAT(promo["message"]["url"].asText(), testing::EndsWith("/promo"));
    EXPECT_EQ(promo["cross_promo_def"]["valid_to"].asInt64() - promo["cross_promo_def"]["valid_from"].asInt64(),
              7 * 86'400);
    // After the logins the daily reward is offered again, as nobody took it. The present and the
    // news are not announced a second time, because the login itself brings them.
    EXPECT_THAT(modulesOf(earnNothing()), testing::ElementsAre("daily_reward/daily_reward"))
        << "a reward closed without being taken is offered again after the login";
}

TEST_F(SideFeatures, TheDailyRunGrantsEachDaysSlotOnceAndStartsAgainAfterAMissedDay) {
    struct Step {
        int daysOn;
        int counter;
        const char* material;
        double gain;
    };
    // Three days in a row move through the slots 0, 1 and 2. The fourth step skips a day, and the
    // run starts again at slot 0 with its 100 gold.
    for (const Step& step :
         {Step{1, 0, "1", 100}, Step{1, 1, "5", 20}, Step{1, 2, "whistle", 2}, Step{2, 0, "1", 100}}) {
        const Value before = nextDay(step.daysOn);
        // The offer has to come before the reward is taken: `daily_reward/update` grants what was
        // offered, so without this task there would be nothing to take.
        const Value offer = resultsOf(earnNothing(), "daily_reward", "daily_reward").at(0);
        EXPECT_EQ(offer["counter"].asInt(), step.counter);
        const Value taken = takeDaily();
        EXPECT_EQ(toJson(resultsOf(taken, "daily_reward", "update").at(0)), R"({"daily_reward":"OK"})");
        const Value after = logIn();
        // Whistles are no material but a counter of the player, so this slot has to be compared in
        // another place.
        if (std::string(step.material) == "whistle") {
            const auto whistles = [](const Value& state) { return state["trains_player"]["whistle_count"].asDouble(); };
            EXPECT_EQ(whistles(after) - whistles(before), step.gain);
        } else {
            EXPECT_EQ(material(after, step.material) - material(before, step.material), step.gain) << step.counter;
        }
        EXPECT_FALSE(succeeded(takeDaily())) << "today's reward was taken";
    }
}

// The client shows one offer until it has taken it, and credits the slot that it shows.
TEST_F(SideFeatures, AnOfferHeldOverMidnightGrantsTheSlotShownAndNoOtherIsOfferedMeanwhile) {
    // Takes the first slot on the second day, so that the next offer is slot 1 with its wood. Wood
    // and gold can then tell apart the slot that was shown from a run that started again.
    nextDay();
    earnNothing();
    takeDaily();
    const Value before = nextDay();
    EXPECT_EQ(resultsOf(earnNothing(), "daily_reward", "daily_reward").at(0)["counter"].asInt(), 1);

    // The clock passes midnight without a login while the offer is still open. The task after it
    // must not bring a second offer, and taking the reward must still pay the 20 wood. A slot
    // worked out anew for this day would have been another one.
    nowMs += DAY_MS;
    EXPECT_THAT(modulesOf(earnNothing()), testing::Not(testing::Contains("daily_reward/daily_reward")));
    ASSERT_TRUE(succeeded(takeDaily()));
    const Value after = logIn();
    EXPECT_EQ(material(after, "5") - material(before, "5"), 20) << "the wood of the second slot";
    EXPECT_EQ(material(after, "1"), material(before, "1"));
    EXPECT_FALSE(succeeded(takeDaily()));
}

// The popup's back key closes the offer without taking it; the reward waits for the player's next start.
TEST_F(SideFeatures, AnOfferClosedUntakenComesBackWithItsSlotAtTheNextStartOfALaterDay) {
    nextDay();
    earnNothing();
    takeDaily();
    nextDay();
    EXPECT_EQ(resultsOf(earnNothing(), "daily_reward", "daily_reward").at(0)["counter"].asInt(), 1);

    // This time a login does come between the days. The offer was made but never taken, so it
    // returns with slot 1 and the run is not broken. Once it is taken, the following day goes on
    // with slot 2.
    const Value before = nextDay();
    EXPECT_EQ(resultsOf(earnNothing(), "daily_reward", "daily_reward").at(0)["counter"].asInt(), 1)
        << "the slot that was shown, not the first as after a missed day";
    ASSERT_TRUE(succeeded(takeDaily()));
    EXPECT_EQ(material(logIn(), "5") - material(before, "5"), 20) << "the wood of the second slot";
    nextDay();
    EXPECT_EQ(resultsOf(earnNothing(), "daily_reward", "daily_reward").at(0)["counter"].asInt(), 2);
}

TEST_F(SideFeatures, NoDailyRewardIsDueOnTheFirstDay) {
    EXPECT_FALSE(succeeded(takeDaily()));
}

TEST_F(SideFeatures, TheTimedPresentIsStoredOnceReadyAndTheNextComesTheDayAfter) {
    nextDay();
    // Rounded down to whole seconds before the four hours are added, just as the server gives the
    // time. The two tries below are measured from this moment.
    const std::int64_t readyMs = (nowMs / 1000 + 14'400) * 1000;
    // Two seconds early is refused, but 0.9 s early is accepted, so a client whose clock runs a
    // little ahead can still take its present.
    nowMs = readyMs - 2000;
    const Value early = play("timed_reward", "add_to_storage");
    EXPECT_FALSE(succeeded(early));
    nowMs = readyMs - 900;
    ASSERT_TRUE(succeeded(play("timed_reward", "add_to_storage")));
    const Value state = logIn();
    EXPECT_EQ(stored(state, "locomotive", "2"), 1);
    // The present is stored like any other locomotive but also counted here, besides the ordinary
    // count in storage.
    EXPECT_EQ(state["storage"]["player"]["locomotive"]["2"]["count_for_gems"].asInt(), 1);
    EXPECT_FALSE(state.has("timed_reward"));
    EXPECT_FALSE(succeeded(play("timed_reward", "add_to_storage")));

    // The next present is announced on the following day, not right after the last one was taken.
    // It is another locomotive and takes twice as long, 28,800 s.
    const Value next = nextDay()["timed_reward"];
    EXPECT_EQ(next["reward"]["object_def_id"].asText(), "4");
    EXPECT_EQ(next["available_time"].asInt64(), nowMs / 1000 + 28'800);
}

TEST_F(SideFeatures, TheNewsIsSeenOnceAndRunsOutAfterTheLastList) {
    nextDay();
    // Seeing the news empties the list for the rest of the day. The next day brings the second
    // list, and the day after that has none left: no items, and a time of 0 because nothing more
    // will follow.
    play("player", "whats_new_seen");
    EXPECT_EQ(resultsOf(ask("whats_new/get_info", {}), "whats_new", "get_info").at(0)["items"].asText(), "");
    EXPECT_EQ(nextDay()["whats_new"]["items"].asText(), "26,36,13");
    EXPECT_EQ(toJson(nextDay()["whats_new"]), R"({"items":"","next_time":0})");
}

TEST_F(SideFeatures, TheRateBoxAsksOnceADayWhileTheTrainsAreAwayGivesItsGiftOnceAndStopsWhenAnswered) {
    nextDay();
    send("1");
    // Sending the second train leaves none at the station, but the question does not come with
    // that very answer. It comes with a task 31 s later, and only once on that day.
    EXPECT_THAT(resultsOf(send("2"), "notification", "rate_box_request"), testing::IsEmpty());
    nowMs += 31'000;
    const Value asked = earnNothing();
    EXPECT_EQ(toJson(resultsOf(asked, "notification", "rate_box_request").at(0)), R"({"state":"default"})");
    nowMs += 1000;
    EXPECT_THAT(resultsOf(earnNothing(), "notification", "rate_box_request"), testing::IsEmpty());

    const auto answer = [this](const char* state, const char* action) {
        return succeeded(play("notification", "rate_box_response", Value::map({{"state", state}, {"action", action}})));
    };
    // An unknown action and a state in the wrong case must both be refused, so the gift cannot be
    // had through an answer that the client does not give.
    EXPECT_FALSE(answer("gift", "steal"));
    EXPECT_FALSE(answer("GIFT", "collect"));
    const double gems = material(logIn(), "2");
    EXPECT_TRUE(answer("default", "yes_i_like_it"));
    EXPECT_TRUE(answer("gift", "collect"));
    // Collecting a second time succeeds but pays nothing: the total below rises by 5 gems once. A
    // repeated answer is therefore harmless and does not look like an error to the client.
    EXPECT_TRUE(answer("gift", "collect"));
    EXPECT_EQ(material(logIn(), "2"), gems + 5);

    nextDay();
    nowMs += 31'000;
    // The trains were never collected, so they are still away on the next day. The question now
    // has the state "rate", since the player liked the game and has had the gift.
    EXPECT_EQ(toJson(resultsOf(earnNothing(), "notification", "rate_box_request").at(0)), R"({"state":"rate"})");
    EXPECT_TRUE(answer("rate", "dont_ask_again"));
    nextDay();
    // Sets up the same conditions that brought the question before: a new day, both trains away
    // and 31 s gone by. The silence can then only come from the answer "dont_ask_again".
    send("1");
    send("2");
    nowMs += 31'000;
    EXPECT_THAT(resultsOf(earnNothing(), "notification", "rate_box_request"), testing::IsEmpty());
}

} // namespace
} // namespace duzeva::devserver
