/*
 * Opens the ride dialog, the train dialog with its video offer and the video debug dialog over a
 * sample game, presses controls by id, and checks the states shown and the answers given. A
 * fixture test calls begin(), or a helper that does, before it opens a dialog; each opening
 * returns its own responder, which Answers listens to. The adverts come from a test service: a
 * press on btnWatchAd adds a video to its played list, and the test decides when that video ends
 * and whether another is ready. Screenshots are saved and their paths printed, but nothing
 * compares them.
 */
#include "GameDialogsFixture.h"
#include "game/core/MaterialId.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "game/model/specialride/SpecialTrainRideViewData.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainType.h"
#include "game/model/video/IVideoRewardResponder.h"
#include "game/model/video/IVideoRewardService.h"
#include "game/model/video/VideoRewardEvents.h"
#include "game/model/video/VideoRewardResponder.h"
#include "game/model/video/VideoRewardViewData.h"
#include "game/view/dialogs/video/BillsTrainVideoRewardDialog.h"
#include "game/view/dialogs/video/SpecialTrainRideDialog.h"
#include "game/view/station/train/ZentileTrain.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "support/game/model/TestVideoRewards.h"
#include "support/game/view/StageBox.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"

#include <gmock/gmock.h>

#include <iostream>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using States = SpecialTrainRideDialogStates;

/// Remembers the answers of an opening.
struct Answers {
    // The listener captures this object's address, so an Answers has to stay where it was built
    // while the responder can still answer. It hears only what is dispatched after its
    // construction, which is why tests create it just before the press they check.
    explicit Answers(ActionResponder* responder) {
        responder->onAction().add(
            unowned([this](ActionResponder*, const std::string& action) { actions.push_back(action); }));
    }
    // In order of arrival, repeats included, so a comparison with one element also proves that no
    // second answer came.
    std::vector<std::string> actions;
};

class VideoDialogs : public GameDialogs {
protected:
    // The service is mapped after start() and before the first opening, so the dialogs find the
    // test's videos in the context. The fixture holds the service as a member, which keeps it
    // alive for the whole test.
    void begin(bool phone = false) {
        start(phone);
        game.context->mapBorrowed<IVideoRewardService>(videos);
    }

    /// 500 gold and 40 experience, or 1000 and 80 with a video.
    static Ref<SpecialTrainRideRewardsCollection> rewards() {
        const auto collection = make<SpecialTrainRideRewardsCollection>();
        collection->setStandardProfit(MaterialsAndXpLoad::createWithOneMaterial(MaterialId::GOLD, 500, 40));
        collection->setVideoRewardProfit(MaterialsAndXpLoad::createWithOneMaterial(MaterialId::GOLD, 1000, 80));
        return collection;
    }

    // Without rewards the view data gets null in their place, which is how the states that show
    // only a text are opened.
    Ref<ActionResponder> openRide(const std::string& state, bool withRewards = true) {
        return open(DialogId::SPECIAL_TRAIN_RIDE,
                    make<SpecialTrainRideViewData>(state, withRewards ? rewards() : nullptr));
    }

    /// A train of the sample world with its pictures served, as Mr Zize would send it.
    Ref<TrainModel> zizesTrain() {
        std::vector<Ref<WagonDefinition>> wagons;
        // Two wagons, the number the drawing is later expected to report; the locomotive is not
        // counted there.
        for (const char* id : {"1", "3"}) {
            wagons.push_back(game.definition<WagonDefinition>(id));
            content->serveBuiltPart(wagons.back());
        }
        const auto locomotive = game.definition<LocomotiveDefinition>("1");
        content->serveBuiltPart(locomotive);
        return TrainModel::createTrain("9", TrainType::FRIEND_IT,
                                       TrainDescriptor::initByLocoAndWagons(locomotive, wagons));
    }

    // The load's 15 gems are the plain offer and the 10 gems of the bonus come on top for a video,
    // which the buttons spell as "Take 15 gems" and "Watch a video: 15 + 10 gems".
    Ref<ActionResponder> openZize() {
        const auto load = MaterialsAndXpLoad::createWithOneMaterial(MaterialId::GEM, 15, 10);
        const auto bonus = make<MaterialsCollection>();
        bonus->setMaterial(MaterialId::GEM, 10);
        return open(DialogId::BILLS_TRAIN_VIDEO_REWARD_DIALOG,
                    make<BillsTrainVideoRewardDialogData>(zizesTrain(), load, bonus));
    }

    // A list that has no provider yet counts as 0 rows, the same as one whose provider is empty.
    int rows(const std::string& list) {
        const auto provider = control<ui::ListControl>(list)->dataProvider();
        return provider ? provider->length() : 0;
    }

    /// A state without rewards has only its text above the buttons: they stand under it no further than the window's
    /// edge stands under them.
    void expectTheButtonsCloseUnderTheText(bool phone) {
        // The helper starts the game itself, so a test that uses it must not call begin() as well.
        begin(phone);
        for (const char* state : {States::STATE_NO_BONUS, States::STATE_LEAVING, States::STATE_UNFINISHED}) {
            openRide(state, false);
            settle();
            const auto text = control<ui::IBaseControl>("lblRideText");
            const auto button = control<ui::IBaseControl>("btnConfirm");
            // A failed ASSERT leaves only this helper, not the test that called it; that is enough
            // as long as the call is the last thing the test does.
            ASSERT_TRUE(text && button);
            // The window is taken to be the button's direct parent. If the layout put a group
            // between them, the gap below would be measured to the edge of that group.
            const auto window = as<ui::IBaseControl>(button->parent());
            ASSERT_TRUE(window);
            const auto textBox = stageBox(*text);
            // The control may be taller than its text, so the bottom of the text itself is worked
            // out. The box is in stage units and textHeight() in the control's own, and the ratio
            // to height() converts between them: a box from 100 to 200 with a height of 50 and a
            // text height of 20 gives 100 + 100 * 20 / 50 = 140.
            const double textBottom =
                textBox[1] + (textBox[3] - textBox[1]) * as<ui::IHaveText>(text)->textHeight() / text->height();
            const auto buttonBox = stageBox(*button);
            EXPECT_GT(buttonBox[1], textBottom) << state;
            // With the text ending at 140, a button from 150 to 190 and a window ending at 220,
            // the gap of 10 is within the 30 left below the button.
            EXPECT_LE(buttonBox[1] - textBottom, stageBox(*window)[3] - buttonBox[3]) << state;
            std::cout << "screenshot: "
                      << screenshot(std::string("ride-dialog-spaced-") + (phone ? "phone-" : "") + state).string()
                      << "\n";
            // Confirming ends this opening, so the lookups of the next round find the controls of
            // the next state's dialog.
            press("btnConfirm");
            settle(2);
        }
    }

    // One service for all openings of a test. Its played list keeps growing across them, so sizes
    // and indices count from the first press on btnWatchAd in the test, not from the latest
    // opening.
    Ref<TestVideoRewards> videos = make<TestVideoRewards>();
};

TEST_F(VideoDialogs, EachStateOfTheRideDialogAnswersItsButtonsAndTheBackKey) {
    begin();
    // Six states times three ways out make eighteen openings. The close column is the answer to
    // btnCancel, and it also tells whether the dialog may be dismissed at all.
    const struct {
        const char* state;
        bool withRewards;
        const char* confirm;
        const char* close;
    } cases[] = {
        {States::STATE_DEFAULT, true, States::ACTION_FINISH, States::ACTION_FINISH},
        {States::STATE_NO_BONUS, false, States::ACTION_FINISH, States::ACTION_FINISH},
        {States::STATE_LEAVING, false, States::ACTION_LEAVE, States::ACTION_CLOSE},
        {States::STATE_UNFINISHED, false, States::ACTION_LEAVE, States::ACTION_CLOSE},
        {States::STATE_DEFAULT_WITH_WATCH_AD_ENABLED, true, States::ACTION_CLOSE, States::ACTION_CLOSE},
        {States::STATE_DEFAULT_WITH_WATCH_AD_DISABLED, true, States::ACTION_CLOSE, States::ACTION_CLOSE},
    };
    for (const auto& each : cases) {
        for (const char* button : {"btnConfirm", "btnCancel", "back"}) {
            const auto responder = openRide(each.state, each.withRewards);
            settle();
            const auto dialog = cast<SpecialTrainRideDialog>(topDialog());
            EXPECT_EQ(dialog->mainView()->currentState(), each.state);
            // Where cancelling means finishing, the player has to take the result: btnClose is
            // hidden and the back key does nothing. The std::string makes this a comparison of
            // characters; two plain char pointers would be compared by address.
            const bool cancelable = std::string(each.close) == States::ACTION_CLOSE;
            EXPECT_EQ(control<ui::IBaseControl>("btnClose")->visible(), cancelable) << each.state;
            // One screenshot for each state is enough, so it is taken only in the first of the
            // three rounds.
            if (std::string(button) == "btnConfirm") {
                std::cout << "screenshot: " << screenshot(std::string("ride-dialog-") + each.state).string() << "\n";
            }
            Answers answers(responder);
            if (std::string(button) == "back") {
                back();
                EXPECT_EQ(answers.actions,
                          cancelable ? std::vector<std::string>{States::ACTION_CLOSE} : std::vector<std::string>{})
                    << each.state;
                // The ignored back key left the dialog open. Confirming takes it away before the
                // next round, and the extra answer does no harm because the list has been compared
                // already.
                if (!cancelable) {
                    press("btnConfirm");
                }
            } else {
                press(button);
                EXPECT_THAT(answers.actions,
                            ElementsAre(std::string(button) == "btnConfirm" ? each.confirm : each.close))
                    << each.state << " " << button;
            }
            settle(2);
        }
    }
}

TEST_F(VideoDialogs, TheRideDialogsButtonsStandCloseUnderATextWithoutRewardsOnATablet) {
    expectTheButtonsCloseUnderTheText(false);
}

TEST_F(VideoDialogs, TheRideDialogsButtonsStandCloseUnderATextWithoutRewardsOnAPhone) {
    expectTheButtonsCloseUnderTheText(true);
}

TEST_F(VideoDialogs, AWatchedVideoDoublesTheRewardAndADialogOverItKeepsIt) {
    begin();
    const auto responder = openRide(States::STATE_DEFAULT_WITH_WATCH_AD_ENABLED);
    settle();
    // Gold and experience make one row each, in the standard profit as well as in the video's.
    EXPECT_EQ(rows("listMaterials"), 2);
    EXPECT_EQ(rows("listMoreMaterials"), 2);
    press("btnWatchAd");
    ASSERT_EQ(videos->played.size(), 1U);
    videos->finish(true);
    const auto dialog = cast<SpecialTrainRideDialog>(topDialog());
    EXPECT_EQ(dialog->mainView()->currentState(), States::STATE_DEFAULT);
    // Row counts could not show the change, since both profits have two rows; the providers
    // themselves are compared instead.
    EXPECT_EQ(control<ui::ListControl>("listMaterials")->dataProvider(),
              control<ui::ListControl>("listMoreMaterials")->dataProvider());
    // With the reward earned the dialog is in the default state, which cannot be dismissed without
    // taking it.
    EXPECT_FALSE(control<ui::IBaseControl>("btnClose")->visible());
    settle();
    std::cout << "screenshot: " << screenshot("ride-dialog-after-video").string() << "\n";

    // A dialog over this one, closed again, runs its init once more for the same opening.
    open(DialogId::BILLS_TRAIN_VIDEO_REWARD_DIALOG,
         make<BillsTrainVideoRewardDialogData>(nullptr, make<MaterialsCollection>(), nullptr));
    settle(2);
    // Listens to the ride dialog's responder only, so the press on btnClose below, which goes to
    // the dialog on top, adds nothing to the list.
    Answers answers(responder);
    press("btnClose");
    settle(2);
    // It must be the same dialog object that comes back, otherwise the confirm action checked next
    // would belong to another opening.
    ASSERT_EQ(topDialog(), dialog);
    EXPECT_EQ(dialog->getConfirmAction(), States::ACTION_FINISH_WITH_VIDEO_REWARD);
    // In the default state btnCancel gives the same answer as btnConfirm, so the reward is kept
    // whichever button is pressed.
    press("btnCancel");
    EXPECT_THAT(answers.actions, ElementsAre(States::ACTION_FINISH_WITH_VIDEO_REWARD));
}

TEST_F(VideoDialogs, EveryVideoOfTheRideDialogsOpeningCountsAndNoneOfAnEarlierOne) {
    begin();
    openRide(States::STATE_DEFAULT_WITH_WATCH_AD_ENABLED);
    // The dialog is confirmed while this video still plays, which leaves a video whose opening is
    // already over.
    press("btnWatchAd");
    press("btnConfirm");
    settle(2);
    const auto responder = openRide(States::STATE_DEFAULT_WITH_WATCH_AD_ENABLED);
    // The only video played so far belongs to the closed opening. Its success arrives now, while
    // the second opening is on top, and must not turn that one into the rewarded state.
    videos->finish(true);
    EXPECT_EQ(topDialog()->mainView()->currentState(), States::STATE_DEFAULT_WITH_WATCH_AD_ENABLED);

    // Pressed twice while the first plays: the service drops the second, and the first still pays.
    press("btnWatchAd");
    press("btnWatchAd");
    // One video from the first opening and two from this one, so played[1] is the first video of
    // the current opening.
    ASSERT_EQ(videos->played.size(), 3U);
    // The result is set before the completion is dispatched, so it is in place when listeners hear
    // of the end.
    videos->played[1]->setSuccess(true);
    videos->played[1]->dispatchCompleted();
    EXPECT_EQ(topDialog()->mainView()->currentState(), States::STATE_DEFAULT);
    Answers answers(responder);
    press("btnConfirm");
    EXPECT_THAT(answers.actions, ElementsAre(States::ACTION_FINISH_WITH_VIDEO_REWARD));
}

TEST(SpecialTrainRideDialogRows, ExperienceAndWhistlesComeFirstThenTheMaterialsInTheirOrder) {
    const auto materials = make<MaterialsCollection>();
    materials->setMaterial(MaterialId::WOOD, 3);
    // A material with an amount of 0 still gets its row, unlike experience and whistles, whose
    // rows vanish at 0.
    materials->setMaterial(MaterialId::GOLD, 0);
    // Each row becomes "id amount" with the amount cut to a whole number. The strings are built at
    // once, because the loads passed in below are temporaries that live only to the end of their
    // statement.
    const auto rowsOf = [](const MaterialsAndXpLoad* load) {
        std::vector<std::string> rows;
        const auto provider = SpecialTrainRideDialog::createListProvider(load);
        for (int index = 0; index < provider->length(); ++index) {
            const auto item = cast<SpecialTrainRideDialogItem>(provider->getItemAt(index).asObject());
            rows.push_back(item->materialId + " " + std::to_string(static_cast<int>(item->amount)));
        }
        return rows;
    };
    // Wood was set before gold and so comes first, as "5 3" ahead of "1 0": the order is that of
    // the collection, not of the ids.
    EXPECT_THAT(rowsOf(make<MaterialsAndXpLoad>(materials, 40, 2).get()),
                ElementsAre("xp 40", "whistle 2", "5 3", "1 0"));
    EXPECT_THAT(rowsOf(make<MaterialsAndXpLoad>(materials, 0, 0).get()), ElementsAre("5 3", "1 0"));
    // The helper calls length() on the result, so a null load has to give an empty provider and
    // not a null one.
    EXPECT_THAT(rowsOf(nullptr), IsEmpty());
}

TEST_F(VideoDialogs, AFailedVideoLeavesEveryAnswerClose) {
    begin();
    const auto responder = openRide(States::STATE_DEFAULT_WITH_WATCH_AD_ENABLED);
    settle();
    press("btnWatchAd");
    videos->finish(false);
    // The failure alone disables the offer; the service was not told that it has run out of
    // videos.
    EXPECT_EQ(topDialog()->mainView()->currentState(), States::STATE_DEFAULT_WITH_WATCH_AD_DISABLED);
    EXPECT_TRUE(control<ui::IBaseControl>("btnClose")->visible());
    Answers answers(responder);
    press("btnConfirm");
    EXPECT_THAT(answers.actions, ElementsAre(States::ACTION_CLOSE));
}

// A video left before its reward may never end, and the next is ready only a while later: the offer is disabled
// until then, and a press finds a video every time.
TEST_F(VideoDialogs, TheRideDialogsVideoButtonIsEnabledOnlyWhileAVideoIsReady) {
    begin();
    const auto responder = openRide(States::STATE_DEFAULT_WITH_WATCH_AD_ENABLED);
    settle();
    press("btnWatchAd");
    // The video pressed above is still unfinished here. The dialog reacts to the change of
    // availability at once, without any time having to run.
    videos->setAvailable(false);
    EXPECT_EQ(topDialog()->mainView()->currentState(), States::STATE_DEFAULT_WITH_WATCH_AD_DISABLED);
    EXPECT_FALSE(control<ui::IBaseControl>("btnWatchAd")->enabled());
    EXPECT_TRUE(control<ui::IBaseControl>("btnClose")->visible());

    videos->setAvailable(true);
    EXPECT_EQ(topDialog()->mainView()->currentState(), States::STATE_DEFAULT_WITH_WATCH_AD_ENABLED);
    EXPECT_TRUE(control<ui::IBaseControl>("btnWatchAd")->enabled());
    press("btnWatchAd");
    // The first video did not end and stays in the list, so the second press must have started one
    // of its own.
    ASSERT_EQ(videos->played.size(), 2U);
    videos->finish(true);
    EXPECT_EQ(topDialog()->mainView()->currentState(), States::STATE_DEFAULT);
    // Once the reward is earned, the service running out of videos must not pull the dialog back
    // to a state with an offer.
    videos->setAvailable(false);
    EXPECT_EQ(topDialog()->mainView()->currentState(), States::STATE_DEFAULT) << "the reward is earned";
    Answers answers(responder);
    press("btnConfirm");
    EXPECT_THAT(answers.actions, ElementsAre(States::ACTION_FINISH_WITH_VIDEO_REWARD));
}

TEST_F(VideoDialogs, AfterAFailedVideoTheRideDialogOffersNoOtherEvenWhenOneIsReady) {
    begin();
    openRide(States::STATE_DEFAULT_WITH_WATCH_AD_ENABLED);
    settle();
    press("btnWatchAd");
    videos->finish(false);
    // The same call brings the offer back after a video that merely did not end; after one that
    // ended in failure it must change nothing.
    videos->setAvailable(true);
    EXPECT_EQ(topDialog()->mainView()->currentState(), States::STATE_DEFAULT_WITH_WATCH_AD_DISABLED);
}

TEST_F(VideoDialogs, ZizesTrainOffersTheVideoWhileOneIsReady) {
    begin();
    const auto responder = openZize();
    run(500);
    EXPECT_EQ(topDialog()->mainView()->currentState(), "WATCH_AD");
    EXPECT_EQ(control<ui::Button>("btnWatchAd")->text(), "Watch a video: 15 + 10 gems");
    EXPECT_EQ(control<ui::IHaveText>("lblConfirm")->text(), "Take 15 gems");
    // The train is drawn at its own scale, at the bottom right of its panel, not fitted in.
    const auto panel = control<ui::ICanHaveChildren>("grpTrain");
    // The renderer is expected to be the panel's only child, so index 0 is sure to be the train.
    ASSERT_EQ(panel->numChildren(), 1);
    const auto drawing = as<Train2DModelRenderer>(panel->getChildAt(0));
    ASSERT_TRUE(drawing);
    EXPECT_FALSE(drawing->train()->autoScale());
    EXPECT_EQ(drawing->train()->scale(), 1);
    EXPECT_EQ(drawing->numWagons(), 2);
    std::cout << "screenshot: " << screenshot("zize-dialog").string() << "\n";

    press("btnWatchAd");
    // While a video plays the plain reward cannot be taken, so one opening cannot pay out both
    // ways.
    EXPECT_FALSE(control<ui::IBaseControl>("btnConfirm")->enabled());
    // Cleared before the video ends, so that the service has nothing to offer when the failure
    // arrives and the disabled state can be checked straight after it.
    videos->available = false;
    videos->finish(false);
    EXPECT_TRUE(control<ui::IBaseControl>("btnConfirm")->enabled());
    EXPECT_EQ(topDialog()->mainView()->currentState(), "WATCH_AD_DISABLED");
    EXPECT_FALSE(control<ui::IBaseControl>("btnWatchAd")->enabled());
    std::cout << "screenshot: " << screenshot("zize-dialog-disabled").string() << "\n";
    // A bare assignment tells the dialog nothing, so the game has to run for a while before the
    // offer disappears altogether.
    videos->supported = false;
    run(1100);
    EXPECT_EQ(topDialog()->mainView()->currentState(), "default");
    EXPECT_FALSE(control<ui::IBaseControl>("btnWatchAd")->visible());
    std::cout << "screenshot: " << screenshot("zize-dialog-default").string() << "\n";

    Answers answers(responder);
    back();
    EXPECT_THAT(answers.actions, ElementsAre(ActionResponder::ACTION_CLOSE));
}

TEST_F(VideoDialogs, ZizesVideoSettledInTheDebugDialogOverItStillAnswers) {
    begin();
    // As the debug videos do: each video opens the debug dialog over the dialog that asked for it.
    videos->onPlay = [this](IVideoRewardResponder* video) {
        game.dispatch(make<VideoRewardDebugEvent>(VideoRewardDebugEvent::OPEN, Ref(video)));
    };
    const auto load = MaterialsAndXpLoad::createWithOneMaterial(MaterialId::GEM, 15, 10);
    // The end is a button of the debug dialog or the back key. The answers are those the dialog
    // underneath should have given by then: one for a success, none for a video that failed or was
    // left.
    const struct {
        const char* end;
        std::vector<std::string> answers;
    } cases[] = {
        {"btnSuccess", {BillsTrainVideoRewardDialog::ACTION_FINISH_WITH_VIDEO_REWARD}},
        {"btnFailed", {}},
        {"back", {}},
    };
    for (const auto& each : cases) {
        const auto responder = open(DialogId::BILLS_TRAIN_VIDEO_REWARD_DIALOG,
                                    make<BillsTrainVideoRewardDialogData>(nullptr, load, nullptr));
        // Kept so that the test can tell when the debug dialog is on top and when this one is
        // back.
        const auto zize = topDialog();
        Answers answers(responder);
        press("btnWatchAd");
        settle(2);
        ASSERT_NE(topDialog(), zize);
        // "back" is no control id and goes to the back key; the other two are buttons.
        std::string(each.end) == "back" ? back() : press(each.end);
        settle(2);
        ASSERT_EQ(topDialog(), zize) << each.end;
        // Time runs before the comparison, so an answer that comes with a delay is counted, and so
        // is one that should not come.
        run(1100);
        EXPECT_EQ(answers.actions, each.answers) << each.end;
        // Without an answer the dialog is still open, with its confirm button usable again. It is
        // closed by hand after the comparison, so this closing is not part of the expected
        // answers.
        if (each.answers.empty()) {
            EXPECT_TRUE(control<ui::IBaseControl>("btnConfirm")->enabled()) << each.end;
            press("btnClose");
        }
        settle(2);
    }
}

TEST_F(VideoDialogs, TheDebugDialogReportsEveryClickOfTheAdvert) {
    begin();
    const auto video = make<VideoRewardResponder>("minigame_reset");
    int clicks = 0;
    video->clicked().add(unowned([&](IVideoRewardResponder*) { ++clicks; }));
    const auto responder = open(DialogId::VIDEO_REWARD_DEBUG_DIALOG, make<VideoRewardDebugDialogData>(video));
    settle();
    std::cout << "screenshot: " << screenshot("video-debug-dialog").string() << "\n";
    press("btnClicked");
    press("btnClicked");
    // A click reports itself and leaves the debug dialog open, so the same button can be pressed
    // again.
    EXPECT_EQ(clicks, 2);
    Answers answers(responder);
    press("btnClose");
    // Closing the debug dialog without choosing a result counts as a failed video, even after
    // clicks.
    EXPECT_THAT(answers.actions, ElementsAre("FAILED"));
}

TEST_F(VideoDialogs, TheVideoDialogsFitThePhone) {
    begin(true);
    for (const char* state :
         {States::STATE_DEFAULT_WITH_WATCH_AD_ENABLED, States::STATE_UNFINISHED, States::STATE_NO_BONUS}) {
        // Only the state without a bonus is opened without rewards; the unfinished one gets them
        // here, unlike in the tests above.
        openRide(state, std::string(state) != States::STATE_NO_BONUS);
        settle();
        std::cout << "screenshot: " << screenshot(std::string("ride-dialog-phone-") + state).string() << "\n";
        press("btnConfirm");
        settle(2);
    }
    openZize();
    run(500);
    std::cout << "screenshot: " << screenshot("zize-dialog-phone").string() << "\n";
    // The train dialog has to go before the debug dialog is opened, so that the last screenshot
    // shows that one alone.
    press("btnClose");
    settle(2);
    open(DialogId::VIDEO_REWARD_DEBUG_DIALOG,
         make<VideoRewardDebugDialogData>(make<VideoRewardResponder>("minigame_reset")));
    settle();
    std::cout << "screenshot: " << screenshot("video-debug-dialog-phone").string() << "\n";
}

} // namespace
} // namespace duzeva::game
