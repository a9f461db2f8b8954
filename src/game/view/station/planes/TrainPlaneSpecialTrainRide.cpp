#include "game/view/station/planes/TrainPlaneSpecialTrainRide.h"

#include "game/core/StationViewConfig.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainRenderData.h"
#include "game/view/station/IStationControllerViewDelegate.h"
#include "game/view/station/train/ZentileTrain.h"
#include "zentile2d/node/GNode.h"

#include <algorithm>

namespace duzeva::game {

namespace {

constexpr double WORLD_WIDTH = StationViewConfig::WORLD_WIDTH;
// How far below a classic ride's the stopping station stands behind a maglev's guideway or a hyperloop's tube. The
// ride theme's guideway and tube run at the height of the classic rails, so the station stands at their height
// behind them too: any lower, the ground in front of the track would cover the station's lower half.
constexpr double MAGLEV_STATION_Y = 0;
constexpr double HYPERLOOP_STATION_Y = 0;

} // namespace

TrainPlaneSpecialTrainRide::TrainPlaneSpecialTrainRide(ThemeDefinitionPlane* planeDefinition, IStationVO* stationVO,
                                                       ThemeAtlas* themeAtlas,
                                                       ISpecialTrainRideModel* specialTrainRideModel)
    : Plane(planeDefinition, stationVO, themeAtlas),
      _trainrideSpecialModelDelegate(specialTrainRideModel),
      _stationHolder(make<zentile::GNode>()) {}

void TrainPlaneSpecialTrainRide::init() {
    draw();
    Plane::onStationWidthUpdate();
    _train = createTrain();
    const auto model = _trainrideSpecialModelDelegate ? _trainrideSpecialModelDelegate->train() : nullptr;
    const auto locomotive = model ? model->getLocoDefinition() : nullptr;
    const std::string era = locomotive ? locomotive->eraId() : std::string();
    _environment = make<zentile::GNode>();
    _rails.draw(_themeAtlas, *_planeDefinition, era, _environment);
    if (RideRails::isMaglev(era)) {
        _stationHolder->setY(MAGLEV_STATION_Y);
    } else if (RideRails::isHyperloop(era)) {
        _stationHolder->setY(HYPERLOOP_STATION_Y);
    }
    _container->addChild(_stationHolder);
    const auto trainNode = _train ? _train->getNode() : nullptr;
    if (RideRails::isMaglev(era)) {
        _container->addChild(_environment);
        if (trainNode) {
            _container->addChild(trainNode);
        }
    } else {
        if (trainNode) {
            _container->addChild(trainNode);
        }
        _container->addChild(_environment);
    }
}

Ref<ITrainGraphics> TrainPlaneSpecialTrainRide::createTrain() {
    const auto model = _trainrideSpecialModelDelegate ? _trainrideSpecialModelDelegate->train() : nullptr;
    if (!model) {
        return nullptr;
    }
    const auto locomotive = model->getLocoDefinition();
    model->renderData()->x = (WORLD_WIDTH + (locomotive ? locomotive->width() : 0)) / 2;
    const auto drawing = TrainFactory2::createTrain2(true, model, ZentileTrain::PIVOT_RIGHT_BOTTOM);
    drawing->stationControllerDelegate = _stationController;
    return drawing;
}

double TrainPlaneSpecialTrainRide::scrollSpeed() const {
    const auto model = _trainrideSpecialModelDelegate ? _trainrideSpecialModelDelegate->train() : nullptr;
    return (model ? model->speed() : 0) * speedX() * SPEED_MULTIPLIER;
}

void TrainPlaneSpecialTrainRide::setStation(zentile::GNode* station, double brakeTime) {
    _stationHolder->addChild(station);
    _stationHolder->setX(WORLD_WIDTH / 2 + brakeTime * 0.5 * scrollSpeed());
}

void TrainPlaneSpecialTrainRide::onFrame(double lateDelta) {
    const auto model = _trainrideSpecialModelDelegate ? _trainrideSpecialModelDelegate->train() : nullptr;
    if (!_train || !model) {
        return;
    }
    // The screen's stop is timed on the same bounded steps: a station set down ahead of the train is reached when the
    // screen brings the train to a stop, however late a frame came.
    const double delta = std::min(lateDelta, LONGEST_FRAME_STEP_MS);
    _train->update(delta, camEdgeLeft, camEdgeRight);
    const double seconds = delta / 1000;
    model->renderData()->travelX += seconds * scrollSpeed() * 0.5;
    const double dx = seconds * scrollSpeed();
    _rails.scroll(_environment, dx);
    _stationHolder->setX(_stationHolder->x() - dx);
}

void TrainPlaneSpecialTrainRide::destroy() {
    if (_train) {
        std::exchange(_train, nullptr)->dispose();
    }
    Plane::destroy();
}

} // namespace duzeva::game
