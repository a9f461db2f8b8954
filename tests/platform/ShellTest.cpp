/*
 * Runs the client on a simulated host against scripted server answers and checks the text on
 * screen, the native alert and the logins. Faults come in through the server's answers, a
 * dispatched stop event or the root's uncaught-error hook. Host time has to pass before a test
 * looks again, because stops, retries and loads finish after the call that causes them.
 */
#include "ClientTest.h"
#include "core/net/ErrorMessage.h"
#include "game/app/DuzevaApplication.h"
#include "game/app/context/DuzevaContext.h"
#include "game/core/ExternalAppServiceEvent.h"
#include "game/core/StaticContext.h"
#include "game/core/auth/AuthConfig.h"
#include "game/core/auth/ILoginContext.h"
#include "game/view/base/BaseContext.h"
#include "game/view/root/AdditionalFontResource.h"
#include "game/view/root/ApplicationRoot.h"
#include "game/view/root/MessageController.h"
#include "game/view/root/RootGUIContext.h"
#include "game/view/root/RootUIResource.h"
#include "game/view/root/UIFactoryLoader.h"
#include "host/Image.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "ui/zentile/ZentileBitmapFont.h"

namespace duzeva::platform {

namespace {

using game::ExternalAppServiceEvent;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Shell : public ClientTest {
protected:
    // The message is fixed, so differences on screen come from the code. The game is still running
    // when this returns; the stop takes effect during settle().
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
    EXPECT_TRUE(game::BaseContext::instance()->isProgressShown());
    isServerDown = false;
    host->run(7000);
    EXPECT_THAT(screen(), AllOf(HasSubstr("Play"), Not(HasSubstr("connection"))));
    EXPECT_FALSE(game::BaseContext::instance()->isProgressShown());
}

TEST_F(Shell, AFailedFileListIsAskedForAgainLaterEachTime) {
    // Spent in order: a refusal, then a success whose empty list still counts as a failure. The
    // request after these two leads on to Play.
    answers["/api/"] = {refusal(2032), R"({"ok": true, "data": {"files": []}})"};
    launch();
    EXPECT_THAT(screen(), HasSubstr("version support problem"));
    click("OK");
    EXPECT_THAT(screen(), HasSubstr("#0 Empty initialize filelist!"));
    click("OK");
    // The first OK brought the next answer within the click, but after the second failure nothing
    // shows until more time has passed.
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

    click("Continue");
    // Two logins in all show that the two stops led to one restart, which signs in with the
    // remembered token instead of as a guest.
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

TEST_F(Shell, AnErrorAfterANoticeLooksLikeAnErrorAgain) {
    // This host shows errors in a native alert, so the test makes a message window of its own.
    launch();
    Ref<ui::View> view;
    const auto loader = make<game::UIFactoryLoader>();
    loader->onComplete.add(unowned([&](ui::UIFactory* factory) { view = factory->generateView("alert"); }));
    loader->createFactory(game::RootUIResource::getRootUIPackageBytes(), nullptr);
    settle();
    const auto window = make<game::MessageController>(nullptr);
    // The window gets its view by reflection, before created() runs. The settle() above must come
    // first, since view is null until the factory has loaded.
    std::ranges::find(window->getClass().members(), Member::Tag::View, &Member::tag)->set(window, view);
    window->created();

    window->showMessage(game::MessageType::TYPE_INFO, "Signal", "Wait here.", "OK");
    EXPECT_EQ(view->currentState(), "INFO");
    window->showMessage(game::MessageType::TYPE_ERROR, "Derailed", "Start again.", "OK");
    EXPECT_EQ(view->currentState(), ui::View::DEFAULT_STATE_NAME);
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
    // Hidden by hand, so that an alert visible after the second error could only be a new one.
    alert().hide();
    root->OnUncaughtException("Out of coal", "");
    EXPECT_FALSE(alert().isVisible());
}

/// A container with an empty glyph page and its description.
std::string fontFile() {
    const std::string page(host::viewAsText(host::Image(4, 4, {255, 255, 255, 255}).encodePng()));
    const std::string description =
        R"(<font><info face="Kana" size="20"/><common lineHeight="24" base="18"/><chars/></font>)";
    // Four bytes, highest first, with the upper two always zero, so a value must stay below 65536:
    // 300 becomes 0, 0, 1, 44.
    const auto number = [](std::size_t value) {
        return std::string{0, 0, static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    // The name's length takes two bytes, hence the substr(2). An entry for font.png is 4 + 4 + 2 +
    // 8 = 18 bytes.
    const auto entry = [&](std::size_t offset, std::size_t length, const std::string& name) {
        return number(offset) + number(length) + number(name.size()).substr(2) + name;
    };
    // Offsets count from the end of the entries: the header is 4 + 4 + 18 + 18 = 44 bytes, so
    // offset 0 is byte 44, where the page begins.
    return "DAT\1" + number(2) + entry(0, page.size(), "font.png") +
           entry(page.size(), description.size(), "font.fnt") + page + description;
}

TEST_F(Shell, ALanguagesFontIsLoadedOnceAndABadFileOnlyLeavesItOut) {
    playAsGuest();
    // The first file is unusable and the second is good. The third would give a new font object if
    // it were asked for, so the last two fonts being the same object shows that the loaded one is
    // reused.
    answers[game::AdditionalFontResource::REMOTE_URL + "font_ja.dat"] = {"no container", fontFile(), fontFile()};
    std::vector<Ref<ui::ZentileBitmapFont>> fonts;
    const auto note = unowned([&] { fonts.push_back(game::RootGUIContext::ADDITIONAL_BMP_FONT); });
    for (const char* language : {"en", "ja", "ja", "ja"}) {
        game::ApplicationRoot::instance()->loadAdditionalBitmapFont(language, note);
        settle();
    }
    ASSERT_EQ(fonts.size(), 4U);
    EXPECT_FALSE(fonts[0] || fonts[1]);
    EXPECT_EQ(fonts[2]->fontFace(), "Kana");
    EXPECT_TRUE(fonts[3] == fonts[2]);
}

} // namespace

} // namespace duzeva::platform
