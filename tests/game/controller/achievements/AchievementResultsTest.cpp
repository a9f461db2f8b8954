/*
 * Feeds server results about achievements into a running game and checks the model, and reads
 * single result objects straight from JSON. The first test sends a finish and an update for the
 * same group in one result, so it depends on the order in which the two are applied. The second
 * needs no game: it builds the response data directly and shows how loosely typed fields are
 * converted.
 */
#include "game/controller/achievements/AchievementResults.h"
#include "game/model/achievements/AchievementGroupModel.h"
#include "game/model/achievements/AchievementOverviewModel.h"
#include "game/model/achievements/AchievementsModel.h"
#include "runtime/Json.h"
#include "support/game/controller/ServerAnswer.h"
#include "support/game/model/TestGame.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

// The group has two levels, finished at 10 and 20, both in category "5". The player starts without
// progress and is moved to level 2 by the server alone.
TEST(AchievementResults, AnUpdateAndAFinishInOneResultRaiseTheLevelTheCategoryAndTheTotal) {
    TestGame game;
    game.definitions.add(ObjectType::ACHIEVEMENT_GROUP,
                         {{"id", "g"}, {"seasonal_start_timestamp", 0}, {"seasonal_end_timestamp", 0}});
    game.definitions.add(ObjectType::ACHIEVEMENT, {{"id", "a1"},
                                                   {"achievement_group_id", "g"},
                                                   {"achievement_level", 1},
                                                   {"finish_amount", 10},
                                                   {"player_level", 1},
                                                   {"category_id", "5"},
                                                   {"start_time", 0},
                                                   {"end_time", 0}});
    game.definitions.add(ObjectType::ACHIEVEMENT, {{"id", "a2"},
                                                   {"achievement_group_id", "g"},
                                                   {"achievement_level", 2},
                                                   {"finish_amount", 20},
                                                   {"player_level", 1},
                                                   {"category_id", "5"},
                                                   {"start_time", 0},
                                                   {"end_time", 0}});
    // Category "5" is the one of the achievements, while "-1" collects the total over the
    // categories. Each becomes one statistics item below.
    for (const char* category : {"5", "-1"}) {
        game.definitions.add(ObjectType::ACHIEVEMENT_OVERVIEW_CATEGORY, {{"id", category}, {"category_id", category}});
    }
    game.initialData.set("new_achievement_overview", parseJson(R"({"item": {}})"));
    game.start();
    const auto model = cast<AchievementsModel>(game.get<IAchievementsModel>());

    // The level comes as the text "2" and the finished flag as the text "0", and both must be
    // understood. The finish names level 1, the update level 2.
    respond(game, R"([{"module": "player", "success": true, "data": {
        "achievement_finish": {"group_id": "g", "level": 1},
        "achievement_update": {"group_id": "g", "level": "2", "progress": 2.5, "finished_group": "0"}}}])");

    EXPECT_EQ(model->getAchievement("g")->level(), 2);
    EXPECT_EQ(model->getAchievement("g")->progress(), 2.5);
    // One count for each statistics item: a single finished level adds one to its category and one
    // to the total.
    std::vector<int> counts;
    for (const auto& item : model->getStatisticsItems()) {
        counts.push_back(item->currentValue);
    }
    // The finish counted the level that the update had just left.
    EXPECT_THAT(counts, ElementsAre(1, 1));

    // The data of a result marked as failed is still read, so the missing list of ids shows up in
    // the log instead of passing unnoticed.
    respond(game, R"([{"module": "player", "success": false, "data": {"achievement_unlocked": {}}}])");
    EXPECT_THAT(game.log.takeMessages(), testing::Contains(testing::HasSubstr(R"(Mandatory field "ids")")));
}

TEST(AchievementResults, ReadTheirFieldsAsTheServerWritesThem) {
    // A number is accepted as the group id and becomes "7", the level 2.9 is cut to 2 and not
    // rounded, and the progress keeps its fraction. A finished flag of 2 does not count as true.
    const AchievementUpdateResponseData update(true, parseJson(R"({"group_id": 7, "level": 2.9, "progress": 12.5,
                                                                   "finished_group": 2})"),
                                               {});
    EXPECT_EQ(update.groupId(), "7");
    EXPECT_EQ(update.level(), 2);
    EXPECT_EQ(update.progress(), 12.5);
    EXPECT_FALSE(update.finishedGroup());
    // Ids may come as text or as numbers, even mixed in one list, and end up as text.
    const AchievementUnlockedResponseData unlocked(true, parseJson(R"({"ids": ["101", 102]})"), {});
    EXPECT_THAT(unlocked.definitionIds(), ElementsAre("101", "102"));
    // A finish without a level reads as level 0.
    EXPECT_EQ(AchievementFinishResponseData(true, parseJson(R"({"group_id": "g"})"), {}).level(), 0);
}

} // namespace
} // namespace duzeva::game
