#include "ClientTest.h"

#include "core/context/ApplicationContext.h"
#include "game/app/DuzevaApplication.h"
#include "game/app/context/DuzevaContext.h"
#include "game/core/ExternalAppServiceEvent.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "runtime/Json.h"
#include "runtime/Text.h"

#include <chrono>

namespace duzeva::platform {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr double DAY_MS = 24.0 * 60 * 60 * 1000;
constexpr const char* DELETE_PATH = "/delete-account/editor/none/";

/// The account deletion screen of a new guest, against the stand-in, whose answers the test may replace.
class AccountDeletion : public ClientTest {
protected:
    /// At the start the store's offer pops up over the station, and a screen that a test opens by code, as these do
    /// the settings, stands below an open popup; the tests here start without the offer.
    AccountDeletion() {
        rewrites["/initial-data"] = [this](const std::string& body) {
            const Value answer = parseJson(body);
            answer["data"].remove("offer");
            if (_removalAt) {
                answer["data"].set("player_removal",
                                   Value::map({{"is_marked_for_removal", true}, {"execute_at", *_removalAt}}));
            }
            return toJson(answer);
        };
    }

    void openDeletion() {
        playAsGuest();
        ASSERT_TRUE(isInStation());
        gameContext().getService<game::IGUIService>()->showViewScreen(game::ScreenName::SETTINGS_VIEW);
        settle();
        click("Delete account");
    }

    void askToDelete(const std::string& reason) {
        click("Continue");
        click(reason);
        click("Delete my account");
    }

    const core::ApplicationContext& gameContext() const {
        return *root->application()->context()->applicationContext();
    }

    int requestsFor(std::string_view part) const {
        return static_cast<int>(
            std::ranges::count_if(requests, [&](const auto& line) { return text::contains(line, part); }));
    }

    static double nowMs() {
        using namespace std::chrono;
        return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    }

    /// From now on, the initial data marks the player for removal at that moment.
    void markedUntil(double executeAt) { _removalAt = executeAt; }

    /// Lets the game end and log in again.
    void waitForRestart() {
        host->run(2000);
        for (int waited = 0; waited < 30'000 && !isPlaying(); waited += 100) {
            host->run(100);
        }
        host->run(3000);
    }

private:
    std::optional<double> _removalAt;
};

TEST_F(AccountDeletion, AReasonGoesIntoTheAddressAndTheAcceptedRequestRestartsIntoTheCountdown) {
    openDeletion();
    askToDelete("The game is too hard");
    EXPECT_EQ(requestsFor(std::string(DELETE_PATH) + "3"), 1);
    waitForRestart();
    EXPECT_THAT(screen(), HasSubstr("Your station will be deleted in 7 days."));
    EXPECT_THAT(screen(), Not(HasSubstr("Back")));
    host->input.pressKey(host::Key::Escape);
    settle();
    EXPECT_THAT(screen(), HasSubstr("Your station will be deleted in 7 days."));

    click("Keep my account");
    EXPECT_EQ(requestsFor("/keep-account"), 1);
    waitForRestart();
    waitForStation();
    EXPECT_THAT(screen(), Not(HasSubstr("will be deleted")));
}

TEST_F(AccountDeletion, TheCountdownShowsTheDaysStartedAndRestartsThirtySecondsAfterTheTimeHasPassed) {
    markedUntil(nowMs() + 2.5 * DAY_MS);
    launch();
    click("Play");
    click("Yes, I agree");
    host->run(10'000);
    EXPECT_THAT(screen(), HasSubstr("Your station will be deleted in 3 days."));

    // Once the time has passed the screen waits for the server to delete the account, and starts again.
    markedUntil(nowMs() - 10'000);
    root->application()->context()->applicationContext()->dispatch(
        make<game::ExternalAppServiceEvent>(game::ExternalAppServiceEvent::RESTART_APPLICATION));
    ASSERT_TRUE(host->runUntil([&] { return text::contains(screen(), "deleted in 1 days."); }, 60 * 60));
    const std::size_t loginsBefore = logins.size();
    host->run(29'000);
    EXPECT_EQ(logins.size(), loginsBefore);
    host->run(2'000);
    EXPECT_GT(logins.size(), loginsBefore);
}

TEST_F(AccountDeletion, ARefusalShowsTheServersMessageOrAsksToTryAgainAndTheScreenStays) {
    openDeletion();
    answers[std::string(DELETE_PATH) + "2"] = {
        R"({"ok": false, "time": 1})", R"({"ok": false, "time": 1, "error": {"code": 9, "message": "Not today."}})"};
    askToDelete("I have no time to play");
    EXPECT_THAT(screen(), HasSubstr("Please try again later."));
    click("OK");
    EXPECT_THAT(screen(), HasSubstr("Delete my account"));
    click("Delete my account");
    EXPECT_THAT(screen(), HasSubstr("Not today."));
    click("OK");
    EXPECT_TRUE(isPlaying());
    EXPECT_THAT(screen(), HasSubstr("Delete my account"));
}

TEST_F(AccountDeletion, ADeleteWhoseAnswerIsLostOrUnreadableIsSentAgainAndMarksTheAccountOnce) {
    openDeletion();
    const std::string path = std::string(DELETE_PATH) + "2";
    // Answers from something on the way: JSON that is no envelope, and an envelope without the time of the deletion.
    answers[path] = {"[]", R"({"ok": true, "time": 1, "data": {"execute_at": "soon"}})"};
    // Then the stand-in marks the account, and its answer is lost on the way back.
    int served = 0;
    rewrites[path] = [&](const std::string& body) { return served++ == 0 ? std::string("<html>503</html>") : body; };
    askToDelete("I have no time to play");
    host->run(40'000);
    EXPECT_EQ(served, 2);
    EXPECT_THAT(host->overlay.alert().message() + screen(), Not(HasSubstr("No internet connection!")));
    waitForRestart();
    EXPECT_THAT(screen(), HasSubstr("Your station will be deleted in 7 days."));
}

TEST_F(AccountDeletion, ADeleteThatCannotReachTheServerForAMinuteSaysSoAndIsSentNoMore) {
    openDeletion();
    unreachable.insert("/delete-account/");
    askToDelete("I have no time to play");
    host->run(40'000);
    EXPECT_THAT(host->overlay.alert().message() + screen(), Not(HasSubstr("No internet connection!")));
    host->run(20'000);
    EXPECT_THAT(host->overlay.alert().message() + screen(), HasSubstr("No internet connection!"));
    host->run(70'000);
    EXPECT_EQ(requestsFor("/delete-account/"), 5);
}

} // namespace
} // namespace duzeva::platform
