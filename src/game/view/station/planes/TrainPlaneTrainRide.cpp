/*
 * Shows one train near the middle of the world while the rails scroll left past it, so that it
 * seems to travel. init() draws the environment node, and updateRails() then fills it with the
 * rails of the locomotive's era and puts the train in front of it or behind it. Each frame updates
 * the train, its travelled distance and the scroll from the same speed. One piece of loot at a
 * time can lie in the plane, and it ends by a tap, by replacement, by its own disposal or with the
 * plane.
 */
#include "game/view/station/planes/TrainPlaneTrainRide.h"

#include "game/core/StationViewConfig.h"
#include "game/core/util/NumberUtils.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/scenery/ThemeDefinition.h"
#include "game/model/train/ITrainModelDelegate.h"
#include "game/model/train/ITrainRideModel.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainRenderData.h"
#include "game/view/station/IStationControllerViewDelegate.h"
#include "game/view/station/loot/Loot.h"
#include "game/view/station/train/ZentileTrain.h"
#include "game/view/tooltip/ProfitTooltipController.h"
#include "ui/view/UIFactory.h"
#include "zentile2d/node/GNode.h"

namespace duzeva::game {

namespace {

constexpr double WORLD_WIDTH = StationViewConfig::WORLD_WIDTH;
/// A train longer than the world ends this far before its right edge.
constexpr double LONG_TRAIN_END = WORLD_WIDTH - 100;

// A missing train and a missing locomotive both give an empty era, so callers need no null check.
std::string eraOf(const TrainModel* train) {
    const auto locomotive = train ? train->getLocoDefinition() : nullptr;
    return locomotive ? locomotive->eraId() : std::string();
}

} // namespace

TrainPlaneTrainRide::TrainPlaneTrainRide(ThemeDefinitionPlane* planeDefinition, IStationVO* stationVO,
                                         ThemeAtlas* themeAtlas, ui::UIFactory* uiFactory,
                                         ITrainRideModel* trainRideModel)
    : Plane(planeDefinition, stationVO, themeAtlas), _trainRideDelegate(trainRideModel), _uiFactory(uiFactory) {}

// Has to run before updateRails(), which draws the rails into the environment node made here.
void TrainPlaneTrainRide::draw() {
    Plane::draw();
    _environment = make<zentile::GNode>();
    _container->addChild(_environment);
}

void TrainPlaneTrainRide::init() {
    draw();
    Plane::onStationWidthUpdate();
    updateRails();
}

void TrainPlaneTrainRide::updateRails() {
    // createTrain() hangs the drawing on this holder, so the holder must exist first.
    _trainHolder = make<zentile::GNode>();
    _train = createTrain();
    const auto delegate = _stationController ? _stationController->getClassicTrainrideTrainModel() : nullptr;
    const std::string era = eraOf(delegate ? delegate->model().get() : nullptr);
    _rails.draw(_themeAtlas, *_planeDefinition, era, _environment);
    // A maglev floats in front of its guideway; other trains run behind their rail's near edge.
    if (RideRails::isMaglev(era)) {
        _container->addChild(_environment);
        _container->addChild(_trainHolder);
    } else {
        _container->addChild(_trainHolder);
        _container->addChild(_environment);
    }
}

// Gives null without a controller, an active ride or a train model. The rails are still drawn
// then, but onFrame() leaves them still.
Ref<ITrainGraphics> TrainPlaneTrainRide::createTrain() {
    if (!_stationController || !_stationController->isClassicTrainrideActive()) {
        return nullptr;
    }
    const auto train = _stationController->getClassicTrainrideTrainModel();
    if (!train) {
        return nullptr;
    }
    const auto renderData = train->renderData();
    renderData->alpha = 1;
    const double width = train->renderedWidth();
    _trainWidth = width;
    // The pivot is the right bottom corner, so x is the train's right end. If the world were 2000
    // wide, a train of 800 would get x = 1400 and span 600 to 1400, which is centred. One of 2400
    // would end at 1900, with its tail beyond the left edge.
    renderData->x = width > WORLD_WIDTH ? LONG_TRAIN_END : (width + WORLD_WIDTH) / 2;
    const auto drawing = TrainFactory2::createTrain2(true, train->model(), ZentileTrain::PIVOT_RIGHT_BOTTOM);
    drawing->stationControllerDelegate = _stationController;
    _trainHolder->addChild(drawing->getNode());
    return drawing;
}

void TrainPlaneTrainRide::onFrame(double delta) {
    // A frame may come after the ride has ended, before the scene is taken down.
    const auto delegate = _stationController ? _stationController->getClassicTrainrideTrainModel() : nullptr;
    // The two can be missing independently: the drawing if the ride was not active when the rails
    // were made, the model once the ride is over.
    if (!_train || !delegate) {
        return;
    }
    _train->update(delta, camEdgeLeft, camEdgeRight);
    // delta is in milliseconds, while the speed is applied per second.
    const double seconds = delta / 1000;
    const double speed = delegate->model()->speed();
    // The train's own distance grows at half the rate of the scroll. If speed and multipliers come
    // to 200, a frame of 500 ms scrolls the rails by 100 and adds 50 here.
    delegate->renderData()->travelX += seconds * speed * 0.5 * speedX() * SPEED_MULTIPLIER;
    _rails.scroll(_environment, seconds * speed * speedX() * SPEED_MULTIPLIER);
}

// The plane holds one loot at most, so a new one replaces the old. A null loot only clears what is
// there.
void TrainPlaneTrainRide::spawnLoot(LootVO* loot, IStationControllerViewDelegate* stationController) {
    constexpr double EDGE = 100;
    if (_loot) {
        const auto old = std::exchange(_loot, nullptr);
        // Disconnected before disposal, so that a signal from the old loot cannot clear the slot
        // the new one is about to take.
        old->onDisposedSignal.remove(bound(this, &TrainPlaneTrainRide::onLootDisposed));
        old->dispose();
    }
    if (!loot) {
        return;
    }
    _loot = make<Loot>(_uiFactory, loot, stationController);
    _loot->onDisposedSignal.add(bound(this, &TrainPlaneTrainRide::onLootDisposed));
    // In the plane's own node, so that it stays put while the rails scroll.
    _loot->animate(_container, NumberUtils::randomNumber(camEdgeLeft + EDGE, camEdgeRight - EDGE), 0);
}

// Reached when the loot is disposed by something other than this plane. The plane's own paths
// disconnect this handler first.
void TrainPlaneTrainRide::onLootDisposed() {
    _loot = nullptr;
}

void TrainPlaneTrainRide::clickLoot(ProfitTooltipController* tooltip) {
    if (!_loot) {
        return;
    }
    const auto loot = std::exchange(_loot, nullptr);
    loot->onDisposedSignal.remove(bound(this, &TrainPlaneTrainRide::onLootDisposed));
    if (tooltip) {
        // The world point is read before dispose(), while the loot is still in place. Without a
        // tooltip the loot is removed all the same.
        tooltip->animateFromWorldPoint(loot->getWorldPoint());
    }
    loot->dispose();
}

void TrainPlaneTrainRide::destroy() {
    if (_loot) {
        const auto loot = std::exchange(_loot, nullptr);
        loot->onDisposedSignal.remove(bound(this, &TrainPlaneTrainRide::onLootDisposed));
        loot->dispose();
    }
    if (_train) {
        std::exchange(_train, nullptr)->dispose();
    }
    // Keeps trainWidth() at 0 once the train is gone.
    _trainWidth = 0;
    Plane::destroy();
}

} // namespace duzeva::game
