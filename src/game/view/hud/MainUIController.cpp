/*
 * Runs the main HUD: it builds the smaller HUD controllers on one shared view, turns button taps
 * into events or model calls, and keeps badges and layout in step with the models. A change of
 * station stores the new station in _stationModel and goes through updateStation, which picks a
 * view state by station type, switches the sub-controllers and then applies the feature gates.
 * Level and edit mode changes take the same path. Badge handlers ignore their event and read the
 * models again, which lets init and other methods call them with null. The view stays hidden until
 * there is a current station.
 */
#include "game/view/hud/MainUIController.h"

#include "core/context/IApplicationContext.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/Timers.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/IPricesDefinitionsService.h"
#include "game/model/achievements/AchievementsModelEvent.h"
#include "game/model/achievements/IAchievementsModel.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/materials/MaterialEvents.h"
#include "game/model/minigame/IMiniGameModel.h"
#include "game/model/museum/MuseumEvents.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/player/GameComponents.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/purchases/ISubscriptionsModel.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageEvents.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainViewData.h"
#include "game/model/video/IVideoRewardService.h"
#include "game/model/video/VideoRewardType.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/hud/AdaptiveMessagingController.h"
#include "game/view/hud/MUIBaseMaterialController.h"
#include "game/view/hud/MUIControlsController.h"
#include "game/view/hud/MUIDebugController.h"
#include "game/view/hud/MUILevelProgressController.h"
#include "game/view/hud/MUIMiniGameAndSpecialTrainRideController.h"
#include "game/view/hud/MUINewsSystemController.h"
#include "game/view/hud/MUIPackageOfferController.h"
#include "game/view/hud/MUISpecialOfferController.h"
#include "game/view/hud/MUISpeedUpController.h"
#include "game/view/hud/MUIStationSwitchController.h"
#include "game/view/hud/MUITodoListController.h"
#include "game/view/hud/MUIVisitDestinationController.h"
#include "game/view/hud/MUIWhistlesFlagsController.h"
#include "game/view/hud/MainUIState.h"
#include "game/view/hud/SemaphoreController.h"
#include "game/view/widgets/NotificationButton.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/util/SensorHousingHelper.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

// For controls that a view may lack: a null control is skipped, so the layout code needs no check
// of its own.
void showControl(ui::IBaseControl* control, bool visible) {
    if (control) {
        control->setVisible(visible);
    }
}

// Skips buttons that the view does not have, so created can list the taps of all layouts in one
// run.
template <class Handler>
void connect(ui::IHaveInteraction* button, const Handler& handler) {
    if (button) {
        button->onTriggered().add(handler);
    }
}

} // namespace

// Ties the fields to the services and to the view's controls by name. The controls in the optional
// list may be missing from a view, so their uses below go through connect, showControl, gate or a
// null check, while others such as btnHome and btnShop are used directly. Making another button
// optional means guarding its uses first.
void MainUIController::describe(ClassBuilder<MainUIController>& c) {
    c.base<BaseViewController>()
        .view(&MainUIController::_view, "mainUIView")
        .inject(&MainUIController::stationModel)
        .inject(&MainUIController::contractorModel)
        .inject(&MainUIController::playerModel)
        .inject(&MainUIController::guiService)
        .inject(&MainUIController::giftsModel)
        .inject(&MainUIController::trainsModel)
        .inject(&MainUIController::museumModel)
        .inject(&MainUIController::friendModel)
        .inject(&MainUIController::achievementsModel)
        .inject(&MainUIController::storageModel)
        .inject(&MainUIController::pricesDefinitionsService)
        .inject(&MainUIController::subscriptionsModel)
        .inject(&MainUIController::videoRewardService)
        .inject(&MainUIController::miniGameModel)
        .component(&MainUIController::lblName, "lblName")
        .component(&MainUIController::imgPicture, "imgPicture")
        .component(&MainUIController::btnTrains, "btnTrains")
        .component(&MainUIController::btnSendTrain, "btnSendTrain")
        .component(&MainUIController::btnHome, "btnHome")
        .component(&MainUIController::btnGifts, "btnGifts")
        .component(&MainUIController::btnContracts, "btnContracts")
        .component(&MainUIController::btnShop, "btnShop")
        .component(&MainUIController::btnStorage, "btnStorage")
        .component(&MainUIController::btnMaterials, "btnMaterials")
        .component(&MainUIController::btnFriends, "btnFriends")
        .component(&MainUIController::btnPassengers, "btnPassengers")
        .component(&MainUIController::btnEditStation, "btnEditStation")
        .component(&MainUIController::btnGoldWarning, "btnGoldWarning")
        .component(&MainUIController::btnGoldMax, "btnGoldMax")
        .component(&MainUIController::btnMuseum, "btnMuseum")
        .component(&MainUIController::btnSettings, "btnSettings")
        .component(&MainUIController::btnAchievements, "btnAchievements")
        .component(&MainUIController::btnLeaderboards, "btnLeaderboards")
        .component(&MainUIController::btnGems, "btnGems")
        .component(&MainUIController::btnWhistle, "btnWhistle")
        .component(&MainUIController::btnFlag, "btnFlag")
        .component(&MainUIController::grpMessage, "grpMessage")
        .extension(OptionalControls{{"btnTrains", "btnSendTrain", "btnStorage", "btnGoldWarning", "btnGoldMax",
                                     "btnSettings", "btnLeaderboards", "btnFlag"}});
}

// Builds the sub-controllers first, since init and the handlers below call into them through the
// stored pointers, and then adds the listeners and taps. No layout is done here; init does the
// first one.
void MainUIController::created() {
    BaseViewController::created();

    _muiBaseMaterialController = addSubController(make<MUIBaseMaterialController>(_view));
    _muiControlsController = addSubController(make<MUIControlsController>(_view));
    _muiVisitDestinationController = addSubController(make<MUIVisitDestinationController>(_view));
    _muiSpeedUpController = addSubController(make<MUISpeedUpController>(_view));
    _muiStationSwitchController = addSubController(make<MUIStationSwitchController>(_view));
    // Mobile and other views get different level controllers. Neither is kept in a field, nor is
    // the debug controller, because nothing here calls them after they are added.
    if (ui::ViewFactory::isMobile()) {
        addSubController(make<MUILevelProgressMobileController>(_view));
    } else {
        addSubController(make<MUILevelProgressController>(_view));
    }
    _muiNewsSystemController = addSubController(make<MUINewsSystemController>(_view));
    _muiTodoListController = addSubController(make<MUITodoListController>(_view));
    addSubController(make<MUIDebugController>(_view));
    _muiWhistlesFlagsController = addSubController(make<MUIWhistlesFlagsController>(_view));
    _muiSpecialOfferController = addSubController(make<MUISpecialOfferController>(_view));
    _muiPackageOfferController = addSubController(make<MUIPackageOfferController>(_view));
    // Unlike the other sub-controllers, this one gets only the message group rather than the whole
    // view, and updateSize passes the stage size on to it.
    _muiAdaptiveMessagingController = addSubController(make<AdaptiveMessagingController>(grpMessage));
    _muiSemaphoreController = addSubController(make<SemaphoreController>(_view));
    _muiMiniGameAndSpecialTrainRideController = addSubController(make<MUIMiniGameAndSpecialTrainRideController>(_view));

    addContextListener(PlayerModelEvent::LEVEL_CHANGED, bound(this, &MainUIController::onPlayerLevelChanged));
    addContextListener(GiftModelEvent::GIFT_BOX_UPDATED, bound(this, &MainUIController::onUpdateGifts));
    addContextListener(ContractorsModelEvent::CONTRACTORS_CHANGED, bound(this, &MainUIController::onUpdateContractors));
    addContextListener(StationModelEvent::STATION_CHANGED, bound(this, &MainUIController::onStationChanged));
    addContextListener(StationModelEvent::EDIT_MODE, bound(this, &MainUIController::onChangeEditMode));
    addContextListener(TrainsModelEvent::TRAIN_IN_DESTINATION_CHANGED,
                       bound(this, &MainUIController::onTrainInDestinationChanged));
    addContextListener(MuseumModelEvent::NEW_LOCOS_COUNT_CHANGED,
                       bound(this, &MainUIController::onNewLocosCountChanged));
    addContextListener(AchievementsModelEvent::NEW_ACHIEVEMENTS_COUNT_CHANGED,
                       bound(this, &MainUIController::onNewAchievementsCountChanged));
    addContextListener(StorageModelEvent::STORAGE_NEW_ITEM_COUNTER_UPDATED,
                       bound(this, &MainUIController::onStorageNewItemsUpdated));
    addContextListener(PricesDefinitionsServiceEvent::SHOP_NEW_ITEM_COUNTER_UPDATED,
                       bound(this, &MainUIController::onShopNewItemsUpdated));
    addContextListener(SubscriptionsModelEvent::SUBSCRIPTION_CHANGED,
                       bound(this, &MainUIController::onSubscriptionChanged));
    addContextListener(MiniGameModelEvent::CHANGE, bound(this, &MainUIController::onMinigameChange));

    connect(btnHome, bound(this, &MainUIController::onHomeClicked));
    connect(btnShop, bound(this, &MainUIController::onOpenShop));
    connect(btnGifts, bound(this, &MainUIController::onOpenGifts));
    connect(btnAchievements, bound(this, &MainUIController::onOpenAchievements));
    connect(btnContracts, bound(this, &MainUIController::onContractsClicked));
    connect(btnMaterials, bound(this, &MainUIController::onOpenMaterials));
    connect(btnPassengers, bound(this, &MainUIController::onOpenStationSummary));
    connect(btnEditStation, bound(this, &MainUIController::onEditStation));
    connect(btnGems, bound(this, &MainUIController::onGemsTrigger));
    // The whistle and flag buttons are shared with MUIWhistlesFlagsController, which sets their
    // text and visibility; only their taps are handled here.
    connect(btnWhistle, bound(this, &MainUIController::onWhistleClicked));
    connect(btnFriends, bound(this, &MainUIController::onFriendListOpen));
    connect(btnFlag, bound(this, &MainUIController::onOpenShopFlags));
    connect(btnStorage, bound(this, &MainUIController::onOpenStorage));
    // Both train buttons open the same train management, whichever of them the view has.
    connect(btnTrains, bound(this, &MainUIController::onOpenTrainManagement));
    connect(btnSendTrain, bound(this, &MainUIController::onOpenTrainManagement));
    connect(btnGoldWarning, bound(this, &MainUIController::onGoldWarning));
    connect(btnGoldMax, bound(this, &MainUIController::onGoldMax));
    connect(btnMuseum, bound(this, &MainUIController::onOpenMuseum));
    connect(btnSettings, bound(this, &MainUIController::onOpenSettings));
    connect(btnLeaderboards, bound(this, &MainUIController::onOpenLeaderBoard));

    // The timer and the sensor housing helper are reached statically and not through the context,
    // so destroy removes both registrations by hand. An addition here needs its counterpart there.
    Timers::instance()->addEverySecond(bound(this, &MainUIController::tickEverySecond));
    ui::SensorHousingHelper::addOnStateChange(bound(this, &MainUIController::onStateChange));
}

// Hides the view and then runs the handlers once, as if their events had come. If there is already
// a current station, onStationChanged shows the view again; otherwise it stays hidden until a
// later station event.
void MainUIController::init() {
    BaseViewController::init();
    view()->setVisible(false);
    onStationChanged(nullptr);
    // The museum, achievement, shop and storage badges are refreshed on the onStationChanged path
    // above, so only gifts, contracts and gems are left to fill.
    onUpdateGifts(nullptr);
    onUpdateContractors(nullptr);
    updateGemBtnNotification();
}

// Gives the loaded picture back before the base class takes its own steps. destroy releases it
// again, so releasePicture has to bear being called twice.
void MainUIController::deinit() {
    releasePicture();
    BaseViewController::deinit();
}

void MainUIController::destroy() {
    // The handlers are bound in the same way as in created, so that the registrations can be
    // matched and removed before this object goes away.
    ui::SensorHousingHelper::removeOnStateChange(bound(this, &MainUIController::onStateChange));
    Timers::instance()->removeEverySecond(bound(this, &MainUIController::tickEverySecond));
    releasePicture();
    _stationModel = nullptr;
    BaseViewController::destroy();
}

void MainUIController::updateSize(double stageWidth, double stageHeight, double maxWidth, bool stretchHeight) {
    const auto root = view();
    root->setWidth(stageWidth);
    root->setHeight(stageHeight);
    root->setX(0);
    root->setY(0);
    // The comparison is strict, so a stage exactly NARROW_STAGE_WIDTH wide still gets the FULL
    // state.
    _view->setCurrentState(stageWidth < NARROW_STAGE_WIDTH ? "NARROW" : "FULL");
    _muiAdaptiveMessagingController->updateSize(stageWidth, stageHeight, maxWidth, stretchHeight);
}

// Each value is optional and is handled by itself: a missing one leaves the view as it is, and
// when both are given the notch state is applied first.
void MainUIController::onStateChange(std::optional<std::string> notchState,
                                     std::optional<std::string> homeIndicatorState) {
    if (notchState) {
        _view->setCurrentState(*notchState);
    }
    if (homeIndicatorState) {
        _view->setCurrentState(*homeIndicatorState);
    }
}

void MainUIController::tickEverySecond(double time) {
    // The mini-game and the subscriptions have listeners, but the availability of the reward video
    // has none here. This poll is what brings a change of it to the gem badge, within about a
    // second.
    updateGemBtnNotification();
}

// Taps. The commands behind the events read the station and the mode; only the trains buttons look at them here.

void MainUIController::onOpenTrainManagement() {
    // Only the player's own station opens the plain view. At a contractor, a destination or a
    // friend, and also before a station is known, the event asks for the international trains.
    const bool atPlayerStation = _stationModel && _stationModel->stationType() == StationType::PLAYER;
    dispatch(make<TrainManagementEvent>(TrainManagementEvent::OPEN,
                                        atPlayerStation ? "" : TrainManagementViewState::INTERNATIONAL_TRAINS));
}

void MainUIController::onHomeClicked() {
    // Only asks for the change. The HUD itself is laid out again when STATION_CHANGED arrives.
    dispatch(make<StationEvent>(StationEvent::CHANGE_CURRENT_STATION, stationModel->getPlayerMainStationUid()));
}

void MainUIController::onOpenShop() {
    dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_SHOP));
}

void MainUIController::onOpenStorage() {
    dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_STORAGE));
}

void MainUIController::onOpenGifts() {
    dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_GIFTS));
}

void MainUIController::onOpenShopFlags() {
    dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_SHOP_FLAGS));
}

void MainUIController::onOpenStationSummary() {
    dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_STATION_SUMMARY));
}

void MainUIController::onContractsClicked() {
    // Clearing the marks recounts the badge before the contracts open.
    const auto unlocked = contractorModel ? contractorModel->clearUnlockedContractorsAndGetLast() : nullptr;
    // Carries the id of the last contractor that was newly unlocked, or an empty id when the model
    // is missing or returns none.
    dispatch(make<OpenContractsEvent>(OpenContractsEvent::REQUESTED_OPEN_CONTRACTS,
                                      unlocked ? unlocked->contractorId() : std::string()));
}

void MainUIController::onOpenMuseum() {
    dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_MUSEUM));
}

void MainUIController::onOpenAchievements() {
    dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_ACHIEVEMENTS));
}

void MainUIController::onOpenSettings() {
    dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_SETTINGS));
}

void MainUIController::onOpenLeaderBoard() {
    dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_LEADERBOARD));
}

void MainUIController::onWhistleClicked() {
    const auto event = make<NPCTrainEvent>(NPCTrainEvent::SEND_TO_STATION);
    // Must be set before the dispatch, since the listeners read the event while it is being sent.
    event->isWhistle = true;
    dispatch(event);
}

void MainUIController::onOpenMaterials() {
    dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_MATERIALS));
}

void MainUIController::onGemsTrigger() {
    dispatch(make<PaymentEvent>(PaymentEvent::REQUESTED_OPEN_GEMS_OFFER));
}

void MainUIController::onFriendListOpen() {
    guiService->showViewScreen(ScreenName::FRIEND_LIST);
}

void MainUIController::onEditStation() {
    // Nothing is laid out here; the EDIT_MODE listener calls updateStation, which reads the mode
    // back from the model.
    stationModel->startEditMode();
}

void MainUIController::onGoldWarning() {
    // Sends the event for gold at its cap, with the player as the owner. The warning button and
    // the maximum button both end here.
    dispatch(make<MaterialLimitEvent>(MaterialLimitEvent::MATERIAL_MAXIMUM_CAP_REACHED, ObjectType::PLAYER,
                                      MaterialId::GOLD));
}

void MainUIController::onGoldMax() {
    onGoldWarning();
}

// Badges

void MainUIController::onNewLocosCountChanged(core::DispatcherEvent* event) {
    // At a friend's station, or before a station is known, the count is replaced by 0. Since the
    // result depends on the station, onStationChanged calls this again after storing the new one.
    const bool shown = _stationModel && _stationModel->stationType() != StationType::FRIEND;
    btnMuseum->setNotificationMessageInt(shown ? museumModel->newLocosInMuseumCount() : 0);
}

void MainUIController::onStorageNewItemsUpdated(core::DispatcherEvent* event) {
    updateShopStorageNotifictionCount();
}

void MainUIController::onShopNewItemsUpdated(core::DispatcherEvent* event) {
    updateShopStorageNotifictionCount();
}

void MainUIController::updateShopStorageNotifictionCount() {
    // Away from the player's stations both badges are set to 0 instead of being left alone, or
    // they would keep the counts of the station just left.
    if (!stationModel->isPlayersCurrentStation()) {
        btnShop->setNotificationMessageInt(0);
        if (btnStorage) {
            btnStorage->setNotificationMessageInt(0);
        }
        return;
    }
    const int shop = pricesDefinitionsService->getNewItemsCountTotal();
    const int storage = storageModel->getNewItemsCountTotal(ObjectType::PLAYER);
    // Without a storage button of its own, the shop's badge counts both.
    btnShop->setNotificationMessageInt(shop + storage);
    // With a storage button the badges are split, and the sum set above is overwritten. For 3 new
    // shop items and 2 in storage, the shop shows 3 and the storage 2; without the button the shop
    // shows 5.
    if (btnStorage) {
        btnStorage->setNotificationMessageInt(storage);
        btnShop->setNotificationMessageInt(shop);
    }
}

void MainUIController::onMinigameChange(core::DispatcherEvent* event) {
    updateGemBtnNotification();
}

void MainUIController::onSubscriptionChanged(core::DispatcherEvent* event) {
    updateGemBtnNotification();
}

void MainUIController::updateGemBtnNotification() {
    // Any one of three reasons is enough: a mini-game that can be played, a reset video that is
    // both supported and available, or at least one subscription claim. They are tried in this
    // order, so the video service is not asked when the game can be played. With no game, a
    // supported but unavailable video and 1 claim, the badge is still due.
    const auto due = [this] {
        if (miniGameModel && miniGameModel->canPlay()) {
            return true;
        }
        const auto video = videoRewardService->getAvailability(VideoRewardType::MINIGAME_RESET);
        return (video.isSupported() && video.isAvailable()) || subscriptionsModel->getTotalClaimsCount() >= 1;
    }();
    // An empty optional is passed when nothing is due, so a mark set earlier does not stay on the
    // button.
    btnGems->setNotificationMessage(due ? std::optional<std::string>("!") : std::nullopt);
}

void MainUIController::onNewAchievementsCountChanged(core::DispatcherEvent* event) {
    if (achievementsModel) {
        // Adds two counts into one badge: 2 new achievements and 1 unconfirmed show as 3.
        btnAchievements->setNotificationMessageInt(achievementsModel->newAchievementsCount() +
                                                   achievementsModel->unconfirmedAchievementsCount());
    }
}

void MainUIController::onUpdateContractors(core::DispatcherEvent* event) {
    if (contractorModel) {
        // The count is asked for the player's level at this moment, so it is only as fresh as the
        // last call.
        btnContracts->setNotificationMessageInt(contractorModel->getNewContractsCount(playerModel->getLevel()));
    }
}

void MainUIController::onUpdateGifts(core::DispatcherEvent* event) {
    if (giftsModel) {
        btnGifts->setNotificationMessageInt(giftsModel->newGiftsCount());
    }
}

// Layout

void MainUIController::onPlayerLevelChanged(core::DispatcherEvent* event) {
    // A new level runs the whole layout again because updateStation ends by applying the feature
    // gates to the buttons.
    updateStation();
}

void MainUIController::onChangeEditMode(core::DispatcherEvent* event) {
    updateStation();
}

// Stores the station, lays it out, and then refreshes what depends on it. With an empty uid the
// previous station and its layout are kept, but the three refreshes at the end still run.
void MainUIController::onStationChanged(core::DispatcherEvent* event) {
    const std::string uid = stationModel->currentStationUid();
    if (!uid.empty()) {
        view()->setVisible(true);
        _stationModel = stationModel->getStation(uid);
        updateStation();
    }
    // These read _stationModel, so they must come after it is replaced. Run earlier, they would
    // pick the destination and the museum badge for the station being left.
    onTrainInDestinationChanged(nullptr);
    onNewLocosCountChanged(nullptr);
    onNewAchievementsCountChanged(nullptr);
}

// Picks the first destination with trains that is not the station on screen. At B, with trains
// waiting at B and C, the target is C; with trains only at B, or with no station yet, it is null.
// The null is passed on too, which clears an earlier target.
void MainUIController::onTrainInDestinationChanged(core::DispatcherEvent* event) {
    Ref<StationVO> target;
    if (_stationModel) {
        for (const std::string& uid : trainsModel->getTrainsInDestinations()) {
            if (uid != _stationModel->uniqueId()) {
                target = stationModel->getStation(uid);
                break;
            }
        }
    }
    _muiVisitDestinationController->setDestinationStation(target);
}

void MainUIController::updateStation() {
    // Goes back to the default state first, so each layout starts from the same base rather than
    // from what the previous station type left behind. This happens even when there is no station
    // yet.
    _view->changeStateToDefault();
    if (!_stationModel) {
        return;
    }
    // Edit mode is checked before the station type and wins over it. The whole view is hidden and
    // the sub-controllers are switched off; the other branch shows the view again once the mode
    // ends.
    if (stationModel->inEditMode()) {
        _view->setCurrentState(MainUIState::EDIT);
        view()->setVisible(false);
        btnHome->setVisible(false);
        btnContracts->setVisible(false);
        switchStationParts(false, false, false);
    } else {
        view()->setVisible(true);
        const std::string& type = _stationModel->stationType();
        if (type == StationType::CONTRACTOR) {
            layOutContractorStation();
        } else if (type == StationType::DESTINATION) {
            // A destination has no contractor or friend to show, so it needs only the way home and
            // the visit buttons.
            _view->setCurrentState(MainUIState::DESTINATION);
            btnHome->setVisible(true);
            btnFriends->setVisible(false);
            switchStationParts(false, true, false);
        } else if (type == StationType::FRIEND) {
            layOutFriendStation();
        } else {
            // Also taken by a type that none of the tests above match. The state has to be set
            // before switchStationParts, because the flag counter checks for STATION when its
            // visibility is switched on and would otherwise stay hidden.
            _view->setCurrentState(MainUIState::STATION);
            btnHome->setVisible(false);
            btnFriends->setVisible(true);
            switchStationParts(true, true, true);
        }
    }
    // These two are not part of switchStationParts. They are told to update once the view has its
    // final state, in edit mode as well.
    _muiBaseMaterialController->updateState();
    _muiStationSwitchController->updateState();
    // Runs after every branch, so the gates act on top of the visibility that the layout gave the
    // buttons. Moved earlier, they could be undone by the setVisible calls of a layout.
    gateFeatureButtons();
    updateShopStorageNotifictionCount();
}

void MainUIController::layOutContractorStation() {
    _view->setCurrentState(MainUIState::CONTRACTOR);
    btnHome->setVisible(true);
    btnFriends->setVisible(false);
    const auto contractor = StaticContext::getDefinitions()->get<ContractorDefinition>(_stationModel->contractorId());
    // A contractor that the definitions lack keeps the view's own picture and name, and its buttons.
    if (contractor) {
        StaticContext::getContentResourceService()->resourcesContext()->loadSkinContractorAvatar(
            imgPicture, contractor->resourceId());
        lblName->setText(StaticContext::getLocalization()->getString(contractor->locaName()));
    }
    switchStationParts(false, true, false);
    // An endless contractor hides materials, shop, storage and station editing, and the others
    // show them. The buttons are set both ways, so going from an endless contractor to an ordinary
    // one brings them back. A missing definition counts as not endless.
    const bool endless = contractor && contractor->isEndless();
    btnMaterials->setVisible(!endless);
    btnShop->setVisible(!endless);
    showControl(btnStorage, !endless);
    btnEditStation->setVisible(!endless);
}

void MainUIController::layOutFriendStation() {
    _view->setCurrentState(MainUIState::FRIEND);
    btnHome->setVisible(true);
    btnFriends->setVisible(true);
    // Tested after the FRIEND state is applied. When the picture is missing or hidden, the name is
    // left alone as well and no avatar is loaded.
    if (imgPicture && imgPicture->visible()) {
        // A friend who has left the list keeps the view's own picture and name.
        if (const auto friendVO = friendModel->getFriend(_stationModel->friendId())) {
            lblName->setText(friendVO->fullName());
            StaticContext::getContentResourceService()->resourcesContext()->loadAvatarSkin(imgPicture, friendVO);
        }
    }
    switchStationParts(false, false, false);
}

// The one place that switches the sub-controllers by station type. The player's station turns on
// all three groups, contractors and destinations only the visit buttons, and friends and edit mode
// none. Each call sets every part, so nothing carries over from the last station; a new
// station-dependent part belongs here.
void MainUIController::switchStationParts(bool semaphoresAndSpeedUp, bool visitDestination, bool others) {
    _muiSemaphoreController->setVisible(semaphoresAndSpeedUp);
    _muiSpeedUpController->setVisibility(semaphoresAndSpeedUp);
    _muiVisitDestinationController->setVisibility(visitDestination);
    _muiNewsSystemController->setVisibility(others);
    _muiTodoListController->setVisibility(others);
    _muiWhistlesFlagsController->setVisibility(others);
    _muiSpecialOfferController->setVisibility(others);
    _muiPackageOfferController->setVisibility(others);
    _muiMiniGameAndSpecialTrainRideController->setVisibility(others);
}

// Hands each button to the component rules under its feature name. Without a GameComponents
// instance the buttons stay as the layout left them.
void MainUIController::gateFeatureButtons() {
    const auto components = GameComponents::instance;
    if (!components) {
        return;
    }
    // Skips null controls, as the storage, train and leaderboard buttons may be missing from a
    // view.
    const auto gate = [&components](const char* feature, ui::IBaseControl* control) {
        if (control) {
            components->updateButtonZentile(feature, control);
        }
    };
    gate(GameComponents::CONTRACTORS, btnContracts);
    gate(GameComponents::MUSEUM, btnMuseum);
    gate(GameComponents::SHOP, btnShop);
    gate(GameComponents::GIFTS, btnGifts);
    gate(GameComponents::ACHIEVEMENTS, btnAchievements);
    // On mobile the materials button is not gated, so it keeps the visibility that the layout gave
    // it.
    if (!ui::ViewFactory::isMobile()) {
        gate(GameComponents::MATERIALS, btnMaterials);
    }
    gate(GameComponents::FRIEND_PANEL, btnFriends);
    gate(GameComponents::PASSENGERS, btnPassengers);
    gate(GameComponents::BUILDABLES_LOCK, btnEditStation);
    gate(GameComponents::STORAGE, btnStorage);
    // Both train buttons follow the same feature, so they cannot end up under different rules.
    gate(GameComponents::TRAINS_MANAGER, btnTrains);
    gate(GameComponents::TRAINS_MANAGER, btnSendTrain);
    gate(GameComponents::LEADERBOARDS, btnLeaderboards);
}

// Gives back the skin that a contractor or friend layout loaded into the picture. The content
// service is checked as well as the picture, because this also runs during teardown, when the
// service may already be gone.
void MainUIController::releasePicture() {
    if (imgPicture && StaticContext::getContentResourceService()) {
        StaticContext::getContentResourceService()->resourcesContext()->releaseSkin(imgPicture);
    }
}

} // namespace duzeva::game
