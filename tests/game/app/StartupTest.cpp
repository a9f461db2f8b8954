/*
 * Drives a whole TestGame through the last step of its start-up, a loss and return of focus, an
 * exit and the set-up of its models. A test first adds definitions or server data, then starts the
 * game, then runs a command or dispatches an event. The results are read back from the recording
 * interface, connection and station controller, which keep what the game asked of them. Two of the
 * tests touch state that outlives a single game, the configuration service and the grid colours,
 * and so set it anew in each round.
 */
#include "game/app/lifecycle/ApplicationCommands.h"
#include "game/app/startup/InitStationAndMainUICommand.h"
#include "game/core/CoreEvents.h"
#include "game/core/ExternalAppServiceEvent.h"
#include "game/core/IApplicationStage.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/StaticContext.h"
#include "game/core/configuration/ConfigurationService.h"
#include "game/core/connection/RequestMessages.h"
#include "game/model/gui/PopupId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/messages/MessageViewData.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/station/GridColors.h"
#include "game/model/station/StationEvents.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> idsOf(const std::vector<RecordingGUI::Opening>& openings) {
    std::vector<std::string> ids;
    for (const auto& opening : openings) {
        ids.push_back(opening.id);
    }
    return ids;
}

// The cast gives an empty reference for a request of another type, which counts as false, so other
// requests in the list do not disturb the number.
int pingsIn(const RecordingConnection& connection) {
    return static_cast<int>(std::ranges::count_if(
        connection.requests, [](const Ref<core::IRequestMessage>& request) { return as<PingMessage>(request); }));
}

class StationStart : public testing::Test {
protected:
    /// Runs the last step of the start-up, and says whether it completed.
    bool enterStation() {
        // The game is started here, so a test adds its server data before it calls this.
        game.start();
        bool completed = false;
        game.context->executeAsyncCommandPayload<InitStationAndMainUICommand>(
            unowned([&](bool success) { completed = success; }));
        // False stands both for a reported failure and for a command that has not reported by now.
        return completed;
    }

    TestGame game;
};

TEST_F(StationStart, ShowsTheHudEntersTheMainStationAndPingsBeforeItAsksForBalloons) {
    // Minus one means that no batch was asked for, which keeps that case apart from 0, a batch
    // asked for before the ping.
    int pingsAtFirstBatch = -1;
    game.start();
    game.context->dispatcher()->addEventListener(BalloonModelEvent::GET_BATCH, unowned([&] {
                                                     // Only the first batch counts; a later one would see
                                                     // the ping in any case and hide a wrong order.
                                                     if (pingsAtFirstBatch < 0) {
                                                         pingsAtFirstBatch = pingsIn(*game.connection());
                                                     }
                                                 }));
    bool completed = false;
    game.context->executeAsyncCommandPayload<InitStationAndMainUICommand>(
        unowned([&](bool success) { completed = success; }));

    EXPECT_TRUE(completed);
    EXPECT_THAT(idsOf(game.gui()->screens), ElementsAre(ScreenName::MAIN_UI));
    EXPECT_THAT(game.gui()->popups, IsEmpty());
    EXPECT_EQ(game.stations()->currentStationUid(), game.stations()->getPlayerMainStationUid());
    // Exactly one change, so the main station is not entered a second time on the way.
    EXPECT_EQ(cast<RecordingStationController>(game.get<IStationController>())->stationChangeCount, 1);
    EXPECT_EQ(pingsIn(*game.connection()), 1);
    EXPECT_EQ(pingsAtFirstBatch, 1);
}

TEST_F(StationStart, ForcedNewsIsOfferedAtOnce) {
    game.addData(R"({"news_messages": {"url": "https://news.example/today", "unread_count": 2, "force_popup": true}})");
    EXPECT_TRUE(enterStation());
    // This has to be an assertion that stops the test, because the next line reads the first
    // popup.
    ASSERT_THAT(idsOf(game.gui()->popups), ElementsAre(PopupId::NEWS_SYSTEM));
    EXPECT_EQ(cast<NewsSystemViewData>(game.gui()->popups[0].data)->url, "https://news.example/today");
}

TEST_F(StationStart, AHeldTimedRewardShowsOnceAsTheStationComesIntoView) {
    game.addData(R"({"timed_reward": {"available_time": 1700000000, "reward_collected": false,
        "reward": {"object_def_type": "wagon", "object_def_id": "4", "amount": 2}}})");
    EXPECT_TRUE(enterStation());
    // The match is on the whole list, so a second showing of the same reward would fail here.
    EXPECT_THAT(idsOf(game.gui()->popups), ElementsAre(PopupId::TIMED_REWARD));
}

TEST_F(StationStart, AnAccountMarkedForRemovalSeesOnlyItsDeletionScreen) {
    game.addData(R"({"player_removal": {"is_marked_for_removal": true}})");
    // The step reports failure after the main interface has opened: the deletion screen follows
    // it, and neither a station is entered nor a ping sent.
    EXPECT_FALSE(enterStation());
    EXPECT_THAT(idsOf(game.gui()->screens), ElementsAre(ScreenName::MAIN_UI, ScreenName::DELETE_ACCOUNT_VIEW));
    EXPECT_EQ(game.stations()->currentStationUid(), "");
    EXPECT_EQ(pingsIn(*game.connection()), 0);
}

/// The operating system's view of the application, which the test moves by hand.
class HandStage final : public IApplicationStage {
public:
    bool isActive() const override { return active; }
    // The test never raises this signal. It dispatches the stage event itself, and the handler
    // then reads the state and the times from here.
    core::Signal1<bool>& onActivateChange() override { return _onActivateChange; }
    std::int64_t lastActivateFrameTime() const override { return activatedAt; }
    std::int64_t lastDeactivateFrameTime() const override { return deactivatedAt; }

    bool active = true;
    std::int64_t activatedAt = 0;
    std::int64_t deactivatedAt = 0;

private:
    core::Signal1<bool> _onActivateChange;
};

// The limit of 5 minutes is 300 seconds, and the time away counts in whole seconds: 300,999 ms is
// still 300 and only pings, while 301,000 ms is 301 and restarts.
TEST(ApplicationFocus, AReturnAfterMoreThanTheLimitRestartsAndAnyShorterOnePings) {
    struct Case {
        std::int64_t awayMs;
        bool restarts;
    };
    for (const Case& expected : {Case{300'999, false}, Case{301'000, true}}) {
        SCOPED_TRACE(expected.awayMs);
        TestGame game;
        // The service is one instance for the whole process, so the limit is set before each game
        // starts.
        ConfigurationService::instance().initialize(
            parseJson(R"({"common": {"restart_app_after_reactivated_min": 5}})"));
        game.start();
        const auto stage = make<HandStage>();
        game.context->mapService<IApplicationStage>(stage, true);
        game.record({ExternalAppServiceEvent::RESTART_APPLICATION});

        stage->active = false;
        stage->deactivatedAt = 1'000;
        game.dispatch(make<ApplicationStageEvent>(ApplicationStageEvent::ACTIVATE_CHANGE));
        stage->active = true;
        // With the departure at 1,000 ms, the two returns come at 301,999 and 302,000 ms.
        stage->activatedAt = stage->deactivatedAt + expected.awayMs;
        game.dispatch(make<ApplicationStageEvent>(ApplicationStageEvent::ACTIVATE_CHANGE));

        EXPECT_EQ(game.takeEvents().size(), expected.restarts ? 1 : 0);
        // A restart takes the place of the ping, so exactly one of the two happens in each case.
        EXPECT_EQ(pingsIn(*game.connection()), expected.restarts ? 0 : 1);
    }
}

TEST(ApplicationExit, SendsTheTasksThatWaitBeforeTheProcessEnds) {
    TestGame game;
    game.start();
    game.dispatch(make<ApplicationEvent>(ApplicationEvent::EXIT));
    EXPECT_EQ(game.connection()->flushCount, 1);
}

TEST(ModelSetUp, TakesTheBuildGridColoursFromTheGameSettingAndMarksItsStepWhateverTheSettingHolds) {
    // The colours are static and shared with other tests of the process, so they are kept here and
    // put back at the end.
    const auto before = GridColors::colors;
    GridColors::reset();
    const int builtIn = GridColors::colors[4];
    const struct {
        const char* setting;
        int validFill;
    } cases[] = {
        {"valid,255,65280", 0x0000FF},
        {"valid,255,65280,full", builtIn},
        {"", builtIn},
    };
    // With three parts the second one, 255, becomes the fill at index 4. A fourth part or an empty
    // setting leaves the built-in colour.
    for (const auto& [setting, validFill] : cases) {
        // Without this the 255 of the first round would still be there in the later ones and look
        // like a wrong result.
        GridColors::reset();
        TestGame game;
        game.definitions.setting(GameSettingId::STATION_GRID_COLOR, setting);
        game.start();
        EXPECT_EQ(GridColors::colors[4], validFill) << setting;
        EXPECT_TRUE(StaticContext::initSequenceContext->isComplete(InitSequenceContext::INIT_MODELS)) << setting;
    }
    GridColors::colors = before;
}

} // namespace
} // namespace duzeva::game
