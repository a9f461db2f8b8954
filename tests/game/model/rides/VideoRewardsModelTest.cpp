/*
 * Takes a daily placement whose 3 plays are used up through its reset time and checks that it can
 * be played again. The model is given its play counts by initialize() and the current time as an
 * argument of updateResetTimes(), so the test can probe single milliseconds.
 */
#include "game/model/video/VideoRewardsModel.h"
#include "game/model/video/VideoRewardType.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace duzeva::game {
namespace {

TEST(VideoRewardsModel, AnExhaustedDailyPlacementStartsAgainExactlyAtItsResetTime) {
    TestGame game;
    game.definitions.add(ObjectType::VIDEO_REWARD, {{"id", VideoRewardType::MINIGAME_RESET},
                                                    {"max_count", 3},
                                                    {"count_reset_type", "daily"},
                                                    {"reward_type", "gems"},
                                                    {"reward_constant", 5},
                                                    {"platform_bit_mask", 1}});
    game.start();
    VideoRewardsModel model;
    // The stored reset time is in seconds and the model answers in milliseconds, so 12.5 becomes
    // 12'500.
    model.initialize(parseJson(R"({"minigame_reset": {"current_count": 3, "next_reset_time": 12.5}})"));
    EXPECT_FALSE(model.isAvailableFor(VideoRewardType::MINIGAME_RESET));
    EXPECT_EQ(model.getNextResetTimeFor(VideoRewardType::MINIGAME_RESET), 12'500);

    EXPECT_FALSE(model.updateResetTimes(12'499));
    // True reports that something was reset; a millisecond later there is nothing left to reset.
    EXPECT_TRUE(model.updateResetTimes(12'500));
    EXPECT_FALSE(model.updateResetTimes(12'501));
    EXPECT_EQ(model.getPlayCountFor(VideoRewardType::MINIGAME_RESET).current, 0);
    EXPECT_TRUE(model.isAvailableFor(VideoRewardType::MINIGAME_RESET));
    // A reward in gems is paid as material "2".
    EXPECT_EQ(model.getMaterialRewardFor(VideoRewardType::MINIGAME_RESET)->getMaterialAmount("2"), 5);
    EXPECT_FALSE(model.isAvailableFor("unknown"));
}

} // namespace
} // namespace duzeva::game
