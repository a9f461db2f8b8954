/*
 * Plays reward videos through the service with a scripted ad service and checks what is offered,
 * played, counted and tracked. A test asks for a play with request(); the service passes the
 * responder on, ScriptedAds keeps it, and the test then reports on it as a real video would. The
 * service hears the end as well as the Feature, which records the outcome and the play count at
 * that moment. startOn() has to run before any request, and data that decides whether videos are
 * enabled has to be added before it.
 */
#include "game/services/video/VideoRewardService.h"
#include "game/controller/video/VideoRewardCommands.h"
#include "game/core/ObjectType.h"
#include "game/model/gui/DialogId.h"
#include "game/model/native/ANEStaticContext.h"
#include "game/model/native/IANETrackingManager.h"
#include "game/model/native/IVideoRewardsInterface.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/model/video/VideoRewardEvents.h"
#include "game/model/video/VideoRewardResponder.h"
#include "game/model/video/VideoRewardType.h"
#include "game/model/video/VideoRewardViewData.h"
#include "game/model/video/VideoRewardsModel.h"
#include "game/services/video/DebugVideoRewards.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// An ad service that is ready or not as the test says, and keeps the responders that it is asked to play.
class ScriptedAds final : public IVideoRewardsInterface {
public:
    void initialize(Callback<bool> callback, const std::string& userId, bool preloadAds, bool soundsEnabled) override {
        // Written as one line of text for each start, such as "42 preload silent", so that a test
        // can compare user, preloading and sound together.
        started.push_back(userId + (preloadAds ? " preload" : "") + (soundsEnabled ? " sound" : " silent"));
        callback(true);
    }
    bool isSupported() const override { return supported; }
    bool isAvailable() const override { return available; }
    bool isPlaying() const override { return playing; }
    void toggleSounds(bool) override {}
    void setActive(bool) override {}
    // Nothing plays here. Keeping a reference lets the test open, click and complete the video
    // when it likes.
    void play(IVideoRewardResponder* responder) override { played.emplace_back(responder); }
    void closeResponders() override { ++closes; }

    bool supported = true;
    bool available = true;
    bool playing = false;
    std::vector<Ref<IVideoRewardResponder>> played;
    std::vector<std::string> started;
    int closes = 0;
};

/// Hears a responder's end, and reads the play count of its placement at that moment.
class Feature final : public Object {
public:
    explicit Feature(Ref<IVideoRewardService> service) : _service(std::move(service)) {}

    void onCompleted(IVideoRewardResponder* responder) {
        outcomes.push_back(responder->success() ? "rewarded" : "not rewarded");
        // Read inside the callback, because the order matters: a feature has to see the count from
        // before its own play is added.
        countWhenHeard = _service->getPlayCountFor(responder->type()).current;
    }

    std::vector<std::string> outcomes;
    // Stays at -1 if no end is ever heard, which no real count can be confused with.
    int countWhenHeard = -1;

private:
    Ref<IVideoRewardService> _service;
};

/// Videos are enabled for this player; the daily "minigame_reset" allows 3 plays, 2 of them used.
class Videos : public Test {
protected:
    Videos() {
        // The videos need both this row and the player's "video_reward" group set below; one test
        // turns them off by changing the group alone.
        game.definitions.add(
            ObjectType::GAME_CONFIGURATION,
            {{"id", 1}, {"module", "video_reward"}, {"name", "enabled"}, {"values", R"({"value": "1"})"}});
        game.definitions.add(ObjectType::VIDEO_REWARD, {{"id", VideoRewardType::MINIGAME_RESET},
                                                        {"max_count", 3},
                                                        {"count_reset_type", "daily"},
                                                        {"reward_type", "gems"},
                                                        {"reward_constant", 5},
                                                        {"platform_bit_mask", 1}});
        game.addData(R"({"ab_test": {"video_reward": "1"}})");
    }
    // The static context outlasts the fixture, so a tracking manager set by one test would
    // otherwise still ask for consent in the next.
    ~Videos() override { ANEStaticContext::reset(); }

    /// Starts the game, and the service on an ad service of the test's, or on the one that the build has.
    void start(bool withAds = true) {
        // Without one of the test's, the build's own: the desktop has no ad service.
        startOn(withAds ? Ref<IVideoRewardsInterface>(ads) : ANEStaticContext::videoRewards());
    }

    void startOn(Ref<IVideoRewardsInterface> adService) {
        game.start();
        service = cast<VideoRewardService>(game.get<IVideoRewardService>());
        // The ad service is mapped and the service injected again before initialize(), so that it
        // works with the test's ad service.
        game.context->mapBorrowed<IVideoRewardsInterface>(adService);
        game.context->injectInto(service);
        const auto model = make<VideoRewardsModel>();
        // The reset time is in seconds while serverTime() is in milliseconds, hence the division.
        // A minute ahead keeps the used plays from being reset during a test.
        model->initialize(parseJson(R"({"minigame_reset": {"current_count": 2, "next_reset_time": )" +
                                    std::to_string(game.serverTime() / 1000 + 60) + "}}"));
        service->initialize(model);
        feature = make<Feature>(service);
    }

    Ref<VideoRewardResponder> request() {
        const auto responder = make<VideoRewardResponder>(VideoRewardType::MINIGAME_RESET);
        // Listening has to come before play(), since a play can end within that call, as it does
        // without an ad service.
        responder->completed().addOnce(bound(feature, &Feature::onCompleted));
        service->play(responder);
        return responder;
    }

    // The availability as a number, with one bit for each condition that holds: 15 is all four of
    // them, 0 none.
    int availability() { return service->getAvailability(VideoRewardType::MINIGAME_RESET).value(); }

    TestGame game;
    Ref<ScriptedAds> ads = make<ScriptedAds>();
    Ref<VideoRewardService> service;
    Ref<Feature> feature;
};

TEST_F(Videos, WithoutAnAdServiceNoPlacementIsOfferedAndAPlayEndsAtOnce) {
    start(false);
    ASSERT_TRUE(service->isInitialized());
    for (const char* placement :
         {VideoRewardType::MINIGAME_RESET, VideoRewardType::IT_TRAIN_SPEEDUP, VideoRewardType::BILLS_TRAIN_REWARD,
          VideoRewardType::SPECIAL_TRAIN_RIDE_REWARD, VideoRewardType::TIMED_DESTINATION_RESET}) {
        const VideoRewardAvailability offer = service->getAvailability(placement);
        EXPECT_FALSE(offer.isSupported()) << placement;
        EXPECT_FALSE(offer.isAvailable()) << placement;
    }
    request();
    EXPECT_THAT(feature->outcomes, ElementsAre("not rewarded"));
    // A play that never reaches an ad service is not tracked, although the feature hears its end.
    EXPECT_THAT(game.tracking()->events, IsEmpty());
}

TEST_F(Videos, AvailabilityJoinsTheAdServiceAndTheCounter) {
    start();
    EXPECT_EQ(availability(), 15);
    ads->playing = true;
    // A running video takes away the bit worth 4: 15 - 4 = 11.
    EXPECT_EQ(availability(), 11);
    ads->playing = false;
    service->updateModels(parseJson(R"({"minigame_reset": {"current_count": 3, "next_reset_time": 0}})"));
    // With 3 of 3 plays used the bit worth 8 goes: 15 - 8 = 7. The three bits left still make
    // isServiceAvailable() true, as that does not depend on the counter.
    EXPECT_EQ(availability(), 7);
    EXPECT_TRUE(service->getAvailability(VideoRewardType::MINIGAME_RESET).isServiceAvailable());
}

TEST_F(Videos, FeaturesHearEveryChangeOfTheAdServiceUntilTheGameEnds) {
    start();
    int heard = 0;
    service->onAvailabilityChanged().add(unowned([&] { ++heard; }));
    ads->onAvailabilityChanged.dispatch();
    EXPECT_EQ(heard, 1);
    // The listener stays on the service's signal, so the count stands still because the service no
    // longer passes on what the ad service reports.
    service->destroy();
    ads->onAvailabilityChanged.dispatch();
    EXPECT_EQ(heard, 1);
}

TEST_F(Videos, ARewardedPlayIsTrackedAndCountedAfterTheFeatureHeardIt) {
    start();
    request();
    ASSERT_THAT(ads->played, SizeIs(1));
    ads->played[0]->dispatchOpened();
    ads->played[0]->dispatchClicked();
    // Success has to be set before the completion is dispatched, since the listeners read it at
    // that moment.
    ads->played[0]->setSuccess(true);
    ads->played[0]->dispatchCompleted();
    EXPECT_THAT(feature->outcomes, ElementsAre("rewarded"));
    // The feature heard the end while the count was still 2 of 3; the service raised it to 3
    // afterwards.
    EXPECT_EQ(feature->countWhenHeard, 2);
    EXPECT_EQ(service->getPlayCountFor(VideoRewardType::MINIGAME_RESET).current, 3);
    std::vector<std::string> actions;
    for (const auto& [event, properties] : game.tracking()->events) {
        EXPECT_EQ(event, "video_ads");
        EXPECT_EQ(properties["placement"].asText(), VideoRewardType::MINIGAME_RESET);
        actions.push_back(properties["action"].asText());
    }
    EXPECT_THAT(actions, ElementsAre("start", "click", "finish"));
}

TEST_F(Videos, AVideoThatFailsAlertsAndCountsNothing) {
    start();
    request();
    ads->played[0]->dispatchCompletedWithError("404", "Video not found.");
    EXPECT_THAT(feature->outcomes, ElementsAre("not rewarded"));
    EXPECT_EQ(service->getPlayCountFor(VideoRewardType::MINIGAME_RESET).current, 2);
    ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::ALERT);
    // A failed video ends its tracking with "close", where a rewarded one ends with "finish".
    EXPECT_EQ(game.tracking()->events.back().second["action"].asText(), "close");
}

TEST_F(Videos, APlayWhileAVideoRunsIsDroppedUnheard) {
    start();
    ads->playing = true;
    const auto responder = request();
    // Even completing the responder directly reaches nobody, so the dropped play has lost the
    // listener that request() added.
    responder->dispatchCompleted();
    EXPECT_THAT(feature->outcomes, IsEmpty());
    EXPECT_THAT(ads->played, IsEmpty());
}

TEST_F(Videos, AnExhaustedDailyCounterStartsAgainAtItsResetTimeAndAsksTheServerOnce) {
    start();
    // All 3 plays are used and the reset is 2 s away, so the 4 s below pass it with time to spare.
    service->updateModels(parseJson(R"({"minigame_reset": {"current_count": 3, "next_reset_time": )" +
                                    std::to_string(game.serverTime() / 1000 + 2) + "}}"));
    game.record({GetVideoRewardStatusEvent::STATUS});
    game.advance(4000);
    EXPECT_THAT(game.takeEvents(), ElementsAre(GetVideoRewardStatusEvent::STATUS));
    // One event and one task in the exact lists: the service does not go on asking once the reset
    // time has passed.
    EXPECT_THAT(game.takeTasks(), ElementsAre("video_reward/get_status null"));
    EXPECT_EQ(availability(), 15);
}

TEST_F(Videos, ADisabledServiceOffersNothingAndIgnoresTheServer) {
    // Replaces the player's group from the fixture, which works only because the game has not
    // started yet.
    game.addData(R"({"ab_test": {"video_reward": "2"}})");
    start();
    EXPECT_FALSE(service->isInitialized());
    EXPECT_EQ(availability(), 0);
    service->updateModels(parseJson(R"({"minigame_reset": {"current_count": 0, "next_reset_time": 0}})"));
    // The fixture's model still gives its count of 2, so the 0 sent by the server was not taken
    // over.
    EXPECT_EQ(service->getPlayCountFor(VideoRewardType::MINIGAME_RESET).current, 2);
    request();
    EXPECT_THAT(feature->outcomes, ElementsAre("not rewarded"));
}

TEST_F(Videos, TheEndOfTheGameLetsGoOfARunningPlay) {
    start();
    request();
    game.stop();
    EXPECT_EQ(ads->closes, 1);
}

TEST_F(Videos, TheConsentQuestionComesOnceAndTheFirstVideoWaitsForItsAnswer) {
    /// Holds the question until the test answers it.
    class Consent final : public IANETrackingManager {
    public:
        bool canRequest() const override { return true; }
        void request(Callback<bool> callback) override {
            ++asked;
            // The question stays open until the test calls this, which shows that the video really
            // waits for it.
            answer = callback;
        }
        int asked = 0;
        Callback<bool> answer;
    };
    start();
    const auto consent = make<Consent>();
    ANEStaticContext::setTrackingManager(consent);
    request();
    EXPECT_EQ(consent->asked, 1);
    EXPECT_TRUE(ads->played.empty());
    // A refusal releases the waiting video just as well: consent decides about tracking, not about
    // the reward.
    consent->answer(false);
    EXPECT_EQ(ads->played.size(), 1u);
    // The second request goes straight to the ad service, and the question is not put again.
    request();
    EXPECT_EQ(consent->asked, 1);
    EXPECT_EQ(ads->played.size(), 2u);
}

TEST_F(Videos, ADebugPlayEndsASecondAfterItOpensAndNotAtAllOnceDisposed) {
    start();
    std::vector<std::string> heard;
    const auto listen = [&](const Ref<VideoRewardResponder>& responder) {
        responder->opened().add(bound(feature, [&](IVideoRewardResponder*) { heard.emplace_back("opened"); }));
        responder->completed().add(bound(feature, [&](IVideoRewardResponder* played) {
            heard.emplace_back(played->success() ? "rewarded" : "not rewarded");
        }));
    };
    const auto rewarded = make<VideoRewardResponder>(VideoRewardType::MINIGAME_RESET);
    listen(rewarded);
    rewarded->setSuccess(true);
    // Opening is reported within this call and the completion a second later. At 900 ms only the
    // first has been heard, at 1,100 ms both.
    rewarded->dispatchDebugCompleted();
    game.advance(900);
    EXPECT_THAT(heard, ElementsAre("opened"));
    game.advance(200);
    EXPECT_THAT(heard, ElementsAre("opened", "rewarded"));

    heard.clear();
    const auto dropped = make<VideoRewardResponder>(VideoRewardType::MINIGAME_RESET);
    listen(dropped);
    dropped->dispatchDebugCompleted();
    // Disposing of the responder takes back the completion that was already due; the opening had
    // been heard before.
    dropped->dispose();
    game.advance(1100);
    EXPECT_THAT(heard, ElementsAre("opened"));
}

TEST_F(Videos, ADebugVideoWaitsForTheDebugDialogAndCountsOnlyOnceWatched) {
    const auto debug = make<DebugVideoRewards>();
    startOn(debug);
    // The context can be used for this only after startOn() has started the game.
    game.context->injectInto(debug);
    // Until initialize() is called the debug service counts as unsupported, although it is already
    // mapped.
    EXPECT_FALSE(service->getAvailability(VideoRewardType::MINIGAME_RESET).isSupported());
    debug->initialize(unowned([](bool) {}), "7", true, false);
    EXPECT_TRUE(service->getAvailability(VideoRewardType::MINIGAME_RESET).isAvailable());

    request();
    ASSERT_EQ(game.gui()->dialogs.size(), 1U);
    const auto& opening = game.gui()->dialogs.back();
    EXPECT_EQ(opening.id, DialogId::VIDEO_REWARD_DEBUG_DIALOG);
    EXPECT_TRUE(service->isPlaying());
    // Another play while the dialog is up is dropped: no second dialog.
    request();
    EXPECT_EQ(game.gui()->dialogs.size(), 1U);

    // Choosing success in the dialog completes the responder after the same one-second delay,
    // hence the 1,100 ms. Only then does the count go from 2 to 3.
    opening.responder->onAction().dispatch(opening.responder, VideoRewardDebugActions::ACTION_SUCCESS);
    game.advance(1100);
    EXPECT_THAT(feature->outcomes, ElementsAre("rewarded"));
    EXPECT_FALSE(service->isPlaying());
    EXPECT_EQ(service->getPlayCountFor(VideoRewardType::MINIGAME_RESET).current, 3);
}

TEST_F(Videos, TheAdServiceStartsWithSoundOnlyWhenBothVolumesTogetherExceedAFifth) {
    start();
    const auto settings = game.get<GameSettingsService>();
    // The sum decides, and it has to be above 0.2: 0.1 + 0.1 only reaches it and starts silent,
    // 0.1 + 0.11 = 0.21 starts with sound.
    for (const auto& [fx, music] : {std::pair{0.1, 0.1}, {0.1, 0.11}, {0.0, 0.0}}) {
        settings->setFxVolume(fx);
        settings->setMusicVolume(music);
        const auto command = make<InitializeVideoRewardsInterfaceCommand>();
        game.context->injectInto(command);
        command->execute();
    }
    EXPECT_THAT(ads->started, ElementsAre("42 preload silent", "42 preload sound", "42 preload silent"));
}

TEST(VideoResponder, DescribesItselfAndNeverReadsAsRewardedAfterAnError) {
    const auto responder = make<VideoRewardResponder>(VideoRewardType::MINIGAME_RESET);
    EXPECT_EQ(responder->toString(), "[VideoRewardResponder success:false errorCode:null errorMessage:null "
                                     "typeminigame_reset]");
    responder->setSuccess(true);
    // The error takes back a success set earlier, so listeners that read success() cannot grant a
    // reward for a failed video.
    responder->dispatchCompletedWithError("404", "Video not found.");
    EXPECT_EQ(responder->toString(), "[VideoRewardResponder success:false errorCode:404 errorMessage:Video not "
                                     "found. typeminigame_reset]");
}

} // namespace
} // namespace duzeva::game
