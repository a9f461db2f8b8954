/*
 * Builds one node with a row of sprites for the item and keeps its scale, position and tint up to
 * date. onConstructed shows the temporary texture and then requests the real one, which
 * onAssetComplete swaps in through the same setTexture. Placement validity lives in the
 * BuildableDTO, while _gridX, the plane scale and the texture size decide where and how large the
 * node is drawn. dispose has to be called to release the resource handle and break the reference
 * cycle with the node.
 */
#include "game/view/edit/DummyBuildable.h"

#include "core/log/Logger.h"
#include "core/resources/ResourceHandle.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/StationViewConfig.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/station/BuildableDTO.h"
#include "game/model/station/IEditModeDelegate.h"
#include "runtime/Number.h"
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::game {

DummyBuildable::DummyBuildable(IEditModeDelegate* controller, BuildableDTO* buildableDTO,
                               zentile::GTexture* temporaryTexture, double baseScale, bool isDay)
    : _logger(core::Logger::getLogger(classOf<DummyBuildable>())),
      _buildableDTO(buildableDTO),
      _isDay(isDay),
      _texture(temporaryTexture),
      _controller(controller) {
    _planeScale = baseScale;
}

void DummyBuildable::onConstructed() {
    _node = make<zentile::GNode>();
    _node->userData = Ref<Object>(this);
    for (int i = 0; i < _buildableDTO->amount; ++i) {
        const auto sprite = zentile::GNode::createWithGSpriteComponent();
        _sprites.push_back(sprite);
        _node->addChild(sprite->node());
    }
    const std::string& type = _buildableDTO->getObjTypeId();
    if (type == ObjectType::BUILDING) {
        // A building's x counts grid cells, the other kinds' x does not, so just this branch
        // multiplies by the cell size. Both halve the result: a decoration at x 100 with scale 0.5
        // gets _gridX 25.
        _gridX = toInt(roundHalfUp(_planeScale * (_buildableDTO->x * StationViewConfig::BASE_GRID_SIZE) * 0.5));
    } else if (type == ObjectType::DECORATION || type == ObjectType::FLAG) {
        _gridX = toInt(roundHalfUp(_planeScale * _buildableDTO->x * 0.5));
    } else {
        _logger->warn("Unkonwn buildable type:{0}", {type});
    }
    updateImagePos();
    setSelected(true);
    // The temporary texture is taken out of the field and put back by setTexture, which also hands
    // it to the sprites and sizes the node. Loading starts afterwards, so the real texture
    // replaces the temporary one and not the reverse.
    setTexture(std::exchange(_texture, nullptr));
    loadRealSizeTexture();
}

void DummyBuildable::setSelected(bool value) {
    if (value == _selected) {
        return;
    }
    _selected = value;
    updateTintColor();
}

// Writes to the DTO itself, so whoever shares it sees the new value. The tint shows it while the
// item is selected.
void DummyBuildable::setPlacementValid(bool value) {
    _buildableDTO->placementValid = value;
    updateTintColor();
}

void DummyBuildable::updateTintColor() {
    if (!_selected) {
        _tintColor = NONE_COLOR;
    } else {
        _tintColor = _buildableDTO->placementValid ? VALID_COLOR : INVALID_COLOR;
    }
    if (_node) {
        _node->setColor(_tintColor);
    }
}

const std::string& DummyBuildable::getObjTypeId() const {
    return _buildableDTO->getObjTypeId();
}

int DummyBuildable::getContentWidth() const {
    if (!_buildableDTO || _buildableDTO->getObjTypeId() != ObjectType::BUILDING) {
        return 0;
    }
    return _buildableDTO->definition->contentWidth();
}

// Leaves _gridX as it is, in pixels of the old scale; to stay at the same place on the plane the
// item needs a new value through setGridX.
void DummyBuildable::setPlaneScale(double value) {
    _planeScale = value;
    rescaleImage();
}

void DummyBuildable::rescaleImage() {
    if (!_texture || !_node) {
        return;
    }
    const auto& definition = _buildableDTO->definition;
    const double textureWidth = _texture->width();
    const double textureHeight = _texture->height();
    // Dividing by the texture size makes the drawn size independent of the texture's resolution:
    // width 200 at scale 0.5 is 100 pixels, so a 400 wide texture is scaled by 0.25 and a 50 wide
    // one by 2.
    _node->setScale(roundHalfUp(_planeScale * definition->width()) / textureWidth,
                    roundHalfUp(_planeScale * definition->height()) / textureHeight);
    const auto count = static_cast<double>(_sprites.size());
    for (std::size_t i = 0; i < _sprites.size(); ++i) {
        // Centres the row on the node, in unscaled texture pixels because the node's scale applies
        // to its children. Three copies 100 wide stand at -100, 0 and 100, two at -50 and 50.
        _sprites[i]->node()->setX(textureWidth * static_cast<double>(i) -
                                  (textureWidth * count * 0.5 - textureWidth * 0.5));
    }
    updateImagePos();
}

void DummyBuildable::updateImagePos() {
    if (!_node) {
        return;
    }
    const auto& definition = _buildableDTO->definition;
    // With _gridX 300, scale 0.5 and a pivot of 41, 20.5 rounds to 21 and x becomes 279.
    _node->setX(_gridX - roundHalfUp(_planeScale * definition->pivotAndOffsetX()));
    _node->setY(_planeScale * -definition->pivotAndOffsetY());
}

void DummyBuildable::setTexture(zentile::GTexture* texture) {
    _texture = texture;
    for (const auto& sprite : _sprites) {
        sprite->texture = texture;
    }
    rescaleImage();
    // Signals last, so that listeners find the sprites and the node's scale already updated.
    _onCompleteSignal.dispatch(this);
}

void DummyBuildable::loadRealSizeTexture() {
    if (_realTextureResourceHandle) {
        _realTextureResourceHandle->onCompleteRemove(bound(this, &DummyBuildable::onAssetComplete));
        std::exchange(_realTextureResourceHandle, nullptr)->release(this);
    }
    const auto content = StaticContext::getContentResourceService();
    if (!content) {
        return;
    }
    // The handle is stored and detained before the listener is added, because onAssetComplete
    // reads the field. On success it stays held until dispose.
    _realTextureResourceHandle = content->getBuildableTexture(_buildableDTO->definition, _isDay);
    _realTextureResourceHandle->detain(this);
    _realTextureResourceHandle->addOnCompletePromise(bound(this, &DummyBuildable::onAssetComplete));
}

void DummyBuildable::onAssetComplete(core::ResourceHandle* handle) {
    if (_realTextureResourceHandle && _realTextureResourceHandle->isReady()) {
        setTexture(as<zentile::GTexture>(handle->resource()));
    } else {
        _logger->warn("Texture loading failed! {0}", {handle->error()});
        handle->onCompleteRemove(bound(this, &DummyBuildable::onAssetComplete));
        // On failure the temporary texture stays on show. Emptying the field here keeps dispose
        // from releasing the handle again.
        if (const auto held = std::exchange(_realTextureResourceHandle, nullptr)) {
            held->release(this);
        }
    }
    if (_controller) {
        _controller->updateBuildableGUIPosition();
    }
}

void DummyBuildable::setGridX(int value) {
    _gridX = value;
    updateImagePos();
}

double DummyBuildable::getWidth() const {
    return _buildableDTO->getContentWidth();
}

void DummyBuildable::dispose() {
    _buildableDTO = nullptr;
    _texture = nullptr;
    _controller = nullptr;
    _sprites.clear();
    _onCompleteSignal.removeAll();
    if (_node) {
        // userData refers back to this object, which in turn holds the node; clearing it breaks
        // the cycle. Emptying _node also makes a second call skip this block.
        _node->userData = nullptr;
        std::exchange(_node, nullptr)->dispose();
    }
    if (_realTextureResourceHandle) {
        _realTextureResourceHandle->onCompleteRemove(bound(this, &DummyBuildable::onAssetComplete));
        std::exchange(_realTextureResourceHandle, nullptr)->release(this);
    }
    unbindAll();
}

} // namespace duzeva::game
