#include "game/controller/social/GetWallpostDataMessage.h"
#include "game/model/social/ShareData.h"
#include "platform/services/HostSocialService.h"
#include "runtime/Json.h"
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
        const auto& requests = game.connection()->requests;
        return requests.empty() ? "" : requests.back()->variables()["create_time"].toText();
    }

    game::TestGame game;
    Ref<HostSocialService> social = make<HostSocialService>();
};

TEST_F(Sharing, TheCreateTimeIsTheServersSecondRoundedHalfUpUnlessOneIsGiven) {
    const auto levelUp = make<game::ShareData>(game::GetWallpostDataMessage::LEVEL_UP, parseJson(R"({"level": 7})"));
    for (const auto& [serverMs, expected] : {std::pair{12'499.0, "12"}, std::pair{12'500.0, "13"}}) {
        game.setServerTime(serverMs);
        EXPECT_EQ(social->share(levelUp), expected);
        EXPECT_EQ(sentCreateTime(), expected);
    }
    EXPECT_EQ(social->share(levelUp, nullptr, 12), "12");
    EXPECT_EQ(sentCreateTime(), "12");
}

TEST_F(Sharing, AStoryThatIsGivenIsSharedWithoutAskingTheServer) {
    const auto story = make<game::ShareStoryData>(parseJson(
        R"({"caption": "Level 7", "description": "Up", "img_url": "https://a.example/i.png",
            "action_url": "https://a.example/", "ref": "lvl"})"));
    EXPECT_EQ(social->share(make<game::ShareData>(game::GetWallpostDataMessage::TIMED_REWARD, Value::map()), story),
              "");
    EXPECT_TRUE(game.connection()->requests.empty());
}

} // namespace
} // namespace duzeva::platform
