/*
 * Loads the leaderboard structure and the seasons from JSON, then checks how long a cached page
 * survives under the configured timeout and that clearing the cache drops it at once.
 */
#include "game/core/ObjectType.h"
#include "game/model/leaderboard/ILeaderBoardModel.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

TEST(LeaderBoards, KeepTheSeasonsAndTheirPagesForTheConfiguredTime) {
    TestGame game;
    game.definitions.add(
        ObjectType::GAME_CONFIGURATION,
        {{"id", 1}, {"module", "leaderboard"}, {"name", "cache_timeout_seconds"}, {"values", R"({"value": "60"})"}});
    game.start();
    const auto model = game.get<ILeaderBoardModel>();
    model->initialize(parseJson(R"({"boards": ["level"]})"),
                      parseJson(R"({"current": {"id": "week-7", "start_time": 10, "end_time": 20.5}})"));
    const Ref<SeasonalConfig> current = model->getSeasonalConfigData(SeasonalConfigEn::CURRENT);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->id, "week-7");
    // Season times arrive in seconds and may have a fraction, so 20.5 becomes 20 500 milliseconds.
    EXPECT_EQ(current->endTimeMs, 20'500);
    EXPECT_FALSE(model->getSeasonalConfigData(SeasonalConfigEn::NEXT));
    EXPECT_EQ(model->getStructure()["boards"].size(), 1U);

    model->cachePage("level/friends", parseJson(R"([{"rank": 1}])"));
    // The timeout is 60 seconds. After 59 the page is still there, and after 61 in total it reads
    // as null.
    game.advance(59'000);
    EXPECT_TRUE(model->getCachedPage("level/friends").isList());
    game.advance(2'000);
    EXPECT_TRUE(model->getCachedPage("level/friends").isNull());

    // No time passes between caching and clearing, so the null below can't come from the timeout.
    model->cachePage("level/friends", Value::list());
    model->clearAllCache();
    EXPECT_TRUE(model->getCachedPage("level/friends").isNull());
}

} // namespace
} // namespace duzeva::game
