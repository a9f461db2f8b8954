#include "../GameUITest.h"
#include "../station/TestContent.h"
#include "core/platform/Image.h"
#include "game/core/StaticContext.h"
#include "game/model/specialride/SpecialTrainRideEvents.h"
#include "game/model/specialride/SpecialTrainRideModel.h"
#include "game/model/specialride/SpecialTrainRideViewData.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/view/specialride/SpecialTrainRideUIController.h"
#include "game/view/specialride/SpecialTrainrideGameController.h"
#include "game/view/specialride/StationsController.h"
#include "game/view/station/planes/Plane.h"
#include "platform/services/HostImage.h"
#include "support/core/RecordedLog.h"
#include "support/game/model/TrainsGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIControl.h"
#include "ui/base/UIHitZone.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

/// A ride of four stations, each at a destination of its own, behind a locomotive of speed 100 that brakes in 3 s and
/// speeds up in 2 s: it rides at full speed for 4400 ms after a stop, slows for 4000, stands for 2000 after one frame
/// at the platform and speeds up for 3000. The screen is the tablet's.
class RideTiming : public GameUITest {
protected:
    static constexpr double FRAME_MS = 20;

    RideTiming() {
        // The gauge's ring paints its colours pixel by pixel.
        core::Image::init([] { return make<platform::HostImage>(); }, [] { return make<platform::HostImageData>(); });
        game.addDefinitions(R"({
            "locomotive": [{"id": "swift", "power": 2, "dispatch_tax": 5, "dispatch_xp": 2, "speed": 100,
                            "brake_time": 3, "acceleration_time": 2, "width2": 600}],
            "destination": [{"id": "d1", "time": 100, "profit_multiplier": 10, "click_xp": 3},
                            {"id": "d2", "time": 100, "profit_multiplier": 10, "click_xp": 3},
                            {"id": "d3", "time": 100, "profit_multiplier": 10, "click_xp": 3},
                            {"id": "d4", "time": 100, "profit_multiplier": 10, "click_xp": 3}],
            "special_train_ride_difficulty_level": [
                {"id": "easy", "field_speed": 9000, "field_width": 20, "handle_period_length": 2000}],
            "special_train_ride_journey": [{"id": "hills", "era_id": 1, "type": "cargo", "theme_id": 1,
                                            "spawnable": true},
                                           {"id": "astray", "era_id": 1, "type": "cargo", "theme_id": 1}],
            "special_train_ride_station": [
                {"id": "s1", "journey_id": "hills", "destination_id": "d1", "ordering": 1, "difficulty_level_id": "easy"},
                {"id": "s2", "journey_id": "hills", "destination_id": "d2", "ordering": 2, "difficulty_level_id": "easy"},
                {"id": "s3", "journey_id": "hills", "destination_id": "d3", "ordering": 3, "difficulty_level_id": "easy"},
                {"id": "s4", "journey_id": "hills", "destination_id": "d4", "ordering": 4,
                 "difficulty_level_id": "easy"},
                {"id": "a1", "journey_id": "astray", "destination_id": "gone", "ordering": 1,
                 "difficulty_level_id": "easy"},
                {"id": "a2", "journey_id": "astray", "destination_id": "d2", "ordering": 2,
                 "difficulty_level_id": "easy"}]})");
        game.start();
        game.addTrain("local", R"({"train_id": "41", "locomotive_def_id": "swift"})");
    }

    /// Makes the screen from the tablet's package, or from the phone's on its smaller stage, for a started ride on
    /// the journey.
    void open(bool phone = false, const char* journey = "hills", bool onDisplayList = false) {
        const auto model = cast<SpecialTrainRideModel>(game.get<ISpecialTrainRideModel>());
        model->prepareSpecialTrainRide(false, "41", SpecialTrainRideModel::getJourneyById(journey), {});
        model->startSpecialTrainRide();
        model->setResourcesReady(true);
        if (onDisplayList) {
            loadOnDisplayList(phone);
        } else if (phone) {
            load(true, 1152, 648);
        } else {
            load(false);
        }
        game.context->mapBorrowed<ui::UIFactory>(factory);
        // The stations' scenery is asked for and never comes: the ride goes on without it.
        TestContent::serveGameFrom(*game.context, server);
        screen = createController<SpecialTrainRideUIController>(*game.context);
    }

    ~RideTiming() override {
        endController(screen);
        Plane::SPEED_MULTIPLIER = 1;
        game.stop();
        StaticContext::setContentResourceService(nullptr);
        core::Image::reset();
    }

    void run(double ms) {
        for (double passed = 0; passed < ms; passed += FRAME_MS) {
            frame();
        }
    }

    /// One frame: the game's clock and timers move on, then the engine draws, which runs the screen's frame.
    void frame() {
        game.advance(FRAME_MS);
        host.step();
    }

    /// The destination of the station that the screen draws.
    std::string drawn() const { return screen->currentStation() ? screen->currentStation()->destinationId() : ""; }

    bool shows(const char* id) const { return screen->mainView()->component<ui::IBaseControl>(id)->visible(); }

    /// Starts the ride past its tutorial and runs to the braking game of the first station.
    void rideToTheFirstStation(const char* journey = "hills") {
        open(false, journey);
        screen->init();
        tapTutorial();
        for (int frames = 0; frames < 1000 && !screen->gameController()->isInProgress(); ++frames) {
            frame();
        }
        ASSERT_TRUE(screen->gameController()->isInProgress());
        if (std::string_view(journey) == "hills") {
            ASSERT_EQ(drawn(), "d1");
        }
    }

    void tapTutorial() { screen->mainView()->component<ui::IHaveInteraction>("btnTutorial")->onTriggered().dispatch(); }

    /// The ride's message labels that show.
    std::vector<std::string> messagesShown() const {
        std::vector<std::string> shown;
        for (const char* id : {"lblText", "lblTextGreen", "lblTextRed"}) {
            if (shows(id)) {
                shown.push_back(fmt::format("{} {}", id, screen->mainView()->component<ui::IHaveText>(id)->text()));
            }
        }
        return shown;
    }

    /// Runs until the braking game ends, and from then on for `ms`, noting the train's speed at each whole 100 ms
    /// after it ended and when the screen began to draw the next station.
    void playOut(double ms) {
        for (int frames = 0; frames < 1000 && screen->gameController()->isInProgress(); ++frames) {
            frame();
        }
        ASSERT_FALSE(screen->gameController()->isInProgress());
        for (double passed = FRAME_MS; passed <= ms; passed += FRAME_MS) {
            frame();
            speeds[static_cast<int>(passed)] = Plane::SPEED_MULTIPLIER;
            if (nextDrawnAt < 0 && drawn() != "d1") {
                nextDrawnAt = passed;
            }
        }
    }

    TrainsGame game;
    core::ContentServer server;
    Ref<SpecialTrainRideUIController> screen;
    std::map<int, double> speeds;
    double nextDrawnAt = -1;
};

TEST_F(RideTiming, ANewRideShowsItsTutorialForSevenSecondsAndStartsAtSeventeen) {
    open();
    screen->init();
    std::vector<std::string> changes;
    bool tutorial = false;
    bool started = false;
    for (double passed = FRAME_MS; passed <= 18'000; passed += FRAME_MS) {
        frame();
        if (std::exchange(tutorial, shows("grpTutorial")) != tutorial) {
            changes.push_back(fmt::format("{} at {}, strip {}", tutorial ? "tutorial" : "no tutorial", passed,
                                          shows("grpStrip") ? "shown" : "hidden"));
        }
        if (std::exchange(started, screen->gameStarted()) != started) {
            changes.push_back(fmt::format("started at {} with home {}", passed, shows("btnHome")));
        }
    }
    // The tutorial's gauge would cover the strip.
    EXPECT_THAT(changes, ElementsAre("tutorial at 1000, strip hidden", "no tutorial at 8000, strip shown",
                                     "started at 17000 with home true"));
}

TEST_F(RideTiming, HomeAndTheHornShowOnlyOnceTheRideStartsFromTheFirstFrameOfEachOpening) {
    open();
    const auto model = game.get<ISpecialTrainRideModel>();
    std::vector<std::string> changes;
    // The station draws the ride's scenery a few frames after the screen opens; the screen is kept for the next ride.
    for (const char* opening : {"first", "second"}) {
        model->setResourcesReady(false);
        screen->init();
        bool home = shows("btnHome");
        bool horn = shows("btnHorn");
        changes.push_back(fmt::format("{} opened with home {}, horn {}", opening, home, horn));
        for (double passed = FRAME_MS; passed <= 18'000; passed += FRAME_MS) {
            if (passed == 200) {
                model->setResourcesReady(true);
            }
            frame();
            const bool homeBefore = std::exchange(home, shows("btnHome"));
            if (const bool hornBefore = std::exchange(horn, shows("btnHorn"));
                homeBefore != home || hornBefore != horn) {
                changes.push_back(fmt::format("home {}, horn {} at {} with the ride {}", home, horn, passed,
                                              screen->gameStarted() ? "started" : "not started"));
            }
        }
        screen->deinit();
    }
    EXPECT_THAT(changes, ElementsAre("first opened with home false, horn false",
                                     "home true, horn true at 17200 with the ride started",
                                     "second opened with home false, horn false",
                                     "home true, horn true at 17200 with the ride started"));
}

/// The braking game's gauge and brake, and the tutorial's gauge and panel, stand within a screen of this size, with
/// the brake at the bottom right: a hidden group is sized to the screen too.
class RideLayout : public RideTiming, public testing::WithParamInterface<bool> {};

TEST_P(RideLayout, TheGaugeTheBrakeAndTheTutorialStandWithinTheScreen) {
    const bool phone = GetParam();
    open(phone);
    const double width = phone ? 1152 : 1280;
    const double height = phone ? 648 : 720;
    screen->init();
    screen->updateSize(width, height, width, false);
    run(1100);
    screen->gameController()->startMiniGame(screen->stationsController()->currentStation());
    settle(4);
    const auto brake = screen->mainView()->component<ui::IBaseControl>("btnBrake");
    EXPECT_EQ(brake->x() + brake->width(), width - 32);
    EXPECT_EQ(brake->y() + brake->height(), height - 32);
    for (const char* id : {"grpBrake", "grpTutorial"}) {
        const auto group = screen->mainView()->component<ui::ICanHaveChildren>(id);
        for (int index = 0; index < group->numChildren(); ++index) {
            const auto part = group->getChildAt(index);
            EXPECT_GE(part->x(), 0) << id << " " << index;
            EXPECT_LE(part->x() + part->width(), width) << id << " " << index;
            EXPECT_GE(part->y(), 0) << id << " " << index;
            EXPECT_LE(part->y() + part->height(), height) << id << " " << index;
        }
    }
    screen->gameController()->clear();
}

INSTANTIATE_TEST_SUITE_P(SpecialRide, RideLayout, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Phone" : "Tablet"; });

/// The tutorial's button comes under a pointer that has stayed where the ride was taken. The engine reports a resting
/// pointer in every frame, so on either backend the button takes its hover look as soon as it shows, with no move.
class TutorialUnderAStillPointer : public RideTiming, public testing::WithParamInterface<bool> {};

TEST_P(TutorialUnderAStillPointer, TheStartButtonIsHoveredAsSoonAsItShows) {
    open(false, "hills", GetParam());
    factory->framework()->addChildAt(screen->mainView()->root(), 0);
    screen->init();
    screen->updateSize(1280, 720, 1280, false);
    run(200);
    const auto button = screen->mainView()->component<ui::UIControl>("btnTutorial");
    ASSERT_FALSE(shows("grpTutorial"));
    const zentile::GPoint middle = button->localToGlobal({button->width() / 2, button->height() / 2});
    send(zentile::GMouseInputType::MOUSE_MOVE, middle.x, middle.y);
    run(400);
    EXPECT_FALSE(button->interaction()->mouseOver());
    run(1000);
    ASSERT_TRUE(shows("grpTutorial"));
    EXPECT_TRUE(button->interaction()->mouseOver()) << "at " << middle.x << ", " << middle.y;
}

INSTANTIATE_TEST_SUITE_P(SpecialRide, TutorialUnderAStillPointer, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "DisplayList" : "SceneGraph";
                         });

TEST_F(RideTiming, AStopSlowsStandsSpeedsUpAndTheNextStationComesAfterNineteenPointEightSeconds) {
    rideToTheFirstStation();
    EXPECT_EQ(screen->brakeDelay(), 4400);
    EXPECT_EQ(screen->brakeTime(), 4000);
    EXPECT_EQ(screen->accelerationTime(), 3000);
    screen->gameController()->onBtnBrakeTriggered();
    playOut(20'000);
    // Full speed, slowing, at the platform (8400), one frame later standing for 2000 ms, then speeding up for 3000.
    const std::pair<int, double> expected[] = {{20, 1},     {4400, 1},     {6400, 0.5}, {8400, 0},
                                               {10'420, 0}, {11'920, 0.5}, {13'420, 1}, {19'800, 1}};
    for (const auto& [at, speed] : expected) {
        EXPECT_DOUBLE_EQ(speeds[at], speed) << at << " ms after the stop";
    }
    EXPECT_LT(speeds[4420], 1);
    EXPECT_GT(speeds[8380], 0);
    EXPECT_GT(speeds[10'440], 0);
    EXPECT_EQ(nextDrawnAt, 19'800);
    EXPECT_EQ(drawn(), "d2");
}

TEST_F(RideTiming, AStationWithoutItsDestinationDrawsNothingEarnsNoBonusAndStillCountsItsStop) {
    core::RecordedLog log;
    std::vector<std::pair<std::string, int>> progress;
    game.context->dispatcher()->addEventListener(SpecialTrainRideProgressEvent::PROGRESS,
                                                 unowned([&progress](core::DispatcherEvent* event) {
                                                     const auto& sent = *cast<SpecialTrainRideProgressEvent>(event);
                                                     progress.emplace_back(sent.stationId, sent.percentage);
                                                 }));
    rideToTheFirstStation("astray");
    EXPECT_EQ(drawn(), "");
    EXPECT_THAT(log.takeMessages(), testing::Contains(testing::HasSubstr("station a1 names no destination")));
    screen->gameController()->onBtnBrakeTriggered();
    for (int frames = 0; frames < 1000 && screen->gameController()->isInProgress(); ++frames) {
        frame();
    }
    ASSERT_THAT(progress, testing::SizeIs(1));
    EXPECT_EQ(progress[0].first, "a1");
    EXPECT_GT(progress[0].second, 0);
    EXPECT_EQ(screen->stationBonus(), nullptr);
    // The ride goes on to the next station, which has its destination and its bonus.
    playOut(20'000);
    EXPECT_EQ(drawn(), "d2");
    for (int frames = 0; frames < 2000 && !screen->gameController()->isInProgress(); ++frames) {
        frame();
    }
    screen->gameController()->onBtnBrakeTriggered();
    for (int frames = 0; frames < 1000 && screen->gameController()->isInProgress(); ++frames) {
        frame();
    }
    ASSERT_NE(screen->stationBonus(), nullptr);
    EXPECT_FALSE(screen->stationBonus()->isEmpty());
}

TEST_F(RideTiming, ARideOpenedAgainShowsNoneOfTheMessagesThatTheLastOneLeftQueued) {
    open();
    screen->init();
    tapTutorial();
    run(6'000);
    // The countdown before the first station has begun: "Get ready to brake!", then 3, 2, 1 are queued.
    ASSERT_THAT(messagesShown(), testing::SizeIs(1));
    screen->deinit();
    screen->init();
    EXPECT_THAT(messagesShown(), testing::IsEmpty());
    // Up to the new ride's tutorial nothing shows.
    run(900);
    EXPECT_THAT(messagesShown(), testing::IsEmpty());
}

TEST_F(RideTiming, AMissedStationIsPassedAtFullSpeedAndTheNextComesAfterTwelvePointEightSeconds) {
    rideToTheFirstStation();
    playOut(14'000);
    for (const auto& [at, speed] : speeds) {
        ASSERT_EQ(speed, 1) << at << " ms after the miss";
    }
    EXPECT_EQ(nextDrawnAt, 12'800);
    EXPECT_EQ(drawn(), "d2");
}

/// Late frames, as when the desktop stalls or a station's scenery takes long to draw, and a whole ride braked.
class RideAtRealTime : public RideTiming {
protected:
    /// One frame that comes `ms` after the last.
    void lateFrame(double ms) {
        game.advance(ms);
        host.step();
    }

    /// Runs until the next braking game begins, or the ride has none left.
    bool rideToTheNextGame() {
        for (int frames = 0; frames < 3000; ++frames) {
            if (screen->gameController()->isInProgress()) {
                return true;
            }
            frame();
        }
        return false;
    }

    /// Presses the brake and runs until the lever has stopped the game.
    void brakeAndStop() {
        screen->gameController()->onBtnBrakeTriggered();
        for (int frames = 0; frames < 1000 && screen->gameController()->isInProgress(); ++frames) {
            frame();
        }
        ASSERT_FALSE(screen->gameController()->isInProgress());
    }
};

TEST_F(RideAtRealTime, AFrameThatComesSecondsLateLeavesTheBrakingGameToBePlayed) {
    rideToTheFirstStation();
    // Longer than the field takes to slide across the gauge.
    lateFrame(20'000);
    ASSERT_TRUE(screen->gameController()->isInProgress());
    EXPECT_TRUE(shows("grpBrake"));
    brakeAndStop();
    EXPECT_GT(screen->stationsController()->markers()[0]->station()->success(), 0);
}

TEST_F(RideAtRealTime, AFrameThatComesLateOnTheWayStillShowsTheCountdownAndTheNextStationsGame) {
    rideToTheFirstStation();
    screen->gameController()->onBtnBrakeTriggered();
    // Through the stop, to the countdown's first seconds on the way on.
    playOut(20'000);
    lateFrame(9'000);
    run(200);
    // "Get ready", whose text the tests' localization lacks.
    EXPECT_THAT(messagesShown(), ElementsAre("lblText [%TR003%]"));
    ASSERT_TRUE(rideToTheNextGame());
    EXPECT_TRUE(shows("grpBrake"));
    // The second station's game: the strip's index has moved past it.
    EXPECT_EQ(screen->stationsController()->currentStationIndex(), 2);
}

TEST_F(RideAtRealTime, EveryStationBrakesAndTheLastMarkerShowsItsResultOnceTheRideIsOver) {
    rideToTheFirstStation();
    int games = 0;
    do {
        ++games;
        brakeAndStop();
    } while (rideToTheNextGame());
    EXPECT_EQ(games, 4);
    const auto& markers = screen->stationsController()->markers();
    for (const auto& marker : markers) {
        EXPECT_GT(marker->station()->success(), 0) << marker->station()->stationId();
    }
    const auto lastMarker = markers.back()->root();
    const auto green = cast<ui::ICanHaveChildren>(lastMarker);
    bool tickShown = false;
    for (int index = 0; index < green->numChildren(); ++index) {
        tickShown |= green->getChildAt(index)->id() == "imgStationGreen" && green->getChildAt(index)->visible();
    }
    EXPECT_TRUE(tickShown);
    EXPECT_FALSE(shows("imgScrollBar"));
}

TEST_F(RideAtRealTime, HomeAsksEveryTimeUntilTheRewardsAreAskedForAndTheyAreAskedForOnce) {
    int rewardsAsked = 0;
    game.context->dispatcher()->addEventListener(SpecialTrainRideGetRewardsEvent::GET_REWARDS,
                                                 unowned([&](core::DispatcherEvent*) { ++rewardsAsked; }));
    const auto tapHome = [&] {
        screen->mainView()->component<ui::IHaveInteraction>("btnHome")->onTriggered().dispatch();
    };
    const auto& dialogs = game.gui()->dialogs;
    const auto asksToLeave = [&] {
        return !dialogs.empty() && cast<SpecialTrainRideViewData>(dialogs.back().data)->state ==
                                       SpecialTrainRideDialogStates::STATE_LEAVING;
    };
    rideToTheFirstStation();
    brakeAndStop();
    // Three stations are still ahead: home asks, and riding on takes the ride up again.
    tapHome();
    ASSERT_EQ(dialogs.size(), 1U);
    EXPECT_TRUE(asksToLeave());
    dialogs.back().responder->close();
    EXPECT_FALSE(screen->isPaused());
    for (int station = 2; station <= 4; ++station) {
        ASSERT_TRUE(rideToTheNextGame()) << "station " << station;
        brakeAndStop();
    }
    // The train is still braking into the last station: the ride still runs, so home asks as before, and leaving
    // asks for the rewards.
    ASSERT_FALSE(screen->stationsController()->hasNextStation());
    ASSERT_TRUE(shows("btnHome"));
    tapHome();
    ASSERT_EQ(dialogs.size(), 2U);
    EXPECT_TRUE(asksToLeave());
    const auto leaving = dialogs.back().responder;
    leaving->onAction().dispatch(leaving, SpecialTrainRideDialogStates::ACTION_LEAVE);
    EXPECT_EQ(rewardsAsked, 1);
    // Neither pulling out of the last station nor another tap asks again.
    run(20'000);
    tapHome();
    EXPECT_EQ(rewardsAsked, 1);
    EXPECT_EQ(dialogs.size(), 2U);
}

} // namespace
} // namespace duzeva::game
