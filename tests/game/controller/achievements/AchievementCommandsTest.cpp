/*
 * Claims the rewards of one achievement group level by level and checks what the player gets at
 * once and which task is queued for the server. The fixture defines four levels from a table,
 * loads a group that is finished but unclaimed, and empties the tasks and the log after the start.
 * A claim goes through the achievements model, and its effects are read from the player, materials
 * and storage models. Because the claims build on each other, a test that needs a certain level
 * has to claim the ones below it first.
 */
#include "game/controller/achievements/AchievementCommands.h"
#include "game/model/achievements/AchievementGroupModel.h"
#include "game/model/achievements/AchievementsModel.h"
#include "game/model/achievements/AchievementsModelEvent.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageItemVO.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// One row of the table below: the experience of a level and its reward. The row at index 0 belongs
// to level 1.
struct Level {
    int xp;
    const char* type;
    const char* id;
    int amount;
};

/// Group "12" has a level for each kind of reward; the player finished them all and claimed none.
constexpr Level LEVELS[] = {
    {40, "material", "5", 200}, {10, "locomotive", "10", 1}, {20, "whistle", "", 3}, {0, "gift", "7", 1}};

class AchievementCommandsTest : public testing::Test {
protected:
    AchievementCommandsTest() {
        // A maximum of 10 leaves room for the three whistles of level 3.
        game.definitions.setting(GameSettingId::WHISTLE_MAX, 10);
        game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", "10"}});
        game.definitions.add(ObjectType::ACHIEVEMENT_GROUP,
                             {{"id", "12"}, {"seasonal_start_timestamp", 0}, {"seasonal_end_timestamp", 0}});
        // Levels count from 1 and rows from 0. The amounts to finish are 10, 20, 30 and 40, so the
        // progress of 40 loaded below covers all four.
        for (int level = 1; level <= 4; ++level) {
            const Level& row = LEVELS[level - 1];
            game.definitions.add(ObjectType::ACHIEVEMENT, {{"id", fmt::format("a{}", level)},
                                                           {"achievement_group_id", "12"},
                                                           {"achievement_level", level},
                                                           {"finish_amount", level * 10},
                                                           {"finished_xp", row.xp},
                                                           {"reward_def_type", row.type},
                                                           {"reward_def_id", row.id},
                                                           {"reward_amount", row.amount},
                                                           {"player_level", 1},
                                                           {"category_id", "5"},
                                                           {"start_time", 0},
                                                           {"end_time", 0}});
        }
        game.definitions.add(ObjectType::ACHIEVEMENT_OVERVIEW_CATEGORY, {{"id", "5"}, {"category_id", "5"}});
        // Level 4 with 0 confirmed leaves four claims open, the first of them for level 1.
        game.initialData.set("achievement", parseJson(R"([{"group_id": "12", "level": 4, "confirmed": 0,
                                                          "finished_group": 1, "progress": 40}])"));
        game.initialData.set("new_achievement_overview", parseJson(R"({"item": {}})"));
        game.start();
        model = cast<AchievementsModel>(game.get<IAchievementsModel>());
        // Whatever the start itself queued or logged is dropped, so that the tests can compare
        // whole lists.
        game.takeTasks();
        game.log.takeMessages();
    }

    // No level is passed: the model takes the next unclaimed one, so repeated calls walk through
    // levels 1 to 4.
    void claim() { model->claimAchievementReward(model->getAchievement("12")); }

    int locomotives() const {
        // The storage has no item for a locomotive that was never given, which counts as none.
        const auto item = game.storage()->getStorageItem("player", "locomotive", "10");
        return item ? item->amountTotal() : 0;
    }

    TestGame game;
    Ref<AchievementsModel> model;
};

TEST_F(AchievementCommandsTest, EachClaimGrantsItsLevelAtOnceAndQueuesTheClaim) {
    const double xp = game.player()->getExperience();

    claim();
    EXPECT_EQ(game.player()->getExperience(), xp + 40);
    EXPECT_EQ(game.materials()->getMaterialAmount("player", "5"), 200);
    // Taking the tasks also empties the list, so the check further down sees only levels 2 and 3.
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(achievement/claim_reward {"group_id":"12","level":1})"));

    claim();
    EXPECT_EQ(locomotives(), 1);
    claim();
    EXPECT_EQ(game.player()->getWhistleCount(), 3);
    // The sum of the first three levels: 40 + 10 + 20.
    EXPECT_EQ(game.player()->getExperience(), xp + 70);
    EXPECT_THAT(game.takeTasks(), ElementsAre(HasSubstr(R"("level":2)"), HasSubstr(R"("level":3)")));
    EXPECT_THAT(game.log.takeMessages(), IsEmpty());
}

TEST_F(AchievementCommandsTest, AnUnknownRewardIsLoggedAndTheClaimStillGoesOut) {
    // Levels 1 to 3 are claimed first, because the unknown "gift" belongs to level 4.
    for (int i = 0; i < 3; ++i) {
        claim();
    }
    game.takeTasks();
    const double xp = game.player()->getExperience();

    claim();
    // Level 4 carries 0 experience, so nothing at all changes for the player.
    EXPECT_EQ(game.player()->getExperience(), xp);
    EXPECT_THAT(game.log.takeMessages(), ElementsAre(HasSubstr("Unknown reward object type! type:gift id:7")));
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(achievement/claim_reward {"group_id":"12","level":4})"));
}

TEST(AchievementCommands, AClaimWithoutALevelDoesNothing) {
    TestGame game;
    game.start();
    game.takeTasks();
    // The event is made without a group or level, and the command must neither fail on that nor
    // queue a claim.
    game.dispatch(make<AchievementsModelEvent>(AchievementsModelEvent::ACHIEVEMENT_LEVEL_REWARD_CLAIMED));
    EXPECT_THAT(game.takeTasks(), IsEmpty());
}

} // namespace
} // namespace duzeva::game
