/*
 * Checks which wall-post requests a share sends and which create time they carry. A test game
 * records its requests on a connection, and the social service under test is mapped into the
 * game's context after the game has started. The time that share() returns has to match the one
 * sent, because collecting a published reward passes it on to the server.
 */
#include "game/controller/social/GetWallpostDataMessage.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/social/ShareData.h"
#include "platform/services/HostSocialService.h"
#include "runtime/Json.h"
#include "support/game/model/StationGame.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::platform {
namespace {

class Sharing : public testing::Test {
protected:
    Sharing() {
        game.start();
        game.context->mapService<game::ISocialService>(social, true);
    }

    /// The create time that the last wall-post request carried.
    std::string sentCreateTime() const {
        // Without a request the answer is empty, which also keeps back() from being called on an
        // empty list.
        const auto& requests = game.connection()->requests;
        return requests.empty() ? "" : requests.back()->variables()["create_time"].toText();
    }

    game::TestGame game;
    Ref<HostSocialService> social = make<HostSocialService>();
};

TEST_F(Sharing, TheCreateTimeIsTheServersSecondRoundedHalfUpUnlessOneIsGiven) {
    const auto levelUp = make<game::ShareData>(game::GetWallpostDataMessage::LEVEL_UP, parseJson(R"({"level": 7})"));
    // 12,499 ms is 12.499 s and gives 12, while 12,500 ms is exactly half way and gives 13.
    for (const auto& [serverMs, expected] : {std::pair{12'499.0, "12"}, std::pair{12'500.0, "13"}}) {
        game.setServerTime(serverMs);
        EXPECT_EQ(social->share(levelUp), expected);
        EXPECT_EQ(sentCreateTime(), expected);
    }
    // The server's time is still 12,500 ms, which would give 13, so 12 can only come from the
    // argument.
    EXPECT_EQ(social->share(levelUp, nullptr, 12), "12");
    EXPECT_EQ(sentCreateTime(), "12");
}

TEST_F(Sharing, AStoryThatIsGivenIsSharedWithoutAskingTheServer) {
    const auto story = make<game::ShareStoryData>(parseJson(
        R"({"caption": "Level 7", "description": "Up", "img_url": "https://a.example/i.png",
            "action_url": "https://a.example/", "ref": "lvl"})"));
    // The empty text means that no create time was made, in keeping with no request being sent.
    EXPECT_EQ(social->share(make<game::ShareData>(game::GetWallpostDataMessage::TIMED_REWARD, Value::map()), story),
              "");
    EXPECT_TRUE(game.connection()->requests.empty());
}

TEST(PublishedContract, TheWallPostGoesFirstAndTheCollectionCarriesItsTime) {
    game::StationGame game;
    game.addDefinitions(R"({"contractor": [{"id": "1", "from_level": 1, "order_id": 1, "start_time": 0,
        "end_time": 0}], "quest": [{"id": "1", "contractor_id": "1", "quest_level": 1, "xp": 5, "final": false,
        "objective": [], "reward": []}]})");
    // The quest is already finished, so its reward can be collected. The station id 100001 and the
    // contractor id 1 must match those of the station added below.
    game.addData(R"({"contractor": {"1": {"contractor_def_id": "1", "station_id": "100001", "is_finished": false,
        "quest": {"level": 1, "is_finished": true, "progress": {}}}}})");
    game.start();
    game.context->mapService<game::ISocialService>(make<HostSocialService>(), true);
    game.addStation(R"({"type": "contractor", "id": "100001", "contractor_def_id": "1", "is_main": false})");
    // In seconds this is 1,767,604,500.4, which rounds down to the 1767604500 expected in both
    // requests.
    game.setServerTime(1'767'604'500'400.0);

    // One event causes both requests, and their order is part of what is checked.
    game.dispatch(make<game::ContractorEvent>(game::ContractorEvent::COLLECT_PUBLISH, "1"));
    const auto& requests = game.connection()->requests;
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0]->action(), "api/wallpost");
    EXPECT_EQ(toJson(requests[0]->variables()), R"({"type":"quest","data":{"contractID":"1"},)"
                                                R"("create_time":"1767604500"})");
    EXPECT_EQ(requests[1]->variables()["data"], Value("contractor/collect_reward"));
    EXPECT_EQ(requests[1]->variables()["wallpost_timestamp"], Value("1767604500"));
}

} // namespace
} // namespace duzeva::platform
