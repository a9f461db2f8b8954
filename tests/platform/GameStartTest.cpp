#include "ClientTest.h"

#include "game/app/DuzevaApplication.h"
#include "game/app/context/DuzevaContext.h"
#include "game/core/Config.h"
#include "game/core/ExternalAppServiceEvent.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/StaticContext.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/model/player/PlayerModel.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/view/base/BaseContext.h"
#include "game/view/station/StationController.h"
#include "game/view/station/StationView.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributeRendererId.h"
#include "runtime/Json.h"
#include "runtime/Text.h"
#include "ui/view/UIFactory.h"

#include <iostream>

namespace duzeva::platform {
namespace {

using testing::HasSubstr;

class GameStart : public ClientTest {
protected:
    static constexpr int MAX_FRAMES = 3600;

    /// Logs in as a new guest, and leaves the game at its start.
    void startAsGuest() {
        launch();
        click("Play");
        click("Yes, I agree");
    }

    /// Runs until an error window shows. A file that cannot reach its server waits longer before each new attempt, up
    /// to ten seconds, so a start that needs it gives up only after minutes of game time.
    void runUntilAlert() {
        constexpr int STEP_MS = 1000;
        constexpr int LIMIT_MS = 600'000;
        for (int waited = 0; waited < LIMIT_MS && !host->overlay.alert().isVisible(); waited += STEP_MS) {
            host->run(STEP_MS);
        }
    }

    int requestsFor(std::string_view part) const {
        return static_cast<int>(
            std::ranges::count_if(requests, [&](const auto& line) { return text::contains(line, part); }));
    }

    static bool isMarked(int step) {
        const auto& record = game::StaticContext::initSequenceContext;
        return record && record->isComplete(step);
    }

    /// The steps of the start-up in the order in which they are marked, until the game is in the station.
    std::vector<int> marksUntilStation() {
        std::vector<int> order;
        const auto note = [&] {
            for (int step = 0; step < game::InitSequenceContext::STEPS_COUNT; ++step) {
                if (isMarked(step) && std::ranges::find(order, step) == order.end()) {
                    order.push_back(step);
                }
            }
        };
        for (int frame = 0; frame < MAX_FRAMES && !isInStation(); ++frame) {
            note();
            host->step();
        }
        note();
        return order;
    }

    /// Asks for a restart, and returns once the game has ended: first the server answers what it had not yet got.
    void restart() {
        const Ref<game::DuzevaContext> old = root->application()->context();
        old->dispatch(make<game::ExternalAppServiceEvent>(game::ExternalAppServiceEvent::RESTART_APPLICATION));
        for (int frame = 0; frame < MAX_FRAMES && root->application()->context() == old; ++frame) {
            host->step();
        }
        ASSERT_NE(root->application()->context(), old) << "The game did not end";
    }
};

TEST_F(GameStart, ANewGuestEntersTheMainStationWithEveryStepMarkedAndEveryLayoutLoaded) {
    playAsGuest();
    ASSERT_TRUE(isInStation());
    for (int step = 0; step < game::InitSequenceContext::STEPS_COUNT; ++step) {
        EXPECT_TRUE(isMarked(step)) << step;
    }
    const auto layouts = game::StaticContext::getStaticDataDatabase();
    for (const char* id : {"storage_construction_yard", "storage_contractor", "storage_player"}) {
        EXPECT_TRUE(layouts->getObject(game::StaticObjectType::FILTER, id)) << id;
    }
    for (const char* id : {"shop_player", "shop_contractor"}) {
        EXPECT_TRUE(layouts->getObject(game::StaticObjectType::SHOP, id)) << id;
    }
    EXPECT_FALSE(host->overlay.alert().isVisible());
    EXPECT_EQ(requestsFor("a=api/ping"), 1);
    EXPECT_EQ(game::AttributeRendererFactory::cachedCount(game::AttributeRendererId::ATT_PB_GENERIC_VALUE_ICON), 30);
}

TEST_F(GameStart, TheDesktopRunsUnpacedWhileLoadingButNotWhileAScreenWaitsForThePlayer) {
    launch();
    EXPECT_FALSE(host->loop.isLoading()) << "the login screen";
    click("Play");
    click("Yes, I agree");
    host->step();
    ASSERT_FALSE(isInStation());
    EXPECT_TRUE(host->loop.isLoading());
    waitForStation();
    // The station's scenery loads after it is entered.
    settle();
    EXPECT_FALSE(host->loop.isLoading());

    restart();
    host->run(100);
    ASSERT_FALSE(isInStation());
    EXPECT_TRUE(host->loop.isLoading());
    waitForStation();
    // The station's scenery loads after it is entered.
    settle();
    EXPECT_FALSE(host->loop.isLoading());
}

TEST_F(GameStart, AFreshInstallPlaysToTheStation) {
    drawsOnScreen = true;
    startAsGuest();
    host->run(200);
    std::cout << "screenshot: " << screenshot("loading").string() << "\n";
    waitForStation();
    host->run(3000);
    std::cout << "screenshot: " << screenshot("first-station").string() << "\n";
}

TEST_F(GameStart, TheParallelLoadsMayFinishInAnyOrder) {
    startAsGuest();
    const std::vector<int> usual = marksUntilStation();
    ASSERT_EQ(usual.size(), game::InitSequenceContext::STEPS_COUNT);
    EXPECT_NE(usual[6], game::InitSequenceContext::LOAD_INIT_DATA);

    // The server holds the initial data back until everything else is in.
    unreachable = {"/initial-data"};
    launch();
    host->run(1000);
    EXPECT_FALSE(isMarked(game::InitSequenceContext::LOAD_INIT_DATA));
    EXPECT_EQ(game::StaticContext::initSequenceContext->getCompleteCount(), 6);
    unreachable.clear();
    const std::vector<int> late = marksUntilStation();
    ASSERT_EQ(late.size(), game::InitSequenceContext::STEPS_COUNT);
    EXPECT_EQ(late[6], game::InitSequenceContext::LOAD_INIT_DATA);
}

TEST_F(GameStart, TheFirstLoadingScreenStaysWhileAStoredLoginWaitsForItsAnswer) {
    startAsGuest();
    waitForStation();
    held = {"login_type="};
    launch();
    host->run(1000);
    ASSERT_TRUE(std::ranges::any_of(host->http.exchanges, [](const auto& exchange) { return exchange.waiting; }))
        << "the login was not held back";
    // Nothing else is on the screen yet: without it the window would be black until the game's loading screen.
    EXPECT_TRUE(game::BaseContext::instance()->isProgressShown());
    releaseHeld();
    waitForStation();
    // Still there, it would cover the station.
    EXPECT_FALSE(game::BaseContext::instance()->isProgressShown());
}

TEST_F(GameStart, EachParallelLoadMayBeTheLastToFinish) {
    const std::pair<const char*, int> cases[] = {
        {"a=api/init", game::InitSequenceContext::CREATE_CONNECTION},
        {"/initial-data", game::InitSequenceContext::LOAD_INIT_DATA},
        {"/definitions", game::InitSequenceContext::DEFINITION_DATABASE},
        {"/client-config", game::InitSequenceContext::STATIC_DATA},
        {"/localization-content", game::InitSequenceContext::LOCALIZATION},
        {"/content-filelist", game::InitSequenceContext::CONTENT_RESOURCES},
        {"/ui-tablet", game::InitSequenceContext::UI_FACTORY},
    };
    startAsGuest();
    waitForStation();
    for (const auto& [request, step] : cases) {
        held = {request};
        requests.clear();
        // Files that the last start stored would not be asked for again.
        std::filesystem::remove_all(folder / "data/core");
        launch();
        host->run(1000);
        ASSERT_EQ(requestsFor(request), 0) << request << " was not held back";
        EXPECT_EQ(game::StaticContext::initSequenceContext->getCompleteCount(), 6) << request;
        EXPECT_FALSE(isMarked(step)) << request;
        releaseHeld();
        const std::vector<int> marks = marksUntilStation();
        ASSERT_EQ(marks.size(), game::InitSequenceContext::STEPS_COUNT) << request;
        EXPECT_EQ(marks[6], step) << request;
    }
}

TEST_F(GameStart, InitialDataWithoutLeaderboardsStopsTheGameWithAnErrorWindow) {
    const bool production = std::exchange(game::Config::PRODUCTION, false);
    rewrites["/initial-data"] = [](const std::string& body) {
        const Value answer = parseJson(body);
        answer["data"].remove("leaderboard");
        return toJson(answer);
    };
    startAsGuest();
    host->run(5000);
    game::Config::PRODUCTION = production;
    EXPECT_FALSE(isPlaying());
    EXPECT_TRUE(host->overlay.alert().isVisible());
    EXPECT_THAT(host->overlay.alert().message(), HasSubstr("No leaderboards structure data!"));
}

TEST_F(GameStart, TextsThatCannotLoadStopTheGameWithAnErrorWindow) {
    unreachable = {"/localization-content"};
    startAsGuest();
    runUntilAlert();
    EXPECT_FALSE(isPlaying());
    EXPECT_TRUE(host->overlay.alert().isVisible());
}

TEST_F(GameStart, ABalloonAtlasThatCannotLoadStopsTheGameWithAnErrorWindow) {
    unreachable = {"/balloons-chests"};
    startAsGuest();
    runUntilAlert();
    EXPECT_FALSE(isInStation());
    EXPECT_FALSE(isPlaying());
    EXPECT_TRUE(host->overlay.alert().isVisible());
}

TEST_F(GameStart, AGameThatEndsWhileItsDataIsLoadingAsksForItNoMore) {
    game::StaticContext::initialData = nullptr;
    unreachable = {"/initial-data"};
    startAsGuest();
    host->run(500);
    ASSERT_GT(requestsFor("/initial-data"), 0);
    root->application()->disposeApplication(false);

    const int asked = requestsFor("/initial-data");
    unreachable.clear();
    settle();
    EXPECT_EQ(requestsFor("/initial-data"), asked);
    EXPECT_TRUE(game::StaticContext::initialData.isNull());
}

TEST_F(GameStart, RestartsDuringTheLoadAndInTheStationEachLeadToTheStation) {
    unreachable = {"/initial-data"};
    startAsGuest();
    // The base, login and root UIs outlive the games; the loading game has made its own.
    const int uiFactoriesWithOneGame = classOf<ui::UIFactory>().liveCount();
    host->run(500);
    restart();
    unreachable.clear();
    waitForStation();

    restart();
    waitForStation();
    EXPECT_FALSE(host->overlay.alert().isVisible());
    // The earlier games have gone, with all that they made.
    settle();
    EXPECT_EQ(classOf<game::DuzevaContext>().liveCount(), 1);
    EXPECT_EQ(classOf<game::PlayerModel>().liveCount(), 1);
    EXPECT_EQ(classOf<game::StationController>().liveCount(), 1);
    EXPECT_EQ(classOf<game::StationView>().liveCount(), 1);
    EXPECT_EQ(classOf<ui::UIFactory>().liveCount(), uiFactoriesWithOneGame);
}

// The next game loads what the server holds, so a restart first sends what the player did that had not gone yet,
// as an exit does, and waits for the answer.
TEST_F(GameStart, ARestartSendsTheTasksThatWaitAndTheNextGameLoadsThem) {
    playAsGuest();
    settle();
    const auto settings = root->application()->context()->applicationContext()->getService<game::GameSettingsService>();
    const bool wanted = !settings->pushNotificationsOn();
    settings->setPushNotificationsOn(wanted);
    ASSERT_EQ(requestsFor("save_setting"), 0) << "The task waits for the next flush";

    restart();
    waitForStation();
    EXPECT_EQ(requestsFor("save_setting"), 1);
    EXPECT_EQ(root->application()
                  ->context()
                  ->applicationContext()
                  ->getService<game::GameSettingsService>()
                  ->pushNotificationsOn(),
              wanted);
    EXPECT_FALSE(host->overlay.alert().isVisible());
}

TEST_F(GameStart, ARestartWaitsForAServerThatDoesNotAnswerOnlyForAWhile) {
    playAsGuest();
    settle();
    held = {"a=api/ping"};
    const double asked = host->clock.elapsedMs();
    restart();
    EXPECT_GE(host->clock.elapsedMs() - asked, game::DuzevaApplication::RESTART_WAIT_MS);
    releaseHeld();
    waitForStation();
    EXPECT_FALSE(host->overlay.alert().isVisible());
}

} // namespace
} // namespace duzeva::platform
