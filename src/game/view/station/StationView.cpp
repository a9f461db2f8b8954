/*
 * Builds the scene of a station or a train ride from planes and keeps it in step with the camera,
 * the window and the weather. update() picks the camera data and draws: createPlane() makes a
 * plane for a theme definition, setupPlanes() stacks the planes and derives their speeds.
 * applyCamera() then carries the camera's place to the planes and the listeners. Layout values
 * such as BOTTOM_OFFSET and gridsCount are shared by all scenes, so they are set before planes are
 * made. setStationAside() and bringStationBack() swap a drawn station out for a ride and back
 * without drawing it again.
 */
#include "game/view/station/StationView.h"

#include "core/log/Logger.h"
#include "core/time/TimeUtils.h"
#include "game/core/ConfigLogic.h"
#include "game/core/StationViewConfig.h"
#include "game/core/WeatherType.h"
#include "game/definitions/scenery/PlaneTypes.h"
#include "game/definitions/scenery/ThemeData.h"
#include "game/definitions/scenery/ThemeDefinition.h"
#include "game/model/sound/FxType.h"
#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "game/model/station/IGameHintsService.h"
#include "game/model/station/IStationVO.h"
#include "game/model/station/StationRailsModel.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/ITrainRideModel.h"
#include "game/view/station/BuildPlanes.h"
#include "game/view/station/ICameraListener.h"
#include "game/view/station/IStationControllerViewDelegate.h"
#include "game/view/station/balloons/Chest.h"
#include "game/view/station/camera/StationViewCameraData.h"
#include "game/view/station/camera/StationViewCameraDataProvider.h"
#include "game/view/station/planes/ActorPlane.h"
#include "game/view/station/planes/BackgroundPlane.h"
#include "game/view/station/planes/BuildPlane.h"
#include "game/view/station/planes/CloudPlane.h"
#include "game/view/station/planes/ScreenPlane.h"
#include "game/view/station/planes/ScreenPlaneTrainRide.h"
#include "game/view/station/planes/TrainPlaneNew.h"
#include "game/view/station/planes/TrainPlaneSpecialTrainRide.h"
#include "game/view/station/planes/WaterPlane.h"
#include "game/view/station/weather/IWeather.h"
#include "game/view/station/weather/RainWeather.h"
#include "game/view/station/weather/SnowWeather.h"
#include "ui/stage/INativeStage.h"
#include "ui/view/UIFactory.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/context/IGContext.h"

#include <algorithm>
#include <functional>
#include <map>

namespace duzeva::game {

using zentile::GNode;

namespace {

// The view constructed last. It is null before the first one exists and again after that view's
// destroy(), so callers of getInstance() must expect null.
StationView* instance = nullptr;

// Each plane of the upper camera limit rises by its vertical speed times this.
constexpr double CAMERA_RISE = -250;
// How far a ride's camera stands left of the train's middle, in train widths.
constexpr double RIDE_CAMERA_SHIFT = -0.25;

using PlaneMaker = std::function<Ref<Plane>(ThemeDefinitionPlane*, IStationVO*, ThemeAtlas*)>;

// Wraps the construction of one plane class in the common PlaneMaker signature. The lambda
// converts to Ref<Plane> explicitly, so that makers for different classes can sit in the same map.
template <class Kind>
PlaneMaker maker() {
    return [](ThemeDefinitionPlane* definition, IStationVO* station, ThemeAtlas* atlas) {
        return Ref<Plane>(make<Kind>(definition, station, atlas));
    };
}

/// The kinds of plane that need nothing but their theme and station.
const std::map<std::string, PlaneMaker, std::less<>>& plainPlanes() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. Two types may share a class, as the two background types do. A type missing here does
    // not fail: createPlane() falls back to a basic Plane.
    static const std::map<std::string, PlaneMaker, std::less<>> planes{
        {PlaneTypes::ACTOR_PLANE, maker<ActorPlane>()},
        {PlaneTypes::BACKGROUND_PLANE, maker<BackgroundPlane>()},
        {PlaneTypes::BACKGROUND_PLANE_TRAINRIDE, maker<BackgroundPlane>()},
        {PlaneTypes::CLOUD_PLANE, maker<CloudPlane>()},
        {PlaneTypes::SCREEN_PLANE, maker<ScreenPlane>()},
        {PlaneTypes::SCREEN_PLANE_RIVERSIDE, maker<ScreenPlaneRiverside>()},
        {PlaneTypes::SCREEN_PLANE_LONDON, maker<ScreenPlaneLondon>()},
        {PlaneTypes::SCREEN_PLANE_OFFSETED, maker<ScreenPlaneOffseted>()},
        {PlaneTypes::SCREEN_PLANE_CLOCKWORK, maker<ScreenPlaneClockwork>()},
        {PlaneTypes::WATER_PLANE, maker<WaterPlane>()},
    };
    return planes;
}

// These types are made by BuildPlanes rather than here, because it also keeps them for later calls
// such as renderBuildables() and hidePlanesBefore().
bool isBuildPlaneType(std::string_view type) {
    return type == PlaneTypes::BUILD_PLANE || type == PlaneTypes::BUILD_PLANE_DESTINATION ||
           type == PlaneTypes::BUILD_PLANE_LONDON || type == PlaneTypes::BUILD_PLANE_METROPOLIS;
}

// Prefers the size of the native stage and falls back to the engine's view rectangle when there is
// none. The result is fractional; initialResize() cuts it to whole numbers, while the weather gets
// it as it is.
zentile::GPoint stageSize() {
    if (const auto stage = ui::NativeStageWrapper::instance()) {
        return {double(stage->width()), double(stage->height())};
    }
    const auto& view = zentile::Zentile2D::getInstance()->getContext()->getStageViewRect();
    return {view.width, view.height};
}

} // namespace

StationView* StationView::getInstance() {
    return instance;
}

StationView::StationView(IStationControllerViewDelegate* stationController, ITrainRideModel* trainrideModel,
                         ISpecialTrainRideModel* trainrideSpecialModel, ui::UIFactory* uiFactory,
                         const std::string& playerId)
    : _uiFactory(uiFactory),
      _stationController(stationController),
      _trainrideModel(trainrideModel),
      _trainrideSpecialModel(trainrideSpecialModel),
      _container(make<GNode>()),
      _buildplanes(make<BuildPlanes>()),
      _cameraController(make<StationViewCamera>(this)),
      _cameraDataProvider(make<StationViewCameraDataProvider>(playerId)) {
    instance = this;
    addChild(_container);
    auto* engine = zentile::Zentile2D::getInstance();
    // Index 0 puts the station behind whatever else the root holds. The two handlers added below
    // must be taken off again in destroy().
    engine->root()->addChildAt(this, 0);
    engine->getContext()->onResize.add(bound(this, &StationView::onResize));
    engine->onUpdate.add(bound(this, &StationView::onFrame));
    initialResize();
}

// Shows another station or ride. Both arguments are kept for later redraws, weather changes and
// resizes, so they are stored before anything below reads them. The special ride is asked for
// first and wins if both rides are reported active.
void StationView::update(ThemeData* themeData, IStationVO* stationVO) {
    _themeData = themeData;
    _stationVO = stationVO;
    // A new camera takes its scale from the stage's height as it is, not from the reference size before the first
    // resize. Its place still comes from the reference width, which puts the trains' heads in view (see the camera
    // data provider).
    StationViewConfig::STAGE_HEIGHT = stageSize().y;
    Ref<StationViewCameraData> cameraData;
    if (_stationController->isSpecialTrainrideActive()) {
        cameraData = _cameraDataProvider->getSTrainRideData();
    } else if (_stationController->isClassicTrainrideActive()) {
        cameraData = _cameraDataProvider->getTrainRideData();
    } else {
        cameraData = _cameraDataProvider->getStationData(stationVO->uniqueId(), stationVO->realWidth());
    }
    // Has to come before redraw(): drawing writes the vertical limits, and for a ride the starting
    // cameraX, through the controller. Set later, the new data would miss them.
    _cameraController->setCameraData(cameraData);
    redraw();
    initialResize();
}

// Replaces the planes with new ones for the same theme and station. The camera data stays, and the
// view is reset last, when the new planes and limits are in place.
void StationView::redraw() {
    destroyPlanes();
    draw();
    _cameraController->resetView();
}

void StationView::draw() {
    // Set before the loop, because createPlane() works out the camera's lower limit from it.
    StationViewConfig::BOTTOM_OFFSET = ConfigLogic::getButtonBarHeight(_stationController->getDeviceScale());
    _planes.clear();
    _buildplanes->init(_stationVO, _themeData);
    BuildPlane::gridsCount = _stationVO->width();
    for (const auto& definition : _themeData->themeDefinition->planes()) {
        const auto plane = createPlane(definition);
        // The other branches of createPlane() return an object they have just made, so this check
        // concerns the planes that come from BuildPlanes.
        if (!plane) {
            continue;
        }
        plane->setStationController(_stationController);
        plane->init();
        _planes.push_back(plane);
        // Inserting at index 0 puts each plane behind those added before it, so the theme lists
        // its planes from front to back. setupPlanes() relies on the same order.
        _container->addChildAt(plane->container(), 0);
        // Applies to the classic ride's plane and waits until init() has run. A train 800 wide
        // gives cameraX = -0.25 * 800 = -200; with a width of 0 the camera keeps the place it had.
        if (_trainRidePlane && plane.get() == _trainRidePlane.get() && _trainRidePlane->trainWidth() > 0) {
            // A ride starts with the locomotive right of the middle and the wagons trailing to the left.
            _cameraController->getCameraData()->cameraX = RIDE_CAMERA_SHIFT * _trainRidePlane->trainWidth();
        }
    }
    setWeather();
    setupPlanes();
}

// Chooses the class by the definition's type. Train planes are also remembered in their own
// members, since later calls address them directly, and they set the camera's lower limit on the
// way.
Ref<Plane> StationView::createPlane(ThemeDefinitionPlane* definition) {
    const std::string& type = definition->type;
    const auto atlas = _themeData->getAtlases(definition->themeAtlasId);
    const auto setMaxY = [this](const Plane& plane) {
        // With a button bar of 80 and a train plane 200 high the limit is 80 - 200 = -120.
        // followButtonBar() later shifts this value when the bar changes, so the two must keep the
        // same formula.
        _cameraController->setMaxY(StationViewConfig::BOTTOM_OFFSET - plane.getHeight());
    };
    if (isBuildPlaneType(type)) {
        return _buildplanes->createPlane(definition);
    }
    if (type == PlaneTypes::TRAIN_PLANE || type == PlaneTypes::TRAIN_PLANE_FRG_OFFSETED) {
        _trainPlane = type == PlaneTypes::TRAIN_PLANE ? make<TrainPlaneNew>(definition, _stationVO, atlas)
                                                      : make<TrainPlaneFrgOffseted>(definition, _stationVO, atlas);
        setMaxY(*_trainPlane);
        return _trainPlane;
    }
    if (type == PlaneTypes::TRAIN_PLANE_TRAINRIDE) {
        // The same theme type serves both rides; the controller decides which plane is made. The
        // two differ in the model they take, and the special one goes into its own member, so code
        // that uses _trainRidePlane does not see it.
        if (_stationController->isSpecialTrainrideActive()) {
            _specialTrainRidePlane =
                make<TrainPlaneSpecialTrainRide>(definition, _stationVO, atlas, _trainrideSpecialModel);
            setMaxY(*_specialTrainRidePlane);
            return _specialTrainRidePlane;
        }
        _trainRidePlane = make<TrainPlaneTrainRide>(definition, _stationVO, atlas, _uiFactory, _trainrideModel);
        setMaxY(*_trainRidePlane);
        return _trainRidePlane;
    }
    if (type == PlaneTypes::SCREEN_PLANE_TRAINRIDE) {
        return make<ScreenPlaneTrainRide>(definition, _stationVO, atlas, _trainrideModel, _trainrideSpecialModel);
    }
    const auto& plain = plainPlanes();
    if (const auto it = plain.find(type); it != plain.end()) {
        return it->second(definition, _stationVO, atlas);
    }
    return make<Plane>(definition, _stationVO, atlas);
}

// Compares identity, not type. It is false while BuildPlanes has no platform.
bool StationView::isPeronPlane(const Plane* plane) const {
    const auto& peron = _buildplanes->peronPlane();
    return peron && peron.get() == plane;
}

// Lays the planes out from front to back in two passes. The first adds up heights and distances,
// giving each plane its place; the second needs the total depth from the first to spread the
// speeds. It can run again on planes already laid out, as showTrains() and updateRails() do.
void StationView::setupPlanes() {
    double y = 0;
    double z = 0;
    for (const auto& plane : _planes) {
        plane->defaultX = -StationViewConfig::WORLD_WIDTH / 2.0;
        if (_ignoreTrainPlaneHeight && plane->isTrainPlane()) {
            // With the trains away, their plane is pushed down by its own height and y is left
            // alone, so the planes behind close the gap. Its distance still counts towards the
            // depth.
            plane->defaultY = plane->getHeight();
            z -= plane->getDistanceFromPrevious();
            plane->zDistance = z;
        } else if (_ignoreTrainPlaneHeight && isPeronPlane(plane)) {
            // The platform moves with the plane in front of it while the trains are away.
            _buildplanes->lockPeronMovement(-StationViewConfig::WORLD_WIDTH / 2.0, y, z);
        } else {
            // Upwards is negative. Planes 100 and 50 high get defaultY -100 and -150. A train
            // plane stays at 0 but still takes its height from y, which lifts the planes behind it
            // by that much.
            y -= plane->getHeight();
            plane->defaultY = plane->isTrainPlane() ? 0 : y;
            z -= plane->getDistanceFromPrevious();
            plane->zDistance = z;
        }
    }

    // With no depth at all, every plane moves as the nearest.
    const double depth = z;
    double rise = 0;
    for (const auto& plane : _planes) {
        const double share = depth == 0 ? 0 : plane->zDistance;
        const double divisor = depth == 0 ? 1 : depth;
        // Both values are negative, so their ratio grows from front to back. For zDistance 0, -10
        // and -40 the depth is -40 and the ratios are 0, 0.25 and 1: the first plane moves at
        // MAX_SPEED_X, the last at MIN_SPEED_X.
        plane->setSpeedX(Plane::MAX_SPEED_X - (Plane::MAX_SPEED_X - Plane::MIN_SPEED_X) / divisor * share);
        const double speedY =
            plane->setSpeedY(Plane::MAX_SPEED_Y - (Plane::MAX_SPEED_Y - Plane::MIN_SPEED_Y) / divisor * share);
        // Leaves out the planes that add no height of their own to the stack: the trains, and the
        // platform while it is locked to the plane in front.
        if (!plane->isTrainPlane() && !(_ignoreTrainPlaneHeight && isPeronPlane(plane))) {
            rise += speedY;
        }
    }
    // Vertical speeds of 1, 0.8 and 0.6 add up to 2.4 and give an upper limit of 2.4 * -250 =
    // -600.
    _cameraController->setMinY(rise * CAMERA_RISE);
}

// Brings the scene in line with the camera data. The order matters: first the container's scale
// and the planes, then the rails and the listeners, and last the controller's interface for
// buildables, so that those told later find the planes already moved.
void StationView::applyCamera() {
    const auto& data = _cameraController->getCameraData();
    if (!data) {
        return;
    }
    // Taken as copies, so that the planes and listeners of one pass get the same values even if a
    // listener moves the camera.
    const double cameraX = data->cameraX;
    const double cameraY = data->cameraY;
    const double planeScale = data->planeScale();
    _container->setScale(planeScale, planeScale);
    for (const auto& plane : _planes) {
        plane->setPosition(cameraX, cameraY, planeScale, true);
    }
    // While a ride is shown and the station is aside, _trainPlane is null and the rails keep their
    // last edges.
    if (_stationVO && _trainPlane) {
        if (const auto rails = _stationVO->railsModel()) {
            rails->setCameraEdges(_trainPlane->camEdgeLeft, _trainPlane->camEdgeRight);
        }
    }
    // A listener may add or remove listeners.
    for (const auto& listener : _camListenerWalks.take(_camListeners)) {
        listener->cameraUpdated(cameraX, cameraY, planeScale);
    }
    _stationController->updateBuildableGUIPosition();
}

void StationView::movePlanes(double dx, double dy) {
    _cameraController->movePlanes(dx, dy);
}

void StationView::zoom(double scale, const zentile::GPoint& point) {
    _cameraController->zoom(scale, point);
}

void StationView::saveCameraData() {
    _cameraDataProvider->storeData();
}

// A new listener is told the current camera at once, if there is one, and need not wait for the
// next movement. Adding it twice repeats that call but lists it once, so a single removal is
// enough.
void StationView::addCameraListener(ICameraListener* listener) {
    if (!listener) {
        return;
    }
    if (const auto& data = _cameraController->getCameraData()) {
        listener->cameraUpdated(data->cameraX, data->cameraY, data->planeScale());
    }
    if (std::find(_camListeners.begin(), _camListeners.end(), listener) == _camListeners.end()) {
        _camListeners.push_back(listener);
    }
}

void StationView::removeCameraListener(ICameraListener* listener) {
    std::erase(_camListeners, listener);
}

void StationView::removeAllCameraListeners() {
    while (!_camListeners.empty()) {
        _camListeners.pop_back();
    }
}

// Switches the hints together with the scene. setSceneVisible() changes the scene alone and leaves
// the hints as they are.
void StationView::setStationVisible(bool value) {
    if (const auto hints = _stationController->getGameHintsService()) {
        if (value) {
            hints->refreshHints();
        } else {
            hints->reset();
        }
    } else {
        core::Logger::getLogger(classOf<StationView>())->warn("naozaj...");
    }
    setSceneVisible(value);
}

void StationView::setSceneVisible(bool value) {
    if (_container) {
        _container->setVisible(value);
        // The weather's node hangs beside _container, not inside it, so hiding the container would
        // leave rain or snow on screen.
        setWeatherVisible(value);
    }
}

zentile::GPoint StationView::getMostRightTrainPosition() const {
    return _trainPlane ? _trainPlane->getResendPosition() : zentile::GPoint{0, 0};
}

Ref<ITrainPlane> StationView::getTrainPlane() const {
    return _trainPlane;
}

// While a ride is shown the station's own train plane is in _aside. Trains that come or go
// meanwhile are therefore added to or removed from the kept plane, and are right when the station
// returns. The result is null if the station has no train plane.
TrainPlaneNew* StationView::stationTrainPlane() const {
    return _aside ? _aside->trainPlane.get() : _trainPlane.get();
}

// The same choice for build planes: a chest or balloon that appears during a ride lands on the
// kept station, not in the ride's scene.
BuildPlanes* StationView::stationBuildPlanes() const {
    return _aside ? _aside->buildplanes.get() : _buildplanes.get();
}

void StationView::addTrain(ITrainModelDelegate* train) {
    if (auto* plane = stationTrainPlane()) {
        plane->addTrain(train);
    }
}

void StationView::removeTrain(ITrainModelDelegate* train) {
    if (auto* plane = stationTrainPlane()) {
        plane->removeTrain(train);
    }
}

void StationView::removeAllTrains() {
    if (_trainPlane) {
        _trainPlane->removeAllTrains();
    }
}

// The planes take the new width first; buildables and chests are then drawn on them, and the
// camera is reset last.
void StationView::updateStationWidth() {
    for (const auto& plane : _planes) {
        plane->onStationWidthUpdate();
    }
    _buildplanes->renderBuildables();
    renderChestFirstTime();
    _cameraController->resetView();
}

void StationView::showElectrification(bool value) {
    if (_trainPlane) {
        _trainPlane->setElectrification(value, true);
    }
}

void StationView::showTrains(bool value) {
    if (!_trainPlane) {
        return;
    }
    _trainPlane->setVisible(value);
    // The flag stays set after this call, so a later updateRails() keeps the closed-up layout
    // until the trains are shown again.
    _ignoreTrainPlaneHeight = !value;
    setupPlanes();
    _cameraController->resetView();
}

void StationView::updateRails() {
    if (!_trainPlane) {
        return;
    }
    _trainPlane->updateRails();
    // The stack is computed anew because the planes behind depend on the train plane's height.
    setupPlanes();
    _cameraController->resetView();
}

void StationView::weatherUpdated() {
    for (const auto& plane : _planes) {
        plane->weatherUpdated();
    }
    // Replaces the overlay as a whole, even if the weather id is the same as before.
    setWeather();
    _cameraController->resetView();
}

void StationView::balloonAndChestGraphicsUpdated() {
    for (const auto& plane : _planes) {
        plane->balloonAndChestGraphicsUpdated();
    }
}

void StationView::showTrainProfit(const std::string& trainUid, ProfitTooltipController* tooltip) {
    if (!_trainPlane) {
        return;
    }
    _trainPlane->showTrainProfit(trainUid, tooltip);
    _stationController->playFx(FxType::CLICK);
}

void StationView::clickLoot(const std::string&, ProfitTooltipController* tooltip) {
    // createPlane() sets this member for the classic ride. Without it neither the loot nor the
    // click sound is triggered.
    if (!_trainRidePlane) {
        return;
    }
    _trainRidePlane->clickLoot(tooltip);
    _stationController->playFx(FxType::CLICK);
}

const std::vector<Ref<BuildPlane>>& StationView::getBuildplanes() const {
    return _buildplanes->planes();
}

void StationView::renderBuildables() {
    _buildplanes->renderBuildables();
}

void StationView::recalculateGrids() {
    _buildplanes->recalculateGrids();
}

void StationView::itemAdd(BuildableVO* buildable) {
    _buildplanes->addBuildable(buildable);
}

void StationView::itemUpdated(BuildableVO* buildable) {
    _buildplanes->updateBuildable(buildable);
}

void StationView::itemRemoved(BuildableVO* buildable) {
    _buildplanes->removeBuildable(buildable);
}

void StationView::showPackagesAndEnvelopes(bool value) {
    _buildplanes->showPackagesAndEnvelopes(value);
}

void StationView::spawnChest(ChestVO* chest) {
    stationBuildPlanes()->spawnChest(chest, _stationController);
}

void StationView::spawnBalloon(BalloonVO* balloon) {
    stationBuildPlanes()->spawnBalloon(balloon, _stationController);
}

void StationView::clickBalloon(const std::string& balloonId, ProfitTooltipController* tooltip) {
    if (const auto& peron = _buildplanes->peronPlane()) {
        peron->clickBallon(balloonId, tooltip);
        _stationController->playFx(FxType::ENVELOPE_CLICK);
    }
}

void StationView::clickChest(const std::string& chestId) {
    if (const auto& peron = _buildplanes->peronPlane()) {
        peron->clickChest(chestId);
        _stationController->playFx(FxType::CLICK);
    }
}

void StationView::renderChestFirstTime() {
    const auto& peron = _buildplanes->peronPlane();
    const auto chests = _stationController->getChestsAtCurrentStationOwner();
    // Either may be missing: a scene without a platform has nowhere to put chests, and the
    // controller may have no list to give.
    if (peron && chests) {
        peron->renderChestFirstTime(*chests, _stationController);
    }
}

Ref<Chest> StationView::getFirstChest() const {
    const auto& peron = _buildplanes->peronPlane();
    return peron ? peron->getFirstChest() : nullptr;
}

void StationView::hidePlanesBefore(int index, bool useTint, bool showBuildings, bool showDecorationsAndFlags) {
    _buildplanes->hidePlanesBefore(index, useTint, showBuildings, showDecorationsAndFlags);
}

void StationView::onResize(int stageWidth, int stageHeight) {
    // A resize can arrive before update() has given a station, after clean(), or while the station
    // is aside and no ride is drawn yet. The stage values are then left alone too; update() reads
    // the height afresh.
    if (!_stationVO) {
        return;
    }
    // A window made taller shows the same height of the world, larger; the zoom limits still hold.
    const double heightFactor = StationViewConfig::STAGE_HEIGHT > 0 ? stageHeight / StationViewConfig::STAGE_HEIGHT : 1;
    StationViewConfig::STAGE_WIDTH = stageWidth;
    StationViewConfig::STAGE_WIDTH_MEASURED = true;
    StationViewConfig::STAGE_HEIGHT = stageHeight;
    resizeWeather(stageWidth, stageHeight);
    // For a stage 800 high and a bar of 80 the container stands at 800 * 0.5 - 80 = 320.
    _container->setY(StationViewConfig::STAGE_HEIGHT * 0.5 - StationViewConfig::BOTTOM_OFFSET);
    _cameraController->updateRenderSettings(_stationVO->realWidth());
    _cameraController->zoom(heightFactor, {0, 0});
    // The interface takes its new scale from the same resize, after this; the button bar that the station stands on
    // grows with it.
    core::TimeUtils::onNextFrame(bound(this, &StationView::followButtonBar));
}

void StationView::followButtonBar() {
    // Runs a frame after the resize, and clean() or setStationAside() may have taken the station
    // away in between.
    if (!_stationVO) {
        return;
    }
    const double barHeight = ConfigLogic::getButtonBarHeight(_stationController->getDeviceScale());
    const double growth = barHeight - StationViewConfig::BOTTOM_OFFSET;
    // This also ends the loop: initialResize() below schedules this method again, and that run
    // finds no growth and stops.
    if (growth == 0) {
        return;
    }
    // The lowest the camera may look is measured from the bar's top, as the planes were laid out.
    StationViewConfig::BOTTOM_OFFSET = barHeight;
    // Adding the growth gives the same result as createPlane() would: with a plane 200 high and a
    // bar growing from 80 to 100, -120 + 20 = -100, which is 100 - 200.
    _cameraController->setMaxY(_cameraController->getCameraData()->maxCameraY + growth);
    initialResize();
    _cameraController->resetView();
}

// Runs the resize handler with the current stage size, for moments when the scene has changed but
// the window has not.
void StationView::initialResize() {
    const auto size = stageSize();
    onResize(static_cast<int>(size.x), static_cast<int>(size.y));
}

void StationView::setWeather() {
    // Comes before the early returns, so that a ride, or a weather without an overlay, also clears
    // what was there.
    removeWeather();
    if (_stationController->isInAnyTrainride()) {
        return;
    }
    const std::string weather = _stationVO->weatherId();
    if (weather == WeatherType::RAIN) {
        _weather = make<RainWeather>(static_cast<std::uint32_t>(_themeData->rainOverlayColor));
    } else if (weather == WeatherType::SNOW) {
        _weather = make<SnowWeather>();
    } else {
        return;
    }
    const auto size = stageSize();
    _weather->initialize(size.x, size.y);
    // Above the planes, and not scaled by the camera.
    addChild(_weather->container());
    // Sends the camera's present state to the weather at once. removeWeather() and
    // setStationAside() have to undo this registration.
    addCameraListener(_weather);
}

void StationView::removeWeather() {
    if (!_weather) {
        return;
    }
    // The local reference keeps the weather alive while it is taken apart, and the member is
    // already empty. It leaves the listeners before dispose(), so applyCamera() cannot call it
    // afterwards.
    const auto weather = std::exchange(_weather, nullptr);
    removeCameraListener(weather);
    if (const auto& node = weather->container(); node && node->parent()) {
        node->parent()->removeChild(node);
    }
    weather->dispose();
}

void StationView::resizeWeather(int stageWidth, int stageHeight) {
    if (_weather) {
        _weather->initialize(stageWidth, stageHeight);
    }
}

void StationView::setWeatherVisible(bool value) {
    if (_weather && _weather->container()) {
        _weather->container()->setVisible(value);
    }
}

void StationView::onFrame(double delta) {
    // A plane may end the station.
    for (const auto& plane : _planeWalks.take(_planes)) {
        plane->onFrame(delta);
    }
}

void StationView::destroyPlanes() {
    for (const auto& plane : _planes) {
        plane->destroy();
    }
    _planes.clear();
    // Until the next station is drawn, edit mode finds no build planes to show, rather than those just destroyed.
    _buildplanes->clear();
}

// Ends the scene shown and the one aside but keeps the view itself, its container and its engine
// handlers, so update() can show another station afterwards.
void StationView::clean() {
    saveCameraData();
    _stationVO = nullptr;
    destroyPlanes();
    removeWeather();
    // destroyPlanes() empties the list but not these members. Left set, they would let calls such
    // as addTrain() reach planes that are already destroyed.
    _specialTrainRidePlane = nullptr;
    _trainPlane = nullptr;
    _trainRidePlane = nullptr;
    dropStationAside();
}

// Puts the drawn station away whole, so that a ride can be drawn in its place. There is room for
// one: a second call, or a call without a station, changes nothing. Afterwards the view is empty
// and update() has to fill it.
void StationView::setStationAside() {
    if (!_stationVO || _aside) {
        return;
    }
    saveCameraData();
    // Detached by hand and not through removeWeather(), which would dispose of it; the overlay
    // must survive to be shown again.
    if (_weather) {
        removeCameraListener(_weather);
        if (const auto& node = _weather->container(); node && node->parent()) {
            node->parent()->removeChild(node);
        }
    }
    const auto shown = std::exchange(_container, make<GNode>());
    removeChild(shown);
    // The fresh container takes over the visibility, so a hidden scene stays hidden when the ride
    // is drawn.
    _container->setVisible(shown->visible());
    _aside = AsideStation{.themeData = std::exchange(_themeData, nullptr),
                          .stationVO = std::exchange(_stationVO, nullptr),
                          .container = shown,
                          .planes = std::exchange(_planes, {}),
                          .buildplanes = std::exchange(_buildplanes, make<BuildPlanes>()),
                          .trainPlane = std::exchange(_trainPlane, nullptr),
                          .weather = std::exchange(_weather, nullptr),
                          .cameraData = _cameraController->getCameraData()};
    // Index 0 keeps the planes below other children of the view, such as a weather overlay.
    addChildAt(_container, 0);
}

// Throws away the ride's scene and puts the kept station in its place. False means that nothing
// was aside, and the scene shown is then left untouched.
bool StationView::bringStationBack() {
    if (!_aside) {
        return false;
    }
    saveCameraData();
    destroyPlanes();
    removeWeather();
    _specialTrainRidePlane = nullptr;
    _trainPlane = nullptr;
    _trainRidePlane = nullptr;
    AsideStation station = std::move(*_aside);
    _aside.reset();
    // Read from the ride's container before it is disposed of: the scene may have been hidden or
    // shown during the ride, and the station follows that latest state.
    const bool visible = _container->visible();
    removeChild(_container);
    std::exchange(_container, station.container)->dispose();
    _container->setVisible(visible);
    addChildAt(_container, 0);
    _themeData = station.themeData;
    _stationVO = station.stationVO;
    _planes = std::move(station.planes);
    _buildplanes = station.buildplanes;
    _trainPlane = station.trainPlane;
    _weather = station.weather;
    // No frame reached the station while it was aside: the balloons that rose meanwhile, on its platform since,
    // would otherwise start their rise there now, and end before they have faded.
    if (const auto& peron = _buildplanes->peronPlane()) {
        peron->catchUpBalloons();
    }
    if (_weather) {
        addChild(_weather->container());
        addCameraListener(_weather);
        setWeatherVisible(visible);
    }
    // What the ride's drawing set for every scene is the station's again.
    StationViewConfig::BOTTOM_OFFSET = ConfigLogic::getButtonBarHeight(_stationController->getDeviceScale());
    BuildPlane::gridsCount = _stationVO->width();
    // The very data object put aside, so the camera returns to where the station was left rather
    // than to data looked up anew.
    _cameraController->setCameraData(station.cameraData);
    _cameraController->resetView();
    // Resizes during the ride moved the ride's container, so the station's container and weather
    // are fitted to the present stage here.
    initialResize();
    return true;
}

// Releases a kept station that will not come back. Its weather was taken off the listeners and out
// of the scene in setStationAside(), so disposing of it is enough.
void StationView::dropStationAside() {
    if (!_aside) {
        return;
    }
    AsideStation station = std::move(*_aside);
    _aside.reset();
    for (const auto& plane : station.planes) {
        plane->destroy();
    }
    station.buildplanes->clear();
    if (station.weather) {
        station.weather->dispose();
    }
    station.container->dispose();
}

void StationView::destroy() {
    dropStationAside();
    removeAllCameraListeners();
    if (_container) {
        // The member is emptied first, so setSceneVisible() does nothing from here on.
        std::exchange(_container, nullptr)->dispose();
    }
    // A newer view may already have taken the place; it must not be cleared by the older one's
    // end.
    if (instance == this) {
        instance = nullptr;
    }
    auto* engine = zentile::Zentile2D::getInstance();
    // Object and method have to match those added in the constructor. A handler left behind would
    // keep the engine calling this view after its container is gone.
    engine->onUpdate.remove(bound(this, &StationView::onFrame));
    engine->getContext()->onResize.remove(bound(this, &StationView::onResize));
    // The controller holds this view, and the engine's root holds it as a child: it lets go of both, or a game
    // that has ended would stay in the scene.
    _stationController = nullptr;
    dispose();
}

} // namespace duzeva::game
