/*
 * Drives the account deletion screen through its states, its requests and its countdown, with
 * scripted HTTP answers and a clock that moves only when told to. The fixture configures the
 * gateway addresses, and open() then starts the game, loads one layout and starts the controller.
 * Tests press controls, settle requests and advance the time, then read the view state, the
 * addresses sent and the recorded restart event.
 */
#include "../GameUITest.h"
#include "game/core/ExternalAppServiceEvent.h"
#include "game/core/StaticContext.h"
#include "game/core/configuration/ConfigurationService.h"
#include "game/model/gui/IViewData.h"
#include "game/view/settings/DeleteAccountController.h"
#include "host/testing/OffscreenGraphics.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/view/View.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <iostream>
#include <optional>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The names in braces are filled in by the code under test. Both addresses contain "-account", the
// text by which the fixture tells these requests from the game's others, so a new address here has
// to keep it.
constexpr const char* GATEWAYS = R"({"gateways": {
    "delete_account_url": "http://game.test/delete-account/{PLATFORM}/{LOGIN_TYPE}/{REASON}",
    "cancel_account_deletion_url": "http://game.test/keep-account"}})";
constexpr double DAY_MS = 24.0 * 60 * 60 * 1000;

// A missing control fails the test but ends only this helper, so the caller's next lines still
// run.
void press(ui::IHaveInteraction* control) {
    ASSERT_TRUE(control);
    control->onTriggered().dispatch();
}

/// The account deletion screen in the phone's package (true) or the tablet's, whose requests the test answers.
class DeleteAccountScreen : public GameUITest, public testing::WithParamInterface<bool> {
protected:
    DeleteAccountScreen() { ConfigurationService::instance().initialize(parseJson(GATEWAYS)); }

    ~DeleteAccountScreen() override { endController(screen); }

    const char* layout() const { return GetParam() ? "phone" : "tablet"; }

    /// With `removalIn`, the player's deletion is due that long after the start.
    void open(std::optional<double> removalIn = std::nullopt) {
        // The removal has to be in the game's data before start(). Doubled braces are literal ones
        // for the formatter; the single pair takes the due time, which is the start time plus
        // removalIn.
        if (removalIn) {
            game.addData(fmt::format(R"({{"player_removal": {{"is_marked_for_removal": true, "execute_at": {}}}}})",
                                     game.startTime + *removalIn));
        }
        game.start();
        StaticContext::setLocalization(texts);
        game.record({ExternalAppServiceEvent::RESTART_APPLICATION});
        const int width = GetParam() ? 1560 : 1280;
        display.emplace(width, 720);
        load(GetParam(), width, 720);
        game.context->mapBorrowed<ui::UIFactory>(factory);
        screen = createController<DeleteAccountController>(*game.context);
        respondAndStart(screen, Ref<IViewData>(), answers);
        framework->addChildAt(screen->view(), 0);
        settle();
    }

    // Settles first so that the picture shows the finished view. The layout is part of the name,
    // so phone and tablet pictures don't overwrite each other.
    void picture(const std::string& name) {
        settle();
        std::cout << "screenshot: " << screenshot(fmt::format("{}-{}", name, layout())).string() << "\n";
    }

    // Null when the view has no button for that reason, as the test expects for 7.
    ui::IHaveInteraction* choice(int reason) const {
        return screen->mainView()->component<ui::IHaveInteraction>(fmt::format("btnChoice{}", reason));
    }

    std::string days() const { return screen->lblDays->text(); }

    /// The requests to the game's account gateways, by their addresses, in the order sent. The game sends others.
    std::vector<std::string> sent() const {
        std::vector<std::string> urls;
        for (const auto& exchange : game.http.exchanges) {
            if (exchange.request.url.find("-account") != std::string::npos) {
                urls.push_back(exchange.request.url);
            }
        }
        return urls;
    }

    /// Settles the newest request to an account gateway.
    void settleLast(host::HttpResponse response) {
        // Walks from the newest to the oldest. The index is compared before it is lowered, so
        // three exchanges give 2, 1, 0 and an empty list never enters the loop, although the type
        // is unsigned.
        for (std::size_t index = game.http.exchanges.size(); index-- > 0;) {
            if (game.http.exchanges[index].request.url.find("-account") != std::string::npos) {
                game.http.respondTo(index, std::move(response));
                game.http.poll();
                return;
            }
        }
        FAIL() << "No request to an account gateway";
    }
    void answerLast(std::string_view body) { settleLast(host::ScriptedHttp::response(body)); }
    void failLast() { settleLast({.error = "Cannot connect to the server"}); }
    /// Whether the first request to an account gateway still waits for its answer.
    bool firstWaits() const {
        for (const auto& exchange : game.http.exchanges) {
            if (exchange.request.url.find("-account") != std::string::npos) {
                return exchange.waiting;
            }
        }
        // Also false when no such request was sent, so a test should check sent() as well.
        return false;
    }

    // Declared before the game and the screen, and therefore destroyed after them.
    std::optional<host::OffscreenGraphics> display;
    TestGame game;
    Ref<DeleteAccountController> screen;
    std::vector<std::string> answers;
};

TEST_P(DeleteAccountScreen, GoesOnAndBackThroughItsStatesAndKeepsTheReason) {
    open();
    picture("delete-account");
    struct Step {
        const char* press;
        const char* state;
    };
    // Each step starts from the state the one before it left, so the order matters. Back from the
    // last warning leads to the reasons, not to the start, and the second visit replaces reason 3
    // with 5.
    const Step steps[] = {
        {"btnContinue", "TELL_US_WHY"}, {"btnBack", "default"},     {"btnContinue", "TELL_US_WHY"},
        {"btnChoice3", "WE_ARE_SORRY"}, {"btnBack", "TELL_US_WHY"}, {"btnChoice5", "WE_ARE_SORRY"},
        {"btnBack", "TELL_US_WHY"},     {"btnBack", "default"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.press);
        press(screen->mainView()->component<ui::IHaveInteraction>(step.press));
        EXPECT_EQ(screen->currentState(), step.state);
    }
    // The reason survives going all the way back to the first state.
    EXPECT_EQ(screen->reason(), 5);
    EXPECT_FALSE(choice(7));
    EXPECT_FALSE(screen->cancelable());
    EXPECT_THAT(answers, IsEmpty());
    // In the first state there is nothing to go back to, so the same button now closes the screen.
    press(screen->btnBack);
    EXPECT_THAT(answers, ElementsAre("close"));
}

TEST_P(DeleteAccountScreen, TheLastWarningOffersOnlyTheDeletion) {
    open();
    press(screen->btnContinue);
    picture("delete-account-why");
    press(choice(1));
    picture("delete-account-sorry");
    EXPECT_FALSE(screen->btnContinue->visible());
    EXPECT_TRUE(screen->btnDeleteMyAccount->visible());
    EXPECT_TRUE(screen->btnBack->visible());
}

TEST_P(DeleteAccountScreen, TheDeleteAddressNamesPlatformLoginAndReasonAndAnAcceptedAnswerRestarts) {
    open();
    // No reason has been chosen yet, so the address ends in 0.
    press(screen->btnDeleteMyAccount);
    EXPECT_THAT(sent(), ElementsAre("http://game.test/delete-account/editor/none/0"));
    EXPECT_EQ(game.gui()->progressDialogs.size(), 1u);

    // A second press drops the first request and its modal.
    press(screen->btnContinue);
    press(choice(3));
    press(screen->btnDeleteMyAccount);
    EXPECT_THAT(sent(), ElementsAre("http://game.test/delete-account/editor/none/0",
                                    "http://game.test/delete-account/editor/none/3"));
    // The test never answered the first request, so it can only have stopped waiting because the
    // second press dropped it.
    EXPECT_FALSE(firstWaits());
    answerLast(R"({"ok": true, "time": 1, "data": {"execute_at": 1}})");
    EXPECT_THAT(game.takeEvents(), ElementsAre(ExternalAppServiceEvent::RESTART_APPLICATION));
}

TEST_P(DeleteAccountScreen, APendingDeletionCountsDownItsDaysAndIgnoresBack) {
    struct Left {
        double ms;
        const char* days;
    };
    // The count is the whole days left plus one: 2.5 days give 2 + 1 = 3, 0.2 give 0 + 1 = 1, and
    // exactly one day gives 2, where rounding up would give 1.
    for (const Left& left : {Left{2.5 * DAY_MS, "3"}, Left{0.2 * DAY_MS, "1"}, Left{DAY_MS, "2"}}) {
        SCOPED_TRACE(left.days);
        open(left.ms);
        EXPECT_EQ(screen->currentState(), "GAME_WILL_BE_DELETED");
        EXPECT_THAT(days(), testing::HasSubstr(left.days));
        // Ends this controller before the next pass opens another over it.
        endController(screen);
    }
    // A minute short of seven days leaves six whole days, so the text says 7. Exactly seven days
    // would say 8 by the same count.
    open(7 * DAY_MS - 60'000);
    picture("delete-account-pending");
    EXPECT_EQ(days(), "Your station will be deleted in 7 days.");
    press(screen->btnBack);
    EXPECT_EQ(screen->currentState(), "GAME_WILL_BE_DELETED");
    EXPECT_THAT(answers, IsEmpty());
}

TEST_P(DeleteAccountScreen, OnceTheTimeHasPassedItWaitsThirtySecondsAndRestarts) {
    open(3000);
    EXPECT_EQ(days(), "Your station will be deleted in 1 days.");
    EXPECT_THAT(game.gui()->progressDialogs, IsEmpty());
    // Four seconds pass the due time of three, and the progress dialog appears. The restart must
    // not have come 29 seconds later, but must have by 30.1 seconds.
    game.advance(4000);
    EXPECT_EQ(game.gui()->progressDialogs.size(), 1u);
    game.advance(29'000);
    EXPECT_THAT(game.takeEvents(), IsEmpty());
    game.advance(1'100);
    EXPECT_THAT(game.takeEvents(), ElementsAre(ExternalAppServiceEvent::RESTART_APPLICATION));
}

TEST_P(DeleteAccountScreen, ADeleteThatFailsIsNotSentAgainButAKeepIsAfterElevenTwelveAndAtMostSixtySeconds) {
    open(7 * DAY_MS);
    // The alert that a failed deletion shows is the base context's, which this test has not; the whole client's
    // test shows it.
    press(screen->btnKeepMyAccount);
    EXPECT_THAT(sent(), ElementsAre("http://game.test/keep-account"));
    // Unlike a deletion, keeping the account sends its request without a progress dialog.
    EXPECT_THAT(game.gui()->progressDialogs, IsEmpty());
    failLast();
    // The first retry is due after 11 seconds: none at 10.9, one at 11.1. The next failure waits
    // 12, checked at 11.9 and 12.1.
    game.advance(10'900);
    EXPECT_EQ(sent().size(), 1u);
    game.advance(200);
    EXPECT_EQ(sent().size(), 2u);
    failLast();
    game.advance(11'900);
    EXPECT_EQ(sent().size(), 2u);
    game.advance(200);
    EXPECT_EQ(sent().size(), 3u);
    // Each round fails the waiting request and allows 60.1 seconds, enough for one more: 3 + 60 =
    // 63. Were the wait to go on growing by a second each time, the 62nd failure would wait 72
    // seconds and the count would fall short.
    for (int failure = 0; failure < 60; ++failure) {
        failLast();
        game.advance(60'100);
    }
    EXPECT_EQ(sent().size(), 63u);
    // An accepted answer ends the retries and asks for the restart, as it does for a deletion.
    answerLast(R"({"ok": true, "time": 1, "data": {}})");
    EXPECT_THAT(game.takeEvents(), ElementsAre(ExternalAppServiceEvent::RESTART_APPLICATION));
}

// Runs every test above twice, once per layout, and names the runs by layout instead of by index.
INSTANTIATE_TEST_SUITE_P(Layouts, DeleteAccountScreen, testing::Bool(),
                         [](const auto& info) { return info.param ? "Phone" : "Tablet"; });

} // namespace
} // namespace duzeva::game
