/*
 * Follows a special train ride from its start to the crediting of its rewards. Start, progress and
 * cancel events are checked by the tasks they queue. For the rewards, askForRewards() sends the
 * request and feeds in a reply, the resulting dialog shows what was parsed, and answerDialog()
 * picks the ending, which queues the finish task and credits the standard or the video reward. The
 * last two tests call the parsing and the choice of dialog state directly, without a game.
 */
#include "game/controller/specialride/SpecialTrainRideCommands.h"
#include "game/core/MaterialId.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "game/model/specialride/SpecialTrainRideEvents.h"
#include "game/model/specialride/SpecialTrainRideViewData.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "support/game/model/TestGame.h"
#include "support/game/model/TestVideoRewards.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using States = SpecialTrainRideDialogStates;

class SpecialTrainRideCommands : public testing::Test {
protected:
    SpecialTrainRideCommands() {
        game.start();
        // Every ending of the reward dialog is expected to raise this event, so it is the only
        // type recorded.
        game.record({SpecialTrainRideUIEvent::REQUESTED_CLOSE_SPECIAL_TRAIN_RIDE});
    }

    /// Asks for the ended ride's rewards, and gives the server's answer.
    void askForRewards(std::string_view answer) {
        game.dispatch(make<SpecialTrainRideGetRewardsEvent>(SpecialTrainRideGetRewardsEvent::GET_REWARDS));
        // A failed ASSERT leaves only this helper, not the calling test, so the caller goes on and
        // fails in its own checks as well.
        ASSERT_EQ(game.connection()->requests.size(), 1U);
        EXPECT_EQ(game.connection()->requests[0]->variables()["data"], "special_train_ride/get_rewards");
        EXPECT_EQ(game.gui()->progressDialogs.size(), 1U);
        game.answer(answer);
    }

    // Expects exactly one dialog since the game was started, which also catches a reply that opens
    // a second one.
    const RecordingGUI::Opening& dialog() {
        const auto& dialogs = game.gui()->dialogs;
        EXPECT_EQ(dialogs.size(), 1U);
        return dialogs.back();
    }

    void answerDialog(const std::string& action) {
        // The responder is kept in a local, so the dispatch does not rely on the dialog list
        // staying as it is.
        const auto responder = dialog().responder;
        responder->onAction().dispatch(responder, action);
    }

    TestGame game;
};

// The normal rewards are a list and the video rewards an object with keys, so this reply exercises
// both shapes. The video amounts are twice the normal ones, 1000 gold against 500 and 80 xp
// against 40, which tells the two loads apart.
constexpr const char* REWARDS = R"({"ok": true, "data": {"done": true, "results": [[
    {"module": "special_train_ride", "success": true, "data": {"get_rewards": [
    {"reward": {"normal": [{"object_def_id": "1", "object_def_type": "material", "amount": 500},
                           {"object_def_id": "", "object_def_type": "xp", "amount": 40}],
                "video_reward": {"a": {"object_def_id": "1", "object_def_type": "material", "amount": 1000},
                                 "b": {"object_def_id": "", "object_def_type": "xp", "amount": 80}}}}]}}]]}})";

TEST_F(SpecialTrainRideCommands, TheRideTellsTheServerOfItsStartItsStationsAndACancel) {
    // The last argument decides whether the server is told: with false, the same journey and train
    // queue nothing.
    game.dispatch(make<SpecialTrainRideStartEvent>(SpecialTrainRideStartEvent::START, "3", "41", false));
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    game.dispatch(make<SpecialTrainRideStartEvent>(SpecialTrainRideStartEvent::START, "3", "41", true));
    game.dispatch(make<SpecialTrainRideProgressEvent>(SpecialTrainRideProgressEvent::PROGRESS, 0, "12"));
    game.dispatch(make<SpecialTrainRideCancelEvent>(SpecialTrainRideCancelEvent::CANCEL));
    // A cancel has no parameters at all and is sent with null, unlike a finish without a video,
    // which sends an empty object.
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(special_train_ride/start {"journey_id":"3","train_id":"41"})",
                                              R"(special_train_ride/progress {"station_id":"12","percentage":0})",
                                              "special_train_ride/cancel null"));
    for (const auto& queued : game.connection()->tasks) {
        EXPECT_FALSE(queued.isForced);
    }
}

TEST_F(SpecialTrainRideCommands, TheStandardRewardIsCreditedAndTheRideClosed) {
    // The start data sets these balances, so the test compares against them instead of fixed
    // totals.
    const double gold = game.amount(MaterialId::GOLD);
    const double xp = game.player()->getExperience();
    askForRewards(REWARDS);
    EXPECT_EQ(game.gui()->closedProgressDialogs.size(), 1U);
    EXPECT_EQ(dialog().id, DialogId::SPECIAL_TRAIN_RIDE);
    const auto data = cast<SpecialTrainRideViewData>(dialog().data);
    // The test game has no video service that works, so the placement is not supported.
    EXPECT_EQ(data->state, States::STATE_DEFAULT);
    EXPECT_EQ(data->bonusLoad->standardProfit()->getMaterialAmount(MaterialId::GOLD), 500);
    EXPECT_EQ(data->bonusLoad->videoRewardProfit()->xp(), 80);

    // Simply closing the dialog counts as a standard finish: the task names no video, and the 500
    // gold and 40 xp are still credited.
    answerDialog(ActionResponder::ACTION_CLOSE);
    EXPECT_THAT(game.takeTasks(), ElementsAre("special_train_ride/finish {}"));
    EXPECT_EQ(game.amount(MaterialId::GOLD), gold + 500);
    EXPECT_EQ(game.player()->getExperience(), xp + 40);
    EXPECT_THAT(game.takeEvents(), ElementsAre(SpecialTrainRideUIEvent::REQUESTED_CLOSE_SPECIAL_TRAIN_RIDE));
}

TEST_F(SpecialTrainRideCommands, AVideoFinishTakesTheVideoRewardAndNamesThePlacement) {
    const double gold = game.amount(MaterialId::GOLD);
    askForRewards(REWARDS);
    answerDialog(States::ACTION_FINISH_WITH_VIDEO_REWARD);
    EXPECT_THAT(game.takeTasks(),
                ElementsAre(R"(special_train_ride/finish {"video_reward":"special_train_ride_reward"})"));
    // The video reward takes the place of the standard one: the gain is 1000, not 1000 + 500.
    EXPECT_EQ(game.amount(MaterialId::GOLD), gold + 1000);
}

TEST_F(SpecialTrainRideCommands, AnAnswerWithoutRewardsOffersNoBonusAndCreditsNothing) {
    // Wraps one module result in an accepted reply. The result is passed as an argument, so its
    // own braces need no doubling.
    const auto inResults = [](std::string_view result) {
        return fmt::format(R"({{"ok": true, "data": {{"done": true, "results": [[{}]]}}}})", result);
    };
    // Each body fails at a different depth: the whole reply is refused, get_rewards is an object
    // instead of a list, its entry has no reward key, the result belongs to another module, or the
    // reward is there with nothing in it. The other module's entry would be worth 500 gold if the
    // module name were ignored.
    const struct {
        const char* why;
        std::string body;
        /// What the reader warns of, if anything.
        const char* warning = nullptr;
    } cases[] = {
        {"refused", R"({"ok": false, "error": {"code": 9, "message": "No."}})"},
        {"no list", inResults(R"({"module": "special_train_ride", "success": true,
                                  "data": {"get_rewards": {"reward": 1}}})"),
         "get_rewards"},
        {"no reward", inResults(R"({"module": "special_train_ride", "success": true,
                                    "data": {"get_rewards": [{"normal": []}]}})")},
        {"another module", inResults(R"({"module": "train", "success": true, "data": {"get_rewards": [
                                         {"reward": {"normal": [{"object_def_id": "1", "object_def_type": "material",
                                                                 "amount": 500}]}}]}})")},
        {"empty", inResults(R"({"module": "special_train_ride", "success": true,
                                "data": {"get_rewards": [{"reward": {"normal": [], "video_reward": []}}]}})")},
    };
    for (const auto& each : cases) {
        // Starting again gives each case fresh dialogs and requests, without which the checks for
        // exactly one in askForRewards() and dialog() would fail from the second case on.
        game.start();
        game.record({SpecialTrainRideUIEvent::REQUESTED_CLOSE_SPECIAL_TRAIN_RIDE});
        const double gold = game.amount(MaterialId::GOLD);
        askForRewards(each.body);
        EXPECT_EQ(cast<SpecialTrainRideViewData>(dialog().data)->state, States::STATE_NO_BONUS) << each.why;
        // Messages are taken in every round, so a warning cannot be mistaken for one from a later
        // case.
        const std::vector<std::string> warnings = game.log.takeMessages();
        if (each.warning) {
            EXPECT_THAT(warnings, testing::Contains(testing::HasSubstr(each.warning)));
        }
        // Even with nothing to credit, the ride has to be finished: the task is still sent and the
        // close event still raised.
        answerDialog(States::ACTION_FINISH);
        EXPECT_THAT(game.takeTasks(), ElementsAre("special_train_ride/finish {}")) << each.why;
        EXPECT_EQ(game.amount(MaterialId::GOLD), gold) << each.why;
        EXPECT_THAT(game.takeEvents(), ElementsAre(SpecialTrainRideUIEvent::REQUESTED_CLOSE_SPECIAL_TRAIN_RIDE))
            << each.why;
    }
}

TEST_F(SpecialTrainRideCommands, ALaterItemReplacesAnEarlierRewardAndAVideoFinishWithoutItsRewardCreditsNothing) {
    const double gold = game.amount(MaterialId::GOLD);
    askForRewards(fmt::format(R"({{"ok": true, "data": {{"done": true, "results": [[{}]]}}}})",
                              R"({"module": "special_train_ride", "success": true, "data": {"get_rewards": [
            {"reward": {"normal": [{"object_def_id": "1", "object_def_type": "material", "amount": 100}]}},
            {"reward": {"normal": [{"object_def_id": "1", "object_def_type": "material", "amount": 500}]}}]}})"));
    const auto rewards = cast<SpecialTrainRideViewData>(dialog().data)->bonusLoad;
    // The second item wins outright: 500, not the first item's 100 and not the sum of 600.
    EXPECT_EQ(rewards->standardProfit()->getMaterialAmount(MaterialId::GOLD), 500);
    EXPECT_FALSE(rewards->videoRewardProfit());
    // No video reward was delivered, yet the finish task still names the placement. The gold stays
    // unchanged, so there is no fallback to the standard 500.
    answerDialog(States::ACTION_FINISH_WITH_VIDEO_REWARD);
    EXPECT_THAT(game.takeTasks(),
                ElementsAre(R"(special_train_ride/finish {"video_reward":"special_train_ride_reward"})"));
    EXPECT_EQ(game.amount(MaterialId::GOLD), gold);
}

TEST(SpecialTrainRideRewards, ALaterEntryOfAMaterialReplacesTheFirstAndUnknownKindsAreSkipped) {
    // The first two entries share a material id, and the third has a kind that the parser does not
    // know. The whistles come with an empty id, as their type alone identifies them.
    const Value collection =
        Value::list({Value::map({{"object_def_id", "5"}, {"object_def_type", "material"}, {"amount", 3}}),
                     Value::map({{"object_def_id", "5"}, {"object_def_type", "material"}, {"amount", 7}}),
                     Value::map({{"object_def_id", "9"}, {"object_def_type", "locomotive"}, {"amount", 1}}),
                     Value::map({{"object_def_id", ""}, {"object_def_type", "whistle"}, {"amount", 2}})});
    const auto load = SpecialTrainRideGetRewardsCommand::parseRewards(collection);
    // The amounts 3 and 7 for the same material give 7, not 10. The locomotive leaves no trace:
    // its id 9 does not turn up among the materials.
    EXPECT_EQ(load->getMaterialAmount(MaterialId::WOOD), 7);
    EXPECT_THAT(load->getMaterialIds(), ElementsAre(MaterialId::WOOD));
    EXPECT_EQ(load->whistles(), 2);
    EXPECT_EQ(load->xp(), 0);
}

TEST(SpecialTrainRideRewards, TheDialogOffersAVideoAsFarAsThePlacementAllows) {
    const struct {
        bool hasReward;
        bool supported;
        bool available;
        const char* state;
    } cases[] = {
        {false, true, true, States::STATE_NO_BONUS},
        {true, false, true, States::STATE_DEFAULT},
        {true, true, false, States::STATE_DEFAULT_WITH_WATCH_AD_DISABLED},
        {true, true, true, States::STATE_DEFAULT_WITH_WATCH_AD_ENABLED},
    };
    for (const auto& each : cases) {
        const auto videos = make<TestVideoRewards>();
        videos->supported = each.supported;
        videos->available = each.available;
        EXPECT_EQ(SpecialTrainRideGetRewardsCommand::calculateDialogState(each.hasReward, *videos), each.state)
            << each.state;
    }
}

} // namespace
} // namespace duzeva::game
