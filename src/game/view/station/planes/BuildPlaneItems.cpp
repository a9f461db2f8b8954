/*
 * Puts buildables on a build line and takes them off, carries the dragged item over it, and runs
 * the platform's balloons and chests. A buildable's object type picks the holder node, and later
 * lookups walk that holder's children, so the scene itself is the list of what stands there.
 * Buildings and blockers also take cells in gridsManager, which tells whether a dragged building
 * fits. Balloons and chests have lists of their own, and a balloon reports its end through a
 * signal that removes it.
 */
#include "core/log/Logger.h"
#include "game/core/DayPart.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/StationViewConfig.h"
#include "game/core/util/NumberUtils.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/station/BalloonVO.h"
#include "game/model/station/BuildableDTO.h"
#include "game/model/station/BuildableVO.h"
#include "game/model/station/ChestVO.h"
#include "game/model/station/IStationVO.h"
#include "game/services/content/BuildableImagePlaceholderVO.h"
#include "game/view/edit/DummyBuildable.h"
#include "game/view/edit/GridRenderer.h"
#include "game/view/edit/GridsManager.h"
#include "game/view/station/GameObjectFactory.h"
#include "game/view/station/balloons/Balloon.h"
#include "game/view/station/balloons/Chest.h"
#include "game/view/station/buildables/BuildableGraphicsGNodeSorter.h"
#include "game/view/station/buildables/BuildableImage.h"
#include "game/view/station/planes/BuildPlane.h"
#include "game/view/station/spritesheet/SpriteSheetManager.h"
#include "game/view/station/spritesheet/TextureGroupHandler.h"
#include "game/view/tooltip/ProfitTooltipController.h"
#include "runtime/Number.h"
#include "zentile2d/geom/GRectangle.h"
#include "zentile2d/node/GNode.h"

// What stands on a build line: buildables, the item being dragged, the grid, and the platform's balloons and chests.

namespace duzeva::game {

using zentile::GNode;

namespace {

Ref<core::ILogger> logger() {
    return core::Logger::getLogger(classOf<BuildPlane>());
}

// Buildings and blockers share one holder and both take up grid cells; decorations and flags take
// none.
bool isBuildingKind(const std::string& type) {
    return type == ObjectType::BUILDING || type == ObjectType::BLOCKER;
}

/// A blocker without a size draws nothing of its own, so it joins no texture group.
bool hasPicture(const BuildableVO& buildable) {
    const auto& definition = buildable.definition();
    return buildable.objectTypeId() != ObjectType::BLOCKER || (definition->width() != 0 && definition->height() != 0);
}

// Walks from the last child to the first, so a visitor may take the current child out of the
// holder without shifting those still to come. Children whose userData is no buildable graphic are
// passed over, and a null holder counts as empty.
template <typename Visit>
void forEachGraphic(GNode* holder, Visit visit) {
    if (!holder) {
        return;
    }
    for (int index = holder->childCount() - 1; index >= 0; --index) {
        if (const auto graphic = as<IBuildableGraphic>(holder->getChildAt(index)->userData)) {
            visit(graphic);
        }
    }
}

} // namespace

Ref<GNode> BuildPlane::getBuildableHolder(BuildableVO* buildable) const {
    const std::string type = buildable->objectTypeId();
    if (isBuildingKind(type)) {
        return _buildingHolder;
    }
    if (type == ObjectType::DECORATION) {
        return _decorationHolder;
    }
    // Null away from the platform, where draw makes no flags holder; that case gives no warning
    // here.
    if (type == ObjectType::FLAG) {
        return _flagsHolder;
    }
    logger()->warn("getBuildableHolder wrong objectType!");
    return nullptr;
}

void BuildPlane::addBuildable(BuildableVO* buildable) {
    const std::string type = buildable->objectTypeId();
    const auto holder = getBuildableHolder(buildable);
    if (!holder) {
        logger()->warn("addBuildable wrong objectType!");
        return;
    }
    if (isBuildingKind(type)) {
        // Comes after the holder check, so a buildable that cannot be shown takes no cells.
        gridsManager->allocateGrids(buildable);
    }
    const auto placeholder = StaticContext::getContentResourceService()->getBuildablePlaceholderVO(type);
    const auto image =
        make<BuildableImage>(placeholder, buildable, planeScale, _stationVO->dayPartId() == DayPart::DAY, true);
    if (hasPicture(*buildable)) {
        image->setupTextureGroupHandler(type == ObjectType::DECORATION || type == ObjectType::FLAG
                                            ? _decorationsTextureGroupHandler
                                            : _buildingsTextureGroupHandler);
    }
    image->addTo(holder);
    // setTintColor reaches just the children present at that time, so a newcomer is tinted here.
    // White means no tint, and flags stay untinted.
    if (_tintColor != 0xFFFFFF && type != ObjectType::FLAG) {
        image->setColor(_tintColor);
    }
}

void BuildPlane::updateBuildable(BuildableVO* buildable) {
    const auto holder = getBuildableHolder(buildable);
    bool found = false;
    // Compares addresses, so another object with the same id does not match. The walk has no early
    // exit; found keeps later graphics untouched.
    forEachGraphic(holder, [&](IBuildableGraphic* graphic) {
        if (!found && graphic->buildable().get() == buildable) {
            graphic->reloadPosition();
            found = true;
        }
    });
    if (!found) {
        addBuildable(buildable);
    }
}

void BuildPlane::removeBuildable(BuildableVO* buildable) {
    const auto holder = getBuildableHolder(buildable);
    if (!holder) {
        logger()->warn("addBuildable wrong objectType!");
        return;
    }
    Ref<IBuildableGraphic> match;
    // Matches by type and id, unlike updateBuildable, so a different object that stands for the
    // same item is enough to find its graphic. The removal waits until the walk is over, and an
    // unknown id changes nothing.
    forEachGraphic(holder, [&](IBuildableGraphic* graphic) {
        if (!match && graphic->objectTypeId() == buildable->objectTypeId() && graphic->getId() == buildable->id()) {
            match = graphic;
        }
    });
    if (match) {
        removeBuildableImage(match);
    }
}

void BuildPlane::removeBuildableImage(IBuildableGraphic* graphic, bool keepGrids) {
    const std::string type = graphic->objectTypeId();
    if (!isBuildingKind(type) && type != ObjectType::DECORATION && type != ObjectType::FLAG) {
        logger()->warn("addBuildable wrong objectType!");
        return;
    }
    // With keepGrids the cells stay taken although the picture goes, until they are deallocated or
    // recalculateGrids rebuilds them.
    if (isBuildingKind(type) && !keepGrids) {
        gridsManager->deallocateGrids(graphic->buildable());
    }
    graphic->removeFromParent();
    // Reads the handler from the graphic, so it must precede the step below that sets it to null.
    // addBuildable sets none up for a blocker without a picture, and the group is null once the
    // plane is destroyed.
    if (type == ObjectType::BLOCKER && graphic->textureHandler() && _buildingsTextureGroupHandler) {
        _buildingsTextureGroupHandler->releaseTextureHandler(graphic->textureHandler());
    }
    // The picture is not put back, and it and its nodes hold each other until disposed. Its texture handler is
    // shared with the group's other pictures of the same kind, so it lets go of it first rather than dispose it.
    if (const auto image = as<BuildableImage>(graphic)) {
        image->setTextureHandler(nullptr);
    }
    graphic->dispose();
}

void BuildPlane::recalculateGrids() {
    // Starts from nothing and allocates again for each building and blocker in the holder, so
    // cells left by something that is gone are freed. updateGrids follows, because the placement
    // grid depends on the outcome.
    gridsManager->resetAllGrids();
    forEachGraphic(_buildingHolder,
                   [&](IBuildableGraphic* graphic) { gridsManager->allocateGrids(graphic->buildable()); });
    updateGrids();
}

void BuildPlane::updateGrids() {
    if (!_gridGraphics) {
        return;
    }
    gridsManager->computePlacementGrid(_gridGraphics, _dummyBuildable ? _dummyBuildable->getContentWidth() : 0);
}

void BuildPlane::handleSpriteSheetRedraws(bool on) {
    for (const auto& group : {_buildingsTextureGroupHandler, _decorationsTextureGroupHandler}) {
        if (group) {
            group->handleSpriteSheetRedraws(on);
        }
    }
    _sortAndFlattenBuildables = on;
}

void BuildPlane::showGrid(bool on) {
    if (on) {
        updateGrids();
    }
    if (_gridGraphics) {
        _gridGraphics->setVisible(on);
    }
}

void BuildPlane::setBuildableVisibility(IBuildableGraphic* graphic, bool visible) {
    // A plane of a drawing that is gone has disposed its pictures; the next drawing shows the item itself.
    if (!_buildingHolder) {
        return;
    }
    const std::string type = graphic->objectTypeId();
    if (type == ObjectType::BUILDING || type == ObjectType::DECORATION || (type == ObjectType::FLAG && isPeron())) {
        graphic->setVisibility(visible);
    }
}

void BuildPlane::onBuildingsRedraw() {
    static const auto sorter = make<BuildableGraphicsGNodeSorter>();
    _buildingHolder->sortChildren(sorter, false);
}

void BuildPlane::onDecorationsRedraw() {
    static const auto sorter = make<BuildableGraphicsGNodeSorter>();
    _decorationHolder->sortChildren(sorter, false);
    if (_flagsHolder) {
        _flagsHolder->sortChildren(sorter, false);
    }
}

void BuildPlane::disposeBuildables() {
    // Both callbacks are taken off either group, and before dispose, so no redraw can reach the
    // holders once destroy has set them to null.
    for (auto* group : {&_buildingsTextureGroupHandler, &_decorationsTextureGroupHandler}) {
        if (const auto handler = std::exchange(*group, nullptr)) {
            handler->onRedrawSignal().remove(bound(this, &BuildPlane::onBuildingsRedraw));
            handler->onRedrawSignal().remove(bound(this, &BuildPlane::onDecorationsRedraw));
            handler->dispose();
        }
    }
    for (const auto& holder : {_buildingHolder, _decorationHolder, _flagsHolder}) {
        forEachGraphic(holder, [](IBuildableGraphic* graphic) { graphic->dispose(); });
    }
}

// The item being dragged

void BuildPlane::addDummyBuildable(DummyBuildable* item) {
    _dummyBuildable = item;
    item->setPlaneScale(planeScale);
    if (item->getObjTypeId() == ObjectType::BUILDING) {
        // Half transparent while a building is carried; removeTemporaryBuildable sets it back to
        // 1.
        _decorationHolder->setAlpha(0.5);
        _dummyBuildingHolder->addChild(item->node());
        _temporaryGrid = make<GridRenderer>(planeScale);
        _temporaryGrid->setX(item->gridX());
        _gridsHolder->addChild(_temporaryGrid);
        // Cells count from the station's centre: with a gridSize of 20, a gridX of -60 is cell -3.
        // The cast avoids whole division, so 59 rounds to 3 rather than being cut to 2.
        const int index = roundToInt(static_cast<double>(item->gridX()) / gridSize);
        item->setPlacementValid(gridsManager->computeTemporaryGrid(_temporaryGrid, item->getContentWidth(), index));
    } else {
        _dummyDecorationHolder->addChild(item->node());
    }
    updateGrids();
}

void BuildPlane::alignToGrid(DummyBuildable* item, const zentile::GRectangle& touch) {
    // The holder's origin is the station's centre, so the new x counts from there. At scale 0.5, a
    // local x of 200, a touch offset of 10 and a width of 100 give 200 - 0.5 * (10 + 50) = 170.
    const zentile::GPoint local = _buildingHolder->worldToLocal({touch.x, touch.y});
    const double definitionWidth = item->buildableDTO()->definition->width();
    setXForDummyBuildable(item, std::trunc(local.x - planeScale * (touch.width + definitionWidth / 2)));
}

void BuildPlane::setXForDummyBuildable(DummyBuildable* item, double newX) {
    const std::string type = item->getObjTypeId();
    if (type == ObjectType::BUILDING) {
        const int half = gridsCount / 2;
        int index = toInt(newX / gridSize);
        // Nothing changes while the touch stays in the same cell, so the grid is not computed
        // again.
        if (index == item->gridX() / gridSize) {
            return;
        }
        const int content = item->getContentWidth();
        // With 20 cells, half is 10; a building 4 cells wide is kept between cells -10 and 6, so
        // that it ends at 10, the station's right edge.
        if (index < -half) {
            index = -half;
        } else if (index > half - content) {
            index = half - content;
        }
        item->setGridX(index * gridSize);
        if (_temporaryGrid) {
            _temporaryGrid->setX(item->gridX());
            item->setPlacementValid(gridsManager->computeTemporaryGrid(_temporaryGrid, content, index));
        }
        return;
    }
    if (type != ObjectType::DECORATION && type != ObjectType::FLAG) {
        return;
    }
    const double width = item->buildableDTO()->definition->width() * planeScale;
    const int copies = item->buildableDTO()->amount;
    const int half = _scaledStationWidth / 2;
    // x is the left edge of a picture at the centre of a row of copies, and the limits keep the
    // whole row on the station. With a scaled width of 100 and half at 400, one copy ranges from
    // -400 to 300, and three from -300 to 200.
    const double left = std::floor(width * copies / 2 - width / 2) - half;
    const double right = half - std::floor(width / 2 + width * copies / 2);
    double x = newX < left ? left : std::min(newX, right);
    // Overrides the range above: an item too wide for the station is pinned to its left edge.
    if (_stationVO->width() < item->buildableDTO()->definition->contentWidth()) {
        x = -half;
    }
    item->setGridX(toInt(x));
}

void BuildPlane::removeTemporaryBuildable(ProfitTooltipController* tooltip) {
    // Edit mode may still carry its item over a plane that the station, drawn again, has destroyed with its holders:
    // there is nothing left there to take the item from.
    if (!_dummyBuildingHolder) {
        _dummyBuildable = nullptr;
        return;
    }
    if (_dummyBuildable) {
        // Must run before the node leaves its holder, as the world point is worked out through its
        // parents.
        animateBuildableTooltip(tooltip);
        if (_dummyBuildable->getObjTypeId() == ObjectType::BUILDING) {
            _decorationHolder->setAlpha(1);
            _dummyBuildingHolder->removeChild(_dummyBuildable->node());
            // The grid's cells and their pictures hold each other until they are disposed.
            if (const auto grid = std::exchange(_temporaryGrid, nullptr)) {
                grid->dispose();
            }
        } else {
            _dummyDecorationHolder->removeChild(_dummyBuildable->node());
        }
    }
    updateGrids();
}

void BuildPlane::animateBuildableTooltip(ProfitTooltipController* tooltip) {
    if (tooltip && _dummyBuildable && _dummyBuildable->node()) {
        tooltip->animateFromWorldPoint(_dummyBuildable->node()->localToWorld({0, 0}));
    }
}

// Balloons and chests

void BuildPlane::spawnBalloon(BalloonVO* balloonVO, IStationControllerViewDelegate* stationController) {
    if (!_balloonAndChestHolder) {
        return;
    }
    const auto balloon = GameObjectFactory::createBalloon(balloonVO, stationController);
    // Leaves 50 units free at either camera edge: with edges 0 and 1000 and a width of 80, x lies
    // between 50 and 870.
    const int x = NumberUtils::randomNumber(camEdgeLeft + 50, camEdgeRight - (balloon->getWidth() + 50));
    balloon->animate(_balloonAndChestHolder, x, 0);
    balloon->onDisposedSignal().add(bound(this, &BuildPlane::onBalloonDisposed));
    _balloons.push_back(balloon);
}

void BuildPlane::catchUpBalloons() {
    // A balloon whose life has ended leaves the list.
    for (const auto& balloon : _balloonWalks.take(_balloons)) {
        balloon->catchUp();
    }
}

void BuildPlane::clickBallon(const std::string& balloonId, ProfitTooltipController* tooltip) {
    const auto it = std::find_if(_balloons.begin(), _balloons.end(),
                                 [&](const Ref<Balloon>& balloon) { return balloon->balloonId() == balloonId; });
    if (it == _balloons.end()) {
        return;
    }
    const auto balloon = *it;
    if (tooltip) {
        tooltip->animateFromWorldPoint(balloon->getWorldPoint({0, 0}));
    }
    // Leaves the list before it pops, so a second click on this id finds nothing and
    // onBalloonDisposed has nothing left to erase.
    _balloons.erase(it);
    balloon->popMe();
}

void BuildPlane::onBalloonDisposed(Balloon* balloon) {
    balloon->onDisposedSignal().remove(bound(this, &BuildPlane::onBalloonDisposed));
    std::erase(_balloons, balloon);
}

void BuildPlane::renderChestFirstTime(const std::vector<Ref<ChestVO>>& chests,
                                      IStationControllerViewDelegate* stationController) {
    if (!_balloonAndChestHolder) {
        return;
    }
    for (const auto& chestVO : chests) {
        const auto chest = GameObjectFactory::createChest(chestVO, false, stationController);
        chest->spawn(_balloonAndChestHolder, NumberUtils::randomNumber(_leftBorder, _rightBorder), 0);
        _chests.push_back(chest);
    }
}

void BuildPlane::spawnChest(ChestVO* chestVO, IStationControllerViewDelegate* stationController) {
    if (!_balloonAndChestHolder) {
        return;
    }
    const auto chest = GameObjectFactory::createChest(chestVO, true, stationController);
    // The chest's width is taken off, so it ends within the station: borders 300 and 900 and a
    // width of 60 allow 300 to 840.
    chest->spawn(_balloonAndChestHolder, NumberUtils::randomNumber(_leftBorder, _rightBorder - chest->getWidth()), 0);
    const auto same = std::find_if(_chests.begin(), _chests.end(),
                                   [&](const Ref<Chest>& known) { return known->chestId() == chest->chestId(); });
    // An id already known keeps its slot in the list, so the order that getFirstChest goes by is
    // unchanged.
    if (same == _chests.end()) {
        _chests.push_back(chest);
        return;
    }
    // The chest shown before under this id goes; only one may stand for it.
    std::exchange(*same, chest)->dispose();
}

void BuildPlane::clickChest(const std::string& chestId) {
    const auto it = std::find_if(_chests.begin(), _chests.end(),
                                 [&](const Ref<Chest>& chest) { return chest->chestId() == chestId; });
    if (it == _chests.end()) {
        return;
    }
    const auto chest = *it;
    _chests.erase(it);
    chest->dispose();
}

Ref<Chest> BuildPlane::getFirstChest() const {
    return _chests.empty() ? nullptr : _chests.front();
}

void BuildPlane::showChestsAndBalloons(bool visible) {
    if (_balloonAndChestHolder) {
        _balloonAndChestHolder->setVisible(visible);
    }
}

void BuildPlane::balloonAndChestGraphicsUpdated() {
    // Renews the pictures in place, with no balloon or chest made anew. Both loops run over the
    // live lists, so reloadTextures must not lead to a balloon's dispose, which would erase from
    // one of them.
    for (const auto& balloon : _balloons) {
        balloon->reloadTextures();
    }
    for (const auto& chest : _chests) {
        chest->reloadTextures();
    }
}

} // namespace duzeva::game
