/*
 * Checks the achievements model, and the text that describes an achievement, against a game built
 * in memory. Each model test adds its groups with group() first, then calls start(), which adds
 * the overview categories and the server's data and starts the game. From there the tests drive
 * the model by progress, finishes, unlocks and claims, and read the outcome from three places: the
 * groups, the overview counters and the recorded events or log. The last test needs no model: it
 * loads its own definitions and texts and asks the helper for finished sentences.
 */
#include "game/model/achievements/AchievementsModel.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/AchievementDefinition.h"
#include "game/model/achievements/AchievementGroupModel.h"
#include "game/model/achievements/AchievementOverviewModel.h"
#include "game/model/achievements/AchievementsModelEvent.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Groups of three levels that finish at 10, 20 and 30, each level of category "5", or of the seasonal events.
class AchievementsModelTest : public testing::Test {
protected:
    // Adds one group definition and its three levels, with ids such as "g_1" and finish amounts
    // 10, 20 and 30. Start and end times of 0 do not hide a group: "open" is found with them. It
    // has to run before start().
    void group(const std::string& id, int playerLevel = 1, bool seasonal = false, double endTime = 0) {
        game.definitions.add(ObjectType::ACHIEVEMENT_GROUP,
                             {{"id", id}, {"seasonal_start_timestamp", 0}, {"seasonal_end_timestamp", endTime}});
        // Levels are added out of order on purpose of the checks: "level 1 first" and "g_2 before
        // g_3" cannot be met by taking the definitions as they arrive.
        for (const int level : {3, 1, 2}) {
            game.definitions.add(ObjectType::ACHIEVEMENT, {{"id", fmt::format("{}_{}", id, level)},
                                                           {"achievement_group_id", id},
                                                           {"achievement_level", level},
                                                           {"finish_amount", level * 10},
                                                           {"player_level", playerLevel},
                                                           {"category_id", seasonal ? "1" : "5"},
                                                           {"subcategory_id", seasonal ? "1" : "0"},
                                                           {"start_time", 0},
                                                           {"end_time", 0}});
        }
    }

    // The section is the server's record of the player's groups, as JSON text. The default holds
    // no record, so every group in the test then begins from its definition alone.
    Ref<AchievementsModel> start(std::string_view section = "{}") {
        // Category "5" is added before "-1" but sorts after it, so the order that counts() reports
        // must come from the sort value and not from the order of adding.
        for (const auto& [id, sort] : {std::pair{"5", 2}, std::pair{"-1", 1}}) {
            game.definitions.add(ObjectType::ACHIEVEMENT_OVERVIEW_CATEGORY,
                                 {{"id", id}, {"category_id", id}, {"loca", "L"}, {"sort", sort}});
        }
        game.initialData.set("achievement", parseJson(section));
        // The counters begin at 2 of 10 for category "5" and 4 of 30 for "-1", the total. Later
        // expectations are steps from here: one counted finish gives 3/10 and 5/30.
        game.initialData.set(
            "new_achievement_overview",
            parseJson(R"({"item": {"5": {"current": 2, "total": 10}, "-1": {"current": 4, "total": 30}}})"));
        game.start();
        return cast<AchievementsModel>(game.get<IAchievementsModel>());
    }

    // Reads the statistics afresh on each call and keeps the model's order, so a test can compare
    // values and order before and after a change.
    std::vector<std::string> counts() const {
        std::vector<std::string> lines;
        for (const auto& item : game.get<IAchievementsModel>()->getStatisticsItems()) {
            lines.push_back(fmt::format("{}/{}", item->currentValue, item->maxValue));
        }
        return lines;
    }

    static std::vector<std::string> ids(const std::vector<Ref<AchievementGroupModel>>& groups) {
        std::vector<std::string> result;
        for (const auto& group : groups) {
            result.push_back(group->groupId());
        }
        return result;
    }

    TestGame game;
};

TEST_F(AchievementsModelTest, VisibleGroupsStartAtLevelOneAndTheServersAreRead) {
    group("open");
    // Player level 20 is all that sets this group apart from "open", so the null for it below
    // comes from that requirement.
    group("later", 20);
    group("known");
    const auto model =
        start(R"([{"group_id": "known", "level": 3, "confirmed": 1, "finished_group": 0, "progress": 5}])");
    EXPECT_EQ(model->getAchievement("open")->level(), 1);
    EXPECT_EQ(model->getAchievement("later"), nullptr);
    const auto known = model->getAchievement("known");
    EXPECT_EQ(known->currentLevelDef()->id(), "known_3");
    // Level 2 of "known" is what waits: it is passed, as the group is at 3, but only level 1 is
    // confirmed. Level 3 adds nothing with 5 of 30, nor does "open" at level 1.
    EXPECT_EQ(model->unconfirmedAchievementsCount(), 1);
    // The overview lists its lines by their sort, the total first.
    EXPECT_THAT(counts(), ElementsAre("4/30", "2/10"));
}

TEST_F(AchievementsModelTest, AnUpdateAndAFinishRaiseTheLevelTheCategoryAndTheTotal) {
    group("g");
    group("s", 1, true);
    const auto model = start();
    game.record({AchievementsModelEvent::NEW_ACHIEVEMENTS_COUNT_CHANGED});

    // Progress within level 1 changes no count, so it must raise no event.
    model->updateAchievementProgress({"g", 1, 7, false});
    EXPECT_THAT(game.takeEvents(), IsEmpty());
    model->updateAchievementProgress({"g", 2, 0, false});
    model->finishAchievement("g", 1);
    // Two events came from the two calls, yet each counter below goes up by just one, 4 to 5 and 2
    // to 3. A level that is both updated and finished is thus counted once. Taking the events also
    // empties the record, which lets the seasonal check start from zero.
    EXPECT_EQ(game.takeEvents().size(), 2U);
    // The update already set level 2; finishing level 1 afterwards must not push the group on to
    // 3.
    EXPECT_EQ(model->getAchievement("g")->level(), 2);
    EXPECT_THAT(counts(), ElementsAre("5/30", "3/10"));

    // Seasonal finishes are not counted, but still announced.
    model->finishAchievement("s", 1);
    EXPECT_THAT(counts(), ElementsAre("5/30", "3/10"));
    EXPECT_EQ(game.takeEvents().size(), 1U);

    // An update for a group without a definition ends in a log message, and the test runs on.
    model->updateAchievementProgress({"nothing", 2, 0, false});
    EXPECT_THAT(game.log.takeMessages(),
                testing::Contains(testing::HasSubstr("AchievementGroup definition is missing: nothing")));
}

TEST_F(AchievementsModelTest, AClaimConfirmsTheNextLevelOnlyWhileOneWaits) {
    group("g");
    // Level 3 with 30 of 30 is done and level 1 is confirmed, so levels 2 and 3 wait, which makes
    // the count of 2 below.
    const auto model = start(R"([{"group_id": "g", "level": 3, "confirmed": 1, "finished_group": 0, "progress": 30}])");
    const auto g = model->getAchievement("g");
    std::vector<std::string> claimed;
    game.context->dispatcher()->addEventListener(
        AchievementsModelEvent::ACHIEVEMENT_LEVEL_REWARD_CLAIMED, unowned([&](core::DispatcherEvent* event) {
            claimed.push_back(cast<AchievementsModelEvent>(event)->achievementLevel->id());
        }));
    EXPECT_TRUE(g->isCompleted());
    EXPECT_EQ(g->getUnconfirmedCount(), 2);
    // One call confirms one level, the lowest that waits: first "g_2", then "g_3". After that all
    // three are confirmed and the group turns from completed to finished.
    model->claimAchievementReward(g);
    model->claimAchievementReward(g);
    EXPECT_TRUE(g->isFinished());
    EXPECT_EQ(g->getLevelToConfirm(), nullptr);
    // Nothing waits any more, so this third claim must send no event, which the list of two ids
    // shows, and only write to the log.
    model->claimAchievementReward(g);
    EXPECT_THAT(claimed, ElementsAre("g_2", "g_3"));
    EXPECT_THAT(game.log.takeMessages(), testing::Contains(testing::HasSubstr("Cannot claim level! groupId:g")));
    std::vector<Ref<AchievementDefinition>> finished;
    // The levels are written into the vector passed in. Level 1 is among the three although it was
    // confirmed before the game began.
    g->getFinishedLevels(finished);
    EXPECT_EQ(finished.size(), 3U);
}

TEST_F(AchievementsModelTest, TheWaitingLevelsOfAGroupFollowItsLevelAndProgress) {
    group("g");
    // The returned model is not needed, only the started game: the JSON below holds no finish
    // amounts, so these have to come from the definitions.
    start();
    struct Case {
        int level, confirmed;
        double progress;
        int waiting;
        bool completed, finished;
    };
    // Levels below the current one wait until confirmed; the current one joins them once its
    // progress reaches the finish amount. At level 3 with 2 confirmed, 30 of 30 gives one waiting
    // level and 29 gives none. Completed asks for the last level's amount, finished also for its
    // confirmation, as in the case with 3 confirmed.
    for (const Case& c :
         {Case{2, 1, 5, 0, false, false}, Case{3, 2, 30, 1, true, false}, Case{3, 2, 29, 0, false, false},
          Case{3, 3, 30, 0, true, true}, Case{1, 0, 0, 0, false, false}}) {
        const auto g = AchievementGroupModel::parseFromJSON(parseJson(
            fmt::format(R"({{"group_id": "g", "level": {}, "confirmed": {}, "finished_group": false, "progress": {}}})",
                        c.level, c.confirmed, c.progress)));
        EXPECT_EQ(g->getUnconfirmedCount(), c.waiting) << c.level << "/" << c.confirmed << "/" << c.progress;
        EXPECT_EQ(g->isCompleted(), c.completed) << c.level << "/" << c.confirmed << "/" << c.progress;
        EXPECT_EQ(g->isFinished(), c.finished) << c.level << "/" << c.confirmed << "/" << c.progress;
    }
}

TEST_F(AchievementsModelTest, SuggestionsTakeClaimsAndNewGroupsFirstThenSeasonalOnes) {
    game.definitions.setting("suggested_achievements_count", 1);
    group("claim");
    group("fresh");
    group("season", 1, true);
    group("plain");
    // Level 2 with none confirmed leaves level 1 of "claim" to be claimed.
    const auto model =
        start(R"([{"group_id": "claim", "level": 2, "confirmed": 0, "finished_group": false, "progress": 0}])");
    // Unlocks are given as level ids, here the first level of "fresh", while the suggestions below
    // name the group.
    model->addUnlockedAchievements({"fresh_1"});
    EXPECT_EQ(model->newAchievementsCount(), 1);
    // Three groups come back although both the setting and the argument are 1, so neither caps the
    // whole list. "plain" has nothing to claim, is not new and is not seasonal, and drops out.
    EXPECT_THAT(ids(model->getSuggestedAchievements(1)), ElementsAre("claim", "fresh", "season"));
    model->resetUnlockedAchievements();
    // The ids go in as "plain", "claim" and come out reversed: the group with a level to claim
    // leads, whatever order the caller used.
    EXPECT_THAT(ids(model->getAchievements({"plain", "claim"}, 1)), ElementsAre("claim", "plain"));
}

} // namespace
} // namespace duzeva::game

namespace duzeva::game {
namespace {

TEST(AchievementDescription, NamesTheItemsToBuyAfterTheAmountAndAddsTheHintWhereThereIsNoPicture) {
    TestGame game;
    // The objectives are JSON text inside JSON, hence the escaped quotes. The three rows cover two
    // named items without an amount, an amount with one item and the hint switched to 0, and a row
    // with no objectives.
    game.addDefinitions(R"({"building": [{"id": "b1", "name_loca_key": "SHED"}, {"id": "b2", "name_loca_key": "MILL"}],
        "achievement_group": [{"id": "g", "seasonal_start_timestamp": 0, "seasonal_end_timestamp": 0}],
        "achievement": [
            {"id": "a1", "achievement_group_id": "g", "desc_loca_key": "BUY", "action_name": "buy_item", "objectives_hint": 1, "start_time": 0,
             "end_time": 0, "objectives": "{\"item_def_id\": [\"b1\", \"b2\"], \"item_type\": \"building\"}"},
            {"id": "a2", "achievement_group_id": "g", "desc_loca_key": "COLLECT", "action_name": "buy_item", "objectives_hint": 0,
             "collect_value": 1500, "start_time": 0, "end_time": 0,
             "objectives": "{\"item_def_id\": [\"b2\"], \"item_type\": \"building\"}"},
            {"id": "a3", "achievement_group_id": "g", "desc_loca_key": "PLAIN", "action_name": "buy_item", "objectives_hint": 1, "start_time": 0,
             "end_time": 0}]})");
    game.start();
    // The texts are loaded after the start but before the first description is asked for, which is
    // when the keys are looked up.
    StaticContext::getLocalization()->parseCSV(
        "BUY,Buy a %s and a %s.\nCOLLECT,Earn %s with a %s.\nPLAIN,Buy anything.\nSHED,shed\nMILL,mill\n"
        "ACH04,Any of them counts.\n");
    const auto description = [&](const char* id) {
        return AchievementsHelper::getAchievementDescription(*game.definition<AchievementDefinition>(id));
    };
    EXPECT_EQ(description("a1"), "Buy a shed and a mill.");
    // The amount fills the first placeholder, with its thousands set apart, and the item's name
    // the second. The ACH04 sentence follows because objectives_hint is 0 here; "a1" has 1 and
    // goes without it.
    EXPECT_EQ(description("a2"), "Earn 1 500 with a mill. Any of them counts.");
    // Without objectives the text stays as it is, and the gap is noted in the log.
    EXPECT_EQ(description("a3"), "Buy anything.");
    EXPECT_THAT(game.log.takeMessages(), testing::Contains(testing::HasSubstr("Missing objectives in definition")));
}

} // namespace
} // namespace duzeva::game
