#pragma once

#include "game/view/gui/BaseViewController.h"

#include <map>
#include <optional>
#include <string>

namespace duzeva::core {
class DispatcherEvent;
class ILogger;
} // namespace duzeva::core

namespace duzeva::ui {
class Button;
class IBaseControl;
class ICanBeSelected;
class ICanHaveChildren;
class IHaveInteraction;
class IHaveProgress;
class IHaveSkin;
class IHaveText;
class ListControl;
class ToggleButton;
} // namespace duzeva::ui

namespace duzeva::game {

class ActionResponder;
enum class AuthProvider;
class GameSettingsService;
class ICoreConfig;
class IDefinitionsDatabase;
class IGUIService;
class ILocalization;
class IPlayerModel;
class IPurchaseService;
class IStationController;
class IStationModel;
class IUserInfo;
class LocationDefinition;
class SelectableListControlContext;
class URLExternal;

/// The player's options: the volumes, the game's switches, the language and the country, the linked accounts, the
/// outside pages, logging out and asking for the account's deletion. A hidden panel for testers opens after a series
/// of taps on the version.
class SettingsScreenController final : public BaseViewController {
public:
    /// Taps on `btnDebug` that count down before the next one opens the panel.
    static constexpr int TOGGLE_DEBUG_TAPS_COUNT = 10;
    static constexpr const char* STATE_DEBUG = "DEBUG";

    static void describe(ClassBuilder<SettingsScreenController>& c);

    /// Orders countries by their `order`, lowest first.
    static int sortLocationsAsc(const LocationDefinition& first, const LocationDefinition& second);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    /// Opens the outside page of the key, one of `URLExternal`'s, with the player's id in its address.
    void navigateTo(const std::string& key);

    /// The code of the language selected in the overlay's list; none without a selection.
    std::optional<std::string> selectedLanguageCode() const;
    std::optional<std::string> selectedLanguageLabel() const;

    // The controls that the tests reach.
    Ref<ui::IHaveText> lblVersion;
    Ref<ui::IHaveText> lblPlayerId;
    Ref<ui::IHaveInteraction> btnDebug;
    Ref<ui::ICanBeSelected> btnSound;
    Ref<ui::ICanBeSelected> btnMusic;
    Ref<ui::IHaveProgress> sldSound;
    Ref<ui::IHaveProgress> sldMusic;
    Ref<ui::ICanBeSelected> btnGemsConfirmation;
    Ref<ui::ICanBeSelected> btnNotifications;
    Ref<ui::IHaveInteraction> btnNotificationsInfo;
    Ref<ui::ICanBeSelected> btnSpecialTrainRide;
    Ref<ui::Button> btnLanguages;
    Ref<ui::ListControl> listLanguage;
    Ref<ui::IHaveInteraction> btnLanguagesBackground;
    Ref<ui::IHaveInteraction> btnLogout;
    Ref<ui::IBaseControl> scConnect;
    Ref<ui::IBaseControl> grpEmail;
    Ref<ui::IBaseControl> grpFacebook;
    Ref<ui::IBaseControl> grpApple;
    Ref<ui::IHaveInteraction> btnFacebook;
    Ref<ui::IHaveInteraction> btnApple;
    Ref<ui::IHaveInteraction> btnEmail;
    Ref<ui::IBaseControl> grpFacebookConnected;
    Ref<ui::IBaseControl> grpAppleConnected;
    Ref<ui::IBaseControl> grpEmailConnected;
    Ref<ui::IHaveInteraction> btnFanpage;
    Ref<ui::IHaveInteraction> btnForum;
    Ref<ui::IHaveInteraction> btnSupport;
    Ref<ui::IHaveInteraction> btnPrivacy;
    Ref<ui::IHaveInteraction> btnTerms;
    Ref<ui::Button> btnLocations;
    Ref<ui::IHaveSkin> imgLocation;
    Ref<ui::IHaveInteraction> btnRestorePurchases;
    Ref<ui::IBaseControl> grpRestorePurchases;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::ToggleButton> btnHints;
    Ref<ui::IHaveInteraction> btnSynchronizeFriends;
    Ref<ui::IBaseControl> grpAnimations;
    Ref<ui::ICanBeSelected> btnAnimations;
    Ref<ui::ICanBeSelected> btnTroleyAnimations;
    Ref<ui::IHaveInteraction> btnDeleteAccount;
    Ref<ui::IBaseControl> grpDeleteAccount;
    Ref<ui::ICanHaveChildren> grpDebugButtons;

private:
    // The hidden panel.
    void toggleDebugSettings();
    Ref<ui::Button> createDebugButton(const std::string& caption);
    void onBtnDebugTriggered();

    // The language overlay.
    void onLanguageChanged(core::DispatcherEvent* event);
    void initializeLanguages();
    void updateLanguages();
    void showLanguagesOverlay();
    void closeLanguagesOverlay();
    void onLanguageSelection();

    // The country.
    void onPlayerLocationChanged(core::DispatcherEvent* event);
    void updateLocation();
    void releaseLocationIcon();
    void onLocationTriggered();
    void onNewLocationSelected(ActionResponder* responder, const std::string& action);

    // The accounts.
    void updateAccountConnections();
    void startConnect(AuthProvider provider);
    void onConnectComplete();

    void setIsPushNotificationsEnabled(bool enabled);
    void onBtnNotificationsInfo();
    void onNotificationsInfoResponse(ActionResponder* responder, const std::string& action);

    void onBtnCloseTriggered();
    void onBtnSoundSelected(bool selected);
    void onBtnMusicSelected(bool selected);
    void onSldSoundValueChanged();
    void onSldMusicValueChanged();
    void onBtnGemsConfirmationSelected(bool selected);
    void onBtnSpecialTrainrideSelected(bool selected);
    void onBtnNotificationsSelected(bool selected);
    void onBtnHintsChange(bool selected);
    void onAnimationTrigger(bool selected);
    void onTroleyAnimationSelected(bool selected);
    void onBtnLogoutTriggered();
    void onBtnRestorePurchasesTriggered();
    void onBtnSynchronizeFriends();
    void onBtnDeleteAccountTriggered();

    void updateToggleButtons();
    void changeSoundVolume(double volume);
    void changeMusicVolume(double volume);

    void fillLinks();

    static Ref<core::ILogger> logger();

    Ref<IPlayerModel> playerModel;
    Ref<IGUIService> guiService;
    Ref<IUserInfo> userInfo;
    Ref<GameSettingsService> gameSettings;
    Ref<ICoreConfig> coreConfig;
    Ref<IPurchaseService> purchaseService;
    Ref<IStationController> stationController;
    Ref<IStationModel> stationModel;
    Ref<IDefinitionsDatabase> definitionsDatabase;
    Ref<ILocalization> localization;

    Ref<SelectableListControlContext> _lstLanguagesContext;
    std::map<std::string, Ref<URLExternal>> _urls;
    int _toggleDebugCountdown = TOGGLE_DEBUG_TAPS_COUNT;
};

} // namespace duzeva::game
