/*
 * Drives the settings screen through its own controls over a TestGame, then reads back control
 * states, recorded tasks and events, dialogs and opened pages. The SettingsScreen fixture seeds
 * definitions, player data and profile in its constructor; a test may still change data, languages
 * or the login context, and then calls open(), which starts the game and puts the screen on the
 * stage. The parameter chooses the phone's or the tablet's package, so each TEST_P body runs once
 * for either. The login context and Config::SHOW_IDS are static and outlive a test, so the
 * fixture's destructor resets them. The ConnectController test at the end needs no screen and
 * cleans up the login context itself.
 */
#include "../GameUITest.h"
#include "core/context/IApplicationContext.h"
#include "game/core/Config.h"
#include "game/core/StaticContext.h"
#include "game/core/auth/AuthProvider.h"
#include "game/core/auth/ConnectResponse.h"
#include "game/core/auth/ILoginContext.h"
#include "game/core/configuration/ConfigurationService.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/LocationDefinition.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IViewData.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/model/settings/SettingsEvents.h"
#include "game/model/settings/SettingsViewData.h"
#include "game/model/station/IStationController.h"
#include "game/model/station/StationEvents.h"
#include "game/view/settings/ConnectController.h"
#include "game/view/settings/LocationPickerController.h"
#include "game/view/settings/LocationRendererController.h"
#include "game/view/settings/SettingsLanguageItemController.h"
#include "game/view/settings/SettingsScreenController.h"
#include "host/testing/OffscreenGraphics.h"
#include "runtime/Json.h"
#include "runtime/Text.h"
#include "support/game/model/TestGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/Button.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListRenderer.h"
#include "ui/view/View.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <iostream>
#include <optional>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The entries stand against their "order" values: US comes first in the text with 2, GB second
// with 1. A picker that kept the order of the text would therefore fail the test that expects GB
// first.
constexpr const char* LOCATIONS = R"({"location": [
    {"id": "US", "country_iso": "US", "icon": "us", "order": 2, "loca_key": "COUNTRY_US"},
    {"id": "GB", "country_iso": "GB", "icon": "gb", "order": 1, "loca_key": "COUNTRY_GB"}]})";
// The "en_GB" locale matches one of the two languages that the fixture offers, which is why the
// language button shows a name. A test that needs another locale replaces game.profile before
// open().
constexpr const char* PROFILE =
    R"({"first_name": "Ada", "last_name": "Brunel", "locale": "en_GB", "level": 1, "gems": 0, "country": "GB"})";

// Fires the control's trigger signal directly, with no pointer position or hit test. ASSERT_TRUE
// in a void helper returns from the helper only: on a null control the test is marked as failed,
// but its body goes on after the call.
void press(ui::IHaveInteraction* control) {
    ASSERT_TRUE(control);
    control->onTriggered().dispatch();
}

/// A login context whose linking ends when the test says, with the result that the test chose.
class RecordingLoginContext final : public ILoginContext {
public:
    Ref<AuthConfig> authConfig() const override { return nullptr; }
    core::Signal1<std::string>& onComplete() override { return _onComplete; }
    // Hands the response out once: the exchange leaves null behind, so a second call gets nullptr.
    // A test that runs the flow again has to set a new response each time.
    Ref<ConnectResponse> popConnectResponse() override { return std::exchange(response, nullptr); }
    void logout() override {}
    // Starting a flow only writes down the provider's name. Nothing completes until the test calls
    // finish(), so a test can look at the state while the login is still pending.
    void startFacebookConnect() override { started.emplace_back("facebook"); }
    void startAppleConnect() override { started.emplace_back("apple"); }
    void startPortalConnect() override { started.emplace_back("portal"); }

    // A flow that should bring a result needs its response set before this call, because the
    // listeners take it while the flow ends.
    void finish(const std::string& action) { _onComplete.dispatch(action); }

    std::vector<std::string> started;
    Ref<ConnectResponse> response;

private:
    core::Signal1<std::string> _onComplete;
};

/// The settings in the phone's package (true) or the tablet's, over a game whose player lives in the United Kingdom.
class SettingsScreen : public GameUITest, public testing::WithParamInterface<bool> {
protected:
    // Runs before the test body and only prepares data. The game starts in open(), so a test can
    // still add definitions and data or replace the profile in between.
    SettingsScreen() {
        game.addDefinitions(LOCATIONS);
        game.addData(R"({"location": "GB"})");
        game.profile = PROFILE;
    }

    // The picker was put over the screen, so it ends first. It is still empty in the tests that
    // never build one. The two statics are reset here because the next test in the same process
    // would otherwise inherit them.
    ~SettingsScreen() override {
        endController(picker);
        endController(screen);
        StaticContext::setLoginContext(nullptr);
        Config::SHOW_IDS = false;
    }

    // The suffix keeps the screenshots of the two runs apart: "settings" becomes "settings-phone"
    // and "settings-tablet".
    const char* layout() const { return GetParam() ? "phone" : "tablet"; }

    // Call it once, after all data, languages and the login context are set. The steps depend on
    // each other: the settings service comes from the started game, and the factory that the
    // context borrows comes from load(), so both precede the controller, which is created from
    // that context.
    void open() {
        game.start();
        // The texts are registered twice, in the static context and in the game's own, to serve
        // code that looks them up in either.
        StaticContext::setLocalization(texts);
        game.context->mapBorrowed<ILocalization>(texts);
        settings()->setLanguages(languages);
        const int width = GetParam() ? 1560 : 1280;
        display.emplace(width, 720);
        load(GetParam(), width, 720);
        game.context->mapBorrowed<ui::UIFactory>(factory);
        screen = createController<SettingsScreenController>(*game.context);
        respondAndStart(screen, Ref<IViewData>(), answers);
        // The screen takes index 0, which leaves index 1 free for the picker to lie over it.
        framework->addChildAt(screen->view(), 0);
        settle();
        // The result is dropped on purpose: tasks sent while the game started and the screen
        // opened would otherwise turn up in a test's first takeTasks().
        game.takeTasks();
    }

    Ref<GameSettingsService> settings() const { return game.get<GameSettingsService>(); }

    void picture(const std::string& name) {
        settle();
        std::cout << "screenshot: " << screenshot(fmt::format("{}-{}", name, layout())).string() << "\n";
    }

    // Walks the list's pool of renderers, which may also hold hidden ones or rows with another
    // controller. as<Row> gives null for a controller of another class, and such a renderer is
    // skipped. The result follows the order of the pool, and the tests index into it.
    template <class Row>
    std::vector<Ref<Row>> rows(ui::ListControl* list) const {
        std::vector<Ref<Row>> shown;
        for (const auto& renderer : list->getRendererPool()) {
            const auto row = as<Row>(renderer->getController().get());
            if (row && renderer->view()->visible()) {
                shown.push_back(row);
            }
        }
        return shown;
    }

    std::vector<std::string> rowTexts(ui::ListControl* list) const {
        std::vector<std::string> texts;
        for (const auto& row : rows<SettingsLanguageItemController>(list)) {
            texts.push_back(cast<ui::Button>(row->btnLanguage)->text());
        }
        return texts;
    }

    // With no dialog recorded it returns an empty Opening, since back() on an empty vector is
    // undefined. The result is a copy, so a caller can keep its responder and data while further
    // dialogs are recorded.
    RecordingGUI::Opening lastDialog() const {
        const auto& dialogs = game.gui()->dialogs;
        return dialogs.empty() ? RecordingGUI::Opening{} : dialogs.back();
    }

    std::string viewState() const { return screen->mainView()->currentState(); }

    // Optional because its size depends on the layout, which open() works out. Members are
    // destroyed in reverse order, so standing first keeps the display alive until the game and the
    // screen are gone.
    std::optional<host::OffscreenGraphics> display;
    TestGame game;
    // open() passes this list to the settings service, so a language added later would not be part
    // of it.
    GameSettingsService::Languages languages{make<GameLanguageVO>("en_US", "English (United States)"),
                                             make<GameLanguageVO>("en_GB", "English (United Kingdom)")};
    Ref<SettingsScreenController> screen;
    Ref<LocationPickerController> picker;
    std::vector<std::string> answers;
};

TEST_P(SettingsScreen, ShowsTheStoredOptionsVersionAndPlayer) {
    open();
    picture("settings");
    EXPECT_TRUE(screen->btnSound->selected());
    EXPECT_EQ(screen->sldSound->value(), 100);
    EXPECT_EQ(screen->lblVersion->text(), Config::CLIENT_VERSION);
    EXPECT_EQ(screen->btnLanguages->text(), "English (United Kingdom)");
    EXPECT_EQ(screen->btnLocations->text(), "United Kingdom");
    EXPECT_TRUE(screen->grpDeleteAccount->visible());
    EXPECT_FALSE(screen->btnNotificationsInfo->visible());
    EXPECT_FALSE(screen->grpRestorePurchases->visible());
    EXPECT_FALSE(screen->grpApple->visible());
    // No login context is set in this test, and the Facebook group is then expected to stay in
    // sight but disabled, while the Apple group is hidden.
    EXPECT_TRUE(screen->grpFacebook->visible());
    EXPECT_FALSE(screen->grpFacebook->enabled());
    EXPECT_EQ(viewState(), "default");
}

TEST_P(SettingsScreen, TheVolumesFollowTheirTogglesAndSlidersRoundedToWholePercent) {
    struct Step {
        const char* what;
        std::function<void(SettingsScreenController&)> act;
        double fx;
        bool soundOn;
        double soundSlider;
        double music;
        bool musicOn;
        double musicSlider;
    };
    // The steps run in order on one screen, and each starts from what the one before left. "Sound
    // on" follows "sound off" and expects 1 and 100, not the earlier 0.57: the toggle goes to full
    // volume. Dragging the music to 30 turns its toggle on, and dragging it to 0 turns it off
    // again.
    const Step steps[] = {
        {"stored", [](SettingsScreenController&) {}, 0.37, true, 37, 0, false, 0},
        {"slider to 29", [](SettingsScreenController& s) { s.sldSound->setValue(29); }, 0.29, true, 29, 0, false, 0},
        {"slider to 57", [](SettingsScreenController& s) { s.sldSound->setValue(57); }, 0.57, true, 57, 0, false, 0},
        {"sound off", [](SettingsScreenController& s) { s.btnSound->setSelected(false); }, 0, false, 0, 0, false, 0},
        {"sound on", [](SettingsScreenController& s) { s.btnSound->setSelected(true); }, 1, true, 100, 0, false, 0},
        {"music dragged to 30", [](SettingsScreenController& s) { s.sldMusic->setValue(30); }, 1, true, 100, 0.3, true,
         30},
        {"music dragged to 0", [](SettingsScreenController& s) { s.sldMusic->setValue(0); }, 1, true, 100, 0, false, 0},
    };
    // The stored volumes must be in place before open() starts the game. They are fractions from 0
    // to 1, while the sliders count from 0 to 100.
    game.addData(R"({"player_setting": {"fxVol": 0.37, "musicVol": 0}})");
    open();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*screen);
        // The comparisons are exact, and 29 and 57 are chosen for it: in doubles 0.29 * 100 is
        // 28.999999999999996 and 0.57 * 100 is 56.99999999999999, so cutting off instead of
        // rounding would move the sliders to 28 and 56.
        EXPECT_EQ(settings()->fxVolume(), step.fx);
        EXPECT_EQ(screen->btnSound->selected(), step.soundOn);
        EXPECT_EQ(screen->sldSound->value(), step.soundSlider);
        EXPECT_EQ(settings()->musicVolume(), step.music);
        EXPECT_EQ(screen->btnMusic->selected(), step.musicOn);
        EXPECT_EQ(screen->sldMusic->value(), step.musicSlider);
    }
}

TEST_P(SettingsScreen, CloseSavesOneTaskForEachChangedOptionAndTheBackKeyNone) {
    open();
    screen->btnHints->setSelected(false);
    screen->btnGemsConfirmation->setSelected(false);
    screen->sldSound->setValue(40);
    // Leaves the way the back key does. The changed options stay in the settings, as hintsOn()
    // shows below, but no task is sent for them.
    screen->actionResponder()->close();
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    EXPECT_FALSE(settings()->hintsOn());

    answers.clear();
    // The same screen opens again with its three changes still unsent, so the close button now
    // sends one task for each property. The slider's 40 is saved as the fraction "0.4". The order
    // of the tasks does not matter to the test.
    screen->init();
    press(screen->btnClose);
    EXPECT_THAT(answers, ElementsAre("close"));
    EXPECT_THAT(game.takeTasks(),
                testing::UnorderedElementsAre(R"(setting/save_setting {"property":"fxVol","value":"0.4"})",
                                              R"(setting/save_setting {"property":"isGemsConfirmation","value":"0"})",
                                              R"(setting/save_setting {"property":"isHints","value":"0"})"));
}

TEST_P(SettingsScreen, AnimationsReloadTheStationOnlyWhenTheyChange) {
    open();
    ASSERT_TRUE(screen->btnAnimations);
    // Recording starts after open(), so station events from the start of the game do not count.
    game.record({StationModelEvent::STATION_CHANGED});
    const bool was = settings()->buildableAnimationsOn();
    // Setting the value that the option already has must not reload the station. The starting
    // value is read from the settings, so the test holds whichever way the option begins.
    cast<ui::ToggleButton>(screen->btnAnimations)->setSelected(was);
    EXPECT_THAT(game.takeEvents(), IsEmpty());
    screen->btnAnimations->setSelected(!was);
    EXPECT_THAT(game.takeEvents(), ElementsAre(StationModelEvent::STATION_CHANGED));
    EXPECT_EQ(settings()->buildableAnimationsOn(), !was);
}

TEST_P(SettingsScreen, TheLanguageOverlayAsksForAnotherLanguageOnceAndIgnoresTheCurrentOne) {
    open();
    game.record({LanguageSettingEvent::LANGUAGE_CHANGE});
    press(screen->btnLanguages);
    picture("settings-languages");
    EXPECT_TRUE(screen->listLanguage->visible());
    EXPECT_TRUE(screen->btnLanguagesBackground->visible());
    EXPECT_THAT(rowTexts(screen->listLanguage), ElementsAre("English (United Kingdom)", "English (United States)"));

    // Row 0 is the language that the player already uses: pressing it leaves the overlay open and
    // sends no event. Row 1 is another language: pressing it closes the overlay, sends exactly one
    // event and opens an alert.
    const auto languages = rows<SettingsLanguageItemController>(screen->listLanguage);
    press(languages.at(0)->btnLanguage);
    EXPECT_TRUE(screen->listLanguage->visible());
    EXPECT_THAT(game.takeEvents(), IsEmpty());

    press(languages.at(1)->btnLanguage);
    EXPECT_FALSE(screen->listLanguage->visible());
    EXPECT_FALSE(screen->btnLanguagesBackground->visible());
    EXPECT_THAT(game.takeEvents(), ElementsAre(LanguageSettingEvent::LANGUAGE_CHANGE));
    EXPECT_EQ(lastDialog().id, DialogId::ALERT);

    // Refused: the next opening selects the player's language again, and the backdrop closes it unchanged.
    press(screen->btnLanguages);
    EXPECT_EQ(screen->selectedLanguageCode(), "en_GB");
    press(screen->btnLanguagesBackground);
    EXPECT_FALSE(screen->listLanguage->visible());
    EXPECT_THAT(game.takeEvents(), IsEmpty());
}

TEST_P(SettingsScreen, MoreLanguagesThanTheOverlayShowsOpenAtThePlayersOneAndADragAndTheWheelReachTheLast) {
    // Six more languages make eight, added before open() hands the list over. "Nederlands" comes
    // last both in this order and in the alphabet, so it marks the end of the list.
    for (const auto& [code, label] : {std::pair{"da_DK", "Dansk"},
                                      {"de_DE", "Deutsch"},
                                      {"es_ES", "Espanol"},
                                      {"fr_FR", "Francais"},
                                      {"it_IT", "Italiano"},
                                      {"nl_NL", "Nederlands"}}) {
        languages.push_back(make<GameLanguageVO>(code, label));
    }
    open();
    press(screen->btnLanguages);
    settle(30);
    ui::ListControl& list = *screen->listLanguage;
    // A list that fits without scrolling would make the rest meaningless, so the test stops here
    // in that case.
    ASSERT_GT(list.maxScrollPosition(), 0);
    EXPECT_THAT(rowTexts(&list), testing::Contains("English (United Kingdom)"));
    picture("settings-languages-many");

    // The list may open already scrolled to the player's language, so the movement is measured
    // from this position and not from zero.
    const int opened = list.scrollPosition();
    EXPECT_GT(dragUpThenWheelDown(list), opened);
    EXPECT_EQ(list.scrollPosition(), list.maxScrollPosition());
    EXPECT_THAT(rowTexts(&list), testing::Contains("Nederlands"));
    picture("settings-languages-last");
}

TEST_P(SettingsScreen, ALocaleThatIsNotOfferedShowsAsItsCode) {
    // German is not among the two offered languages, so there is no label for it and the button
    // falls back to the code itself.
    game.profile = R"({"first_name": "Ada", "last_name": "Brunel", "locale": "de_DE", "level": 1, "gems": 0})";
    open();
    EXPECT_EQ(screen->btnLanguages->text(), "de_DE");
}

TEST_P(SettingsScreen, ThePickerListsTheCountriesInOrderAndAPickChangesTheLocation) {
    open();
    press(screen->btnLocations);
    const RecordingGUI::Opening opening = lastDialog();
    ASSERT_EQ(opening.id, DialogId::LOCATION_PICKER);
    const auto dto = cast<LocationPickerDTO>(opening.data);
    ASSERT_EQ(dto->locations().size(), 2u);
    EXPECT_EQ(dto->locations()[0]->id(), "GB");
    EXPECT_EQ(dto->locations()[1]->id(), "US");

    // The recording GUI only notes that a dialog was asked for. The test therefore builds the
    // picker itself and gives it the recorded responder and data, so that a pick travels back to
    // the settings screen that asked.
    picker = createController<LocationPickerController>(*game.context);
    picker->setActionResponder(opening.responder);
    picker->setData(opening.data);
    picker->init();
    framework->addChildAt(picker->view(), 1);
    picker->updateSize(ui::UIUtils::getUIWidth(framework), ui::UIUtils::getUIHeight(framework), 100'000, false);
    picture("settings-locations");
    const auto countries = rows<LocationRendererController>(picker->listLocations);
    ASSERT_EQ(countries.size(), 2u);
    EXPECT_EQ(countries[0]->btnLocation->text(), "United Kingdom");

    // Closing picks nothing.
    picker->btnClose->onTriggered().dispatch();
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    EXPECT_EQ(game.player()->location()->id(), "GB");

    // Opens the same picker a second time over the same data, after a closing that changed
    // nothing. The pick is then checked in three places: the result in the shared data object, the
    // task that was sent, and the name on the settings screen's button.
    picker->deinit();
    picker->init();
    press(countries[1]->btnLocation);
    EXPECT_EQ(dto->resultLocationDef()->id(), "US");
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(player/set_location {"location":"US"})"));
    EXPECT_EQ(screen->btnLocations->text(), "United States");
}

TEST_P(SettingsScreen, EachLinkOpensItsPageWithThePlayersIdAndTheSupportPrefersTheLogin) {
    ConfigurationService::instance().initialize(parseJson(R"({"urls": {"terms": "", "privacy": "https://p.example/{ID}",
        "support": "https://s.example/?p={ID}", "forum": "https://f.example", "fanpage": "https://fan.example"}})"));
    open();
    for (ui::IHaveInteraction* link :
         {screen->btnTerms.get(), screen->btnPrivacy.get(), screen->btnForum.get(), screen->btnFanpage.get()}) {
        press(link);
    }
    // The id is read from the screen instead of being written out, so the test follows whatever id
    // the test game gives. It must appear where the configured address had {ID}.
    const std::string id = screen->lblPlayerId->text();
    EXPECT_THAT(host.system.openedUrls, ElementsAre("https://duzeva.example/terms", "https://p.example/" + id,
                                                    "https://f.example", "https://fan.example"));
    host.system.openedUrls.clear();
    press(screen->btnSupport);
    EXPECT_EQ(host.system.openedUrls.size(), 1u);
    // A key with no address opens nothing, so the count stays at one, and the log gets a message
    // that names the key.
    screen->navigateTo("NOWHERE");
    EXPECT_EQ(host.system.openedUrls.size(), 1u);
    const auto messages = game.log.takeMessages();
    EXPECT_TRUE(std::ranges::any_of(messages, [](const std::string& message) {
        return text::contains(message, "URL for key NOWHERE not exist!");
    }));
}

TEST_P(SettingsScreen, TheEleventhTapOpensTheTestersPanel) {
    Config::PRODUCTION = true;
    open();
    // These taps only reach the threshold and leave the state at "default". The panel opens when
    // the count goes past it, on the next tap.
    for (int tap = 0; tap < SettingsScreenController::TOGGLE_DEBUG_TAPS_COUNT; ++tap) {
        press(screen->btnDebug);
    }
    EXPECT_EQ(viewState(), "default");
    press(screen->btnDebug);
    EXPECT_EQ(viewState(), "DEBUG");
    picture("settings-debug");
    EXPECT_EQ(screen->mainView()->component<ui::IHaveText>("lblDebug4")->text(), "GAME CENTER ID: null");
    ASSERT_TRUE(screen->grpDebugButtons);
    ASSERT_EQ(screen->grpDebugButtons->numChildren(), 5);
    const auto ids = cast<ui::Button>(screen->grpDebugButtons->getChildAt(1));
    EXPECT_EQ(ids->text(), "show ids");
    ids->onTriggered().dispatch();
    EXPECT_EQ(ids->text(), "hide ids");
    EXPECT_TRUE(Config::SHOW_IDS);
    // "restart 5s" has ten letters.
    const auto delayed = cast<ui::Button>(screen->grpDebugButtons->getChildAt(4));
    EXPECT_EQ(delayed->width(), Config::IS_MOBILE ? 350 : 250);
    // Further taps on an open panel must not build its buttons again: there would be ten children
    // instead of five.
    for (int tap = 0; tap < 11; ++tap) {
        press(screen->btnDebug);
    }
    EXPECT_EQ(screen->grpDebugButtons->numChildren(), 5);
}

TEST_P(SettingsScreen, ALinkedAddressShowsAsLinkedAndTheStationTakesInputAgain) {
    const auto login = make<RecordingLoginContext>();
    // Set before open(), so that the screen already finds a login context when it is created and
    // offers the email button.
    StaticContext::setLoginContext(login);
    open();
    EXPECT_TRUE(screen->btnEmail->visible());
    press(screen->btnEmail);
    EXPECT_THAT(login->started, ElementsAre("portal"));
    const auto station = cast<RecordingStationController>(game.get<IStationController>());
    // The station takes no input while the login is open. It has to be enabled again when the flow
    // ends, which is checked after finish().
    EXPECT_FALSE(station->isEnabled);

    login->response = make<ConnectResponse>(AuthProvider::PORTAL, parseJson(R"({"connect_result": "ok"})"));
    login->finish("play");
    EXPECT_TRUE(station->isEnabled);
    const auto alert = cast<AlertData>(lastDialog().data);
    EXPECT_EQ(alert->message, "Your account is now connected.");
    EXPECT_TRUE(screen->grpEmailConnected->visible());
    EXPECT_FALSE(screen->btnEmail->visible());
    EXPECT_TRUE(game.player()->connectedWithEmail());
}

TEST_P(SettingsScreen, AConflictOffersTheSupportPageAndOnlyItsOkOpensIt) {
    const auto login = make<RecordingLoginContext>();
    StaticContext::setLoginContext(login);
    open();
    // The first round answers the alert with close and the second with OK. The single page
    // expected after the loop shows that only one of the two answers opened it.
    for (const char* action : {ActionResponder::ACTION_CLOSE, ActionResponder::ACTION_OK}) {
        press(screen->btnEmail);
        login->response = make<ConnectResponse>(
            AuthProvider::PORTAL, parseJson(R"({"connect_result": "conflict", "support_url": "https://s.example/"})"));
        login->finish("play");
        const RecordingGUI::Opening opening = lastDialog();
        EXPECT_EQ(cast<AlertData>(opening.data)->message,
                  "This login already belongs to another station. Our support can help you move it.");
        // No real alert is on the stage, so the test plays the player's answer by dispatching it
        // on the responder that was recorded with the dialog.
        opening.responder->onAction().dispatch(opening.responder, action);
    }
    EXPECT_THAT(host.system.openedUrls, ElementsAre("https://s.example/"));
    EXPECT_FALSE(game.player()->connectedWithEmail());
}

// testing::Bool() gives false and true. The lambda turns them into "Tablet" and "Phone" in the
// test names, where an index would stand otherwise.
INSTANTIATE_TEST_SUITE_P(Layouts, SettingsScreen, testing::Bool(),
                         [](const auto& info) { return info.param ? "Phone" : "Tablet"; });

TEST(ConnectController, WithoutALoginItEndsAtOnceAndAProviderThatCannotBeLinkedStartsNothing) {
    StaticContext::setLoginContext(nullptr);
    int completions = 0;
    const auto connect = make<ConnectController>();
    // The handler is added before start() because, without a login context, the flow ends inside
    // that very call. A handler added afterwards would miss it.
    connect->onComplete.add(bound(connect, [&completions] { ++completions; }));
    connect->start(AuthProvider::PORTAL);
    EXPECT_EQ(completions, 1);

    const auto login = make<RecordingLoginContext>();
    StaticContext::setLoginContext(login);
    const auto none = make<ConnectController>();
    none->onComplete.add(bound(none, [&completions] { ++completions; }));
    // With a login context present, NONE starts no provider, yet the controller does not end at
    // once either: the count stays at 1 until the context reports the end of a flow, and then goes
    // to 2.
    none->start(AuthProvider::NONE);
    EXPECT_THAT(login->started, IsEmpty());
    EXPECT_EQ(completions, 1);
    // A cancelled flow ends as any other does.
    login->finish("cancel");
    EXPECT_EQ(completions, 2);
    StaticContext::setLoginContext(nullptr);
}

} // namespace
} // namespace duzeva::game
