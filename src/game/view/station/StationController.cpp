#include "game/view/station/StationController.h"

#include "core/context/EventsMap.h"
#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/resources/ResourceHandle.h"
#include "game/core/Config.h"
#include "game/core/DayPart.h"
#include "game/core/StaticContext.h"
#include "game/core/auth/IUserInfo.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/definitions/scenery/ThemeData.h"
#include "game/model/content/ContentResourceServiceEvent.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/destinations/DestinationEvents.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/sound/ISoundService.h"
#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "game/model/specialride/SpecialTrainRideEvents.h"
#include "game/model/station/BalloonsModel.h"
#include "game/model/station/BuildableDTO.h"
#include "game/model/station/BuildableEvents.h"
#include "game/model/station/ChestVO.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/station/ExtensionEvents.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/IChestsModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/station/IGameHintsService.h"
#include "game/model/station/IProfitTooltipService.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationRailsModel.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/ITrainRideModel.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "game/services/content/MVResourceBuilder.h"
#include "game/view/edit/DummyBuildable.h"
#include "game/view/edit/EditModeController.h"
#include "game/view/root/RootGUIContext.h"
#include "game/view/station/ResendStationController.h"
#include "game/view/station/StationView.h"
#include "game/view/station/buildables/IBuildableGraphic.h"
#include "game/view/station/planes/BuildPlane.h"
#include "game/view/station/planes/TrainPlaneSpecialTrainRide.h"
#include "game/view/station/planes/TrainPlaneTrainRide.h"
#include "game/view/tooltip/ProfitTooltipController.h"
#include "host/FrameLoop.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/touch/TouchManager.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/context/IGContext.h"

namespace duzeva::game {

namespace {

/// The extension of the electric era, which electrifies a station's rails.
constexpr const char* ELECTRIFICATION = "83";
constexpr const char* PLAYER_OWNER = "player";

} // namespace

void StationController::describe(ClassBuilder<StationController>& c) {
    c.inject(&StationController::userInfo)
        .inject(&StationController::uiFactory)
        .inject(&StationController::context)
        .inject(&StationController::soundService)
        .inject(&StationController::stationModel)
        .inject(&StationController::extensionModel)
        .inject(&StationController::guiService)
        .inject(&StationController::gameHintsService)
        .inject(&StationController::profitTooltipService)
        .inject(&StationController::balloonsModel)
        .inject(&StationController::chestsModel)
        .inject(&StationController::trainRideModel)
        .inject(&StationController::specialTrainRideModel)
        .preDestroy(&StationController::destroy);
}

void StationController::initialize() {
    const auto& framework = uiFactory->framework();
    _zentileView = framework->createGroup();
    framework->addChildAt(_zentileView, 0);
    _stationView = make<StationView>(this, trainRideModel, specialTrainRideModel, uiFactory, userInfo->playerId());
    _resendStationController = make<ResendStationController>(_zentileView, _stationView);
    context->injectInto(_resendStationController);
    ui::ViewFactory::createViewFor(_resendStationController, uiFactory);
    _resendStationController->created();
    _stationView->addCameraListener(_resendStationController);
    _editModeController = make<EditModeController>(_zentileView, _stationView);
    context->injectInto(_editModeController);
    _editModeController->initialize();
    zentile::Zentile2D::getInstance()->getContext()->onInvalidated.add(
        bound(this, &StationController::onZentile2DReinitialized));
    for (const auto& [type, listener] : eventListeners()) {
        addContextListener(type, listener);
    }
}

std::vector<std::pair<std::string_view, Callback<core::DispatcherEvent*>>> StationController::eventListeners() {
    return {
        {TrainEvent::TRAIN_RIDE, bound(this, &StationController::onTrainrideStartRequest)},
        {TrainRideUIEvent::REQUESTED_CLOSE_TRAIN_RIDE, bound(this, &StationController::onTrainRideClose)},
        {SpecialTrainRideStartEvent::START, bound(this, &StationController::onSpecialTrainrideStartRequest)},
        {SpecialTrainRideUIEvent::REQUESTED_CLOSE_SPECIAL_TRAIN_RIDE,
         bound(this, &StationController::onSpecialTrainRideClose)},
        {TrainProfitEvent::SHOW_TOOLTIP, bound(this, &StationController::onTrainProfit)},
        {LootClickedProfitEvent::SHOW_TOOLTIP, bound(this, &StationController::onLootProfitShowTooltip)},
        {ExtensionsModelEvent::EXTENSION_ADDED, bound(this, &StationController::onExtensionsAdded)},
        {StationModelEvent::EDIT_MODE, bound(this, &StationController::onChangeEditMode)},
        {BuildablePlacementEvent::START, bound(this, &StationController::onBuildablePlacementStart)},
        {BuildablePlacementEvent::FINISH, bound(this, &StationController::onBuildablePlacementFinish)},
        {TrainsModelEvent::TRAIN_STATE_CHANGED, bound(this, &StationController::onTrainStateChanged)},
        {BalloonModelEvent::BALLOON_SPAWNED, bound(this, &StationController::onBalloonSpawned)},
        {BalloonClickedProfitEvent::SHOW_TOOLTIP, bound(this, &StationController::onBalloonProfitShowTooltip)},
        {ChestClickedEvent::CHEST_CLICKED, bound(this, &StationController::onChestClicked)},
        {TrainRideModelEvent::LOOT_SPAWNED, bound(this, &StationController::onLootSpawned)},
        {ContentResourceServiceEvent::BALLOONS_CHESTS_UPDATED,
         bound(this, &StationController::balloonAndChestGraphicsUpdated)},
        {ChestModelEvent::CHEST_SPAWNED, bound(this, &StationController::onChestSpawned)},
    };
}

void StationController::addContextListener(std::string_view type, const Callback<core::DispatcherEvent*>& listener) {
    if (!_eventMap) {
        _eventMap = make<core::EventsMap>(context->dispatcher());
    }
    _eventMap->mapListener(type, listener);
}

void StationController::removeContextListener(std::string_view type, const Callback<core::DispatcherEvent*>& listener) {
    if (_eventMap) {
        _eventMap->unmapListener(type, listener);
    }
}

void StationController::dispatch(core::DispatcherEvent* event) {
    context->dispatch(event);
}

// Station builds

void StationController::stationChange() {
    removeStationListeners();
    _stationVO = stationModel->getStation(stationModel->currentStationUid());
    if (_resendStationController) {
        _resendStationController->hideButton();
    }
    createStation();
}

void StationController::createStation() {
    if (!_progressModal) {
        _progressModal = guiService->showProgressModalDialog();
    }
    const std::string& type = _stationVO->stationType();
    const auto electrified = [this](const std::string& ownerId) {
        const auto extensions = extensionModel->getExtensionModel(ownerId);
        return extensions && extensions->hasExtensionId(ELECTRIFICATION);
    };
    if (type == StationType::CONTRACTOR) {
        _stationVO->setElectrificationOnStation(electrified(_stationVO->contractorId()));
        initStation();
    } else if (type == StationType::DESTINATION) {
        initDestination();
    } else if (type == StationType::FRIEND) {
        initStation();
    } else if (type == StationType::PLAYER) {
        _stationVO->setElectrificationOnStation(electrified(PLAYER_OWNER));
        initStation();
    } else {
        throw Exception("Unknown stationType:" + type);
    }
}

void StationController::initStation() {
    setUpStation("station", _stationVO->themeDefinitionId(), _stationVO->dayPartId() == DayPart::DAY);
}

void StationController::initDestination() {
    setUpStation("destination", _stationVO->themeDefinitionId(), _stationVO->dayPartId() == DayPart::DAY);
}

void StationController::initTrainRide() {
    setStationAside();
    loadTheme("trainride", trainRideModel->themeId(), true);
    soundService->playTrainride(trainRideModel->train());
}

void StationController::initSpecialTrainRide() {
    // The ride screen plays its own sounds.
    setStationAside();
    loadTheme("trainride", specialTrainRideModel->themeId(), true);
}

void StationController::setUpStation(const std::string& themeType, const std::string& themeId, bool isDay) {
    clean();
    loadTheme(themeType, themeId, isDay);
    playTheme();
}

void StationController::playTheme() {
    soundService->playTheme(_stationVO->themeDefinitionId(), _stationVO->dayPartId(), _stationVO->weatherId());
}

void StationController::loadTheme(const std::string& themeType, const std::string& themeId, bool isDay) {
    if (!_progressModal) {
        _progressModal = guiService->showProgressModalDialog();
    }
    _themeHandle = StaticContext::getContentResourceService()->getTheme(themeType, themeId, isDay);
    _themeHandle->detain(this);
    // A theme that is loaded already calls back at once, and the whole scene is built before this returns.
    _themeHandle->addOnCompletePromise(bound(this, &StationController::onThemeLoaded));
}

void StationController::onThemeLoaded(core::ResourceHandle* handle) {
    if (handle != _themeHandle) {
        return;
    }
    const auto placement = std::exchange(_waitingPlacement, nullptr);
    // The scene is there, or will stay empty: either way a loading game has ended.
    host::setLoading(false);
    closeProgress();
    if (!handle->isReady()) {
        // The scene stays empty; the player is told, and may go on with the rest of the game.
        core::Logger::getLogger(classOf<StationController>())
            ->error("The scenery of the station {0} could not be loaded", {_stationVO ? _stationVO->uniqueId() : ""},
                    handle->error());
        std::exchange(_themeHandle, nullptr)->release(this);
        return;
    }
    const auto themeData = MVResourceBuilder::getThemeData(handle->resource());
    _stationView->update(themeData, _stationVO);
    sceneShown(true, placement);
}

void StationController::sceneShown(bool built, BuildablePlacementEvent* placement) {
    _stationView->setCameraGroup(RootGUIContext::CAMERA_GROUP_STATION);
    if (gameHintsService && built) {
        gameHintsService->setStationView(_stationView, _stationVO);
    }
    // A station set aside for a ride keeps the trains, items and listeners that it was shown with.
    if (built && !_stationView->hasStationAside()) {
        addStationContent();
    } else if (built) {
        rideSceneReady();
    }
    addTouchListeners();
    if (_editModeController) {
        _editModeController->initStation(_stationVO);
    }
    if (placement && stationModel->inEditMode()) {
        startPlacement(placement);
    }
    if (specialTrainRideModel && specialTrainRideModel->resume()) {
        specialTrainRideModel->enterSpecialTrainRide();
    }
    if (_resendStationController) {
        _resendStationController->refreshButtonState();
    }
}

void StationController::closeProgress() {
    if (const auto progress = as<ActionResponder>(std::exchange(_progressModal, nullptr))) {
        progress->close();
    }
}

void StationController::addStationContent() {
    if (const auto rails = _stationVO->railsModel()) {
        for (const auto& train : rails->getTrains()) {
            _stationView->addTrain(train);
        }
        if (specialTrainRideModel) {
            specialTrainRideModel->setResourcesReady(true);
        }
        rails->onTrainAdded.add(bound(this, &StationController::onTrainAdded));
        rails->onTrainRemoved.add(bound(this, &StationController::onTrainRemoved));
    }
    _stationView->renderBuildables();
    _stationVO->onSignal.add(bound(this, &StationController::onStationChangedSignal));
    _stationView->renderChestFirstTime();
}

void StationController::rideSceneReady() {
    // The special ride waits for its scene as it waits for a station built in its place: its trains are those of the
    // station set aside, which are on their rails already.
    if (specialTrainRideModel && _stationVO->railsModel()) {
        specialTrainRideModel->setResourcesReady(true);
    }
}

void StationController::addTouchListeners() {
    const auto touch = ui::TouchManager::getInstance();
    touch->addTouchDown(bound(this, &StationController::onTouchDown));
    touch->addTouchUp(bound(this, &StationController::onTouchUp));
    touch->addDragMove(bound(this, &StationController::onDragMove));
    if (Config::IS_BROWSER()) {
        touch->addMove(bound(this, &StationController::onMove));
    }
    touch->addZoom(bound(this, &StationController::onZoom));
}

void StationController::removeStationListeners() {
    if (!_stationVO) {
        return;
    }
    if (const auto rails = _stationVO->railsModel()) {
        rails->onTrainAdded.remove(bound(this, &StationController::onTrainAdded));
        rails->onTrainRemoved.remove(bound(this, &StationController::onTrainRemoved));
    }
    _stationVO->onSignal.remove(bound(this, &StationController::onStationChangedSignal));
}

void StationController::onTrainAdded(const StationRailsModelSignalData& data) {
    _stationView->addTrain(data.trainModel);
}

void StationController::onTrainRemoved(const StationRailsModelSignalData& data) {
    _stationView->removeTrain(data.trainModel);
}

void StationController::onStationChangedSignal(const StationVOSignalData& data) {
    // The station is not shown during a ride, and is drawn again as it stands when the ride ends: a change now
    // would draw the station in the ride's place.
    if (isInAnyTrainride()) {
        forgetStationAside();
        return;
    }
    using Signal = StationVOSignalData;
    const std::string& type = data.type;
    if (type == Signal::DAY_PART_CHANGED) {
        // A placement running into nightfall ends, and a moved item goes back where it stood.
        if (_editModeController) {
            _editModeController->finishBuildingLoop(true, nullptr);
        }
        initStation();
    } else if (type == Signal::BUILDLINES_CHANGED || type == Signal::THEME_CHANGED) {
        initStation();
    } else if (type == Signal::ITEM_ADDED && data.buildable) {
        _stationView->itemAdd(data.buildable);
    } else if (type == Signal::ITEM_REMOVED && data.buildable) {
        _stationView->itemRemoved(data.buildable);
    } else if (type == Signal::ITEM_UPDATED && data.buildable) {
        _stationView->itemUpdated(data.buildable);
    } else if (type == Signal::RECALCULATE_GRIDS) {
        _stationView->recalculateGrids();
    } else if (type == Signal::RAILS_CHANGED) {
        _stationView->updateRails();
        // A new rail count takes every train off the rails without a signal, and the station puts them back on
        // rails of the new count after this. Their old drawings go now; each is drawn again as it comes back.
        _stationView->removeAllTrains();
        if (const auto rails = _stationVO->railsModel()) {
            for (const auto& train : rails->getTrains()) {
                _stationView->addTrain(train);
            }
        }
    } else if (type == Signal::WEATHER_CHANGED) {
        _stationView->weatherUpdated();
        playTheme();
    } else if (type == Signal::WIDTH_CHANGED) {
        BuildPlane::gridsCount = _stationVO->width();
        _stationView->updateStationWidth();
    }
}

void StationController::clean() {
    if (!_stationView) {
        return;
    }
    _stationView->clean();
    stopPlayerInput();
    if (_themeHandle) {
        std::exchange(_themeHandle, nullptr)->release(this);
    }
    forgetStationAside();
    removeStationListeners();
}

void StationController::stopPlayerInput() {
    if (_editModeController) {
        _editModeController->clean();
    }
    // The player has gone on elsewhere before the scene that the placement waited for was drawn.
    _waitingPlacement = nullptr;
    removeTouchListeners();
}

void StationController::removeTouchListeners() {
    const auto touch = ui::TouchManager::getInstance();
    touch->removeTouchDown(bound(this, &StationController::onTouchDown));
    touch->removeTouchUp(bound(this, &StationController::onTouchUp));
    touch->removeDragMove(bound(this, &StationController::onDragMove));
    touch->removeMove(bound(this, &StationController::onMove));
    touch->removeZoom(bound(this, &StationController::onZoom));
}

void StationController::setStationAside() {
    // A station still loading, or one whose theme failed, is built anew after the ride as before.
    if (!_stationView || !_themeHandle || !_themeHandle->isReady() || _stationView->hasStationAside()) {
        clean();
        return;
    }
    _stationView->setStationAside();
    // The ride's scenery is decoded in the frame that first draws it: the station's is given back before then.
    restSceneryOf(_themeHandle);
    stopPlayerInput();
    // The station's own listeners stay: trains still come and go on its rails, and any other change to it drops
    // what was set aside.
    _asideThemeHandle = std::exchange(_themeHandle, nullptr);
}

bool StationController::bringStationBack() {
    if (!_stationView || !_asideThemeHandle || !_stationView->hasStationAside()) {
        return false;
    }
    // A ride left before its scenery came.
    closeProgress();
    if (_themeHandle) {
        // Kept for the next ride, but given back before the frame that decodes the station's again.
        restSceneryOf(_themeHandle);
        std::exchange(_themeHandle, nullptr)->release(this);
    }
    if (_editModeController) {
        _editModeController->clean();
    }
    removeTouchListeners();
    // The hints hear of the station before its trains are there, as when it is built: they point at a train at its
    // next change, not at once.
    if (gameHintsService) {
        gameHintsService->setStationView(_stationView, _stationVO);
    }
    _stationView->bringStationBack();
    _themeHandle = std::exchange(_asideThemeHandle, nullptr);
    sceneShown(false, nullptr);
    playTheme();
    return true;
}

void StationController::restSceneryOf(core::ResourceHandle* theme) {
    if (theme && theme->isReady()) {
        MVResourceBuilder::getThemeData(theme->resource())->restPicturesAtNextFrame();
    }
}

bool StationController::forgotStationAside() {
    if (!_stationView || !_stationView->hasStationAside()) {
        return false;
    }
    forgetStationAside();
    return true;
}

void StationController::forgetStationAside() {
    if (_stationView) {
        _stationView->dropStationAside();
    }
    if (_asideThemeHandle) {
        std::exchange(_asideThemeHandle, nullptr)->release(this);
    }
}

void StationController::keepRideTheme() {
    if (!_themeHandle || !_themeHandle->isReady() || _themeHandle == _rideThemeHandle) {
        return;
    }
    if (_rideThemeHandle) {
        _rideThemeHandle->release(this);
    }
    _rideThemeHandle = _themeHandle;
    _rideThemeHandle->detain(this);
}

void StationController::destroy() {
    clean();
    if (_rideThemeHandle) {
        std::exchange(_rideThemeHandle, nullptr)->release(this);
    }
    for (const auto& [type, listener] : eventListeners()) {
        removeContextListener(type, listener);
    }
    zentile::Zentile2D::getInstance()->getContext()->onInvalidated.remove(
        bound(this, &StationController::onZentile2DReinitialized));
    if (_stationView) {
        std::exchange(_stationView, nullptr)->destroy();
    }
    if (_resendStationController) {
        std::exchange(_resendStationController, nullptr)->destroy();
    }
    if (_editModeController) {
        std::exchange(_editModeController, nullptr)->destroy();
    }
    unbindAll();
}

// Train rides

void StationController::onTrainrideStartRequest(core::DispatcherEvent* event) {
    guiService->closeScreens();
    trainRideModel->startTrainRide(cast<TrainEvent>(event)->trainUId);
    guiService->showViewScreen("TRAIN_RIDE_VIEW");
    initTrainRide();
}

void StationController::onTrainRideClose(core::DispatcherEvent*) {
    closeTrainRide();
}

void StationController::onSpecialTrainrideStartRequest(core::DispatcherEvent*) {
    guiService->closeScreens();
    specialTrainRideModel->startSpecialTrainRide();
    guiService->showViewScreen("SPECIAL_TRAIN_RIDE_VIEW");
    initSpecialTrainRide();
}

void StationController::onSpecialTrainRideClose(core::DispatcherEvent*) {
    guiService->closeScreens();
    specialTrainRideModel->stopSpecialTrainRide();
    showStationAfterRide();
    stationModel->changeCurrentStation(_stationVO->uniqueId());
}

void StationController::closeTrainRide() {
    guiService->closeScreens();
    trainRideModel->stopTrainRide();
    showStationAfterRide();
}

void StationController::showStationAfterRide() {
    keepRideTheme();
    if (!bringStationBack()) {
        createStation();
    }
}

void StationController::onTrainStateChanged(core::DispatcherEvent*) {
    finishTrainride();
}

void StationController::finishTrainride() {
    if (!trainRideModel->isActive()) {
        return;
    }
    const std::string destinationId = trainRideModel->getTrainDesinationId();
    const auto train = trainRideModel->train();
    const std::string state = train ? train->state() : std::string();
    if (state == TrainState::LOCAL_AT_STATION) {
        closeTrainRide();
        stationModel->changeCurrentStation(stationModel->getPlayerMainStationUid());
    } else if (state == TrainState::LOCAL_IN_DESTINATION) {
        closeTrainRide();
        dispatch(make<DestinationEvent>(DestinationEvent::VISIT_DESTINATION, destinationId));
    }
}

// Other game events

void StationController::onExtensionsAdded(core::DispatcherEvent* event) {
    if (forgotStationAside()) {
        return;
    }
    if (!_stationVO || !_stationView) {
        return;
    }
    const auto added = cast<ExtensionsModelEvent>(event);
    std::string owner;
    if (_stationVO->stationType() == StationType::PLAYER) {
        owner = PLAYER_OWNER;
    } else if (_stationVO->stationType() == StationType::CONTRACTOR) {
        owner = _stationVO->contractorId();
    } else {
        return;
    }
    if (added->ownerId == owner && added->extension && added->extension->isType(ELECTRIFICATION)) {
        _stationView->showElectrification(true);
    }
}

void StationController::onTrainProfit(core::DispatcherEvent* event) {
    if (!_stationView || !profitTooltipService) {
        return;
    }
    const auto profit = cast<TrainProfitEvent>(event);
    const auto tooltip = profitTooltipService->getFromPoolOrCreate();
    tooltip->setTrainTooltipData(profit->profitData);
    tooltip->render();
    _stationView->showTrainProfit(profit->trainModel->uid(), tooltip);
}

void StationController::onLootProfitShowTooltip(core::DispatcherEvent* event) {
    if (!_stationView || !profitTooltipService) {
        return;
    }
    const auto profit = cast<LootClickedProfitEvent>(event);
    _stationView->clickLoot(profit->lootId, profitTooltip(profit->profit, false));
}

Ref<ProfitTooltipController> StationController::profitTooltip(MaterialsAndXpLoad* profit, bool bottomIcon) {
    const auto tooltip = profitTooltipService->getFromPoolOrCreate();
    tooltip->setProfit(profit);
    if (!bottomIcon) {
        tooltip->setBottomIcon(false);
    }
    tooltip->render();
    return tooltip;
}

void StationController::onBalloonSpawned(core::DispatcherEvent* event) {
    if (_stationView && _stationVO && _stationVO->stationType() == StationType::PLAYER) {
        _stationView->spawnBalloon(balloonsModel->getSpawnedBalloon(cast<BalloonModelEvent>(event)->balloonId));
    }
}

void StationController::onBalloonProfitShowTooltip(core::DispatcherEvent* event) {
    if (!_stationView || !profitTooltipService) {
        return;
    }
    const auto profit = cast<BalloonClickedProfitEvent>(event);
    _stationView->clickBalloon(profit->balloonId, profitTooltip(profit->profit, false));
}

void StationController::onChestClicked(core::DispatcherEvent* event) {
    if (_stationView) {
        _stationView->clickChest(cast<ChestClickedEvent>(event)->chestId);
    }
}

void StationController::onChestSpawned(core::DispatcherEvent* event) {
    if (!_stationView || !_stationVO) {
        return;
    }
    const std::string& type = _stationVO->stationType();
    if (type != StationType::PLAYER && type != StationType::FRIEND) {
        return;
    }
    const auto chest = chestsModel->getChest(cast<ChestModelEvent>(event)->chestId);
    // A friend's chest is shown where that friend is visited, never on the player's own platform.
    if (chest && !chest->isFriendChest()) {
        _stationView->spawnChest(chest);
    }
}

void StationController::onLootSpawned(core::DispatcherEvent*) {
    if (_stationView && _stationView->getTrainRidePlane()) {
        _stationView->getTrainRidePlane()->spawnLoot(trainRideModel->loot(), this);
    }
}

void StationController::onChangeEditMode(core::DispatcherEvent*) {
    if (_editModeController && _stationView && !_stationView->getBuildplanes().empty()) {
        _editModeController->setEditMode(stationModel->inEditMode());
    }
    if (_resendStationController) {
        _resendStationController->refreshButtonState();
    }
}

void StationController::onBuildablePlacementStart(core::DispatcherEvent* event) {
    const auto placement = cast<BuildablePlacementEvent>(event);
    if (_themeHandle && !_themeHandle->isComplete()) {
        // A gift placed from another station goes home first, and home may still be loading: edit mode and the
        // placement begin on its build planes once it is drawn.
        _waitingPlacement = placement;
        return;
    }
    startPlacement(placement);
}

void StationController::startPlacement(BuildablePlacementEvent* placement) {
    if (!_editModeController) {
        return;
    }
    _editModeController->finishBuildingLoop(true, nullptr);
    const auto definition = as<BuildableDefinition>(
        StaticContext::getDefinitions()->getDefinition(placement->objectType, placement->objectDefinitionId));
    if (!definition) {
        return;
    }
    const auto record =
        BuildableDTO::createFromDefinition(definition, placement->priceId, placement->giftKey,
                                           _editModeController->getSelectedPlaneIndex(), placement->amount);
    _editModeController->startBuildingLoop(record);
}

void StationController::onBuildablePlacementFinish(core::DispatcherEvent* event) {
    const auto placement = cast<BuildablePlacementEvent>(event);
    if (!_editModeController) {
        return;
    }
    const auto tooltip = placement->profit && profitTooltipService ? profitTooltip(placement->profit, true) : nullptr;
    _editModeController->finishBuildingLoop(placement->cancel, tooltip);
}

void StationController::balloonAndChestGraphicsUpdated(core::DispatcherEvent*) {
    if (forgotStationAside()) {
        return;
    }
    if (_stationView) {
        _stationView->balloonAndChestGraphicsUpdated();
    }
}

void StationController::onZentile2DReinitialized() {
    forgotStationAside();
    if (isInAnyTrainride()) {
        return;
    }
    zentile::Zentile2D::getInstance()->onUpdate.add(bound(this, &StationController::onContextLossNextFrame));
}

void StationController::onContextLossNextFrame(double) {
    zentile::Zentile2D::getInstance()->onUpdate.remove(bound(this, &StationController::onContextLossNextFrame));
    if (!StationView::getInstance() || !_stationVO) {
        return;
    }
    if (stationModel->inEditMode()) {
        stationModel->endEditMode();
    }
    initStation();
}

// What the game asks of the scene

Ref<TrainPlaneSpecialTrainRide> StationController::getTrainRideSpecialPlane() const {
    return _stationView ? _stationView->getTrainRideSpecialPlane() : nullptr;
}

Ref<EditModeController> StationController::getEditModeController() const {
    return _editModeController;
}

void StationController::setStationVisible(bool value) {
    if (profitTooltipService) {
        profitTooltipService->setVisible(value);
    }
    if (_resendStationController) {
        _resendStationController->setVisible(value);
    }
    if (_stationView) {
        _stationView->setStationVisible(value);
    }
    if (_editModeController) {
        _editModeController->setVisible(value);
    }
}

void StationController::setStationBehindOverlay(bool value) {
    if (_stationView && value) {
        _stationView->setSceneVisible(true);
    }
}

void StationController::setStationEnabled(bool value) {
    if (_stationView) {
        _stationView->setStationEnabled(value);
    }
}

bool StationController::isStationDraggable() const {
    return _stationView && _stationView->isStationDraggable();
}

// What the scene asks of the controller

bool StationController::isInAnyTrainride() const {
    return isClassicTrainrideActive() || isSpecialTrainrideActive();
}

bool StationController::isClassicTrainrideActive() const {
    return trainRideModel && trainRideModel->isActive();
}

bool StationController::isSpecialTrainrideActive() const {
    return specialTrainRideModel && specialTrainRideModel->isActive();
}

Ref<ITrainModelDelegate> StationController::getClassicTrainrideTrainModel() const {
    return trainRideModel ? Ref<ITrainModelDelegate>(trainRideModel->train()) : nullptr;
}

double StationController::getDeviceScale() const {
    return uiFactory->framework()->deviceScale();
}

std::optional<std::vector<Ref<ChestVO>>> StationController::getChestsAtCurrentStationOwner() const {
    if (!_stationVO) {
        return std::nullopt;
    }
    if (_stationVO->stationType() == StationType::FRIEND) {
        return chestsModel->getChestsAtOwner(_stationVO->friendId());
    }
    if (_stationVO->stationType() == StationType::PLAYER) {
        return chestsModel->getChestsAtOwner(PLAYER_OWNER);
    }
    return std::nullopt;
}

Ref<IGameHintsService> StationController::getGameHintsService() const {
    return gameHintsService;
}

void StationController::playFx(const std::string& fxType) {
    soundService->playFx(fxType);
}

void StationController::updateBuildableGUIPosition() {
    if (_editModeController) {
        _editModeController->updateBuildableGUIPosition();
    }
}

void StationController::clickoutChest(const std::string& chestId) {
    dispatch(make<StationChestEvent>(StationChestEvent::CHEST_CLICKED, chestId));
}

void StationController::clickoutBalloon(const std::string& balloonId) {
    dispatch(make<StationBalloonEvent>(StationBalloonEvent::BALLOON_CLICKED, balloonId));
}

void StationController::clickoutLoot(const std::string& lootId) {
    dispatch(make<StationLootEvent>(StationLootEvent::LOOT_CLICKED, lootId));
}

void StationController::onTrainClick(const std::string& trainUid, int) {
    dispatch(make<StationTrainEvent>(StationTrainEvent::TRAIN_CLICKED, trainUid, true));
}

// Touches

Ref<IBuildableGraphic> StationController::movableBuildableUnder(ui::TouchManager* touchManager,
                                                                zentile::GPoint& local) const {
    for (const auto& node : touchManager->getRaycastNodes()) {
        const auto graphic = as<IBuildableGraphic>(node->userData);
        // A contractor's own items, and blockers, stay where they are; what stands behind them may be taken.
        if (!graphic || !graphic->buildable() || graphic->buildable()->cantSellAndMoveAtContractor()) {
            continue;
        }
        local = node->worldToLocal({touchManager->getX(), touchManager->getY()});
        if (graphic->hitTest(local.x, local.y)) {
            return graphic;
        }
    }
    return nullptr;
}

bool StationController::isStationEditable() const {
    return _stationVO && _stationVO->isEditable();
}

void StationController::onTouchDown(ui::TouchManager* touchManager) {
    if (!_editModeController || touchManager->wasCaptured() || !isStationDraggable() || !isStationEditable() ||
        isInAnyTrainride()) {
        return;
    }
    if (_editModeController->editMode()) {
        if (!_editModeController->hasDummyBuildable()) {
            return;
        }
        if (Config::IS_BROWSER()) {
            _placeBuildableOnTouchUp = true;
            return;
        }
        const auto& nodes = touchManager->getRaycastNodes();
        // Only the front-most node counts; the copies of the dragged item are children of the node that carries it.
        for (auto node = nodes.empty() ? nullptr : nodes.front(); node; node = node->parent()) {
            if (as<DummyBuildable>(node->userData)) {
                _editModeController->updateMovingBuildableUI(true);
                break;
            }
        }
        return;
    }
    if (Config::IS_BROWSER()) {
        return;
    }
    zentile::GPoint local;
    if (const auto graphic = movableBuildableUnder(touchManager, local)) {
        _editModeController->startTouchingBuildable(graphic, local.x, local.y);
    }
}

void StationController::onTouchUp(ui::TouchManager* touchManager) {
    if (!_editModeController || !isStationEditable()) {
        return;
    }
    if (!_editModeController->editMode()) {
        _editModeController->stopTouchingBuildable();
        return;
    }
    if (_editModeController->hasDummyBuildable()) {
        if (!Config::IS_BROWSER()) {
            _editModeController->updateMovingBuildableUI(false);
        } else if (std::exchange(_placeBuildableOnTouchUp, false)) {
            _editModeController->placeBuilding();
        }
        return;
    }
    if (touchManager->dragDistance() > 20 || touchManager->wasCaptured()) {
        return;
    }
    zentile::GPoint local;
    if (const auto graphic = movableBuildableUnder(touchManager, local)) {
        _editModeController->selectBuildable(graphic, Config::IS_BROWSER());
    }
}

void StationController::onDragMove(ui::TouchManager* touchManager) {
    const double moveX = touchManager->getMouseMovementX();
    const double moveY = touchManager->getMouseMovementY();
    if (_editModeController && isStationEditable() && !_editModeController->editMode() &&
        (std::abs(touchManager->getDragOriginMovementX()) > DEFAULT_MOVE_TRESHOLD ||
         std::abs(touchManager->getDragOriginMovementY()) > DEFAULT_MOVE_TRESHOLD)) {
        _editModeController->stopTouchingBuildable();
    }
    if (_editModeController && EditModeController::movingDummy) {
        _editModeController->moveSelectedBuildable(touchManager->getX(), touchManager->getY(), moveX, moveY);
        // In a browser the item is carried by the pointer, and the station follows at half its pace.
        if (Config::IS_BROWSER() && touchManager->wasDrag()) {
            if (_stationView) {
                _stationView->movePlanes(moveX * 0.5, moveY * 0.5);
            }
            _placeBuildableOnTouchUp = false;
        }
        return;
    }
    if (isStationDraggable()) {
        _stationView->movePlanes(moveX, moveY);
    }
}

void StationController::onMove(ui::TouchManager* touchManager) {
    if (_editModeController && EditModeController::movingDummy) {
        _editModeController->moveSelectedBuildable(touchManager->getX(), touchManager->getY(),
                                                   touchManager->getMouseMovementX(),
                                                   touchManager->getMouseMovementY());
    }
}

void StationController::onZoom(double scale, const zentile::GPoint& point) {
    if (isStationDraggable()) {
        _stationView->zoom(scale, point);
    }
}

} // namespace duzeva::game
