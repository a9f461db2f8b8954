/*
 * Shows one plane's buildables as pictures in three holders under a common root node. The object
 * type decides which holder and which texture group a buildable gets, and the day part and plane
 * index given at construction set its look and scale. Pictures are added first and packed
 * afterwards through handleSpriteSheetRedraws. Teardown goes from the texture groups to the
 * pictures and then to the nodes.
 */
#include "game/view/station/buildables/StationBuilder.h"

#include "core/log/Logger.h"
#include "game/core/ObjectType.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/station/BuildableVO.h"
#include "game/view/station/buildables/BuildableImage.h"
#include "game/view/station/planes/BuildPlane.h"
#include "game/view/station/spritesheet/SpriteSheetManager.h"
#include "game/view/station/spritesheet/TextureGroupHandler.h"
#include "zentile2d/node/GNode.h"

namespace duzeva::game {

namespace {

// Copies the list before the caller acts on it. Disposing a picture may take its node out of the
// holder, which would break a walk along next; the references also keep the nodes alive meanwhile.
std::vector<Ref<zentile::GNode>> childrenOf(const zentile::GNode* holder) {
    std::vector<Ref<zentile::GNode>> children;
    for (auto child = holder->firstChild(); child; child = child->next()) {
        children.push_back(child);
    }
    return children;
}

} // namespace

StationBuilder::StationBuilder(IContentResourceService* contentStorage, std::string dayPartId, int index)
    : _logger(core::Logger::getLogger(classOf<StationBuilder>())),
      _dayPartId(std::move(dayPartId)),
      _index(index),
      _contentStorage(contentStorage),
      _buildingHolder(make<zentile::GNode>()),
      _decorationHolder(make<zentile::GNode>()),
      _flagsHolder(make<zentile::GNode>()),
      _holder(make<zentile::GNode>()) {
    // The order of these calls decides what overlaps what: flags lie over decorations, and
    // decorations over buildings.
    _holder->addChild(_buildingHolder);
    _holder->addChild(_decorationHolder);
    _holder->addChild(_flagsHolder);
    auto& manager = SpriteSheetManager::instance();
    _buildingsTextureGroupHandler = manager.getTextureGroup(index);
    _decorationsTextureGroupHandler = manager.getTextureGroup(index);
}

// Finds an existing picture by the identity of the buildable, not by its id, so two objects with
// equal contents get two pictures. The search walks the whole holder on each call: adding 100 new
// buildings makes 0 + 1 + ... + 99 = 4950 comparisons.
void StationBuilder::addBuildable(BuildableVO* buildable) {
    const double scale = BuildPlane::getBuildingScale(_index);
    const std::string type = buildable->objectTypeId();
    Ref<zentile::GNode> holder;
    Ref<TextureGroupHandler> group;
    if (type == ObjectType::BLOCKER || type == ObjectType::BUILDING) {
        holder = _buildingHolder;
        group = _buildingsTextureGroupHandler;
    } else if (type == ObjectType::DECORATION) {
        holder = _decorationHolder;
        group = _decorationsTextureGroupHandler;
    } else if (type == ObjectType::FLAG) {
        holder = _flagsHolder;
        // Flags have no group of their own and share the decorations' one, though they keep a
        // separate holder.
        group = _decorationsTextureGroupHandler;
    } else {
        // An unknown type is logged and skipped; going on would use a null holder.
        _logger->warn("addBuildable wrong objectType!");
        return;
    }
    const auto placeholder = _contentStorage->getBuildablePlaceholderVO(type);
    for (const auto& child : childrenOf(holder)) {
        if (const auto graphic = as<IBuildableGraphic>(child->userData); graphic && graphic->buildable() == buildable) {
            graphic->reloadPosition();
            return;
        }
    }
    const auto image = make<BuildableImage>(placeholder, buildable, scale, _dayPartId == "1", false);
    const auto& definition = buildable->definition();
    // A blocker without an area gets no texture group and so no sprite-sheet piece. It still joins
    // the holder, so adding it again finds it.
    const bool hidden = type == ObjectType::BLOCKER && (definition->width() == 0 || definition->height() == 0);
    if (!hidden) {
        image->setupTextureGroupHandler(group);
    }
    image->addTo(holder);
}

void StationBuilder::handleSpriteSheetRedraws(bool value) {
    // The groups are null once disposeBuildables has run, and the call then does nothing.
    if (_buildingsTextureGroupHandler) {
        _buildingsTextureGroupHandler->handleSpriteSheetRedraws(value);
    }
    if (_decorationsTextureGroupHandler) {
        _decorationsTextureGroupHandler->handleSpriteSheetRedraws(value);
    }
}

void StationBuilder::disposeBuildables() {
    for (auto* group : {&_buildingsTextureGroupHandler, &_decorationsTextureGroupHandler}) {
        if (*group) {
            // The member is cleared as its group is disposed, so a second call skips it.
            std::exchange(*group, nullptr)->dispose();
        }
    }
    // Each picture holds its sprite-sheet piece and its resources until it is disposed itself; disposing its node
    // would leave them held, and a placeholder still following the camera.
    for (const auto& holder : {_buildingHolder, _decorationHolder, _flagsHolder}) {
        if (!holder) {
            continue;
        }
        for (const auto& child : childrenOf(holder)) {
            if (const auto graphic = as<IBuildableGraphic>(child->userData)) {
                graphic->dispose();
            }
        }
    }
    // The root goes last, after the three holders inside it.
    for (const auto& node : {_buildingHolder, _decorationHolder, _flagsHolder, _holder}) {
        if (node) {
            node->dispose();
        }
    }
}

// Clearing each pointer lets a repeated call pass over the nodes, since the loops here and in
// disposeBuildables skip null ones.
void StationBuilder::dispose() {
    disposeBuildables();
    for (auto* node : {&_buildingHolder, &_decorationHolder, &_flagsHolder, &_holder}) {
        if (*node) {
            if (const auto parent = (*node)->parent()) {
                parent->removeChild(*node);
            }
            *node = nullptr;
        }
    }
    unbindAll();
}

} // namespace duzeva::game
