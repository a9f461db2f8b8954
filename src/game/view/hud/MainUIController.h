#pragma once

#include "game/view/gui/BaseViewController.h"

#include <optional>
#include <string>

namespace duzeva::ui {
class ICanHaveChildren;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class AdaptiveMessagingController;
class FriendModel;
class GiftsModel;

class IAchievementsModel;
class IContractorsModel;

class IGUIService;
class IMiniGameModel;
class IPlayerModel;
class IPricesDefinitionsService;
class IStationModel;
class IStorageModel;
class ISubscriptionsModel;
class ITrainsModel;
class IVideoRewardService;
class MUIBaseMaterialController;
class MUIControlsController;
class MUIMiniGameAndSpecialTrainRideController;
class MUINewsSystemController;
class MUIPackageOfferController;
class MUISpecialOfferController;
class MUISpeedUpController;
class MUIStationSwitchController;
class MUITodoListController;
class MUIVisitDestinationController;
class MUIWhistlesFlagsController;
class MuseumModel;
class NotificationButton;
class SemaphoreController;
class StationVO;

/// The interface over the station while the player plays: counters, a button for every feature with a badge for
/// what is new in it, and the shortcuts of its parts. It lays itself out for the kind of station shown, and hides
/// while the station is being edited. It holds no state of the game; its taps become events on the context.
class MainUIController final : public BaseViewController {
public:
    static void describe(ClassBuilder<MainUIController>& c);

    // Stages narrower than this, in UI units, get the state "NARROW"; the others "FULL".
    static constexpr double NARROW_STAGE_WIDTH = 2650;

    ControllerKind kind() const override { return ControllerKind::MainHud; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;
    /// Covers the whole stage, whatever the maximum width.
    void updateSize(double stageWidth, double stageHeight, double maxWidth, bool stretchHeight) override;

    /// Lays the HUD out again for the current station and mode.
    void updateStation();
    void updateShopStorageNotifictionCount();
    void updateGemBtnNotification();

private:
    void onStateChange(std::optional<std::string> notchState, std::optional<std::string> homeIndicatorState);
    void tickEverySecond(double time);

    void onOpenTrainManagement();
    void onHomeClicked();
    void onOpenShop();
    void onOpenStorage();
    void onOpenGifts();
    void onOpenShopFlags();
    void onOpenStationSummary();
    void onContractsClicked();
    void onOpenMuseum();
    void onOpenAchievements();
    void onOpenSettings();
    void onOpenLeaderBoard();
    void onWhistleClicked();
    void onOpenMaterials();
    void onGemsTrigger();
    void onFriendListOpen();
    void onEditStation();
    void onGoldWarning();
    void onGoldMax();

    // Model events; none reads its event, and all are also called with null.
    void onNewLocosCountChanged(core::DispatcherEvent* event);
    void onStorageNewItemsUpdated(core::DispatcherEvent* event);
    void onShopNewItemsUpdated(core::DispatcherEvent* event);
    void onMinigameChange(core::DispatcherEvent* event);
    void onSubscriptionChanged(core::DispatcherEvent* event);
    void onNewAchievementsCountChanged(core::DispatcherEvent* event);
    void onUpdateContractors(core::DispatcherEvent* event);
    void onUpdateGifts(core::DispatcherEvent* event);
    void onPlayerLevelChanged(core::DispatcherEvent* event);
    void onStationChanged(core::DispatcherEvent* event);
    void onTrainInDestinationChanged(core::DispatcherEvent* event);
    void onChangeEditMode(core::DispatcherEvent* event);

    void layOutContractorStation();
    void layOutFriendStation();
    void switchStationParts(bool semaphoresAndSpeedUp, bool visitDestination, bool others);
    void gateFeatureButtons();
    void releasePicture();

    Ref<IStationModel> stationModel;
    Ref<IContractorsModel> contractorModel;
    Ref<IPlayerModel> playerModel;
    Ref<IGUIService> guiService;
    Ref<GiftsModel> giftsModel;
    Ref<ITrainsModel> trainsModel;
    Ref<MuseumModel> museumModel;
    Ref<FriendModel> friendModel;
    Ref<IAchievementsModel> achievementsModel;
    Ref<IStorageModel> storageModel;
    Ref<IPricesDefinitionsService> pricesDefinitionsService;
    Ref<ISubscriptionsModel> subscriptionsModel;
    Ref<IVideoRewardService> videoRewardService;
    Ref<IMiniGameModel> miniGameModel;

    Ref<ui::IHaveText> lblName;
    Ref<ui::IHaveSkin> imgPicture;
    Ref<ui::IHaveInteraction> btnTrains;
    Ref<ui::IHaveInteraction> btnSendTrain;
    Ref<ui::IHaveInteraction> btnHome;
    Ref<NotificationButton> btnGifts;
    Ref<NotificationButton> btnContracts;
    Ref<NotificationButton> btnShop;
    Ref<NotificationButton> btnStorage;
    Ref<ui::IHaveInteraction> btnMaterials;
    Ref<ui::IHaveInteraction> btnFriends;
    Ref<ui::IHaveInteraction> btnPassengers;
    Ref<ui::IHaveInteraction> btnEditStation;
    Ref<ui::IHaveInteraction> btnGoldWarning;
    Ref<ui::IHaveInteraction> btnGoldMax;
    Ref<NotificationButton> btnMuseum;
    Ref<ui::IHaveInteraction> btnSettings;
    Ref<NotificationButton> btnAchievements;
    Ref<ui::IHaveInteraction> btnLeaderboards;
    Ref<NotificationButton> btnGems;
    Ref<ui::IHaveInteraction> btnWhistle;
    Ref<ui::IHaveInteraction> btnFlag;
    Ref<ui::ICanHaveChildren> grpMessage;

    Ref<MUIBaseMaterialController> _muiBaseMaterialController;
    Ref<MUIControlsController> _muiControlsController;
    Ref<MUIVisitDestinationController> _muiVisitDestinationController;
    Ref<MUISpeedUpController> _muiSpeedUpController;
    Ref<MUIStationSwitchController> _muiStationSwitchController;
    Ref<MUIWhistlesFlagsController> _muiWhistlesFlagsController;
    Ref<MUINewsSystemController> _muiNewsSystemController;
    Ref<MUITodoListController> _muiTodoListController;
    Ref<MUISpecialOfferController> _muiSpecialOfferController;
    Ref<MUIPackageOfferController> _muiPackageOfferController;
    Ref<AdaptiveMessagingController> _muiAdaptiveMessagingController;
    Ref<SemaphoreController> _muiSemaphoreController;
    Ref<MUIMiniGameAndSpecialTrainRideController> _muiMiniGameAndSpecialTrainRideController;

    /// The current station, taken at each change; null before the first.
    Ref<StationVO> _stationModel;
};

} // namespace duzeva::game
