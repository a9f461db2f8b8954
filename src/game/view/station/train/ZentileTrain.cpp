/*
 * Builds a train from pooled `TrainPart`s, lays them out in a row, draws them with smoke and a
 * pulsing highlight, and turns a press and release on a part into a click for the station's
 * delegate. Parts come from a `TrainModel`, whose signals then keep the train up to date, or from
 * an `ITrain` that is read once. In a frame, `update` takes position and alpha from the model,
 * culls and animates, and `render` lays the parts out again and draws them; both need a node, and
 * `update` a model too. `dispose` resets the train and puts it on the free list that
 * `createOrGetCached` takes from.
 */
#include "game/view/station/train/ZentileTrain.h"

#include "core/util/ColorUtils.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/structure/SNode.h"
#include "game/model/train/TrainModel.h"
#include "game/view/hints/GameHints.h"
#include "game/view/hints/HintArrowDirection.h"
#include "game/view/station/IStationControllerViewDelegate.h"
#include "game/view/station/train/TrainPart.h"
#include "game/view/station/weather/ParticlePoolFactory.h"
#include "runtime/Number.h"
#include "runtime/Sort.h"
#include "ui/zentile/ZentileFramework.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/context/filters/GColorMatrixFilter.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/input/GMouseInput.h"
#include "zentile2d/node/GKeptDraws.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/particles/GParticleEmitter.h"
#include "zentile2d/particles/GParticleSystem.h"
#include "zentile2d/particles/modules/GParticleEmitterModule.h"
#include "zentile2d/proto/GPrototypeFactory.h"

#include <algorithm>
#include <cmath>

namespace duzeva::game {

using namespace zentile;

namespace {

// Read and bound under the same name, so `getPrototype` and `bindPrototype` must both use this
// constant.
constexpr const char* PROTOTYPE_NAME = "ZentileTrain";
// Wagons count from 0 and the locomotive is -1, so a miss needs a value of its own below both.
constexpr int NO_PART = -2;
constexpr int LOCO_PART = -1;
constexpr double PULSE_RISE = 0.03;
constexpr double PULSE_FALL = 0.02;

// The list is allocated once and never deleted, so trains disposed while the program's statics are
// torn down still find it.
std::vector<Ref<ZentileTrain>>& freeTrains() {
    static auto* const trains = new std::vector<Ref<ZentileTrain>>();
    return *trains;
}

// Shared by all trains: `getTooltipPos` returns a reference to it, so the next call on any train
// overwrites what an earlier caller still holds by reference.
GPoint HELPER_POINT;

// The number that wagons are ordered by for drawing. A missing definition, an id that does not
// parse and one that does not fit an `int` all give -1.
int wagonId(const WagonDefinition* definition) {
    const auto id = definition ? parseInt(definition->id()) : std::nullopt;
    return id && *id >= std::numeric_limits<int>::min() && *id <= std::numeric_limits<int>::max()
               ? static_cast<int>(*id)
               : -1;
}

// All four edges count as inside, so a point on the edge that two parts share lies in both, and
// the order in which a caller tests them decides.
bool contains(const GRectangle& rect, double x, double y) {
    return rect.x <= x && x <= rect.x + rect.width && rect.y <= y && y <= rect.y + rect.height;
}

} // namespace

void ZentileTrain::describe(ClassBuilder<ZentileTrain>& c) {
    c.base<GComponent>();
}

// Takes the train that was given back last. It needs no reset here, as `dispose` did that before
// it pooled the train.
Ref<ZentileTrain> ZentileTrain::createOrGetCached() {
    auto& trains = freeTrains();
    if (trains.empty()) {
        return GNode::createWithComponent<ZentileTrain>();
    }
    Ref<ZentileTrain> train = std::move(trains.back());
    trains.pop_back();
    return train;
}

const std::vector<Ref<ZentileTrain>>& ZentileTrain::pool() {
    return freeTrains();
}

// Higher ids come first: for ids 3 and 7 the result is 4, which is positive and puts `b` ahead.
int ZentileTrain::sortWagonsById(const ZentileTrainRenderSortData& a, const ZentileTrainRenderSortData& b) {
    return b.id - a.id;
}

ZentileTrain::ZentileTrain() : _highlightMatrix(20, 0.0) {}

void ZentileTrain::init() {
    GComponent::init();
    _highlightMatrix.assign(20, 0.0);
    _width = _height = 0;
    _hitRect = {};
    _touchBeginPos = {};
    _isTouchBegun = false;
    _wagons.clear();
    _wagonsRenderSortData.clear();
    enableMouse(_isStationTrain);
}

// The fields are stored before any part is made, because a part's load may finish inside its own
// set-up and then reads the day flag, the model and the kind of layout. With a null model the
// train stays empty, to be filled through `setTrain`, `addLoco` and `addWagon`.
void ZentileTrain::setup(bool isDay, TrainModel* model, const std::string& pivot, bool isStationTrain) {
    _isDay = isDay;
    _model = model;
    _pivot = pivot;
    _isStationTrain = isStationTrain;
    if (_model) {
        createTrainFromModel();
    }
}

// Parts

void ZentileTrain::addLoco(LocomotiveDefinition* definition, bool ignoreResize) {
    // A train has one locomotive at most, so the present one goes back to the pool first.
    removeLoco();
    // The part is ours before its set-up, whose completion may come at once and looks for it.
    _loco = TrainPart::createOrGetCached();
    _loco->setup(definition, this, bound(this, &ZentileTrain::onSymbolCreated));
    m_invalidBounds = true;
    // Here `ignoreResize` skips the whole layout, so that a caller adding many parts can lay them
    // out once at the end.
    if (!ignoreResize) {
        updatePositionsAndSize(false);
    }
}

void ZentileTrain::removeLoco() {
    // The field is emptied before the disposal, so nothing reached from there finds a part that is
    // on its way out. The remaining parts are not laid out again here; they keep their places
    // until the next layout pass.
    if (const auto loco = std::exchange(_loco, nullptr)) {
        loco->dispose();
    }
    m_invalidBounds = true;
}

// The index is clamped, not refused: with 3 wagons, 9 appends at 3 and -1 inserts at 0. Wagons
// from that place on move up by one.
void ZentileTrain::addWagon(WagonDefinition* definition, int index, bool ignoreResize) {
    const auto part = TrainPart::createOrGetCached();
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, numWagons()));
    _wagons.insert(_wagons.begin() + static_cast<std::ptrdiff_t>(at), part);
    part->setup(definition, this, bound(this, &ZentileTrain::onSymbolCreated));
    // A new wagon starts full, without playing the loading animation. For a train with a model,
    // `onIsFullChanged` then sets the real state.
    part->setIsFull(true, true);
    m_invalidBounds = true;
    // A caller that passes `ignoreResize` must call `sortWagonRenderArray` itself, since the
    // drawing order holds indices into `_wagons` that the insertion has shifted.
    if (!ignoreResize) {
        updatePositionsAndSize(false);
        sortWagonRenderArray();
    }
}

void ZentileTrain::removeWagon(int index) {
    if (index < 0 || index >= numWagons()) {
        return;
    }
    // This reference keeps the part alive once it is erased from the list, until it has been
    // disposed of.
    const Ref<TrainPart> part = _wagons[static_cast<std::size_t>(index)];
    _wagons.erase(_wagons.begin() + index);
    part->dispose();
    m_invalidBounds = true;
    // The wagons behind the gap have new indices now, so the drawing order is rebuilt at once.
    // Positions are left to the next layout pass.
    sortWagonRenderArray();
}

void ZentileTrain::clean() {
    while (!_locoParticles.empty()) {
        const Ref<GParticleSystem> system = std::move(_locoParticles.back());
        _locoParticles.pop_back();
        // The loop below walks its own copy of the module list, as `removeModule` changes the
        // emitter's while the loop runs.
        for (const auto& emitter : system->getEmitters()) {
            // Taking a smoke module off stops its emitter and returns the puffs.
            for (const auto modules = emitter->getModules(); const auto& module : modules) {
                emitter->removeModule(module);
            }
        }
    }
    removeLoco();
    for (const auto& wagon : std::exchange(_wagons, {})) {
        wagon->dispose();
    }
    // The handler must come off with the same `bound` pair that `createTrainFromModel` added, or a
    // pooled train would go on following its former model.
    if (const auto model = std::exchange(_model, nullptr)) {
        model->onSignal.remove(bound(this, &ZentileTrain::onTrainModelSignal));
    }
    stationControllerDelegate = nullptr;
    _width = _height = 0;
}

// Fills the train from `train` until half of `maxWidth` is passed; -1 sets no limit. With
// `maxWidth` 301 the limit is 151: at scale 1, a locomotive of 100 and wagons of 60 give 100, then
// 160, so one wagon is added and the second is refused. The locomotive replaces the present one,
// while wagons go behind those already there.
void ZentileTrain::setTrain(const ITrain* train, int maxWidth) {
    const int limit = maxWidth != -1 ? ceilToInt(maxWidth * 0.5) : -1;
    double sum = 0;
    if (const auto loco = train->getLocoDefinition()) {
        addLoco(loco, true);
        sum = _scale * loco->width();
    }
    for (int index = 0; index < train->numWagons(); ++index) {
        // The limit is tested before each wagon, so the last one may reach beyond it.
        if (limit != -1 && toInt(sum) > limit) {
            break;
        }
        // A wagon without a definition is left out, so from there on a part's index is lower than
        // the wagon's index in `train`.
        const auto wagon = train->getWagonDefinition(index);
        if (!wagon) {
            continue;
        }
        addWagon(wagon, numWagons(), true);
        sum += _scale * wagon->width();
    }
    sortWagonRenderArray();
    updatePositionsAndSize(false);
}

// Rebuilds the order in which wagons are drawn, which is by id and not by place, so wagons of one
// id are drawn one after another. Ids 5, 9, 5 give the indices 1, 0, 2, as the stable sort keeps
// equal ids in train order. It must run after every change to `_wagons`.
void ZentileTrain::sortWagonRenderArray() {
    const std::size_t count = _wagons.size();
    // The array grows but does not shrink here; after wagons are removed it holds spare entries,
    // whose index is at or above `count`.
    if (_wagonsRenderSortData.size() < count) {
        _wagonsRenderSortData.resize(count);
    }
    // Every entry is written anew, spare ones too, because the last sort left the indices
    // shuffled.
    for (std::size_t i = 0; i < _wagonsRenderSortData.size(); ++i) {
        auto& entry = _wagonsRenderSortData[i];
        entry.index = static_cast<int>(i);
        entry.id = i < count ? wagonId(as<WagonDefinition>(_wagons[i]->definition().get())) : 0;
    }
    // Spare entries go behind every wagon, whatever its id, so that only wagons are drawn.
    stableSort(_wagonsRenderSortData,
               [count](const ZentileTrainRenderSortData& a, const ZentileTrainRenderSortData& b) {
                   // The id alone would not do: a spare entry has id 0 and a wagon whose id does
                   // not parse has -1, so the spare would come before the wagon.
                   const bool aIsWagon = static_cast<std::size_t>(a.index) < count;
                   const bool bIsWagon = static_cast<std::size_t>(b.index) < count;
                   if (aIsWagon != bIsWagon) {
                       return aIsWagon ? -1 : 1;
                   }
                   return sortWagonsById(a, b);
               });
}

Ref<TrainPart> ZentileTrain::getLocoPart() const {
    return _loco;
}

// Takes the indices that `getTouchIndex` gives: -1 is the locomotive, and `NO_PART`, like any
// index out of range, ends as null.
Ref<TrainPart> ZentileTrain::partAt(int index) const {
    return index == LOCO_PART ? _loco : getWagonPart(index);
}

Ref<TrainPart> ZentileTrain::getWagonPart(int index) const {
    return index >= 0 && index < numWagons() ? _wagons[static_cast<std::size_t>(index)] : nullptr;
}

// Finds the part at `x`, counted from the rear end in unscaled part widths, and so walks from the
// last wagon forward. With wagon 0 of 60, wagon 1 of 50 and a locomotive of 80, wagon 1 takes 0 to
// 50, wagon 0 up to 110 and the locomotive up to 190; at exactly 50 the rear one, wagon 1, wins.
int ZentileTrain::getTrainIndex(double x, double /*y*/) const {
    double sum = 0;
    for (int i = numWagons() - 1; i >= 0; --i) {
        const double width = _wagons[static_cast<std::size_t>(i)]->width();
        if (sum <= x && x <= sum + width) {
            return i;
        }
        sum += std::ceil(width);
    }
    if (_loco && sum <= x && x <= sum + _loco->width()) {
        return LOCO_PART;
    }
    return NO_PART;
}

int ZentileTrain::dispatchTax() const {
    const auto loco = getLocoDefinition();
    return loco ? loco->dispatchTax() : 0;
}

std::string ZentileTrain::chargeMaterialId() const {
    const auto loco = getLocoDefinition();
    const auto era = loco ? loco->eraLevelDef() : nullptr;
    return era ? era->chargeMaterialId() : std::string();
}

Ref<LocomotiveDefinition> ZentileTrain::getLocoDefinition() const {
    return _loco ? as<LocomotiveDefinition>(_loco->definition().get()) : nullptr;
}

Ref<WagonDefinition> ZentileTrain::getWagonDefinition(int index) const {
    const auto part = getWagonPart(index);
    return part ? as<WagonDefinition>(part->definition().get()) : nullptr;
}

// Runs when a part's graphics are built, possibly while `createTrainFromModel` is still adding the
// others, so the layout may see a half-built train. Smoke is made for the locomotive of a train
// with a model, and not for one filled by `setTrain`.
void ZentileTrain::onSymbolCreated(TrainPart* part) {
    if (_model && part == _loco && as<LocomotiveDefinition>(part->definition().get())) {
        createParticles(part);
    }
    // Drops the cached bounds, so that the layout measures the finished part.
    m_invalidBounds = true;
    updatePositionsAndSize(false);
}

// Layout

double ZentileTrain::x() const {
    return node() ? node()->x() : 0;
}

// `_scale` drives the layout for screens and the places of the smoke outlets. The station's layout
// takes its scale from the node instead.
void ZentileTrain::setScale(double value) {
    _scale = value;
    updatePositionsAndSize(false);
}

// In the parts' own units, rounded up before callers multiply by their scale; 0 for a train
// without parts.
int ZentileTrain::getMaxHeight() const {
    double height = _loco ? _loco->height() : 0;
    for (const auto& wagon : _wagons) {
        height = std::max(height, wagon->height());
    }
    return ceilToInt(height);
}

// Measures the unscaled train and caches the result until `m_invalidBounds` is set again, so
// whatever changes a part or its size has to set that flag. A locomotive 100 high with offset 0
// and a wagon 80 high with offset 10 give a top of -90 and a height of 100, which reaches 10 below
// the origin.
void ZentileTrain::calculateRawBounds() {
    if (!m_invalidBounds) {
        return;
    }
    double width = _loco ? _loco->width() : 0;
    double height = _loco ? _loco->height() : 0;
    double offsetY = _loco && _loco->definition() ? _loco->definition()->offsetY() : 0;
    for (const auto& wagon : _wagons) {
        width += wagon->width();
        height = std::max(height, wagon->height());
        // The last wagon with an offset other than 0 decides for the whole train and overrides the
        // locomotive's.
        if (wagon->definition() && wagon->definition()->offsetY() != 0) {
            offsetY = wagon->definition()->offsetY();
        }
    }
    m_bounds = {0, -(height - offsetY), width, height};
    m_invalidBounds = false;
}

// Here `ignoreResize` holds back only the `onResize` signal; the parts are laid out either way. In
// `addLoco` and `addWagon` the same name skips the layout itself.
void ZentileTrain::updatePositionsAndSize(bool ignoreResize) {
    if (_isStationTrain) {
        updatePositionsAndSizeOnStation(ignoreResize);
    } else {
        updatePositionsAndSizeInUI(ignoreResize);
    }
}

// The nose is at the node's origin, and the parts extend to the left.
void ZentileTrain::updatePositionsAndSizeOnStation(bool ignoreResize) {
    calculateRawBounds();
    // Without a node there is no world scale yet, so 1 stands in.
    const double worldScale = node() ? node()->z2d_worldScaleX : 1;
    const double partScale = worldScale * 0.5;
    _width = 0;
    _height = partScale * getMaxHeight();
    for (auto wagon = _wagons.rbegin(); wagon != _wagons.rend(); ++wagon) {
        (*wagon)->setPosition(_width, _height, worldScale);
        _width += partScale * (*wagon)->width();
    }
    if (_loco) {
        _loco->setPosition(_width, _height, worldScale);
        _width += partScale * _loco->width();
    }
    // The parts were placed from 0 to the right, last wagon first, and the whole row now moves
    // left by its width. At world scale 1, a wagon of 200 and a locomotive of 300 first stand at 0
    // and 100 with a total of 250, then at -250 and -150, so the nose ends at 0.
    applyPositionOffset(-_width, -_height);
    if (!ignoreResize) {
        onResize.dispatch();
    }
}

// `setPosition` adds the part's vertical offset again, so each part's y ends at its own offset.
void ZentileTrain::applyPositionOffset(double offsetWidth, double offsetHeight) {
    const double worldScale = node() ? node()->z2d_worldScaleX : 1;
    for (auto wagon = _wagons.rbegin(); wagon != _wagons.rend(); ++wagon) {
        (*wagon)->setPosition((*wagon)->x() + offsetWidth, (*wagon)->y() + offsetHeight, worldScale);
    }
    if (_loco) {
        _loco->setPosition(_loco->x() + offsetWidth, _loco->y() + offsetHeight, worldScale);
    }
}

// The parts extend from 0 to the right, the locomotive last.
void ZentileTrain::updatePositionsAndSizeInUI(bool ignoreResize) {
    // Unlike on the station, parts count at their full size times `_scale`: at 0.5, a wagon of 200
    // stands at 0 and a locomotive of 300 at 100, and the train is 250 wide.
    calculateRawBounds();
    _width = 0;
    _height = _scale * getMaxHeight();
    for (auto wagon = _wagons.rbegin(); wagon != _wagons.rend(); ++wagon) {
        (*wagon)->setPosition(_width, _height, 1);
        _width += (*wagon)->width() * _scale;
    }
    if (_loco) {
        _loco->setPosition(_width, _height, 1);
        _width += _loco->width() * _scale;
    }
    if (!ignoreResize) {
        onResize.dispatch();
    }
}

// The largest scale at which the whole train fits the box: 500 by 100 in a box of 250 by 80 gives
// the smaller of 0.5 and 0.8. An empty train keeps its present scale, which also avoids a division
// by zero.
double ZentileTrain::calculateAutoScale(double left, double top, double right, double bottom) {
    calculateRawBounds();
    if (m_bounds.width <= 0 || m_bounds.height <= 0) {
        return _scale;
    }
    return std::min((right - left) / m_bounds.width, (bottom - top) / m_bounds.height);
}

void ZentileTrain::renderSkin(double left, double top, double right, double bottom) {
    double leftX = right - _width;
    if (_autoScale) {
        // A new layout, and with it `onResize`, follows only when the scale has changed. It must
        // come before `leftX` is worked out, which needs the new `_width` to centre the train.
        // Without `_autoScale` the train stands against the right edge.
        if (const double fit = calculateAutoScale(left, top, right, bottom); fit != _scale) {
            _scale = fit;
            updatePositionsAndSize(false);
        }
        leftX = left + (right - left - _width) * 0.5;
    }
    double locoOffset = 0;
    if (_loco) {
        _loco->render(leftX, bottom, _scale, _useOffset, 0);
        locoOffset = _loco->definition() ? _scale * _loco->definition()->offsetY() * 2 : 0;
    }
    // Without their own offsets the wagons keep only the difference between theirs and the locomotive's.
    for (const auto& wagon : _wagons) {
        // With `_useOffset` off, scale 1, a locomotive offset of 3 and a wagon offset of 5, the
        // wagon is given 10 - 6 = 4.
        const double wagonOffset = wagon->definition() ? _scale * wagon->definition()->offsetY() * 2 : 0;
        wagon->render(leftX, bottom, _scale, _useOffset, _useOffset ? 0 : wagonOffset - locoOffset);
    }
}

void ZentileTrain::updateAnims(const TrainRenderData& renderData) {
    if (_loco) {
        _loco->updateAnims(renderData);
    }
    for (const auto& wagon : _wagons) {
        wagon->updateAnims(renderData);
    }
}

// Following the model

void ZentileTrain::createTrainFromModel() {
    // The width is summed unscaled and tested after a wagon is added, so a model with wagons gets
    // at least one. Parts are added at the model's own indices, which lets `onIsFullChanged` and
    // clicks use the same index on both sides, even when the train is cut short.
    double sum = 0;
    if (const auto loco = _model->getLocoDefinition()) {
        addLoco(loco, true);
        sum = loco->width();
    }
    // A very long train is built only as far as the station shows it.
    for (int index = 0; index < _model->numWagons(); ++index) {
        const auto wagon = _model->getWagonDefinition(index);
        addWagon(wagon, index, true);
        sum += wagon->width();
        if (sum >= _model->renderedWidth()) {
            break;
        }
    }
    sortWagonRenderArray();
    // Signals count from here on, so the three handlers below are called by hand once to take over
    // the state that the model already has.
    _model->onSignal.add(bound(this, &ZentileTrain::onTrainModelSignal));
    onStateOrSubstateChanged();
    onIsFullChanged();
    onHighlightChanged();
    updatePositionsAndSize(true);
    // Puts the node in its place now, before the first `update` does so.
    if (node()) {
        node()->setX(_model->renderData()->x);
    }
}

void ZentileTrain::onTrainModelSignal(const TrainModelSignalData& data) {
    if (data.type == TrainModelSignalData::SUBSTATE_CHANGED || data.type == TrainModelSignalData::STATE_CHANGED) {
        onStateOrSubstateChanged();
    } else if (data.type == TrainModelSignalData::IS_HIGHLIGHT_CHANGED) {
        onHighlightChanged();
    } else if (data.type == TrainModelSignalData::IS_FULL_CHANGED) {
        onIsFullChanged();
    }
}

void ZentileTrain::onStateOrSubstateChanged() {
    // The mouse is on only in the idle sub-state, and then only in four states: the three named in
    // the test below, and the promo train on the road.
    const bool idle = _model->subState() == TrainSubState::IDLE;
    const std::string& state = _model->state();
    if (state == TrainState::LOCAL_AT_STATION || state == TrainState::LOCAL_IN_DESTINATION ||
        state == TrainState::NPC_FULL) {
        enableMouse(idle);
    } else {
        enableMouse(idle && state == TrainState::PROMO_ON_THE_ROAD);
    }
}

// A train that is switched off under the pointer loses its `mouseOut` handler, so its share of the
// global count of hovered buttons is given back here first. That comes before the node test, so it
// happens without a node too.
void ZentileTrain::enableMouse(bool enable) {
    if (_isMouseOver && !enable) {
        _isMouseOver = false;
        ui::ZentileFramework::decrementButtonsOver();
    }
    GNode* const at = node();
    if (!at) {
        return;
    }
    at->setMouseEnabled(enable);
    if (enable) {
        at->onMouseOver.add(bound(this, &ZentileTrain::mouseOver_handler));
        at->onMouseOut.add(bound(this, &ZentileTrain::mouseOut_handler));
    } else {
        at->onMouseOver.remove(bound(this, &ZentileTrain::mouseOver_handler));
        at->onMouseOut.remove(bound(this, &ZentileTrain::mouseOut_handler));
    }
}

// `_isMouseOver` guards the global count: however often either handler is called, one train adds
// at most 1 and takes back no more than it added.
void ZentileTrain::mouseOver_handler(GMouseInput*) {
    if (!_isMouseOver) {
        _isMouseOver = true;
        ui::ZentileFramework::incrementButtonsOver();
    }
}

void ZentileTrain::mouseOut_handler(GMouseInput*) {
    if (_isMouseOver) {
        _isMouseOver = false;
        ui::ZentileFramework::decrementButtonsOver();
    }
}

// Walks the wagons that were built, which may be fewer than the model has. `false` lets the load
// animation play where the state changes.
void ZentileTrain::onIsFullChanged() {
    for (int i = numWagons() - 1; i >= 0; --i) {
        _wagons[static_cast<std::size_t>(i)]->setIsFull(_model->isWagonFull(i), false);
    }
}

// Only the locomotive is ever highlighted.
void ZentileTrain::onHighlightChanged() {
    for (auto wagon = _wagons.rbegin(); wagon != _wagons.rend(); ++wagon) {
        (*wagon)->setHighlight(false);
    }
    const bool highlighted = _model->isLocoHighlighted();
    if (_loco) {
        _loco->setHighlight(highlighted);
    }
    // The colour is set even when the highlight is off, as it depends on the train's type and
    // load.
    setHighlightColor(_model->trainType(), _model->isEmpty(), highlighted);
}

// A type that none of the branches names leaves the former colour as it is. A local train has one
// colour when empty and another when loaded.
void ZentileTrain::setHighlightColor(const std::string& trainType, bool isEmpty, bool isTrainHighlighted) {
    _isTrainHighlighted = isTrainHighlighted;
    if (trainType == TrainType::CONTRACTOR_IT || trainType == TrainType::FRIEND_IT) {
        _highlightTrainColor = LOCO_IT;
    } else if (trainType == TrainType::LOCAL) {
        _highlightTrainColor = isEmpty ? LOCO_DISPATCH : LOCO_LOCAL;
    } else if (trainType == TrainType::FRIEND_NPC || trainType == TrainType::NPC) {
        _highlightTrainColor = LOCO_NPC;
    } else if (trainType == TrainType::PROMO) {
        _highlightTrainColor = LOCO_PROMO;
    }
}

// The pulse counts drawn frames: it rises from white to the colour in 34 frames and falls back in 50.
void ZentileTrain::recalculateHighlight() {
    if (_highlightIncreasing) {
        _highlihtStrength += PULSE_RISE;
        if (_highlihtStrength >= 1) {
            _highlihtStrength = 1;
            _highlightIncreasing = false;
        }
    } else {
        // A train fresh from the pool starts at strength 0 and falling, so its first highlighted
        // frame stays white, and the rise begins in the next.
        _highlihtStrength -= PULSE_FALL;
        if (_highlihtStrength <= 0) {
            _highlihtStrength = 0;
            _highlightIncreasing = true;
        }
    }
    const std::uint32_t color = core::ColorUtils::interpolation(0xFFFFFF, _highlightTrainColor, _highlihtStrength);
    // The matrix has 4 rows of 5, and 0, 6, 12 and 18 are the diagonal: the factors for red,
    // green, blue and alpha. White gives 1 in each and changes nothing, while 0xFF8000 gives 1,
    // 0.502 and 0.
    _highlightMatrix[0] = ((color >> 16) & 0xFF) / 255.0;
    _highlightMatrix[6] = ((color >> 8) & 0xFF) / 255.0;
    _highlightMatrix[12] = (color & 0xFF) / 255.0;
    _highlightMatrix[18] = 1;
    TrainPart::highlightFilter()->setMatrix(_highlightMatrix);
}

void ZentileTrain::createParticles(TrainPart* part) {
    std::vector<Ref<SNode>> outlets = part->getParticleNodes();
    if (outlets.empty()) {
        return;
    }
    // An era without a factory leaves the locomotive without smoke.
    ParticlePoolFactory* const factory = ParticlePoolFactory::getFactory(part->definition()->eraId());
    if (!factory) {
        return;
    }
    // The outlet nearest the nose first.
    stableSort(outlets, [](const Ref<SNode>& a, const Ref<SNode>& b) { return a->worldX() > b->worldX(); });
    // The cap counts outlets, not emitters: if the factory gives no emitter for one, no further
    // outlet takes its place.
    const auto count = std::min(outlets.size(), static_cast<std::size_t>(TOTAL_PARTICLES_PER_TRAIN_PART));
    for (std::size_t i = 0; i < count; ++i) {
        const auto emitter = factory->createEmitter(_isDay, _model);
        if (!emitter) {
            continue;
        }
        // Measured from the nose, so an outlet behind it gets a negative x: at scale 1, an outlet
        // at 300 on a part 400 wide gives -25. This is worked out once, with the `_scale` of that
        // moment.
        emitter->x = (outlets[i]->worldX() * _scale - part->width()) * 0.25;
        emitter->y = outlets[i]->worldY() * _scale * 0.25;
        const auto system = make<GParticleSystem>();
        system->addEmitter(emitter);
        _locoParticles.push_back(system);
    }
}

// The emitters keep their places relative to the train, and moving the system carries them along.
// `update` and `render` both call this, so each works with the node's world values as they are
// then.
void ZentileTrain::placeParticles() {
    const GNode& at = *node();
    for (const auto& system : _locoParticles) {
        system->x = at.z2d_worldX;
        system->y = at.z2d_worldY;
        system->scaleX = at.z2d_worldScaleX;
        system->scaleY = at.z2d_worldScaleY;
    }
}

void ZentileTrain::update(double deltaTime, double cameraEdgeLeft, double cameraEdgeRight) {
    const auto& renderData = *_model->renderData();
    _alpha = renderData.alpha;
    // The node moves first, as the culling below measures the edges from its x.
    node()->setX(renderData.x);
    // A ride's train is laid out as a screen's until it is first drawn, and again whenever a part's graphics come in,
    // but it is drawn laid out on the station: it is culled as it will be drawn, or its front may miss a frame.
    if (!_isStationTrain) {
        updatePositionsAndSizeOnStation(true);
    }
    updateVisibility(cameraEdgeLeft, cameraEdgeRight);
    // Comes after the culling, because a hidden part skips its animation.
    updateAnims(renderData);
    placeParticles();
    for (const auto& system : _locoParticles) {
        system->update(deltaTime);
    }
}

// A part is kept one width beyond either edge, so that nothing pops in or out.
void ZentileTrain::updateVisibility(double leftEdge, double rightEdge) {
    const double worldScale = node()->z2d_worldScaleX;
    const double trainX = node()->x();
    const auto cull = [&](TrainPart& part) {
        const double width = part.width();
        const double partX = part.x() / worldScale;
        part.setVisible(partX + width >= (leftEdge - trainX) - width && partX <= (rightEdge - trainX) + width);
    };
    if (_loco) {
        cull(*_loco);
    }
    for (const auto& wagon : _wagons) {
        cull(*wagon);
    }
}

void ZentileTrain::render(GCamera*, bool) {
    // The pulse moves on before the parts are drawn, so the locomotive is drawn with this frame's
    // colour.
    if (_isTrainHighlighted) {
        recalculateHighlight();
    }
    // Uses the station's layout whatever the train was set up as, and dispatches `onResize` each
    // time, so its listeners run in every drawn frame.
    updatePositionsAndSizeOnStation(false);
    const GNode& at = *node();
    const double partScale = at.z2d_worldScaleX * 0.5;
    // Smoke goes behind the train.
    placeParticles();
    IGContext* const context = Zentile2D::getInstance()->getContext();
    for (const auto& system : _locoParticles) {
        system->render(context);
    }
    renderParts(at.z2d_worldX, at.z2d_worldY, partScale);
}

// Draws in two passes over the same order, the locomotive first and then the wagons by id. The
// first readies every part and finds out whether anything differs from the last frame; if nothing
// does, the last frame's recorded run is repeated, else the second pass draws the parts and
// records a new run.
void ZentileTrain::renderParts(double worldX, double worldY, double partScale) {
    Zentile2D& engine = *Zentile2D::getInstance();
    const std::uint32_t frame = engine.z2d_keptDraws->frame();
    // Each part readied in the order drawn, which must be the order of the last frame too.
    bool still = _partsFrame + 1 == frame;
    std::size_t readied = 0;
    const auto ready = [&](TrainPart& part) {
        // `ready` must stay first in this chain: behind `still` it would be skipped once one part
        // had changed, and the parts after it would be drawn from what they were readied with
        // earlier. The size test has to come before the access to `_partsDrawn`.
        still = part.ready(worldX, worldY, partScale, _useOffset, 0, frame) && still && readied < _partsDrawn.size() &&
                _partsDrawn[readied] == &part;
        ++readied;
    };
    const auto count = _wagons.size();
    const auto eachPart = [&](const auto& act) {
        if (_loco) {
            act(*_loco);
        }
        for (std::size_t i = 0; i < count && i < _wagonsRenderSortData.size(); ++i) {
            const auto index = static_cast<std::size_t>(_wagonsRenderSortData[i].index);
            // Passes over the spare entries, whose index lies beyond the wagons.
            if (index < count) {
                act(*_wagons[index]);
            }
        }
    };
    eachPart(ready);
    // Catches a train that has lost its last parts: after a locomotive and two wagons, a
    // locomotive and the first wagon match one by one, but 2 is not 3.
    still = still && readied == _partsDrawn.size();
    // Standing as they stood, under the same filters, the parts draw as they drew: the batcher makes their calls
    // again without their pictures, the pictures' textures or their placements, which lie scattered in memory and
    // have left the caches since the last frame.
    IGContext& context = *engine.getContext();
    // With `check` on, nothing is repeated: the parts are drawn in full, and the result is
    // compared with the last run further down.
    if (still && !GKeptDraws::check) {
        if (const std::uint32_t repeated = context.repeatRun(_partsRun); repeated != IGContext::NO_RUN) {
            // The repeated calls are counted as if they had been made. `_partsDrawn` and
            // `_partsDraws` stay as they are, since they describe this frame too, and only the run
            // and the frame number move on.
            GKeptDraws::contextCalls += _partsDraws;
            _partsRun = repeated;
            _partsFrame = frame;
            return;
        }
    }
    // The parts' filters are their own, which live for good. Without the saving, the context keeps no such run.
    const std::uint32_t run = context.beginRun(true);
    _partsDrawn.clear();
    _partsDraws = 0;
    eachPart([&](TrainPart& part) {
        _partsDraws += part.draw();
        _partsDrawn.push_back(&part);
    });
    context.endRun(run);
    if (still && !context.ranAsRepeated(_partsRun, run)) {
        GDebug::error("The train " + (_model ? _model->uid() : std::string()) +
                      " would have been batched as in the last frame, and its parts batch otherwise: a change of "
                      "what they draw was not noted.");
    }
    _partsRun = run;
    _partsFrame = frame;
}

// Touch

int ZentileTrain::getTouchIndex(double x, double y) {
    if (_loco) {
        _loco->getBounds(_hitRect);
        if (contains(_hitRect, x, y)) {
            return LOCO_PART;
        }
    }
    for (int i = 0; i < numWagons(); ++i) {
        _wagons[static_cast<std::size_t>(i)]->getBounds(_hitRect);
        if (contains(_hitRect, x, y)) {
            return i;
        }
    }
    return NO_PART;
}

// The box of one part stands for the train: the locomotive, or else the first wagon. A train
// without parts has no area.
std::optional<GRectangle> ZentileTrain::touchArea() const {
    const Ref<TrainPart> part = _loco ? _loco : getWagonPart(0);
    if (!part) {
        return std::nullopt;
    }
    GRectangle area;
    part->getBounds(area);
    return area;
}

bool ZentileTrain::hitTest(double x, double y) {
    return getTouchIndex(x, y) != NO_PART;
}

void ZentileTrain::captureMouseInput(GMouseInput* input) {
    // A release pairs only with the press of its own touch, and only when this train took that press. A pan that
    // began on the grass or on another train and ends over this one is no tap, wherever this train was last pressed;
    // nor is a pan that began on this train, which the station carries along under the pointer.
    bool isTouchBegunHere = false;
    if (input->type == GMouseInputType::MOUSE_DOWN || input->type == GMouseInputType::MOUSE_UP) {
        // The flag is cleared before the tests below can return, so a press or release that was
        // captured elsewhere or missed the train also ends the earlier press.
        isTouchBegunHere = std::exchange(_isTouchBegun, false);
    }
    if (input->captured) {
        return;
    }
    const int index = getTouchIndex(input->localX, input->localY);
    if (index == NO_PART) {
        return;
    }
    // Any kind of event over a part is captured, even when no click follows from it.
    input->captured = true;
    if (input->type == GMouseInputType::MOUSE_DOWN) {
        _touchBeginPos = {input->localX, input->localY};
        _touchBeginWorldPos = {input->worldX, input->worldY};
        _isTouchBegun = true;
    } else if (input->type == GMouseInputType::MOUSE_UP) {
        // All four distances must be below the threshold. When the train moves with the pointer,
        // the local difference stays near 0 and only the world pair shows the drag; when the train
        // drives on under a resting pointer, the local pair shows it.
        const bool still = std::abs(input->localX - _touchBeginPos.x) < TOUCH_THRESHOLD &&
                           std::abs(input->localY - _touchBeginPos.y) < TOUCH_THRESHOLD &&
                           std::abs(input->worldX - _touchBeginWorldPos.x) < TOUCH_THRESHOLD &&
                           std::abs(input->worldY - _touchBeginWorldPos.y) < TOUCH_THRESHOLD;
        // The index is that of the part under the release, not under the press.
        if (isTouchBegunHere && still && stationControllerDelegate && _model) {
            stationControllerDelegate->onTrainClick(_model->uid(), index);
        }
    }
}

const GPoint& ZentileTrain::getTooltipPos(int wagonIndex) {
    const Ref<TrainPart> part = partAt(wagonIndex);
    // A part covers half its width, so a quarter of the full width leads to its middle: from -150
    // with width 200 that is -100. An unknown index gives the origin.
    HELPER_POINT = part ? GPoint{part->xReal() + part->width() * 0.25, -part->height()} : GPoint{0, 0};
    return HELPER_POINT;
}

// The tooltip's anchor stands a whole part height over the node, where a part covers only half its height: over a
// station's rails that is the train on the rail behind. The arrow's tip rests on the part's own top instead, and as
// the arrow is drawn centred on its point, that point is half an arrow higher.
void ZentileTrain::showGameHintsArrow(int wagonIndex) {
    const Ref<TrainPart> part = partAt(wagonIndex);
    GRectangle point{0, 0, 0, 0};
    // Without such a part, the arrow points at the node's origin.
    if (part) {
        GRectangle box;
        part->getBounds(box);
        point.x = box.x + box.width * 0.5;
        point.y = box.y - GameHints::arrowHalfHeight();
    }
    GameHints::showArrow(node(), point, HintArrowDirection::TOP);
}

void ZentileTrain::dispose() {
    // The listeners go first, so they hear nothing of the dismantling. The mouse is switched off
    // next, while `_isMouseOver` still tells whether the global count has to be corrected.
    onResize.removeAll();
    enableMouse(false);
    clean();
    _wagonsRenderSortData = {};
    // A train without a node cannot be used again, so it is taken apart for good instead of being
    // pooled.
    if (!node()) {
        GComponent::z2d_dispose();
        unbindAll();
        return;
    }
    if (const auto parent = node()->parent()) {
        parent->removeChild(node());
    }
    forgetLastUse();
    freeTrains().emplace_back(this);
}

// A pooled train comes back as a new one would: its next owner may be a screen, a ride or another station, and lays
// it out before its node joins the scene.
void ZentileTrain::forgetLastUse() {
    stationControllerDelegate = nullptr;
    _width = _height = 0;
    _scale = 1;
    _alpha = 1;
    _autoScale = false;
    _useOffset = true;
    _isGrayScale = false;
    _isStationTrain = false;
    _isTrainHighlighted = false;
    _highlightTrainColor = 0;
    _highlihtStrength = 0;
    _highlightIncreasing = false;
    _highlightMatrix.assign(20, 0.0);
    _hitRect = {};
    _touchBeginPos = {};
    _isTouchBegun = false;
    // With this list empty, no part can match in `renderParts`, so the next owner's first frame
    // with parts is drawn in full.
    _partsDrawn.clear();
    _partsRun = UINT32_MAX;
    _partsFrame = 0;
    _partsDraws = 0;
    GNode& at = *node();
    at.setPosition(0, 0);
    at.setScale(1, 1);
    at.setAlpha(1);
    at.setVisible(true);
    // The layout reads the node's world scale, so a stale one would give the next owner's train
    // the wrong size.
    at.z2d_worldX = at.z2d_worldY = 0;
    at.z2d_worldScaleX = at.z2d_worldScaleY = 1;
}

Ref<GPrototype> ZentileTrain::getPrototype(GPrototype* prototype) {
    return GComponent::getPrototype(GPrototypeFactory::z2d_getPrototype(prototype, this, PROTOTYPE_NAME));
}

// The base class binds first, and this class's own values are applied after it.
void ZentileTrain::bindPrototype(GPrototype* prototype) {
    GComponent::bindPrototype(prototype);
    GPrototypeFactory::z2d_bindPrototype(this, prototype, PROTOTYPE_NAME);
}

// The caller holds the train until it calls `dispose`, which gives it back. A null `model` gives
// an empty train for the caller to fill.
Ref<ZentileTrain> TrainFactory2::createTrain2(bool isDay, TrainModel* model, const std::string& pivot,
                                              bool isStationTrain) {
    const auto train = ZentileTrain::createOrGetCached();
    train->setup(isDay, model, pivot, isStationTrain);
    return train;
}

} // namespace duzeva::game
