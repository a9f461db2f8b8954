#include "game/controller/specialride/SpecialTrainRideCommands.h"
#include "game/core/MaterialId.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "game/model/specialride/SpecialTrainRideEvents.h"
#include "game/model/specialride/SpecialTrainRideViewData.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/video/IVideoRewardService.h"
#include "game/model/video/VideoRewardAvailability.h"
#include "support/game/model/TestGame.h"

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
        game.record({SpecialTrainRideUIEvent::REQUESTED_CLOSE_SPECIAL_TRAIN_RIDE});
    }

    void askForRewards(std::string_view results) {
        game.dispatch(make<SpecialTrainRideGetRewardsEvent>(SpecialTrainRideGetRewardsEvent::GET_REWARDS));
        ASSERT_EQ(game.connection()->requests.size(), 1U);
        EXPECT_EQ(game.connection()->requests[0]->variables()["data"], "special_train_ride/get_rewards");
        EXPECT_EQ(game.gui()->progressDialogs.size(), 1U);
        game.answer(fmt::format(R"({{"ok": true, "data": {{"done": true, "results": [[{}]]}}}})", results));
    }

    const RecordingGUI::Opening& dialog() {
        const auto& dialogs = game.gui()->dialogs;
        EXPECT_EQ(dialogs.size(), 1U);
        return dialogs.back();
    }

    void answerDialog(const std::string& action) {
        const auto responder = dialog().responder;
        responder->onAction().dispatch(responder, action);
    }

    TestGame game;
};

constexpr const char* REWARDS = R"({"module": "special_train_ride", "success": true, "data": {"get_rewards": [
    {"reward": {"normal": [{"object_def_id": "1", "object_def_type": "material", "amount": 500},
                           {"object_def_id": "", "object_def_type": "xp", "amount": 40}],
                "video_reward": {"a": {"object_def_id": "1", "object_def_type": "material", "amount": 1000},
                                 "b": {"object_def_id": "", "object_def_type": "xp", "amount": 80}}}}]}})";

TEST_F(SpecialTrainRideCommands, TheRideTellsTheServerOfItsStartItsStationsAndACancel) {
    game.dispatch(make<SpecialTrainRideStartEvent>(SpecialTrainRideStartEvent::START, "3", "41", false));
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    game.dispatch(make<SpecialTrainRideStartEvent>(SpecialTrainRideStartEvent::START, "3", "41", true));
    game.dispatch(make<SpecialTrainRideProgressEvent>(SpecialTrainRideProgressEvent::PROGRESS, 0, "12"));
    game.dispatch(make<SpecialTrainRideCancelEvent>(SpecialTrainRideCancelEvent::CANCEL));
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(special_train_ride/start {"journey_id":"3","train_id":"41"})",
                                              R"(special_train_ride/progress {"station_id":"12","percentage":0})",
                                              "special_train_ride/cancel null"));
    for (const auto& queued : game.connection()->tasks) {
        EXPECT_FALSE(queued.isForced);
    }
}

TEST_F(SpecialTrainRideCommands, TheStandardRewardIsCreditedAndTheRideClosed) {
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
    EXPECT_EQ(game.amount(MaterialId::GOLD), gold + 1000);
}

TEST_F(SpecialTrainRideCommands, AFailedAnswerOffersNoBonusAndCreditsNothing) {
    const double gold = game.amount(MaterialId::GOLD);
    askForRewards(R"({"module": "special_train_ride", "success": true, "data": {"get_rewards": {"reward": 1}}})");
    EXPECT_EQ(cast<SpecialTrainRideViewData>(dialog().data)->state, States::STATE_NO_BONUS);
    EXPECT_THAT(game.log.takeMessages(), testing::Contains(testing::HasSubstr("get_rewards")));
    answerDialog(States::ACTION_FINISH);
    EXPECT_THAT(game.takeTasks(), ElementsAre("special_train_ride/finish {}"));
    EXPECT_EQ(game.amount(MaterialId::GOLD), gold);
    EXPECT_THAT(game.takeEvents(), ElementsAre(SpecialTrainRideUIEvent::REQUESTED_CLOSE_SPECIAL_TRAIN_RIDE));
}

TEST(SpecialTrainRideRewards, ALaterEntryOfAMaterialReplacesTheFirstAndUnknownKindsAreSkipped) {
    const Value collection =
        Value::list({Value::map({{"object_def_id", "5"}, {"object_def_type", "material"}, {"amount", 3}}),
                     Value::map({{"object_def_id", "5"}, {"object_def_type", "material"}, {"amount", 7}}),
                     Value::map({{"object_def_id", "9"}, {"object_def_type", "locomotive"}, {"amount", 1}}),
                     Value::map({{"object_def_id", ""}, {"object_def_type", "whistle"}, {"amount", 2}})});
    const auto load = SpecialTrainRideGetRewardsCommand::parseRewards(collection);
    EXPECT_EQ(load->getMaterialAmount(MaterialId::WOOD), 7);
    EXPECT_THAT(load->getMaterialIds(), ElementsAre(MaterialId::WOOD));
    EXPECT_EQ(load->whistles(), 2);
    EXPECT_EQ(load->xp(), 0);
}

/// Answers every placement with the flags it is given.
class FixedVideos final : public IVideoRewardService {
public:
    explicit FixedVideos(int flags) {
        for (const int flag :
             {VideoRewardAvailability::SERVICE_SUPPORTED, VideoRewardAvailability::PLACEMENT_SUPPORTED,
              VideoRewardAvailability::SERVICE_AVAILABLE, VideoRewardAvailability::PLACEMENT_AVAILABLE}) {
            _availability.setIf(flag, (flags & flag) != 0);
        }
    }

    void initialize(VideoRewardsModel*) override {}
    void updateModels(const Value&) override {}
    VideoRewardAvailability getAvailability(const std::string&) override { return _availability; }
    double getNextResetTimeFor(const std::string&) const override { return 0; }
    Ref<IMaterialsCollection> getMaterialRewardFor(const std::string&) const override { return nullptr; }
    VideoRewardPlayCount getPlayCountFor(const std::string&) const override { return {}; }
    bool isPlaying() const override { return false; }
    void play(IVideoRewardResponder*) override {}

private:
    VideoRewardAvailability _availability;
};

TEST(SpecialTrainRideRewards, TheDialogOffersAVideoAsFarAsThePlacementAllows) {
    constexpr int SUPPORTED = VideoRewardAvailability::SERVICE_SUPPORTED | VideoRewardAvailability::PLACEMENT_SUPPORTED;
    constexpr int AVAILABLE = VideoRewardAvailability::SERVICE_AVAILABLE | VideoRewardAvailability::PLACEMENT_AVAILABLE;
    const struct {
        bool hasReward;
        int flags;
        const char* state;
    } cases[] = {
        {false, SUPPORTED | AVAILABLE, States::STATE_NO_BONUS},
        {true, VideoRewardAvailability::SERVICE_SUPPORTED | AVAILABLE, States::STATE_DEFAULT},
        {true, SUPPORTED | VideoRewardAvailability::SERVICE_AVAILABLE, States::STATE_DEFAULT_WITH_WATCH_AD_DISABLED},
        {true, SUPPORTED | AVAILABLE, States::STATE_DEFAULT_WITH_WATCH_AD_ENABLED},
    };
    for (const auto& each : cases) {
        const auto videos = make<FixedVideos>(each.flags);
        EXPECT_EQ(SpecialTrainRideGetRewardsCommand::calculateDialogState(each.hasReward, *videos), each.state)
            << each.flags;
    }
}

} // namespace
} // namespace duzeva::game
