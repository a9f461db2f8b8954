/*
 * Keeps a station's rails and the drawings of the trains on them. For each rail id there is a rail
 * holder and a train holder. updateRails() first builds holders for rails that have none yet, then
 * stacks everything in the container from front to back, and addTrain() hangs a drawing on the
 * train holder of its rail. So a rail has to be built before a train can be added to it. The list
 * of shown trains is keyed by uid and serves lookup, frame updates and removal.
 */
#include "game/view/station/planes/TrainPlaneNew.h"

#include "core/log/Logger.h"
#include "game/core/DayPart.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/RailType.h"
#include "game/definitions/scenery/DrawQueue.h"
#include "game/definitions/scenery/ThemeDefinition.h"
#include "game/model/station/IStationVO.h"
#include "game/model/train/TrainModel.h"
#include "game/view/station/train/ITrainGraphics.h"
#include "game/view/station/train/ZentileTrain.h"
#include "game/view/tooltip/ProfitTooltipController.h"
#include "zentile2d/node/GNode.h"

#include <ranges>

namespace duzeva::game {

using zentile::GNode;

// Indexing a map is enough to insert an empty vector, so both maps start with an entry for each of
// the three rail types.
TrainHolders::TrainHolders() {
    for (const char* railType : {RailType::CASSIC, RailType::MAGLEV, RailType::HYPERLOOP}) {
        _trainHolders[railType];
        _railHolders[railType];
    }
}

// An unknown rail type gets a new empty vector and no error. addTrain() then finds no valid rail
// id in it and refuses the train.
std::vector<Ref<GNode>>& TrainHolders::getTrainHolders(const std::string& railType) {
    return _trainHolders[railType];
}

std::vector<Ref<GNode>>& TrainHolders::getRailHolders(const std::string& railType) {
    return _railHolders[railType];
}

// The Ref in the vector keeps the node alive after the caller's temporary is gone, so the returned
// raw pointer holds until dispose(). The node's index is the rail id, so nodes must be pushed in
// rail order.
GNode* TrainHolders::pushTrainHolder(const std::string& railType, GNode* node) {
    _trainHolders[railType].push_back(node);
    return node;
}

GNode* TrainHolders::pushRailHolder(const std::string& railType, GNode* node) {
    _railHolders[railType].push_back(node);
    return node;
}

void TrainHolders::dispose() {
    for (auto* holders : {&_trainHolders, &_railHolders}) {
        // The map is emptied before its nodes are disposed, so nothing can reach a disposed holder
        // through it, and a second call finds nothing to do.
        for (const auto& [type, nodes] : std::exchange(*holders, {})) {
            for (const Ref<GNode>& node : nodes) {
                node->dispose();
            }
        }
    }
}

TrainPlaneNew::TrainPlaneNew(ThemeDefinitionPlane* planeDefinition, IStationVO* stationVO, ThemeAtlas* themeAtlas)
    : Plane(planeDefinition, stationVO, themeAtlas) {}

void TrainPlaneNew::draw() {
    Plane::draw();
    // Only rails that are new get columns and foregrounds. Those of the rails drawn before stay with them, and all
    // are laid out again into the new container.
    updateResendHolderPosition();
    updateRails();
}

void TrainPlaneNew::init() {
    draw();
    onStationWidthUpdate();
    _trains.clear();
    // Without the second argument this only stores the flag, so it has to come before
    // updateRails(), which reads it.
    setElectrification(_stationVO->hasElectrificationOnStation());
    // draw() has already laid the rails out, but with the earlier flag. This pass finds those
    // rails built and attaches their columns if the station is electrified.
    updateRails();
}

// Integer division: a definition height of 121 gives 60.
int TrainPlaneNew::planeHeight() const {
    return _planeDefinition->height / 2;
}

int TrainPlaneNew::maglevOffset() const {
    return _stationVO->maglevRailCount() > 0 ? MAGLEV_OFFSET : 0;
}

int TrainPlaneNew::hyperloopOffset() const {
    return _stationVO->hyperloopRailCount() > 0 ? HYPERLOOP_OFFSET : 0;
}

// Distance from the first rail to the last, which is why one rail fewer is counted. With a plane
// height of 60, two classic rails and one maglev rail give 0 + 20 + 2 * 60 = 140, and
// refreshZOrderRails() puts that maglev rail at y = -140.
double TrainPlaneNew::getTotalOffset() const {
    const int rails = _stationVO->railCount() + _stationVO->maglevRailCount() + _stationVO->hyperloopRailCount();
    return hyperloopOffset() + maglevOffset() + (rails - 1) * planeHeight();
}

void TrainPlaneNew::updateResendHolderPosition() {
    _resendHolderPosition = {_stationVO->realWidth() * 0.5, getTotalOffset() * 0.5};
}

// The three builders must run before refreshZOrderRails(), which indexes the holders up to the
// station's rail counts. The resend position comes last because it follows from the total offset.
void TrainPlaneNew::updateRails() {
    refreshClassicRails();
    refreshMaglevRails();
    refreshHyperloopRails();
    refreshZOrderRails();
    updateResendHolderPosition();
}

void TrainPlaneNew::setElectrification(bool on, bool forceUpdateRails) {
    _electrification = on;
    if (forceUpdateRails) {
        updateRails();
    }
}

void TrainPlaneNew::refreshClassicRails() {
    const auto& plane = *_planeDefinition;
    auto& rails = _trainHolders.getRailHolders(RailType::CASSIC);
    // The size is read once, before the loop pushes to the same vector, so only missing rails are
    // built. With two holders and a rail count of four, the loop runs for 2 and 3. A count that
    // has not grown builds nothing.
    for (int index = static_cast<int>(rails.size()); index < _stationVO->railCount(); ++index) {
        auto* railHolder = _trainHolders.pushRailHolder(RailType::CASSIC, make<GNode>());
        _trainHolders.pushTrainHolder(RailType::CASSIC, make<GNode>());
        DrawQueue::renderDrawQueue(_themeAtlas, railHolder, index == 0 ? plane.firstRailOffset : plane.restRailOffset);
        // Columns are made for every classic rail, electrified or not, so that their index equals
        // the rail id and electrification can be switched on later without drawing them.
        const auto columns = make<GNode>();
        DrawQueue::renderDrawQueue(_themeAtlas, columns, plane.electricColumnOffset);
        _electrificationHolders.push_back(columns);
        // Only rail 0, the one nearest the viewer, has this foreground. It goes into the rail
        // holder itself and so moves with the rail.
        if (index == 0 && plane.railForegroundOffset != ThemeDefinitionPlane::NO_QUEUE) {
            DrawQueue::renderDrawQueue(_themeAtlas, railHolder, plane.railForegroundOffset, _foregroundOffset);
        }
    }
}

void TrainPlaneNew::refreshMaglevRails() {
    const auto& plane = *_planeDefinition;
    auto& rails = _trainHolders.getRailHolders(RailType::MAGLEV);
    for (int index = static_cast<int>(rails.size()); index < _stationVO->maglevRailCount(); ++index) {
        auto* railHolder = _trainHolders.pushRailHolder(RailType::MAGLEV, make<GNode>());
        _trainHolders.pushTrainHolder(RailType::MAGLEV, make<GNode>());
        DrawQueue::renderDrawQueue(_themeAtlas, railHolder,
                                   index == 0 ? plane.firstMaglevRailOffset : plane.restMaglevRailOffset);
        // The foreground gets a node of its own because the train has to fit between it and the
        // rail. The condition is the same for every rail, so the list has either one entry per
        // rail or none, and its index matches the rail id.
        if (plane.maglevForegroundOffset != ThemeDefinitionPlane::NO_QUEUE) {
            const auto foreground = make<GNode>();
            DrawQueue::renderDrawQueue(_themeAtlas, foreground, plane.maglevForegroundOffset);
            _maglevRailForeground.push_back(foreground);
        }
    }
}

void TrainPlaneNew::refreshHyperloopRails() {
    const auto& plane = *_planeDefinition;
    auto& rails = _trainHolders.getRailHolders(RailType::HYPERLOOP);
    for (int index = static_cast<int>(rails.size()); index < _stationVO->hyperloopRailCount(); ++index) {
        auto* railHolder = _trainHolders.pushRailHolder(RailType::HYPERLOOP, make<GNode>());
        _trainHolders.pushTrainHolder(RailType::HYPERLOOP, make<GNode>());
        DrawQueue::renderDrawQueue(_themeAtlas, railHolder,
                                   index == 0 ? plane.firstHyperloopRailOffset : plane.restHyperloopRailOffset);
    }
}

void TrainPlaneNew::refreshZOrderRails() {
    // Every node goes behind all that is there already, so the last one placed is the farthest back.
    const auto& container = this->container();
    // y falls by one plane height per rail, and by the group offset before each later group. With
    // a height of 60, two classic rails lie at 0 and -60, a maglev rail at -140 and a hyperloop
    // rail at -230.
    double y = 0;
    const auto placeBehind = [&](GNode* node) {
        container->addChildAt(node, 0);
        node->setY(y);
    };
    const auto& classicRails = _trainHolders.getRailHolders(RailType::CASSIC);
    const auto& classicTrains = _trainHolders.getTrainHolders(RailType::CASSIC);
    for (int index = 0; index < _stationVO->railCount(); ++index) {
        const auto& railHolder = classicRails[static_cast<std::size_t>(index)];
        // The rail is placed before its train, so a classic train runs behind what its rail holder
        // draws.
        placeBehind(railHolder);
        if (_electrification && index < static_cast<int>(_electrificationHolders.size())) {
            // At index 0 of the rail holder, the columns stand behind the rail's own sprites and
            // take its y.
            railHolder->addChildAt(_electrificationHolders[static_cast<std::size_t>(index)], 0);
        }
        placeBehind(classicTrains[static_cast<std::size_t>(index)]);
        y -= planeHeight();
    }

    y -= maglevOffset();
    const auto& maglevRails = _trainHolders.getRailHolders(RailType::MAGLEV);
    const auto& maglevTrains = _trainHolders.getTrainHolders(RailType::MAGLEV);
    for (int index = 0; index < _stationVO->maglevRailCount(); ++index) {
        const auto slot = static_cast<std::size_t>(index);
        // The list is empty when the theme has no maglev foreground.
        if (slot < _maglevRailForeground.size()) {
            placeBehind(_maglevRailForeground[slot]);
        }
        // Unlike on the other two kinds of rail, the train goes in before the rail and so appears
        // in front of it, with only the foreground covering it.
        placeBehind(maglevTrains[slot]);
        placeBehind(maglevRails[slot]);
        y -= planeHeight();
    }

    y -= hyperloopOffset();
    const auto& hyperloopRails = _trainHolders.getRailHolders(RailType::HYPERLOOP);
    const auto& hyperloopTrains = _trainHolders.getTrainHolders(RailType::HYPERLOOP);
    for (int index = 0; index < _stationVO->hyperloopRailCount(); ++index) {
        const auto slot = static_cast<std::size_t>(index);
        // As with the classic rails, the rail holder covers the train.
        placeBehind(hyperloopRails[slot]);
        placeBehind(hyperloopTrains[slot]);
        y -= planeHeight();
    }
}

Ref<ITrainGraphics> TrainPlaneNew::getTrain(const std::string& uid) const {
    for (const auto& [trainUid, train] : _trains) {
        if (trainUid == uid) {
            return train;
        }
    }
    return nullptr;
}

// Refuses a uid that is already shown and a rail id without a holder. Both cases are logged and
// leave the plane unchanged.
void TrainPlaneNew::addTrain(ITrainModelDelegate* train) {
    const auto logger = core::Logger::getLogger(classOf<TrainPlaneNew>());
    if (getTrain(train->uid())) {
        logger->error("Can't addTrain: Train uid:{0} is already rendered!", {train->uid()});
        return;
    }
    const auto& holders = _trainHolders.getTrainHolders(train->railType());
    const int railId = train->railId();
    // The limit is the number of holders built, not the station's rail count, so updateRails() has
    // to run before a train comes to a newly gained rail.
    if (railId < 0 || railId >= static_cast<int>(holders.size())) {
        const auto model = train->model();
        const auto locomotive = model ? model->getLocoDefinition() : nullptr;
        logger->error(".addTrain: Wrong railId: {0}, locoRailType:{1}, railsCount:{2}",
                      {railId, locomotive ? locomotive->railType() : std::string(), static_cast<int>(holders.size())});
        return;
    }
    const auto drawing = TrainFactory2::createTrain2(_stationVO->dayPartId() == DayPart::DAY, train->model(),
                                                     ZentileTrain::PIVOT_LEFT_TOP, true);
    drawing->stationControllerDelegate = _stationController;
    holders[static_cast<std::size_t>(railId)]->addChild(drawing->getNode());
    _trains.emplace_back(train->uid(), drawing);
}

void TrainPlaneNew::removeTrain(ITrainModelDelegate* train) {
    const auto it =
        std::find_if(_trains.begin(), _trains.end(), [&](const auto& entry) { return entry.first == train->uid(); });
    if (it == _trains.end()) {
        return;
    }
    // This Ref keeps the drawing alive past the erase. The entry goes first, so getTrain() no
    // longer finds the train while it is being disposed.
    const auto drawing = it->second;
    _trains.erase(it);
    drawing->dispose();
}

void TrainPlaneNew::removeAllTrains() {
    // The walk goes over a list that is no longer the member, so a removal during dispose() cannot
    // invalidate it.
    for (const auto& [uid, drawing] : std::exchange(_trains, {})) {
        drawing->dispose();
    }
}

void TrainPlaneNew::showTrainProfit(const std::string& trainUid, ProfitTooltipController* tooltip) {
    const auto train = getTrain(trainUid);
    if (!train || !tooltip) {
        return;
    }
    // The tooltip position is local to the train's node and has to be converted, since the tooltip
    // starts from a world point.
    tooltip->animateFromWorldPoint(train->getNode()->localToWorld(train->getTooltipPos(-1)));
}

void TrainPlaneNew::onFrame(double delta) {
    // A train may leave while it moves.
    for (const auto& train : _trainWalks.take(std::views::values(_trains))) {
        train->update(delta, camEdgeLeft, camEdgeRight);
    }
}

// The trains end first, while the holders they hang on still exist, and the holders go last.
void TrainPlaneNew::destroy() {
    for (const auto& [uid, train] : std::exchange(_trains, {})) {
        train->dispose();
    }
    Plane::destroy();
    // Not all of it is in the container: the columns of a station without electrification, say.
    for (auto* nodes : {&_maglevRailForeground, &_electrificationHolders}) {
        for (const Ref<GNode>& node : std::exchange(*nodes, {})) {
            node->dispose();
        }
    }
    _trainHolders.dispose();
}

} // namespace duzeva::game
