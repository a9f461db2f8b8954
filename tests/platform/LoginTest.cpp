/*
 * Drives the whole client through its login against the test server: guest, e-mail, native and
 * stored logins, consent, linking and logout. A test queues replies in `answers`, launches, clicks
 * by label, then compares the screen, the kinds of login recorded in `logins`, the console and the
 * files on disk. Queued replies are used up one per request, after which the server answers for
 * itself. State on disk outlives a launch() within a test, which is how a second start finds the
 * first one's login.
 */
#include "ClientTest.h"
#include "game/app/DuzevaApplication.h"
#include "game/app/auth/AuthConfigManager.h"
#include "game/app/context/DuzevaContext.h"
#include "game/app/login/GDPRResponder.h"
#include "game/app/login/LoginContext.h"
#include "game/core/Config.h"
#include "game/core/ExternalAppServiceEvent.h"
#include "game/core/StaticContext.h"
#include "game/core/auth/ConnectResponse.h"
#include "game/model/native/ANEStaticContext.h"
#include "game/model/native/IANEApple.h"
#include "game/view/root/ApplicationRoot.h"
#include "host/DiskFile.h"
#include "runtime/Text.h"

#include <filesystem>
#include <iostream>

namespace duzeva::platform {

namespace {

namespace fs = std::filesystem;
using game::AuthConfigManager;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class Login : public ClientTest {
protected:
    // Looked up on each call and not kept, so a test that launches or restarts in between gets the
    // current context.
    static Ref<game::LoginContext> context() {
        return cast<game::LoginContext>(game::StaticContext::getLoginContext());
    }

    // The logout comes before the restart, so that the new start finds no stored login to go on
    // with and stops at the choices.
    void logOut() {
        context()->logout();
        root->application()->context()->dispatch(
            make<game::ExternalAppServiceEvent>(game::ExternalAppServiceEvent::RESTART_APPLICATION));
        settle();
    }

    // Expects a screen that offers "Create an account", so callers open the e-mail form or the
    // linking flow first. The texts go in by field order: address, password, password again.
    void createAccount() {
        click("Create an account");
        fill({"ada@example.org", "steam-up", "steam-up"});
        click("Create my account");
    }

    std::string log() const { return text::join(host->console.lines, "\n"); }
};

TEST_F(Login, AGuestIsAskedForConsentAndRememberedAtTheNextLaunch) {
    playAsGuest();
    EXPECT_THAT(logins, ElementsAre("guest"));
    EXPECT_TRUE(isPlaying());
    // Compared as a whole: the file holds login tokens, so any right for the group or for others
    // fails the test.
    EXPECT_EQ(fs::status(dataFile("auth_config")).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    launch();
    // launch() begins this list anew, so the guest login is no longer in it. A restart, as in
    // logOut(), keeps adding to the same list.
    EXPECT_THAT(logins, ElementsAre("remember_me_token"));
    EXPECT_TRUE(isPlaying());
}

// A window squarer than 16:9 is taller, in the interface's units, than the 720 that the views are drawn for.
TEST_F(Login, EachScreenFillsAWindowSquarerThan16By9) {
    drawsOnScreen = true;
    // At 16:9 a view 720 high is 1280 wide, so this window has a scale of 1024 / 1280 = 0.8 and is
    // 768 / 0.8 = 960 units high, 240 more than the views are drawn for.
    windowWidth = 1024;
    windowHeight = 768;
    launch();
    const auto bottomRowIsDrawn = [&](const std::string& name) {
        std::cout << "screenshot: " << screenshot(name).string() << "\n";
        const host::Image shown = host::graphics().readScreen();
        // The left edge, middle and right edge of the last row. Opaque black there means that
        // nothing was drawn.
        for (const int x : {8, 512, 1016}) {
            EXPECT_NE(shown.at(x, 767), (host::Pixel{0, 0, 0, 255})) << name << " at " << x;
        }
    };
    bottomRowIsDrawn("login-4-by-3");
    click("E-mail sign-in");
    settle();
    bottomRowIsDrawn("sign-in-4-by-3");
    click("Create an account");
    settle();
    bottomRowIsDrawn("create-account-4-by-3");
}

TEST_F(Login, AnAlertOverTheLoadingScreenShadesAllOfAWindowSquarerThan16By9) {
    playAsGuest();
    // A stored guest login is tried with two tokens in turn, so it takes two refusals to bring up
    // the alert.
    answers["/login"] = {refusal(1005), refusal(1005)};
    drawsOnScreen = true;
    windowWidth = 1024;
    windowHeight = 768;
    launch();
    ASSERT_THAT(screen(), HasSubstr("no longer valid"));
    std::cout << "screenshot: " << screenshot("refused-4-by-3").string() << "\n";
    // The alert's cream panel, found down a column left of its text, stands in the middle of the window.
    const host::Image shown = host::graphics().readScreen();
    std::vector<int> creamRows;
    for (int y = 0; y < shown.height(); ++y) {
        const host::Pixel pixel = shown.at(300, y);
        if (pixel.red > 235 && pixel.green > 225 && pixel.blue > 205) {
            creamRows.push_back(y);
        }
    }
    ASSERT_FALSE(creamRows.empty());
    // The middle is taken between the first and last cream row, so rows of another colour in
    // between do no harm. It may lie up to 48 rows from row 384.
    EXPECT_NEAR((creamRows.front() + creamRows.back()) / 2, 768 / 2, 48);
    // And its shade darkens all of it, the loading screen's sky at the top and its grass at the bottom alike, whose
    // every channel is well above these when not shaded.
    const auto isShaded = [](host::Pixel pixel) { return pixel.red < 128 && pixel.green < 128 && pixel.blue < 128; };
    // The two points lie 752 rows apart. A shade of 16:9 would be only 1024 * 9 / 16 = 576 rows
    // high and could not cover both.
    EXPECT_TRUE(isShaded(shown.at(8, 8)));
    EXPECT_TRUE(isShaded(shown.at(8, 760)));
}

TEST_F(Login, BothStoredTokensRefusedGiveOneAlertAndThenTheChoices) {
    playAsGuest();
    // Read before the launch, whose refusals may change the file; the tokens are needed below to
    // show that the log never quotes them.
    const auto stored = AuthConfigManager::loadConfig();
    answers["/login"] = {refusal(1005), refusal(1005)};
    launch();
    EXPECT_THAT(logins, ElementsAre("remember_me_token", "token"));
    EXPECT_THAT(screen(), HasSubstr("no longer valid"));

    click("Continue");
    EXPECT_THAT(screen(), AllOf(HasSubstr("Play"), Not(HasSubstr("no longer valid"))));
    EXPECT_THAT(log(), AllOf(Not(HasSubstr("ERROR")), Not(HasSubstr(*stored->token)),
                             Not(HasSubstr(*stored->rememberMeToken))));
}

TEST_F(Login, EachRefusalIsExplainedAndLeadsBackToTheChoices) {
    // Each case holds the server's answer, a part of the explanation and the button that closes
    // it. The next round's click on "Play" proves that the button led back to the choices. The
    // player's id reads null, as nobody has logged in yet.
    const std::vector<std::array<std::string, 3>> cases = {
        {refusal(7100), "Sign-in refused\nNo entry.", "Continue"},
        {refusal(1008), "Sign-in failed\nNo entry.", "Continue"},
        {refusal(2000), "The server ran into a problem. [No entry.]", "Continue"},
        {refusal(3003), "[PlayerID: null]", "Update"},
        {R"({"ok": false})", "could not be read", "Continue"},
    };
    launch();
    for (const auto& [answer, explanation, button] : cases) {
        answers["/login"] = {answer};
        click("Play");
        EXPECT_THAT(screen(), HasSubstr(explanation)) << answer;
        click(button);
    }
    // One login for each case: none of these answers, not even the unreadable one, makes the
    // client send the login again by itself.
    EXPECT_EQ(logins.size(), cases.size());
}

// Such answers come from something on the way, and may follow a login that the server made.
TEST_F(Login, ALoginAnswerWithoutThePlayerOrWithFieldsOfTheWrongTypesIsSentAgain) {
    // Three answers that claim success but cannot be used. The fourth attempt finds the queue
    // empty and gets the server's real answer, hence four guest logins; 25 seconds leave room for
    // the waits between them.
    answers["/login"] = {R"({"ok": true})", R"({"ok": true, "data": {"id": {}, "token": 0, "player": 0, "conf": 0}})",
                         R"({"ok": true, "data": {"id": "1", "token": "t", "player": {}, "conf": {}, "gdpr": 0}})"};
    launch();
    click("Play");
    host->run(25'000);
    EXPECT_THAT(logins, ElementsAre("guest", "guest", "guest", "guest"));
    click("Yes, I agree");
    waitForStation();
    EXPECT_TRUE(isPlaying());
}

TEST_F(Login, AStoppedPlayerSeesTheirIdAndNoButton) {
    playAsGuest();
    // The stored record is edited to have a known id and no remember-me token. That leaves one
    // token to try, so a single refusal is enough.
    const auto stored = AuthConfigManager::loadConfig();
    stored->pid = "42";
    stored->rememberMeToken.reset();
    AuthConfigManager::writeConfig(*stored);
    answers["/login"] = {refusal(3005)};
    launch();
    // The whole screen is compared, so the label of any button would make this fail.
    EXPECT_EQ(screen(), "Update needed\nNo entry.\n\n[PlayerID: 42]\n#3005\n");
}

TEST_F(Login, AnAccountIsCreatedOnceItsFormIsValidAndLoggedIntoAfterALogout) {
    // Each row has one mistake to report. In the fourth, "steam" has 5 letters and also differs
    // from "other": the length is complained of first.
    const std::vector<std::pair<std::vector<std::string>, std::string>> mistakes = {
        {{"ada@", "steam-up", "steam-up"}, "valid e-mail address"},
        {{"ada @example.org", "steam-up", "steam-up"}, "valid e-mail address"},
        {{"ada@example.org", "", ""}, "choose a password"},
        {{"ada@example.org", "steam", "other"}, "at least 6"},
        {{"ada@example.org", "steam-up", "steam-on"}, "not the same"},
    };
    launch();
    click("E-mail sign-in");
    click("Create an account");
    for (const auto& [texts, problem] : mistakes) {
        fill(texts);
        click("Create my account");
        EXPECT_THAT(screen(), HasSubstr(problem));
    }
    fill({"ada@example.org", "steam-up", "steam-up"});
    click("Create my account");
    click("No, thank you");
    const auto player = context()->authConfig()->pid;
    // Counts hidden fields too. The same number after the logout shows that the fields of the old
    // login were removed and not just hidden.
    const std::size_t fieldsOfOneLogin = host->overlay.textFields().size();

    logOut();
    EXPECT_FALSE(fs::exists(dataFile("auth_config")));
    EXPECT_EQ(host->overlay.textFields().size(), fieldsOfOneLogin);
    click("E-mail sign-in");
    fill({"ada@example.org", "steam-down"});
    click("Sign in");
    // The native fields are drawn by the overlay, apart from the interface, so they have to be
    // hidden while the alert is up.
    EXPECT_THAT(shownFields(), IsEmpty());
    click("Continue");
    // Both fields are filled at once after "Continue", so a wrong password leads back to the form
    // and not to the first choices.
    fill({"ada@example.org", "steam-up"});
    click("Sign in");

    EXPECT_THAT(logins, ElementsAre("registration", "email", "email"));
    EXPECT_TRUE(isPlaying());
    EXPECT_EQ(context()->authConfig()->pid, player);
    // The wrong password was the player's slip, not the game's; and an address names a person.
    EXPECT_THAT(log(), AllOf(Not(HasSubstr("steam-")), Not(HasSubstr("ada@example.org")), Not(HasSubstr("ERROR"))));
}

// The engine lays a form out as it draws it, after the frame's updates: a field placed in an update stood, in the
// form's first frame, where its control had been before the layout, at the left of the window.
TEST_F(Login, EveryFieldOfAFormShowsOverItsControlFromItsFirstFrame) {
    // As a desktop that runs fewer frames while nothing moves: a field's wait for the form's layout runs out in
    // the frame that showed it.
    constexpr double SLOW_FRAME_MS = 100;
    // The order counts, as the second button is on the first form. The sign-in fields are then
    // already on show, and `before` keeps them out of the count.
    const std::vector<std::pair<std::string, std::size_t>> forms = {{"E-mail sign-in", 2}, {"Create an account", 3}};
    launch();
    for (const auto& [button, fieldCount] : forms) {
        const std::vector<Ref<host::TextField>> before = shownFields();
        press(button);
        std::map<Ref<host::TextField>, host::Rect> firstShown;
        for (int frame = 0; frame < 20; ++frame) {
            host->step(SLOW_FRAME_MS);
            for (const Ref<host::TextField>& field : shownFields()) {
                if (std::ranges::count(before, field) == 0) {
                    // try_emplace keeps the bounds of the first frame in which a field shows. They
                    // are compared below with those after all 20 frames, when the layout has come
                    // to rest.
                    firstShown.try_emplace(field, field->bounds());
                }
            }
        }
        ASSERT_EQ(firstShown.size(), fieldCount) << button;
        for (const auto& [field, bounds] : firstShown) {
            EXPECT_EQ(bounds, field->bounds()) << button;
        }
    }
}

TEST_F(Login, AGuestWhoLoggedOutContinuesAsTheSamePlayer) {
    playAsGuest();
    const auto player = context()->authConfig()->pid;
    logOut();
    click("Social sign-in");
    EXPECT_FALSE(isPlaying());
    click("Continue");
    // The second login uses the token. Another "guest" would have made a new player and lost the
    // old one's progress.
    EXPECT_THAT(logins, ElementsAre("guest", "token"));
    EXPECT_EQ(context()->authConfig()->pid, player);
}

/// Answers every sign-in at once, with `response`.
class ScriptedApple final : public game::IANEApple {
public:
    bool isSupported() const override { return true; }
    // The callback runs before logIn() returns, so `response` must be set before the button is
    // clicked.
    void logIn(Callback<const game::IANEAppleResponse&> callback) override { callback(response); }

    game::IANEAppleResponse response;
};

TEST_F(Login, ANativeSignInReachesTheServerOnlyWhenItSucceeds) {
    launch();
    EXPECT_THAT(screen(), Not(HasSubstr("Apple")));
    const auto apple = make<ScriptedApple>();
    game::ANEStaticContext::setApple(apple);
    // The choices were built before there was an Apple service, so they are built again to include
    // its button.
    context()->startGameLogin();
    settle();

    const std::vector<std::pair<game::IANEAppleResponse, std::string>> cases = {
        {{.errorMessage = "Error 1001"}, "was cancelled"},
        {{.errorMessage = "Offline"}, "Cannot login to Apple! error: Offline"},
        {{.success = true, .userId = "ada", .idToken = "proof"}, "Sign-in failed"},
    };
    for (const auto& [response, explanation] : cases) {
        apple->response = response;
        click("Apple sign-in");
        EXPECT_THAT(screen(), HasSubstr(explanation));
        click("Continue");
    }
    // Three clicks but one login: the two failed sign-ins end in the client, and only the third,
    // which has a token, is sent to the server and refused there.
    EXPECT_THAT(logins, ElementsAre("apple_id"));
}

TEST_F(Login, ConsentThatTheServerRefusedIsAskedAgainAndOneWithoutAReadableReplyIsSentAgain) {
    // The first reply is a readable refusal, so the question returns and waits for a click. The
    // other three cannot be read as a reply: the client repeats the request by itself until,
    // within the 40 seconds, the server's own answer comes.
    answers["/consent"] = {R"({"status": 0})", "<html>", "", "[]"};
    playAsGuest();
    EXPECT_FALSE(isPlaying());
    click("Ask me later");
    EXPECT_FALSE(isPlaying());
    host->run(40'000);
    EXPECT_TRUE(isPlaying());
}

TEST_F(Login, ConsentWhoseRepliesStayUnreadableLetsThePlayerAnswerAgain) {
    // Exactly as many bad replies as the responder puts up with. The queue is then empty, so the
    // player's second answer reaches the server. An object as status is valid JSON but still
    // counts as unreadable.
    answers["/consent"] = std::deque<std::string>(game::GDPRResponder::MAX_UNREADABLE_REPLIES, R"({"status": {}})");
    playAsGuest();
    host->run(60'000);
    EXPECT_FALSE(isPlaying());
    click("Ask me later");
    host->run(1000);
    EXPECT_TRUE(isPlaying());
}

TEST_F(Login, LinkingHandsOutItsResultOnceAndRecoveryLeavesTheLoginAlone) {
    playAsGuest();
    const auto player = context()->authConfig()->pid;
    game::ApplicationRoot::instance()->showGame();
    context()->startPortalConnect();
    settle();
    // The reply names another player on purpose: recovery must not copy that id into the current
    // login.
    answers["/recover"] = {R"({"ok": true, "data": {"id": "someone else"}})"};
    click("Forgot your password?");
    click("Send the link");
    EXPECT_THAT(screen(), AllOf(HasSubstr("Check your mail"), Not(HasSubstr("Try again"))));
    EXPECT_EQ(context()->authConfig()->pid, player);
    click("Continue");

    fill({"ada@example.org", "steam-up"});
    click("Sign in");
    const auto result = context()->popConnectResponse();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isConnected() && result->isEmail());
    EXPECT_FALSE(context()->popConnectResponse());
}

TEST_F(Login, RegisteringWhileLinkingLinksTheNewAddressToThePlayerAndEndsTheFlow) {
    playAsGuest();
    const auto player = context()->authConfig()->pid;
    game::ApplicationRoot::instance()->showGame();
    int completions = 0;
    // Listens before the flow starts, so that its end cannot be missed.
    context()->onComplete().addOnce(unowned([&] { ++completions; }));
    context()->startPortalConnect();
    settle();
    createAccount();
    EXPECT_EQ(completions, 1);
    const auto result = context()->popConnectResponse();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isConnected() && result->isEmail());
    EXPECT_EQ(context()->authConfig()->pid, player);
    // A "registration" login would have made a second player; linking has to add the address to
    // the current one.
    EXPECT_THAT(logins, Not(Contains("registration")));
    // The account's screens are gone, and the game's interface is what shows.
    EXPECT_THAT(screen(), AllOf(Not(HasSubstr("Create my account")), HasSubstr("Shop")));
}

TEST_F(Login, TheStoredLoginIsDeletedOnlyWhenItIsMalformed) {
    launch();
    const std::string path = dataFile("auth_config");
    // A directory in the file's place cannot be read, but that does not show the login to be
    // malformed. fs::remove() returns true only if something was there, so it proves that
    // loadConfig() left it alone.
    fs::create_directory(path);
    EXPECT_FALSE(AuthConfigManager::loadConfig());
    EXPECT_TRUE(fs::remove(path));

    // This file can be read but holds no complete record, so loading it also deletes it.
    host::replaceDiskFile(path, host::Bytes{0, 4, 'n', 'o', 'n', 'e', 0, 9, '4'});
    EXPECT_FALSE(AuthConfigManager::loadConfig());
    EXPECT_FALSE(fs::exists(path));
}

// Every write waits for the disk, in the time that a start takes.
TEST_F(Login, TheStoredLoginIsWrittenOnlyWhenItChanges) {
    // With PRODUCTION off the text copy is written beside the login. makeOld() needs both files,
    // as setting the time of a missing one throws.
    const bool production = std::exchange(game::Config::PRODUCTION, false);
    playAsGuest();
    // An hour back, so that a write shows as a changed time however coarse the file system's clock
    // is.
    const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto age = [this](const char* name) { return fs::last_write_time(dataFile(name)); };
    const auto makeOld = [&] {
        for (const char* name : {"auth_config", "auth_config_text"}) {
            fs::last_write_time(dataFile(name), earlier);
        }
    };
    makeOld();
    AuthConfigManager::writeConfig(*context()->authConfig());
    EXPECT_EQ(age("auth_config"), earlier);
    EXPECT_EQ(age("auth_config_text"), earlier);

    // A start with the stored login gets new tokens, which are kept; the game start hands in that record once more.
    launch();
    EXPECT_TRUE(isPlaying());
    const auto stored = AuthConfigManager::loadConfig();
    EXPECT_EQ(stored->rememberMeToken, context()->authConfig()->rememberMeToken);
    EXPECT_NE(age("auth_config"), earlier);
    makeOld();
    AuthConfigManager::writeConfig(*context()->authConfig());
    EXPECT_EQ(age("auth_config"), earlier);
    game::Config::PRODUCTION = production;
}

TEST_F(Login, TheDevelopersTextCopyHoldsNoTokenAndGoesWithTheLogin) {
    const bool production = std::exchange(game::Config::PRODUCTION, false);
    playAsGuest();
    // Set back before the deletion, so the copy must go whatever the flag says by then.
    game::Config::PRODUCTION = production;
    const std::string copy = dataFile("auth_config_text");
    // Only the player's id can be read; both tokens appear as asterisks.
    EXPECT_EQ(host::viewAsText(host::readDiskFile(copy)), "none\n" + *context()->authConfig()->pid + "\n***\n***");
    AuthConfigManager::deleteConfig();
    EXPECT_FALSE(fs::exists(copy));
}

} // namespace

} // namespace duzeva::platform
