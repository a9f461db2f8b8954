#include "ClientTest.h"
#include "core/net/ErrorMessage.h"
#include "game/app/DuzevaApplication.h"
#include "game/app/context/DuzevaContext.h"
#include "game/app/root/ApplicationRoot.h"
#include "game/core/ExternalAppServiceEvent.h"
#include "game/core/StaticContext.h"
#include "game/core/auth/AuthConfig.h"
#include "game/core/auth/ILoginContext.h"

namespace duzeva::platform {

namespace {

using game::ExternalAppServiceEvent;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Shell : public ClientTest {
protected:
    void stopWith(int code) {
        const auto error = make<core::ErrorMessage>(Value::map({{"code", code}, {"message", "No entry."}}), nullptr);
        root->application()->context()->dispatch(
            make<ExternalAppServiceEvent>(ExternalAppServiceEvent::STOP_APPLICATION, error));
    }

    host::Alert& alert() { return host->overlay.alert(); }
};

TEST_F(Shell, WarnsWhileTheServerIsDownAndGoesOnOnceItIsUp) {
    isServerDown = true;
    launch();
    EXPECT_EQ(screen(), "Please check your connection.\n");
    isServerDown = false;
    host->run(7000);
    EXPECT_THAT(screen(), AllOf(HasSubstr("Play"), Not(HasSubstr("connection"))));
}

TEST_F(Shell, AFailedFileListIsAskedForAgainLaterEachTime) {
    answers["/api/"] = {refusal(2032), R"({"ok": true, "data": {"files": []}})"};
    launch();
    EXPECT_THAT(screen(), HasSubstr("version support problem"));
    click("OK");
    EXPECT_THAT(screen(), HasSubstr("#0 Empty initialize filelist!"));
    click("OK");
    EXPECT_EQ(screen(), "");
    host->run(2000);
    EXPECT_THAT(screen(), HasSubstr("Play"));
}

TEST_F(Shell, TwoStopsInOneFrameEndTheGameOnceAndConfirmingStartsAnother) {
    playAsGuest();
    stopWith(1001);
    stopWith(2003);
    EXPECT_TRUE(isPlaying());
    settle();
    EXPECT_FALSE(isPlaying());
    EXPECT_FALSE(alert().isVisible());
    EXPECT_THAT(screen(), HasSubstr("another device"));

    click("Try again");
    EXPECT_THAT(logins, ElementsAre("guest", "remember_me_token"));
    EXPECT_TRUE(isPlaying());
}

TEST_F(Shell, APlayerStoppedInTheGameSeesTheirIdAndNoButton) {
    playAsGuest();
    stopWith(3005);
    settle();
    const std::string player = *game::StaticContext::getLoginContext()->authConfig()->pid;
    EXPECT_EQ(screen(), "Update needed\nNo entry.\n\n[PlayerID: " + player + "]\n#3005\n");
}

TEST_F(Shell, AnUncaughtErrorStopsTheGameWithTheIdOfItsLogEntry) {
    playAsGuest();
    root->OnUncaughtException("Out of coal", "");
    settle();
    EXPECT_FALSE(isPlaying());
    EXPECT_THAT(alert().title(), testing::MatchesRegex(R"(Something went wrong \[[0-9A-F]{8}\])"));

    alert().buttons().at(0).action();
    settle();
    EXPECT_TRUE(isPlaying());
}

TEST_F(Shell, AnUncaughtErrorBeforeTheGameIsReportedOnce) {
    launch();
    root->OnUncaughtException("Out of coal", "");
    EXPECT_EQ(alert().title(), "Application initialize...");
    alert().hide();
    root->OnUncaughtException("Out of coal", "");
    EXPECT_FALSE(alert().isVisible());
}

TEST_F(Shell, ALanguageFontThatIsMissingStillCompletesItsLoad) {
    playAsGuest();
    int completions = 0;
    for (const char* language : {"en", "ja"}) {
        game::ApplicationRoot::instance()->loadAdditionalBitmapFont(language, unowned([&] { ++completions; }));
        settle();
    }
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(isPlaying());
}

} // namespace

} // namespace duzeva::platform
