#include "ClientOnStandIn.h"
#include "devserver/rules/RuleKit.h"
#include "devserver/rules/ServerFeatures.h"
#include "devserver/rules/Upkeep.h"
#include "devserver/rules/World.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/model/achievements/AchievementGroupModel.h"
#include "game/model/achievements/AchievementOverviewModel.h"
#include "game/model/achievements/IAchievementsModel.h"
#include "runtime/Json.h"
#include "support/game/controller/ServerAnswer.h"
#include "support/game/definitions/TestDefinitions.h"

#include <gmock/gmock.h>

namespace duzeva::devserver {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The tests play this action without parameters and the count still rises, so it is the action's
// name that the upkeep goes by.
constexpr const char* SEND = "train/send_local_train_to_destination";

/// "1" counts trains sent (2, then 10; its second level pays a reward that the server cannot give), "3" counts
/// cottages bought from player level 2, and "5" is a seasonal run that counts trains sent too. With `collecting`, "2"
/// counts the gold that trains bring in (200, then 1000) and "4" the locomotives in the museum (3, then 6).
class AchievementRules : public testing::Test {
protected:
    // The collecting groups are left out by default, because the tests compare whole lists of
    // results and further groups could add to them.
    explicit AchievementRules(bool collecting = false) {
        game::TestDefinitions definitions;
        definitions.setting("whistle_max", 10).setting("maximum_material", 100000);
        definitions.add(game::ObjectType::MATERIAL, {{"id", 2}});
        definitions.add(game::ObjectType::BUILDING, {{"id", 2}});
        // Price 20 sells building 2, which the objectives name. Price 21 sells building 9, so
        // buying by it must not count.
        definitions.add(game::ObjectType::PRICE, {{"id", 20}, {"object_def_type", "building"}, {"object_def_id", 2}});
        definitions.add(game::ObjectType::PRICE, {{"id", 21}, {"object_def_type", "building"}, {"object_def_id", 9}});
        level(definitions, "1", 1, "send_train", 2, "2", "0", 1, "material", "2");
        level(definitions, "1", 2, "send_train", 10, "2", "0", 1, "gift", "4");
        level(definitions, "3", 1, "buy_item", 1, "3", "0", 2, "material", "2");
        level(definitions, "5", 1, "send_train", 3, "1", "1", 1, "material", "2");
        if (collecting) {
            definitions.add(game::ObjectType::MATERIAL, {{"id", 1}});
            // These are the ids that count as locomotives; the museum tests also use 99, which is
            // none of them.
            for (const int id : {10, 11, 12, 13}) {
                definitions.add(game::ObjectType::LOCOMOTIVE, {{"id", id}});
            }
            level(definitions, "2", 1, "collect_material", 200, "2", "3", 1, "material", "2", "1");
            level(definitions, "2", 2, "collect_material", 1000, "2", "3", 1, "material", "2", "1");
            level(definitions, "4", 1, "collect_locomotives", 3, "4", "1", 1, "material", "2");
            level(definitions, "4", 2, "collect_locomotives", 6, "4", "1", 1, "material", "2");
        }
        // The definitions are loaded into the world before the rules and the upkeep are given it,
        // and all of them share this one world.
        world->definitions = game::loadDefinitions(definitions.table());
        addAchievementRules(rules, world);
        addAchievementUpkeep(upkeep, world);
    }

    // Adds one level of a group to the definitions. The level's id is the group's followed by "0"
    // and the number, so level 1 of group 3 is "301", the id that an unlock result carries.
    static void level(game::TestDefinitions& definitions, const std::string& group, int number, const char* action,
                      int finish, const char* category, const char* sub, int playerLevel, const char* rewardType,
                      const char* rewardId, const char* collectMaterial = "") {
        // The group itself is defined along with its first level, so a group needs its level 1 to
        // be added, and added once.
        if (number == 1) {
            definitions.add(game::ObjectType::ACHIEVEMENT_GROUP,
                            {{"id", group}, {"seasonal_start_timestamp", 0}, {"seasonal_end_timestamp", 0}});
        }
        // Experience is ten times the level's number: claiming levels 1 and 2 gives 10 and then
        // 20. An empty collectMaterial leaves both collect fields empty.
        definitions.add(game::ObjectType::ACHIEVEMENT,
                        {{"id", group + "0" + std::to_string(number)},
                         {"achievement_group_id", group},
                         {"achievement_level", number},
                         {"action_name", action},
                         {"objectives", parseJson(R"({"item_type": "building", "item_def_id": ["2"]})")},
                         {"finish_amount", finish},
                         {"finished_xp", number * 10},
                         {"reward_def_type", rewardType},
                         {"reward_def_id", rewardId},
                         {"reward_amount", 2},
                         {"player_level", playerLevel},
                         {"collect_obj_type_id", *collectMaterial ? "material" : ""},
                         {"collect_def_id", collectMaterial},
                         {"category_id", category},
                         {"subcategory_id", sub},
                         {"start_time", 0},
                         {"end_time", 0}});
    }

    /// Plays a rule inside the achievement upkeep, as the stand-in plays every rule, and returns its results.
    std::vector<std::string>
    play(const std::string& name, const Value& params = Value::map(), const Rule& rule = [](const Turn&) {}) {
        // The turn works on the fixture's own sections, so what a rule or the upkeep writes is
        // still there for the next play.
        const Turn turn{.sections = sections, .params = params, .timeMs = 1'800'000'000'000};
        const UpkeepTurn around{.turn = turn, .rule = name};
        // Each step's state from before the rule is kept under the step's index. A step without a
        // before function still adds an empty value, or the later indexes would no longer match.
        std::vector<Value> before;
        for (const auto& step : upkeep) {
            before.push_back(step.before ? step.before(around) : Value());
        }
        (rules.contains(name) ? rules.at(name) : rule)(turn);
        // Every step finishes its afterRule before any step begins afterLevels, hence two loops:
        // the second phase may rely on what all of the first has written.
        for (std::size_t i = 0; i < upkeep.size(); ++i) {
            if (upkeep[i].afterRule) {
                upkeep[i].afterRule(around, before[i]);
            }
        }
        for (std::size_t i = 0; i < upkeep.size(); ++i) {
            if (upkeep[i].afterLevels) {
                upkeep[i].afterLevels(around, before[i]);
            }
        }
        std::vector<std::string> results;
        // Only the data of each result is kept, as JSON text, so the expected strings also fix the
        // order of the fields.
        for (const Value& result : turn.results.items()) {
            results.push_back(toJson(result["data"]));
        }
        return results;
    }

    // Tries a claim and returns the failure's message, or an empty string on success. A successful
    // claim stays in effect, which later claims in the same test build on.
    std::string claimError(const std::string& group, int level) {
        // The rule may have written something before it failed. A deep copy cannot be reached by
        // those writes, so putting it back undoes them all.
        const Value copy = sections.deepCopy();
        try {
            play("achievement/claim_reward", Value::map({{"group_id", group}, {"level", level}}));
        } catch (const RuleFailure& failure) {
            sections = copy;
            return failure.what();
        }
        return {};
    }

    Value record(const std::string& group) { return sections["achievement"][group]; }

    std::shared_ptr<World> world = std::make_shared<World>();
    Rules rules;
    Upkeep upkeep;
    // The player starts without any achievement records; the upkeep makes them as the goals begin
    // to count.
    Value sections = Value::map({{"trains_player", Value::map({{"level", 1}, {"xp", 0}})}});
};

TEST_F(AchievementRules, SentTrainsRaiseTheLevelsAndAFinishedLevelIsClaimedOnceInOrder) {
    EXPECT_THAT(
        play(SEND),
        ElementsAre(
            R"({"achievement_update":{"group_id":"1","level":1,"confirmed":0,"finished_group":false,"progress":1}})",
            R"({"achievement_update":{"group_id":"5","level":1,"confirmed":0,"finished_group":false,"progress":1}})"));
    // An action that no goal names leaves no result.
    EXPECT_THAT(play("train/other"), IsEmpty());
    // The second train reaches the amount of 2, so level 1 finishes and the record moves on to
    // level 2 in the same result. Progress is not set back: level 2 goes on from 2 towards 10.
    EXPECT_THAT(play(SEND), testing::Contains(R"({"achievement_update":{"group_id":"1","level":2,"confirmed":0,)"
                                              R"("finished_group":false,"progress":2},)"
                                              R"("achievement_finish":{"group_id":"1","level":1}})"));

    // Claims go up one level at a time. Nothing is confirmed yet, so level 1 must come first, and
    // this is checked before whether level 2 is finished.
    EXPECT_EQ(claimError("1", 2), "Achievement group 1: level 2 cannot be claimed after level 0.");
    EXPECT_EQ(claimError("1", 1), "");
    EXPECT_EQ(sections["trains_player"]["xp"].asDouble(), 10);
    // The level's reward of 2 of material 2, paid once.
    EXPECT_EQ(materialAmount(Turn{.sections = sections}, "2"), 2);
    EXPECT_EQ(claimError("1", 1), "Achievement group 1: level 1 cannot be claimed after level 1.");
    // Level 2 is next in order now, but progress stands at 2 of 10.
    EXPECT_EQ(claimError("1", 2), "Achievement group 1: level 2 is not finished.");

    // The last level finishes the group; its reward is of no kind that the server gives, so only the experience is.
    for (int i = 0; i < 8; ++i) {
        // Eight more trains bring the count from 2 to 10, the amount of the last level.
        play(SEND);
    }
    EXPECT_TRUE(record("1")["finished_group"].asBool());
    // There is no third level to move to, so the record stays at 2 and finished_group marks the
    // end.
    EXPECT_EQ(record("1")["level"], Value(2));
    // A finished group no longer counts, so another train says nothing about it.
    EXPECT_THAT(play(SEND), testing::Not(testing::Contains(testing::HasSubstr(R"("group_id":"1")"))));
    EXPECT_EQ(claimError("1", 2), "");
    // The 10 from level 1 plus 20 from level 2.
    EXPECT_EQ(sections["trains_player"]["xp"].asDouble(), 30);
    EXPECT_EQ(record("1")["confirmed"], Value(2));
}

TEST_F(AchievementRules, AGroupOpensAtItsPlayerLevelAndThenCountsMatchingPurchases) {
    // Group 3 needs player level 2, so a matching purchase at level 1 leaves no trace and is not
    // credited later.
    EXPECT_THAT(play("shop/buy_to_storage", Value::map({{"price_id", "20"}})), IsEmpty());
    // The level rises inside the rule, between the upkeep's before and after steps, which is how
    // the upkeep notices that a group has opened.
    const Rule levelUp = [](const Turn& turn) { turn.sections["trains_player"].set("level", 2); };
    EXPECT_THAT(play("test/level_up", Value::map(), levelUp),
                ElementsAre(R"({"achievement_unlocked":{"ids":["301"]}})"));
    EXPECT_THAT(play("shop/buy_to_storage", Value::map({{"price_id", "21"}})), IsEmpty());
    // The amount of 3 counts in full although the level needs only 1. It is the group's one level,
    // so the group finishes at once.
    EXPECT_THAT(play("shop/buy_more_to_storage", Value::map({{"price_id", "20"}, {"amount", 3}})),
                ElementsAre(R"({"achievement_update":{"group_id":"3","level":1,"confirmed":0,"finished_group":true,)"
                            R"("progress":3},"achievement_finish":{"group_id":"3","level":1}})"));
}

TEST_F(AchievementRules, EachPurchaseOfACollectionCountsItsCopies) {
    // Set outside a play, so the group is open from the start and no unlock result mixes in.
    sections["trains_player"].set("level", 2);
    // Every task carries an amount of 5, yet the progress expected below is 2: for these actions
    // each task counts as one.
    const auto buy = [](const char* action, const char* priceId) {
        return Value::map({{"module_id", "shop"},
                           {"action", action},
                           {"params", Value::map({{"price_id", priceId}, {"amount", 5}})}});
    };
    // Only the first and third tasks count: the second buys building 9 and the last sells. The
    // whole collection gives one result with the sum, not one for each task.
    const Value bulk = Value::list({buy("buy_and_place_to_station", "20"), buy("buy_and_place_to_station", "21"),
                                    buy("buy_and_place_to_station", "20"), buy("sell_to_shop", "20")});
    EXPECT_THAT(play("collection/process", bulk),
                ElementsAre(R"({"achievement_update":{"group_id":"3","level":1,"confirmed":0,"finished_group":true,)"
                            R"("progress":2},"achievement_finish":{"group_id":"3","level":1}})"));
}

// Adds the groups that count gold and locomotives, and makes the rules that move them.
class AchievementCollecting : public AchievementRules {
protected:
    AchievementCollecting() : AchievementRules(true) {}

    /// A rule that brings in this much gold, as a train's click-out does.
    Rule earn(double gold) const {
        // The rule takes its own share of the world and not the fixture's pointer, so it holds all
        // that it needs.
        return [gold, world = world](const Turn& turn) { changeMaterial(turn, *world, "1", gold); };
    }

    /// A rule that leaves the museum holding these locomotives.
    static Rule museum(const char* collected) {
        // The section is replaced, not added to, so each string is the museum's whole content, its
        // ids separated by commas.
        return [collected](const Turn& turn) { turn.sections.set("museum2", Value::map({{"data", collected}})); };
    }
};

TEST_F(AchievementCollecting, TheGoldThatTrainsBringInCountsAndOtherGainsDoNot) {
    EXPECT_THAT(play("train/click_out_train_at_station", Value::map(), earn(150)),
                ElementsAre(R"({"achievement_update":{"group_id":"2","level":1,"confirmed":0,)"
                            R"("finished_group":false,"progress":150}})"));
    // The same kind of gain under a shop action does not count: the goal goes by the action as
    // well as by the material.
    EXPECT_THAT(play("shop/sell_to_shop", Value::map(), earn(500)), IsEmpty());
    // A click-out that costs gold takes nothing away.
    EXPECT_THAT(play("train/click_out_train_at_destination", Value::map(), earn(-40)), IsEmpty());
    // The 150 from before and these 900 make 1050, so the loss of 40 took nothing off. That passes
    // both 200 and 1000 in one play, and each level finished gets its own result, in order; only
    // the second marks the group as finished.
    EXPECT_THAT(play("train/click_out_train_at_destination", Value::map(), earn(900)),
                ElementsAre(R"({"achievement_update":{"group_id":"2","level":2,"confirmed":0,)"
                            R"("finished_group":false,"progress":1050},)"
                            R"("achievement_finish":{"group_id":"2","level":1}})",
                            R"({"achievement_update":{"group_id":"2","level":2,"confirmed":0,)"
                            R"("finished_group":true,"progress":1050},)"
                            R"("achievement_finish":{"group_id":"2","level":2}})"));
}

TEST_F(AchievementCollecting, TheMuseumsLocomotivesSetTheProgressWhenTheirNumberChanges) {
    EXPECT_THAT(play("museum/other", Value::map(), museum("10,11")),
                ElementsAre(R"({"achievement_update":{"group_id":"4","level":1,"confirmed":0,)"
                            R"("finished_group":false,"progress":2}})"));
    // Another copy of one, or an id that is no locomotive, is no new locomotive.
    EXPECT_THAT(play("museum/other", Value::map(), museum("10,11,11,99")), IsEmpty());
    // The museum still holds two different locomotives, so there is nothing to tell.
    EXPECT_THAT(play("train/other"), IsEmpty());
    // Progress is set to the museum's number rather than added to. Four passes the first level's 3
    // but not the second's 6, which adding 4 to the earlier 2 would have reached.
    EXPECT_THAT(play("museum/other", Value::map(), museum("10,11,12,13")),
                ElementsAre(R"({"achievement_update":{"group_id":"4","level":2,"confirmed":0,)"
                            R"("finished_group":false,"progress":4},)"
                            R"("achievement_finish":{"group_id":"4","level":1}})"));
}

TEST_F(AchievementCollecting, ALoginGivesTheMuseumGoalTheNumberOfLocomotivesThatTheMuseumHolds) {
    // Calls the login's count directly, without the upkeep around it. The turn shares the
    // fixture's sections, so it also sees the museum that is set further down.
    const Turn login{.sections = sections, .timeMs = 1'800'000'000'000};
    sections.set("museum2", Value::map({{"data", "10,11"}}));
    countMuseumGoals(login, *world);
    EXPECT_EQ(toJson(record("4")), R"({"group_id":"4","level":1,"confirmed":0,"finished_group":false,"progress":2})");
    // A museum past a level's amount rises to the next, and leaves the level it passed to be claimed; the login's
    // answer carries the records, so it tells nothing on its own.
    sections.set("museum2", Value::map({{"data", "10,11,12,13"}}));
    countMuseumGoals(login, *world);
    EXPECT_EQ(toJson(record("4")), R"({"group_id":"4","level":2,"confirmed":0,"finished_group":false,"progress":4})");
    EXPECT_TRUE(login.results.items().empty());
    // The level can be claimed from the record alone, although no finish result was sent for it.
    EXPECT_EQ(claimError("4", 1), "");
}

TEST_F(AchievementRules, TheLoginOverviewCountsTheLevelsOfGroupsThatAreNotSeasonal) {
    sections.set("achievement",
                 parseJson(R"({"1": {"group_id": "1", "level": 2, "confirmed": 0, "finished_group": false},
                               "5": {"group_id": "5", "level": 1, "confirmed": 0, "finished_group": true}})"));
    const Turn login{.sections = sections};
    writeAchievementOverview(login, *world);
    // Group 1 is on its second level, so one of its two is done, claimed or not. Group 3 has no
    // record and counts as 0 of 1. The entry "-1" is the sum over both, 1 of 3, and the finished
    // seasonal group 5 is in none of them.
    EXPECT_EQ(toJson(sections["new_achievement_overview"]),
              R"({"item":{"2":{"current":1,"total":2},"-1":{"current":1,"total":3},"3":{"current":0,"total":1}}})");
}

/// The sample's winter run comes back every year from 1 December: the player meets it afresh, and within a season keeps
/// what it did.
TEST(AchievementsOnTheStandIn, ASeasonalGoalThatComesBackStartsAgainFromItsFirstLevel) {
    constexpr double IN_THE_FIRST_RUN_MS = 1701475200 * 1000.0; // 2 December 2023
    constexpr double LATER_IN_IT_MS = 1705276800 * 1000.0;      // 15 January 2024
    constexpr double IN_THE_NEXT_RUN_MS = 1733097600 * 1000.0;  // 2 December 2024
    ClientOnStandIn play;
    // Starting the client again at a given time stands for a login at that time; the data of the
    // previous login is carried over.
    play.restartClient(play.initialData(), IN_THE_FIRST_RUN_MS);
    const char* finished = R"({"group_id":"6","level":2,"confirmed":1,"finished_group":true,"progress":8})";
    // The finished record is planted on the server, which saves playing through the goal's levels.
    play.changeOnServer([&](const Value& sections) { sections["achievement"].set("6", parseJson(finished)); });

    // January belongs to the run that began in December, so the turn of the year alone must not
    // renew the goal.
    play.restartClient(play.initialData(), LATER_IN_IT_MS);
    EXPECT_EQ(toJson(play.initialData()["achievement"]["6"]), finished);

    play.restartClient(play.initialData(), IN_THE_NEXT_RUN_MS);
    // Level, claim, finish and progress all go back to the start, even though the earlier run had
    // been finished.
    const Value renewed = play.initialData();
    EXPECT_EQ(toJson(renewed["achievement"]["6"]),
              R"({"group_id":"6","level":1,"confirmed":0,"finished_group":false,"progress":0})");
    EXPECT_FALSE(renewed.has("achievement_seasons"));
}

/// The sample game's client on the stand-in: what the server counts reaches the client's goals, and the overview of
/// the next login is what the client counted meanwhile.
TEST(AchievementsOnTheStandIn, AGroupOpensAtItsLevelCountsAPurchaseAndTheNextLoginAgreesWithTheClient) {
    ClientOnStandIn play;
    auto& client = play.client();
    const auto model = client.get<game::IAchievementsModel>();
    // Passes the tasks to the server and then its answer to the client, which is what keeps the
    // client's model in step with the server.
    const auto send = [&](const Value& tasks) {
        const Value results = play.sendTasks(tasks);
        game::respondInCollections(client, toJson(results));
        return results;
    };
    const auto buyCottage =
        Value::map({{"module_id", "shop"},
                    {"action", "buy_to_storage"},
                    {"params", Value::map({{"storage_id", "player"}, {"station_id", "1"}, {"price_id", "24"}})}});
    const auto claim = [](const char* group, int level) {
        return Value::map({{"module_id", "achievement"},
                           {"action", "claim_reward"},
                           {"params", Value::map({{"group_id", group}, {"level", level}})}});
    };
    // Reads the statistics afresh at each call, so it can be compared before and after a purchase.
    const auto lines = [&] {
        std::vector<int> counts;
        for (const auto& line : model->getStatisticsItems()) {
            counts.push_back(line->currentValue);
        }
        return counts;
    };
    ASSERT_THAT(lines(), ElementsAre(0, 0, 0, 0));

    // The cottage's experience takes the player to level 2, which opens the Builder; it counts from then on.
    play.changeOnServer([](const Value& sections) { sections["trains_player"].set("xp", 45); });
    // The sample may hold new achievements already, so the test checks for one more than before.
    const int countBefore = model->newAchievementsCount();
    const Value opened = send(Value::list({buyCottage}));
    EXPECT_THAT(toJson(opened), testing::HasSubstr(R"("achievement_unlocked":{"ids":["301"]})"));
    EXPECT_EQ(model->newAchievementsCount(), countBefore + 1);
    const auto builder = model->getAchievements({"3"}, 2);
    // The lines below take the first element, so the test stops here if there is none.
    ASSERT_EQ(builder.size(), 1U);
    EXPECT_TRUE(model->isNewAchievement(builder.at(0)));
    // The purchase that opened the group is not counted in it.
    EXPECT_EQ(builder.at(0)->progress(), 0);

    const Value bought = send(Value::list({buyCottage}));
    const std::string answer = toJson(bought);
    EXPECT_THAT(answer, testing::HasSubstr(R"("achievement_update":{"group_id":"3","level":2,"confirmed":0,)"
                                           R"("finished_group":false,"progress":1})"));
    EXPECT_THAT(answer, testing::HasSubstr(R"("achievement_finish":{"group_id":"3","level":1})"));
    // This is the object fetched before the purchase, so the client updates it in place and a
    // holder sees the new level.
    EXPECT_EQ(builder.at(0)->level(), 2);
    EXPECT_THAT(lines(), ElementsAre(1, 0, 1, 0)) << "All goals, trains, station, collection";

    // Each claim that does not follow the last, or whose level is not finished, fails alone.
    const Value claims = play.sendTasks(Value::list({claim("3", 2), claim("3", 1), claim("3", 1), claim("1", 1)}));
    ASSERT_EQ(claims.size(), 4U);
    EXPECT_EQ(claims.at(0).at(0)["success"], Value(false));
    // One task can give several results, and none of the valid claim's may report failure.
    for (const Value& result : claims.at(1).items()) {
        EXPECT_NE(result["success"], Value(false)) << toJson(result);
    }
    EXPECT_EQ(claims.at(2).at(0)["success"], Value(false));
    EXPECT_EQ(claims.at(3).at(0)["success"], Value(false));

    // A new login's data shows that the valid claim was kept.
    const Value login = play.initialData();
    EXPECT_EQ(login["achievement"]["3"]["confirmed"], Value(1));
    const Value overview = login["new_achievement_overview"]["item"];
    const auto& held = model->getStatisticsItems();
    ASSERT_EQ(held.size(), 4U);
    // The order matches the model's lines: the total first, then the categories. The loop pairs
    // the two by index.
    const char* categories[] = {"-1", "2", "3", "4"};
    for (std::size_t i = 0; i < held.size(); ++i) {
        // Both sides count finished levels. The claim, which the client was not told of, therefore
        // makes no difference here.
        EXPECT_EQ(wholeNumber(overview[categories[i]]["current"]), held[i]->currentValue) << categories[i];
        EXPECT_EQ(wholeNumber(overview[categories[i]]["total"]), held[i]->maxValue) << categories[i];
    }
}

} // namespace
} // namespace duzeva::devserver
