/*
 * Runs the settings screen: it copies the stored settings and the player's country and accounts
 * onto the controls, and writes changes back to gameSettings or sends them out as events. created
 * binds the handlers and prepares the language list, init refreshes toggles, country and accounts
 * for a showing, and deinit closes the language overlay and lets go of the flag. Controls report
 * the screen's own changes too, so the volume and animation handlers compare before they act. The
 * close button sends the settings to the server.
 */
#include "game/view/settings/SettingsScreenController.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/platform/Capabilities.h"
#include "core/platform/GetUrlUtil.h"
#include "core/time/TimeUtils.h"
#include "game/core/Config.h"
#include "game/core/Deployment.h"
#include "game/core/ExternalAppServiceEvent.h"
#include "game/core/ICoreConfig.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/auth/AuthProvider.h"
#include "game/core/auth/ConnectResponse.h"
#include "game/core/auth/ILoginContext.h"
#include "game/core/auth/IUserInfo.h"
#include "game/core/configuration/ConfigurationService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/LocationDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/native/ANEStaticContext.h"
#include "game/model/native/IANEApple.h"
#include "game/model/native/IANEAppsFlyer.h"
#include "game/model/native/IANEBCommon.h"
#include "game/model/native/IANEFacebook.h"
#include "game/model/native/IANEGameCenter.h"
#include "game/model/native/INotifications.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/Player.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/purchases/IPurchaseService.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/model/settings/SettingsEvents.h"
#include "game/model/settings/SettingsViewData.h"
#include "game/model/station/IStationController.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/settings/ConnectController.h"
#include "game/view/settings/DebugConsole.h"
#include "game/view/settings/SettingsLanguageItemController.h"
#include "game/view/settings/URLExternal.h"
#include "game/view/settings/UrlNavigation.h"
#include "game/view/widgets/ListContexts.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "runtime/Sort.h"
#include "runtime/Text.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

namespace duzeva::game {

namespace {

constexpr const char* NO_LOCATION_KEY = "LOC00";
constexpr const char* CONNECT_TITLE_KEY = "MSG364";
constexpr const char* CONNECTED_KEY = "MSG225";
constexpr const char* CONFLICT_KEY = "MSG363";
constexpr const char* ASK_SUPPORT_KEY = "MSG365";
constexpr const char* NOT_NOW_KEY = "MSG366";
// Shown as it stands, while the keys above are looked up in the localization first.
constexpr const char* CONNECT_FAILED = "Account connection failed with an unknown error!";

// The size of the line table in toggleDebugSettings. The view's labels for them are named
// lblDebug1 to lblDebug4.
constexpr int DEBUG_LABELS = 4;
constexpr const char* DEBUG_BUTTON_STYLE = "btn_black";
// Button width for each UTF-16 unit of the caption: "console" has 7, which makes 175, or 245 on
// mobile.
constexpr double DEBUG_CAPTION_WIDTH_MOBILE = 35;
constexpr double DEBUG_CAPTION_WIDTH = 25;
constexpr int DELAYED_RESTART_MS = 5000;
constexpr const char* SHOW_IDS = "show ids";
constexpr const char* HIDE_IDS = "hide ids";

constexpr double PERCENT = 100;

using S = SettingsScreenController;

// Turns a stored volume into the slider's whole percent, so 0.5 becomes 50. The slider handlers
// divide by PERCENT on the way back. The volume methods compare in this unit, which is what lets
// their re-entry come to rest.
int percentOf(double volume) {
    // Rounded, not floored: 0.29 x 100 is a hair below 29 in binary.
    return roundToInt(volume * PERCENT);
}

// An absent text and an empty one both read "null", so a debug line shows that the value is
// missing rather than ending after its caption.
std::string orNull(const std::optional<std::string>& text) {
    return text && !text->empty() ? *text : "null";
}

// Does nothing for a null control, as setEnabled below, so callers need no check of their own.
void setVisible(ui::IBaseControl* control, bool visible) {
    if (control) {
        control->setVisible(visible);
    }
}

void setEnabled(ui::IBaseControl* control, bool enabled) {
    if (control) {
        control->setEnabled(enabled);
    }
}

void restartApplication(BaseViewController* controller) {
    controller->dispatch(make<ExternalAppServiceEvent>(ExternalAppServiceEvent::RESTART_APPLICATION));
}

} // namespace

// Names the injected services, the view and the controls to bind by their names in it. A control
// listed in OptionalControls may be missing from the view, so the code tests it for null before
// binding or setting it. A control added to that list needs the same test wherever it is used.
void SettingsScreenController::describe(ClassBuilder<SettingsScreenController>& c) {
    c.base<BaseViewController>()
        .inject(&S::playerModel)
        .inject(&S::guiService)
        .inject(&S::userInfo)
        .inject(&S::gameSettings)
        .inject(&S::coreConfig)
        .inject(&S::purchaseService)
        .inject(&S::stationController)
        .inject(&S::stationModel)
        .inject(&S::definitionsDatabase)
        .inject(&S::localization)
        .view(&S::_view, "settingsView_xml")
        .component(&S::lblVersion, "lblVersion")
        .component(&S::lblPlayerId, "lblPlayerId")
        .component(&S::btnDebug, "btnDebug")
        .component(&S::btnSound, "btnSound")
        .component(&S::btnMusic, "btnMusic")
        .component(&S::sldSound, "sldSound")
        .component(&S::sldMusic, "sldMusic")
        .component(&S::btnGemsConfirmation, "btnGemsConfirmation")
        .component(&S::btnNotifications, "btnNotifications")
        .component(&S::btnNotificationsInfo, "btnNotificationsInfo")
        .component(&S::btnSpecialTrainRide, "btnSpecialTrainRide")
        .component(&S::btnLanguages, "btnLanguages")
        .component(&S::listLanguage, "listLanguage")
        .component(&S::btnLanguagesBackground, "btnLanguagesBackground")
        .component(&S::btnLogout, "btnLogout")
        .component(&S::scConnect, "scConnect")
        .component(&S::grpEmail, "grpEmail")
        .component(&S::grpFacebook, "grpFacebook")
        .component(&S::grpApple, "grpApple")
        .component(&S::btnFacebook, "btnFacebook")
        .component(&S::btnApple, "btnApple")
        .component(&S::btnEmail, "btnEmail")
        .component(&S::grpFacebookConnected, "grpFacebookConnected")
        .component(&S::grpAppleConnected, "grpAppleConnected")
        .component(&S::grpEmailConnected, "grpEmailConnected")
        .component(&S::btnFanpage, "btnFanpage")
        .component(&S::btnForum, "btnForum")
        .component(&S::btnSupport, "btnSupport")
        .component(&S::btnPrivacy, "btnPrivacy")
        .component(&S::btnTerms, "btnTerms")
        .component(&S::btnLocations, "btnLocations")
        .component(&S::imgLocation, "imgLocation")
        .component(&S::btnRestorePurchases, "btnRestorePurchases")
        .component(&S::grpRestorePurchases, "grpRestorePurchases")
        .component(&S::btnClose, "btnClose")
        .component(&S::btnHints, "btnHints")
        .component(&S::btnSynchronizeFriends, "btnSynchronizeFriends")
        .component(&S::grpAnimations, "grpAnimations")
        .component(&S::btnAnimations, "btnAnimations")
        .component(&S::btnTroleyAnimations, "btnTroleyAnimations")
        .component(&S::btnDeleteAccount, "btnDeleteAccount")
        .component(&S::grpDeleteAccount, "grpDeleteAccount")
        .component(&S::grpDebugButtons, "grpDebugButtons")
        .extension(OptionalControls{{"sldSound", "sldMusic", "grpRestorePurchases", "btnSynchronizeFriends",
                                     "grpAnimations", "btnAnimations", "btnTroleyAnimations", "grpDebugButtons"}});
}

Ref<core::ILogger> SettingsScreenController::logger() {
    static const Ref<core::ILogger> instance = core::Logger::getLogger(classOf<SettingsScreenController>());
    return instance;
}

// Compares by difference: orders 3 and 7 give -4, which puts the first ahead. Equal orders give 0
// and, with the stable sort in onLocationTriggered, keep the sequence in which the database
// returned them.
int SettingsScreenController::sortLocationsAsc(const LocationDefinition& first, const LocationDefinition& second) {
    return first.order() - second.order();
}

void SettingsScreenController::created() {
    BaseViewController::created();
    // Outside production the debug panel opens with the screen, without the taps that btnDebug
    // asks for.
    if (!Config::PRODUCTION) {
        toggleDebugSettings();
    }
    btnClose->onTriggered().add(bound(this, &S::onBtnCloseTriggered));
    btnNotificationsInfo->onTriggered().add(bound(this, &S::onBtnNotificationsInfo));

    lblVersion->setText(Config::CLIENT_VERSION);
    lblPlayerId->setText(userInfo->playerId());

    btnDebug->onTriggered().add(bound(this, &S::onBtnDebugTriggered));
    btnFacebook->onTriggered().add(bound(this, [this] { startConnect(AuthProvider::FACEBOOK); }));
    btnApple->onTriggered().add(bound(this, [this] { startConnect(AuthProvider::APPLE); }));
    btnEmail->onTriggered().add(bound(this, [this] { startConnect(AuthProvider::PORTAL); }));
    btnDeleteAccount->onTriggered().add(bound(this, &S::onBtnDeleteAccountTriggered));

    btnApple->setVisible(ANEStaticContext::apple()->isSupported());
    // This desktop deletes an account for real, through the stand-in, as iOS does.
    grpDeleteAccount->setVisible(core::Capabilities::instance()->isIOS() ||
                                 Config::PLATFORM == Config::PLATFORM_EDITOR_KEY);

    // These handlers carry a key, not an address. navigateTo looks the key up at the tap, so they
    // can be bound before fillLinks has filled the map.
    btnFanpage->onTriggered().add(bound(this, [this] { navigateTo(URLExternal::FANPAGE); }));
    btnForum->onTriggered().add(bound(this, [this] { navigateTo(URLExternal::FORUM); }));
    btnSupport->onTriggered().add(bound(this, [this] { navigateTo(URLExternal::SUPPORT); }));
    btnPrivacy->onTriggered().add(bound(this, [this] { navigateTo(URLExternal::PRIVACY); }));
    btnTerms->onTriggered().add(bound(this, [this] { navigateTo(URLExternal::TERMS); }));

    // The toggles and sliders are bound before init sets their values, so the setSelected and
    // setValue calls of the screen itself reach these handlers as well.
    btnSound->onSelected().add(bound(this, &S::onBtnSoundSelected));
    btnMusic->onSelected().add(bound(this, &S::onBtnMusicSelected));
    if (sldSound) {
        sldSound->onValueChanged().add(bound(this, &S::onSldSoundValueChanged));
    }
    if (sldMusic) {
        sldMusic->onValueChanged().add(bound(this, &S::onSldMusicValueChanged));
    }
    btnGemsConfirmation->onSelected().add(bound(this, &S::onBtnGemsConfirmationSelected));
    btnNotifications->onSelected().add(bound(this, &S::onBtnNotificationsSelected));
    btnLogout->onTriggered().add(bound(this, &S::onBtnLogoutTriggered));
    btnRestorePurchases->onTriggered().add(bound(this, &S::onBtnRestorePurchasesTriggered));
    btnHints->onSelected().add(bound(this, &S::onBtnHintsChange));
    btnLanguages->onTriggered().add(bound(this, &S::showLanguagesOverlay));
    btnLanguagesBackground->onTriggered().add(bound(this, &S::closeLanguagesOverlay));
    // The background doubles as the overlay's close button, so it is shown and hidden together
    // with the list.
    btnLanguagesBackground->setVisible(false);

    btnLocations->onTriggered().add(bound(this, &S::onLocationTriggered));
    if (btnSynchronizeFriends) {
        btnSynchronizeFriends->onTriggered().add(bound(this, &S::onBtnSynchronizeFriends));
    }
    btnSpecialTrainRide->onSelected().add(bound(this, &S::onBtnSpecialTrainrideSelected));
    if (grpAnimations) {
        grpAnimations->setVisible(true);
        if (btnAnimations) {
            btnAnimations->onSelected().add(bound(this, &S::onAnimationTrigger));
        }
    }
    if (btnTroleyAnimations) {
        btnTroleyAnimations->onSelected().add(bound(this, &S::onTroleyAnimationSelected));
    }

    // The rows and this screen share this context: a row sets the index, the screen reads the
    // selected item. The rows hold it weakly, so the member has to keep it for as long as they can
    // be tapped. The list starts with an empty provider, and initializeLanguages puts the real
    // rows in.
    _lstLanguagesContext = make<SelectableListControlContext>(listLanguage, uiFactory());
    listLanguage->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>()));
    listLanguage->setRendererContext(Value(static_cast<const Object*>(_lstLanguagesContext.get())));
    listLanguage->setControlClass(&classOf<SettingsLanguageItemController>());
    listLanguage->setVisible(false);
    btnLanguages->setText("");
    // Languages that are loaded already fill the list now. Otherwise they are asked for, and the
    // list stays empty until a LANGUAGE_CHANGED event leads to initializeLanguages.
    if (gameSettings->languages()) {
        initializeLanguages();
    } else {
        dispatch(make<LanguagesLoadEvent>(LanguagesLoadEvent::REQUEST_LANGUAGES));
    }

    addContextListener(GameSettingsServiceEvent::LANGUAGE_CHANGED, bound(this, &S::onLanguageChanged));
    // The country button follows the player's model, not the pick: whatever changes the country,
    // this event redraws name and flag.
    addContextListener(PlayerModelEvent::LOCATION_CHANGED, bound(this, &S::onPlayerLocationChanged));

    if (core::Capabilities::instance()->isIOS()) {
        setIsPushNotificationsEnabled(ANEStaticContext::notifications()->pushNotificationsEnabled());
    }
    fillLinks();
    // Elsewhere the group keeps the visibility that the view gives it.
    if (Config::PLATFORM == Config::PLATFORM_SAMSUNG_KEY && grpRestorePurchases) {
        grpRestorePurchases->setVisible(true);
    }
}

// Reads the values afresh for each showing, so changes made while the screen was away appear. The
// handlers are bound in created and are not added again here.
void SettingsScreenController::init() {
    BaseViewController::init();
    updateToggleButtons();
    updateLocation();
    updateAccountConnections();
}

void SettingsScreenController::deinit() {
    // The overlay belongs to one showing: the next one starts with it closed.
    closeLanguagesOverlay();
    // The next init loads the flag again through updateLocation.
    releaseLocationIcon();
    BaseViewController::deinit();
}

void SettingsScreenController::destroy() {
    // Covers a screen that is destroyed without a deinit before it.
    releaseLocationIcon();
    BaseViewController::destroy();
}

// The volumes. The toggles and the sliders report every change of their value, also the screen's own, so these
// re-enter one another; each step changes only what differs, and the last volume asked for is the one that stays.

void SettingsScreenController::updateToggleButtons() {
    // Passing in the stored volumes lets the methods that serve the player's input also bring
    // toggle and slider into line with the settings.
    changeSoundVolume(gameSettings->fxVolume());
    changeMusicVolume(gameSettings->musicVolume());
    // A toggle that changes here calls its handler, which writes the value just read back into
    // gameSettings, so the setting stays as it was.
    btnGemsConfirmation->setSelected(gameSettings->gemConfirmationOn());
    btnNotifications->setSelected(gameSettings->pushNotificationsOn());
    btnHints->setSelected(gameSettings->hintsOn());
    btnSpecialTrainRide->setSelected(gameSettings->specialTrainrideOn());
    if (btnAnimations) {
        btnAnimations->setSelected(gameSettings->buildableAnimationsOn());
    }
    if (btnTroleyAnimations) {
        btnTroleyAnimations->setSelected(gameSettings->troleyAnimationsOn());
    }
}

// The slider step must come last. Say the sound is off and the slider is moved to 29: 0.29 is
// stored, then switching the toggle on re-enters with FX_VOLUME_DEFAULT, which overwrites both the
// stored volume and the slider. Back in the outer call the slider no longer shows 29, so it is set
// to 29 again, and its handler stores 0.29 once more. Without the comparisons the calls would go
// round without end.
void SettingsScreenController::changeSoundVolume(double volume) {
    if (gameSettings->fxVolume() != volume) {
        gameSettings->setFxVolume(volume);
    }
    if ((volume > 0) != btnSound->selected()) {
        btnSound->setSelected(volume > 0);
    }
    if (sldSound && sldSound->value() != percentOf(volume)) {
        sldSound->setValue(percentOf(volume));
    }
}

void SettingsScreenController::changeMusicVolume(double volume) {
    if (gameSettings->musicVolume() != volume) {
        gameSettings->setMusicVolume(volume);
    }
    // Here the toggle follows the volume read back from gameSettings, while the slider below
    // follows the one asked for. The order matters for the same reason as in changeSoundVolume.
    if (const bool on = gameSettings->musicVolume() > 0; on != btnMusic->selected()) {
        btnMusic->setSelected(on);
    }
    if (sldMusic && sldMusic->value() != percentOf(volume)) {
        sldMusic->setValue(percentOf(volume));
    }
}

void SettingsScreenController::onBtnSoundSelected(bool selected) {
    // Switching on goes to the default volume, not to the one in use before the sound was switched
    // off. Off is simply volume 0.
    changeSoundVolume(selected ? GameSettingsService::FX_VOLUME_DEFAULT : 0);
}

void SettingsScreenController::onBtnMusicSelected(bool selected) {
    changeMusicVolume(selected ? GameSettingsService::MUSIC_VOLUME_DEFAULT : 0);
}

void SettingsScreenController::onSldSoundValueChanged() {
    // A slider at 35 asks for 0.35. At 0 the toggle goes off as well, and its own request for 0
    // then finds nothing left to change.
    changeSoundVolume(sldSound->value() / PERCENT);
}

void SettingsScreenController::onSldMusicValueChanged() {
    changeMusicVolume(sldMusic->value() / PERCENT);
}

// This handler and the next three write straight to gameSettings. onBtnCloseTriggered then sends
// the changes to the server.
void SettingsScreenController::onBtnGemsConfirmationSelected(bool selected) {
    gameSettings->setGemConfirmationOn(selected);
}

void SettingsScreenController::onBtnSpecialTrainrideSelected(bool selected) {
    gameSettings->setSpecialTrainrideOn(selected);
}

void SettingsScreenController::onBtnNotificationsSelected(bool selected) {
    gameSettings->setPushNotificationsOn(selected);
}

void SettingsScreenController::onBtnHintsChange(bool selected) {
    gameSettings->setHintsOn(selected);
}

void SettingsScreenController::onAnimationTrigger(bool selected) {
    // updateToggleButtons sets this toggle at each init. Without this check, opening the screen
    // could reload the station although the setting is the same.
    if (selected == gameSettings->buildableAnimationsOn()) {
        return;
    }
    // Stored before the reload, so that the station is built again under the new setting.
    gameSettings->setBuildableAnimationsOn(selected);
    stationModel->reloadCurrentStation();
}

void SettingsScreenController::onTroleyAnimationSelected(bool selected) {
    if (selected != gameSettings->troleyAnimationsOn()) {
        gameSettings->setTroleyAnimationsOn(selected);
    }
}

// Changes no setting: it shows the info button while notifications are off on the device. The
// player's own choice is the btnNotifications toggle.
void SettingsScreenController::setIsPushNotificationsEnabled(bool enabled) {
    btnNotificationsInfo->setVisible(!enabled);
}

void SettingsScreenController::onBtnNotificationsInfo() {
    if (const auto responder = guiService->showNewDialog(DialogId::NOTIFICATIONS_INFO)) {
        responder->onAction().addOnce(bound(this, &S::onNotificationsInfoResponse));
    }
}

void SettingsScreenController::onNotificationsInfoResponse(ActionResponder*, const std::string&) {
    // Whatever the answer was, the state is read again, so the info button goes away once
    // notifications have been allowed.
    if (ANEStaticContext::isIOS()) {
        setIsPushNotificationsEnabled(ANEStaticContext::bcommon()->isRemoteNotificationsEnabled());
    }
}

// The buttons that hand over to the rest of the game.

void SettingsScreenController::onBtnCloseTriggered() {
    // The save comes before the close and does not depend on it: without a responder the changes
    // are still sent.
    gameSettings->saveChangesToServer();
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void SettingsScreenController::onBtnLogoutTriggered() {
    dispatch(make<LogoutEvent>(LogoutEvent::DO_LOGOUT));
}

void SettingsScreenController::onBtnSynchronizeFriends() {
    dispatch(make<SynchronizeFriendsEvent>(SynchronizeFriendsEvent::SYNCHRONIZE));
}

void SettingsScreenController::onBtnRestorePurchasesTriggered() {
    purchaseService->restoreAllPreviewPurchases();
}

void SettingsScreenController::onBtnDeleteAccountTriggered() {
    guiService->showViewScreen(ScreenName::DELETE_ACCOUNT_VIEW);
}

// The country.

void SettingsScreenController::onPlayerLocationChanged(core::DispatcherEvent*) {
    updateLocation();
}

void SettingsScreenController::updateLocation() {
    const Ref<LocationDefinition> location = playerModel->location();
    // Released ahead of the early return, so that a player without a country does not keep the
    // flag of the former one.
    releaseLocationIcon();
    if (!location) {
        btnLocations->setText(localization->getString(NO_LOCATION_KEY));
        return;
    }
    btnLocations->setText(localization->getString(location->nameLocaKey()));
    // Without the content service the name is still right, and just the flag is left out.
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->loadLocation(imgLocation, location);
    }
}

void SettingsScreenController::releaseLocationIcon() {
    releaseSkinOf(imgLocation);
}

void SettingsScreenController::onLocationTriggered() {
    std::vector<Ref<LocationDefinition>> locations = definitionsDatabase->getAll<LocationDefinition>();
    stableSort(locations, [](const Ref<LocationDefinition>& first, const Ref<LocationDefinition>& second) {
        return sortLocationsAsc(*first, *second);
    });
    // The picker gets the sorted countries in one DTO and leaves its pick in that same object,
    // which comes back as the responder's data. A null responder means that no dialog was opened
    // and nothing is to be heard.
    if (const auto responder =
            guiService->showNewDialog(DialogId::LOCATION_PICKER, make<LocationPickerDTO>(locations))) {
        responder->onAction().add(bound(this, &S::onNewLocationSelected));
    }
}

void SettingsScreenController::onNewLocationSelected(ActionResponder* responder, const std::string&) {
    // The answer's text is not needed: a picker closed without a choice leaves no country in the
    // DTO, and the check below covers that.
    const auto picked = as<LocationPickerDTO>(responder->data().get());
    if (picked && picked->resultLocationDef()) {
        dispatch(make<LocationChangeEvent>(LocationChangeEvent::CHANGE, picked->resultLocationDef()));
    }
}

// The accounts.

void SettingsScreenController::updateAccountConnections() {
    btnLogout->setVisible(true);

    // Two separate questions are answered for each account. Whether it can be connected governs
    // the group and enables the button. Whether it is connected already swaps the button for the
    // connected group: with email connected, btnEmail is hidden and grpEmailConnected is shown.
    const bool emailAvailable = playerModel->connectWithEmailAvailable();
    setVisible(grpEmail, emailAvailable);
    setEnabled(btnEmail, emailAvailable);
    setVisible(grpEmailConnected, playerModel->connectedWithEmail());
    setVisible(btnEmail, !playerModel->connectedWithEmail());

    // The social network's group stays on screen, disabled, where it cannot be used.
    const bool facebookAvailable =
        ANEStaticContext::facebook()->isSupported() && playerModel->connectWithFacebookAvailable();
    setEnabled(grpFacebook, facebookAvailable);
    setEnabled(btnFacebook, facebookAvailable);
    setVisible(grpFacebookConnected, playerModel->connectedWithFacebook());
    setVisible(btnFacebook, !playerModel->connectedWithFacebook());

    // Both the device and the player's model must allow it. Unlike the social network's group,
    // this one is hidden when they do not.
    const bool appleAvailable = ANEStaticContext::apple()->isSupported() && playerModel->connectWithAppleAvailable();
    setVisible(grpApple, appleAvailable);
    setEnabled(btnApple, appleAvailable);
    setVisible(grpAppleConnected, playerModel->connectedWithApple());
    setVisible(btnApple, !playerModel->connectedWithApple());
}

void SettingsScreenController::startConnect(AuthProvider provider) {
    // The station stays switched off while the connection runs, and onConnectComplete switches it
    // on again. A flow that ended without onComplete would leave it off.
    stationController->setStationEnabled(false);
    const auto connect = make<ConnectController>();
    // The controller is made by hand, so it has to receive its injected members before start.
    injectInto(connect);
    // Bound before start, so that an end reported from within start is heard too.
    connect->onComplete.addOnce(bound(this, &S::onConnectComplete));
    connect->start(provider);
}

void SettingsScreenController::onConnectComplete() {
    const auto loginContext = StaticContext::getLoginContext();
    // Four outcomes follow: connected, conflict, some other response, and none at all. The last
    // shows no dialog.
    const Ref<ConnectResponse> response = loginContext ? loginContext->popConnectResponse() : nullptr;
    const auto text = [](const char* key) { return StaticContext::getLocalization()->getString(key); };
    if (response && response->isConnected()) {
        // Each flag is joined with its former value, so connecting one account does not drop
        // another: with email connected and a response for Apple, both end up true.
        playerModel->setConnectedWithEmail(playerModel->connectedWithEmail() || response->isEmail());
        playerModel->setConnectedWithFacebook(playerModel->connectedWithFacebook() || response->isFb());
        playerModel->setConnectedWithApple(playerModel->connectedWithApple() || response->isApple());
        guiService->showNewDialog(DialogId::ALERT, AlertData::createInfo(text(CONNECTED_KEY), text(CONNECT_TITLE_KEY)));
    } else if (response && response->isConflict()) {
        // The buttons carry the responder's action names, which the handler below compares.
        // ACTION_OK opens the support page, and another answer just ends the dialog.
        const auto alert =
            AlertData::create(text(CONFLICT_KEY), text(CONNECT_TITLE_KEY), AlertData::INFO,
                              {AlertActionData::create(ActionResponder::ACTION_OK, text(ASK_SUPPORT_KEY)),
                               AlertActionData::create(ActionResponder::ACTION_CLOSE, text(NOT_NOW_KEY))});
        // Taken out as a string of its own, since the handler runs long after this method and its
        // response are gone.
        const std::string supportUrl = response->supportUrl().value_or("");
        if (const auto responder = guiService->showNewDialog(DialogId::ALERT, alert)) {
            responder->onAction().addOnce(bound(this, [supportUrl](ActionResponder*, const std::string& action) {
                if (action == ActionResponder::ACTION_OK) {
                    core::GetUrlUtil::getUrl(supportUrl);
                }
            }));
        }
    } else if (response) {
        guiService->showNewDialog(DialogId::ALERT, AlertData::createError(CONNECT_FAILED, text(CONNECT_TITLE_KEY)));
    }
    // Reached on all outcomes, a missing response included. The controls are redrawn from the
    // flags set above, and the station that startConnect switched off comes back.
    updateAccountConnections();
    stationController->setStationEnabled(true);
}

// The outside pages.

void SettingsScreenController::fillLinks() {
    const Ref<UrlsData> configured = ConfigurationService::instance().urlsData();
    // Reads one address by pointer to member, such as &UrlsData::forumUrl. Without a configuration
    // each of them is empty, and the entries below still carry the built-in address.
    const auto configuredOr = [&](const std::string UrlsData::* field) {
        return configured ? configured.get()->*field : std::string();
    };
    _urls[URLExternal::TERMS] = make<URLExternal>(configuredOr(&UrlsData::termsUrl), Deployment::TERMS_URL);
    _urls[URLExternal::PRIVACY] = make<URLExternal>(configuredOr(&UrlsData::privacyUrl), Deployment::PRIVACY_URL);
    _urls[URLExternal::FORUM] = make<URLExternal>(configuredOr(&UrlsData::forumUrl), Deployment::FORUM_URL);
    _urls[URLExternal::FANPAGE] = make<URLExternal>(configuredOr(&UrlsData::fanpageUrl), Deployment::FANPAGE_URL);
    // The support page prefers the login's address. With neither, it is the game's own web page.
    const std::string supportFallback = configuredOr(&UrlsData::supportUrl);
    // Support has three sources while an entry takes two, so the configured address and the web
    // page are first reduced to one fallback.
    _urls[URLExternal::SUPPORT] = make<URLExternal>(
        coreConfig->supportUrl(), supportFallback.empty() ? Deployment::WEB_PAGE_URL : supportFallback);
}

void SettingsScreenController::navigateTo(const std::string& key) {
    // Looked up with find, because the index operator would add an empty entry for an unknown key,
    // and its getUrl would then be called on null.
    const auto found = _urls.find(key);
    if (found == _urls.end()) {
        logger()->warn("URL for key " + key + " not exist!");
        return;
    }
    UrlNavigation::openUrlWithID(found->second->getUrl(), userInfo->playerId());
}

// The hidden panel.

void SettingsScreenController::onBtnDebugTriggered() {
    // The tap that finds the count at 0 is the one that opens the panel: from a count of 3, three
    // taps bring it to 0 and the fourth opens the panel and sets the count back.
    if (_toggleDebugCountdown == 0) {
        _toggleDebugCountdown = TOGGLE_DEBUG_TAPS_COUNT;
        toggleDebugSettings();
        return;
    }
    --_toggleDebugCountdown;
}

void SettingsScreenController::toggleDebugSettings() {
    const std::vector<std::string>& states = _view->states();
    // A view without a debug state is put into its default state, and no panel is built.
    if (std::ranges::find(states, STATE_DEBUG) == states.end()) {
        _view->setCurrentState(ui::View::DEFAULT_STATE_NAME);
        return;
    }
    // Goes on from the default state alone. A call while the panel is open ends here, as going on
    // would add the same buttons to grpDebugButtons a second time.
    if (_view->currentState() != ui::View::DEFAULT_STATE_NAME) {
        return;
    }
    _view->setCurrentState(STATE_DEBUG);

    const auto gameCenterId = ANEStaticContext::gameCenter()->playerId();
    // Read once, as the panel opens. An id that arrives later does not change the text already
    // shown.
    const std::pair<std::string, std::string> lines[DEBUG_LABELS] = {
        {"APN TOKEN: ", orNull(ANEStaticContext::notifications()->getFCMToken())},
        {"APPSFLYER UID: ", orNull(ANEStaticContext::appsFlyer()->getAppsFlyerUID())},
        {"ADS ID: ", orNull(core::Capabilities::instance()->getAdvertisingIdentifier())},
        {"GAME CENTER ID: ", orNull(gameCenterId)},
    };
    for (int line = 0; line < DEBUG_LABELS; ++line) {
        // A view may leave a line out.
        if (const auto label = _view->component<ui::IHaveText>(fmt::format("lblDebug{}", line + 1))) {
            label->setText(lines[line].first + lines[line].second);
        }
    }
    if (!grpDebugButtons) {
        return;
    }
    createDebugButton("achievements")->onTriggered().add(bound(this, [] {
        ANEStaticContext::gameCenter()->showAchievements();
    }));
    const Ref<ui::Button> ids = createDebugButton(Config::SHOW_IDS ? HIDE_IDS : SHOW_IDS);
    // The handler is kept by the button's own signal. A strong reference to the button inside it
    // would form a cycle and keep the button alive, so it holds a weak one.
    ids->onTriggered().add(bound(this, [button = Weak<ui::Button>(ids)] {
        Config::SHOW_IDS = !Config::SHOW_IDS;
        if (const auto shown = button.get()) {
            shown->setText(Config::SHOW_IDS ? HIDE_IDS : SHOW_IDS);
        }
    }));
    createDebugButton("console")->onTriggered().add(bound(this, [this] {
        if (DebugConsole::isOpen()) {
            DebugConsole::close();
        } else {
            DebugConsole::open(uiFactory());
        }
    }));
    createDebugButton("restart")->onTriggered().add(bound(this, [this] { restartApplication(this); }));
    // Two steps: the tap starts the timer, and the inner handler asks for the restart when the
    // 5000 ms are over.
    createDebugButton("restart 5s")->onTriggered().add(bound(this, [this] {
        core::TimeUtils::setTimeout(bound(this, [this] { restartApplication(this); }), DELAYED_RESTART_MS);
    }));
}

// Needs grpDebugButtons, which toggleDebugSettings checks before its first call. The button is
// returned so that the caller can bind its handler.
Ref<ui::Button> SettingsScreenController::createDebugButton(const std::string& caption) {
    const auto button = cast<ui::Button>(uiFactory()->generateCustom("Button", std::string(DEBUG_BUTTON_STYLE)));
    const double perCharacter = Config::IS_MOBILE ? DEBUG_CAPTION_WIDTH_MOBILE : DEBUG_CAPTION_WIDTH;
    // Sized once for the first caption; a later setText does not widen the button. "show ids" and
    // "hide ids" both have 8 characters, so 200, or 280 on mobile, serves both.
    button->setWidth(static_cast<double>(text::utf16Length(caption)) * perCharacter);
    button->setText(caption);
    grpDebugButtons->addChild(button);
    return button;
}

// The language overlay.

void SettingsScreenController::onLanguageChanged(core::DispatcherEvent*) {
    initializeLanguages();
}

// Empty while no language is selected. An empty optional differs from any locale, so
// initializeLanguages then goes on to updateLanguages.
std::optional<std::string> SettingsScreenController::selectedLanguageCode() const {
    const auto language = as<GameLanguageVO>(_lstLanguagesContext->selectedItem().asObject());
    return language ? std::optional(language->code) : std::nullopt;
}

std::optional<std::string> SettingsScreenController::selectedLanguageLabel() const {
    const auto language = as<GameLanguageVO>(_lstLanguagesContext->selectedItem().asObject());
    return language ? std::optional(language->label) : std::nullopt;
}

void SettingsScreenController::initializeLanguages() {
    if (const auto& languages = gameSettings->languages()) {
        std::vector<Value> rows;
        for (const Ref<GameLanguageVO>& language : *languages) {
            rows.emplace_back(static_cast<const Object*>(language.get()));
        }
        // The new rows go in before the comparison below, because updateLanguages searches the
        // list's provider for the player's locale.
        listLanguage->setDataProvider(ui::ListProvider::createFrom(std::move(rows)));
    } else {
        logger()->warn("Languages is null!");
    }
    if (selectedLanguageCode() != playerModel->player()->locale()) {
        updateLanguages();
    }
}

void SettingsScreenController::updateLanguages() {
    const std::string& locale = playerModel->player()->locale();
    const auto provider = listLanguage->dataProvider();
    // With no rows there is nothing to select, so the button shows the bare locale code and the
    // selection is left alone.
    if (!provider || provider->length() == 0) {
        logger()->warn("No languages data to show and select for {0}",
                       {Value(static_cast<const Object*>(playerModel->player().get()))});
        _view->updateLocalizedProperty(btnLanguages, "text", {Value(locale)});
        return;
    }
    for (int index = 0; index < provider->length(); ++index) {
        const auto language = as<GameLanguageVO>(provider->getItemAt(index).asObject());
        if (language && language->code == locale) {
            // The search stops at the first match, so of two rows with the same code the earlier
            // one is selected.
            _lstLanguagesContext->setSelectedIndex(index);
            break;
        }
    }
    // A locale that the list does not offer shows as its code, never as an empty label.
    _view->updateLocalizedProperty(btnLanguages, "text", {Value(selectedLanguageLabel().value_or(locale))});
}

void SettingsScreenController::showLanguagesOverlay() {
    // Selects the player's language before the listener is added, so the screen's own selection
    // does not arrive as a pick.
    updateLanguages();
    // A negative index, as when nothing is selected, becomes 0, and the list opens at its first
    // row.
    listLanguage->scrollToItem(std::max(_lstLanguagesContext->selectedIndex(), 0));
    listLanguage->setVisible(true);
    // Heard just while the overlay is open. closeLanguagesOverlay takes the same binding off, so
    // opening it again does not leave two handlers that would each send the change.
    _lstLanguagesContext->onSelected().add(bound(this, &S::onLanguageSelection));
    btnLanguagesBackground->setVisible(true);
}

// Runs from the background's tap, from a pick and from deinit. In deinit the overlay may be closed
// already, so the remove may have no listener to find.
void SettingsScreenController::closeLanguagesOverlay() {
    listLanguage->setVisible(false);
    btnLanguagesBackground->setVisible(false);
    _lstLanguagesContext->onSelected().remove(bound(this, &S::onLanguageSelection));
}

void SettingsScreenController::onLanguageSelection() {
    const std::optional<std::string> code = selectedLanguageCode();
    // A tap on the language in use sends nothing and leaves the overlay open.
    if (!code || *code == playerModel->player()->locale()) {
        return;
    }
    // Closed before the event goes out. With the listener off, a selection that
    // initializeLanguages makes in answer to the change is not taken for another pick.
    closeLanguagesOverlay();
    dispatch(make<LanguageSettingEvent>(LanguageSettingEvent::LANGUAGE_CHANGE, *code));
}

} // namespace duzeva::game
