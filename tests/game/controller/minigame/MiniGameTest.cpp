/*
 * Takes the mini game's reward through its cycle, with server answers made up by the fixture: data
 * arrives, falls due, is claimed, credited and asked for anew. The data stored in the model links
 * the steps, since a claim depends on it and a successful claim clears it. Outgoing work is read
 * from the connection's queue, whose entries also carry a forced flag.
 */
#include "game/controller/minigame/MiniGameCommands.h"
#include "game/core/MaterialId.h"
#include "game/model/gui/DialogId.h"
#include "game/model/minigame/IMiniGameModel.h"
#include "game/model/minigame/MiniGameClaimControllerDTO.h"
#include "game/model/minigame/MiniGameEvent.h"
#include "support/game/controller/ServerAnswer.h"
#include "support/game/model/TestGame.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MiniGameTest : public testing::Test {
protected:
    MiniGameTest() {
        // The setting's values are JSON text inside a string.
        game.definitions.add(
            ObjectType::GAME_CONFIGURATION,
            {{"id", 1}, {"module", "minigame"}, {"name", "last_dispatch_delay_sec"}, {"values", R"({"value": "60"})"}});
        game.start();
        model = game.get<IMiniGameModel>();
    }

    /// The server's data, with a reward of gold that may be claimed from `runTime` on.
    void answer(int runTime, const std::string& rewardId = MaterialId::GOLD, int amount = 25) {
        respond(game, fmt::format(R"([{{"module": "minigame", "success": true, "data": {{"get_data": {{"day": 2,
            "level": 1, "reward_amount": {}, "reward_def_id": "{}", "run_time": {}}}}}}}])",
                                  amount, rewardId, runTime));
    }

    // Unlike game.takeTasks(), this gives the forced flag instead of the parameters. It empties
    // the queue, so each call tells of the tasks queued since the last.
    std::vector<std::string> forcedTasks() {
        std::vector<std::string> texts;
        for (const auto& queued : game.connection()->tasks) {
            texts.push_back(queued.task->action() + (queued.isForced ? " forced" : ""));
        }
        game.connection()->tasks.clear();
        return texts;
    }

    TestGame game;
    Ref<IMiniGameModel> model;
};

TEST_F(MiniGameTest, AClaimIsCreditedAtOnceThenToldAndTheNextDataAskedFor) {
    answer(TestGame::START_SECONDS - 1);
    ASSERT_TRUE(model->canPlay());
    const double gold = game.amount(MaterialId::GOLD);
    game.dispatch(make<MiniGameEvent>(MiniGameEvent::CLAIM_REWARD));

    EXPECT_EQ(game.amount(MaterialId::GOLD), gold + 25);
    ASSERT_EQ(game.gui()->dialogs.size(), 1U);
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::MINI_GAME_RESULT);
    EXPECT_EQ(cast<MiniGameClaimControllerDTO>(game.gui()->dialogs[0].data)->rewardAmount, 25);
    EXPECT_THAT(forcedTasks(), ElementsAre("claim_reward forced", "get_data forced"));
    EXPECT_EQ(model->miniGameData(), nullptr);

    // The data went with the first claim, so a second one finds nothing to claim and queues no
    // task.
    game.dispatch(make<MiniGameEvent>(MiniGameEvent::CLAIM_REWARD));
    EXPECT_THAT(forcedTasks(), IsEmpty());
}

TEST_F(MiniGameTest, AResetForAVideoLeavesAheadOfTheDataRequest) {
    game.dispatch(make<MiniGameEvent>(MiniGameEvent::REQUEST_DATA, true));
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(minigame/reset_by_video_ad {"video_reward":"minigame_reset"})",
                                              "minigame/get_data null"));
    game.dispatch(make<MiniGameEvent>(MiniGameEvent::REQUEST_DATA));
    EXPECT_THAT(forcedTasks(), ElementsAre("get_data forced"));
    // This type is written as text rather than through the constant, and it must start nothing.
    game.context->dispatch(make<MiniGameEvent>("MiniGameEvent.REQUEST_DATA"));
    EXPECT_THAT(forcedTasks(), IsEmpty());
}

TEST_F(MiniGameTest, ARewardThatIsNoMaterialIsRefusedAndKept) {
    answer(TestGame::START_SECONDS - 1, "no-such-material");
    game.dispatch(make<MiniGameEvent>(MiniGameEvent::CLAIM_REWARD));
    EXPECT_THAT(game.log.takeMessages(), testing::Contains(testing::HasSubstr("Unknown reward type")));
    EXPECT_THAT(game.gui()->dialogs, IsEmpty());
    EXPECT_THAT(forcedTasks(), IsEmpty());
    // The data survives the refusal, in contrast to a paid claim.
    EXPECT_NE(model->miniGameData(), nullptr);
}

TEST_F(MiniGameTest, TheRewardFallsDueStrictlyAfterItsSecond) {
    EXPECT_FALSE(model->canPlay());
    struct Case {
        double nowMs;
        bool canPlay;
        int timeLeft;
    };
    const double start = TestGame::START_TIME;
    answer(TestGame::START_SECONDS + 10);
    // The reward is due at start + 10 s. At 7.5 s the remaining 2.5 s are cut to 2; at exactly 10
    // s it is still refused; 1 ms later it may be claimed while the time left is cut from -0.001
    // to 0; at 11.5 s, -1.5 becomes -1. Cutting goes toward zero, so a time left of 0 does not
    // tell whether the reward can be claimed.
    for (const Case& c : {Case{start + 7'500, false, 2}, Case{start + 10'000, false, 0}, Case{start + 10'001, true, 0},
                          Case{start + 11'500, true, -1}}) {
        game.setServerTime(c.nowMs);
        EXPECT_EQ(model->canPlay(), c.canPlay) << c.nowMs - start;
        EXPECT_EQ(model->getTimeLeftSc(), c.timeLeft) << c.nowMs - start;
    }
}

} // namespace
} // namespace duzeva::game
