/*
 * Checks that ABTest compares a player's group with the wanted text: the number 1 stored for
 * video_reward matches "1", while null data or a null group matches nothing.
 */
#include "game/model/player/ABTest.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

TEST(ABTest, GroupsAreComparedAsTextAndAMissingOneMatchesNothing) {
    const auto groups = make<ABTest>();
    groups->initialize(nullptr);
    EXPECT_FALSE(groups->isVideoRewardOfType("1"));

    groups->initialize(Value::map({{"video_reward", 1}, {"shop", nullptr}}));
    EXPECT_TRUE(groups->isVideoRewardOfType("1"));
    EXPECT_FALSE(groups->isVideoRewardOfType("2"));
    EXPECT_FALSE(groups->checkABState("shop", ""));
}

} // namespace
} // namespace duzeva::game
