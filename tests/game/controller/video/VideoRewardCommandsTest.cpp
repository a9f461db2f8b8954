/*
 * Covers the choice between collecting a friend's train plainly and watching a video for a bonus,
 * and the debug dialog that stands in for a real video. A tap in the station can open the dialog;
 * its answer then leads to a click that collects the train, with or without the bonus, or to
 * nothing when it is closed. The train can leave while the dialog is still open, so the answer has
 * to look it up again. Dialogs stay in the recorded list after they are answered, so the tests
 * count on a growing list.
 */
#include "game/controller/video/VideoRewardCommands.h"
#include "game/core/MaterialId.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/station/StationEvents.h"
#include "game/model/video/VideoRewardEvents.h"
#include "game/model/video/VideoRewardResponder.h"
#include "game/model/video/VideoRewardType.h"
#include "game/model/video/VideoRewardViewData.h"
#include "support/game/model/TestVideoRewards.h"
#include "support/game/model/TrainsGame.h"

#include <fmt/format.h>

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ZizesTrain : public testing::Test {
protected:
    // The friends are added before start(), and friend "1" is the one with is_mr_bill set, which
    // the offer depends on. The video service is replaced by the test's own, whose reward is 10
    // gems; the train carries 15, as material 2 is the gem.
    ZizesTrain() {
        game.addData(R"({"friends": {"1": {"first_name": "Mr", "last_name": "Zize", "is_mr_bill": true},
                                     "7": {"first_name": "Nell", "last_name": "Gwyn"}}})");
        game.start();
        const auto bonus = make<MaterialsCollection>();
        bonus->setMaterial(MaterialId::GEM, 10);
        videos->reward = bonus;
        game.context->mapBorrowed<IVideoRewardService>(videos);
        train = game.addTrain(TrainType::FRIEND_IT, R"({"train_id": "4", "sender_id": "1", "state": "npc_full",
                                                        "total_load": "2,15", "arrival": 1699999000})");
    }

    /// Opens the dialog for the train and answers it.
    void answer(const std::string& action) {
        game.dispatch(make<ShowBillsTrainVideoRewardDialogEvent>(train->uid()));
        ASSERT_EQ(game.gui()->dialogs.size(), 1U);
        const auto& opening = game.gui()->dialogs.back();
        EXPECT_EQ(opening.id, DialogId::BILLS_TRAIN_VIDEO_REWARD_DIALOG);
        const auto data = cast<BillsTrainVideoRewardDialogData>(opening.data);
        // The dialog gets the two amounts apart, 15 for the load and 10 for the video, and not
        // their sum of 25.
        EXPECT_EQ(data->standardProfit->getMaterialAmount(MaterialId::GEM), 15);
        EXPECT_EQ(data->videoRewardBonusProfit->getMaterialAmount(MaterialId::GEM), 10);
        opening.responder->onAction().dispatch(opening.responder, action);
    }

    TrainsGame game;
    Ref<TestVideoRewards> videos = make<TestVideoRewards>();
    Ref<TrainModel> train;
};

// The plain answer pays the 15 gems and leaves the bonus out. The exact task text also proves that
// no video_reward field is sent.
TEST_F(ZizesTrain, OkCollectsThePlainLoad) {
    const double gems = game.amount(MaterialId::GEM);
    answer(ActionResponder::ACTION_OK);
    EXPECT_EQ(game.amount(MaterialId::GEM), gems + 15);
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(train/click_out_friend_it {"train_id":"4","sender_id":"1",)"
                                              R"("arrival":1699999000000,"train_profit":{"2":15}})"));
}

// The bonus is put on the train before it is collected, so one click pays 15 + 10 = 25 gems and
// queues one task. That task names the reward in a field of its own.
TEST_F(ZizesTrain, AWatchedVideoCollectsTheTrainWithItsBonusNamed) {
    const double gems = game.amount(MaterialId::GEM);
    answer(BillsTrainVideoRewardActions::ACTION_FINISH_WITH_VIDEO_REWARD);
    // The fixture keeps its own reference, so the train object can still be examined after it has
    // left the model.
    EXPECT_TRUE(train->containsVideoRewardBonus());
    EXPECT_EQ(game.amount(MaterialId::GEM), gems + 25);
    const std::vector<std::string> tasks = game.takeTasks();
    ASSERT_EQ(tasks.size(), 1U);
    EXPECT_THAT(tasks[0], testing::HasSubstr(R"("video_reward":"rt_pqbz_duxnl_ouoivy")"));
}

// The first case meets all the conditions, and each later one breaks exactly one of them, so a
// failure points to the condition that is no longer checked.
TEST_F(ZizesTrain, ATapOffersTheVideoOnlyOnMrZizesFullTrainWhereVideosAreSupported) {
    const struct {
        const char* why;
        const char* sender;
        bool supported;
        bool fromTheStation;
        bool offered;
    } cases[] = {
        {"offered", "1", true, true, true},
        {"no videos here", "1", false, true, false},
        {"a friend's train", "7", true, true, false},
        // The click that the dialog hands back, and the clicks from the train lists.
        {"not a tap in the station", "1", true, false, false},
    };
    // The ids start at 11, clear of the fixture's train "4", which stays in the model untouched.
    int trainId = 10;
    for (const auto& each : cases) {
        videos->supported = each.supported;
        const auto tapped = game.addTrain(TrainType::FRIEND_IT,
                                          fmt::format(R"({{"train_id": "{}", "sender_id": "{}", "state": "npc_full",
                                                    "total_load": "2,15", "arrival": 1699999000}})",
                                                      ++trainId, each.sender));
        // The list keeps the dialogs of earlier cases, so only the growth during this case is
        // compared.
        const std::size_t dialogs = game.gui()->dialogs.size();
        game.dispatch(make<StationTrainEvent>(StationTrainEvent::TRAIN_CLICKED, tapped->uid(), each.fromTheStation));
        EXPECT_EQ(game.gui()->dialogs.size(), dialogs + (each.offered ? 1 : 0)) << each.why;
        // Offer and collection exclude each other: an offer queues nothing and leaves the train
        // standing, and otherwise one task is queued and the train is gone.
        EXPECT_EQ(game.takeTasks().size(), each.offered ? 0U : 1U) << each.why;
        EXPECT_EQ(game.trains()->getTrain(tapped->uid()) != nullptr, each.offered) << each.why;
    }
}

// Closing counts as no decision, so the train stays and can be tapped again.
TEST_F(ZizesTrain, ClosingLeavesTheTrainAndAGoneTrainOpensNothing) {
    answer(ActionResponder::ACTION_CLOSE);
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    EXPECT_EQ(game.trains()->getTrain(train->uid()), train);

    // With an unknown uid there is no load to show, so the command logs the id and opens nothing;
    // the 1 is the dialog that was closed above.
    game.dispatch(make<ShowBillsTrainVideoRewardDialogEvent>("no-such-train"));
    EXPECT_EQ(game.gui()->dialogs.size(), 1U);
    EXPECT_THAT(game.log.takeMessages(), testing::Contains(testing::HasSubstr("no-such-train")));
}

TEST_F(ZizesTrain, ATrainGoneBeforeTheAnswerGetsNoBonusAndNoClick) {
    const double gems = game.amount(MaterialId::GEM);
    game.dispatch(make<ShowBillsTrainVideoRewardDialogEvent>(train->uid()));
    ASSERT_EQ(game.gui()->dialogs.size(), 1U);
    // Removes the train through the model and not through a click, so this step queues no task and
    // pays no gems. Whatever the checks below found would come from the late answer alone.
    game.trains()->clickOutNPCTrain(train->uid());
    ASSERT_FALSE(game.trains()->getTrain(train->uid()));
    const auto responder = game.gui()->dialogs.back().responder;
    responder->onAction().dispatch(responder, BillsTrainVideoRewardActions::ACTION_FINISH_WITH_VIDEO_REWARD);
    EXPECT_FALSE(train->containsVideoRewardBonus());
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    EXPECT_EQ(game.amount(MaterialId::GEM), gems);
    EXPECT_THAT(game.log.takeMessages(), testing::Contains(testing::HasSubstr("nothing to collect")));
}

TEST(VideoRewardDebug, EveryAnswerOfTheDialogEndsTheVideo) {
    TestGame game;
    game.start();
    const struct {
        std::string action;
        bool success;
        std::string errorCode;
        double completesAfterMs;
    } cases[] = {
        {VideoRewardDebugActions::ACTION_SUCCESS, true, "", 1000},
        {VideoRewardDebugActions::ACTION_FAILED, false, "", 0},
        {VideoRewardDebugActions::ACTION_ERROR, false, "404", 0},
        // The back key.
        {ActionResponder::ACTION_CLOSE, false, "", 0},
    };
    // Each pass makes its own responder and counters, so exactly one completion is expected per
    // answer; a second one would fail as well as a missing one. The other answers complete within
    // the dispatch itself, before time moves.
    for (const auto& each : cases) {
        const auto video = make<VideoRewardResponder>(VideoRewardType::MINIGAME_RESET);
        int completed = 0;
        int opened = 0;
        video->completed().add(unowned([&](IVideoRewardResponder*) { ++completed; }));
        video->opened().add(unowned([&](IVideoRewardResponder*) { ++opened; }));
        game.dispatch(make<VideoRewardDebugEvent>(VideoRewardDebugEvent::OPEN, video));
        const auto& opening = game.gui()->dialogs.back();
        ASSERT_EQ(opening.id, DialogId::VIDEO_REWARD_DEBUG_DIALOG);
        EXPECT_EQ(cast<VideoRewardDebugDialogData>(opening.data)->responder, video);
        opening.responder->onAction().dispatch(opening.responder, each.action);
        if (each.completesAfterMs > 0) {
            // The debug video opens at once, as a real one would.
            EXPECT_EQ(opened, 1) << each.action;
            // Stops at 900 ms, where the video must still be running, and then goes on to 1100 ms,
            // past the end at 1000.
            game.advance(each.completesAfterMs - 100);
            EXPECT_EQ(completed, 0) << each.action;
            game.advance(200);
        }
        EXPECT_EQ(completed, 1) << each.action;
        EXPECT_EQ(video->success(), each.success) << each.action;
        EXPECT_EQ(video->errorCode(), each.errorCode) << each.action;
    }
}

} // namespace
} // namespace duzeva::game
