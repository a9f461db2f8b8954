/*
 * Shows one buildable of a plane through a sprite node that starts with a placeholder, or empty,
 * and later takes its real picture. That picture comes either from a shared sprite sheet, through
 * a TextureHandler, or from a Spine animation loaded as a resource. Both ways meet in
 * onTextureRedraw, which removes the placeholder, sets the picture and places the node again. A
 * selection map, loaded separately, lets hitTest ignore empty pixels. Resources are detained and
 * released under this object, and dispose gives back what is still held.
 */
#include "game/view/station/buildables/BuildableImage.h"

#include "core/data/GrayPixelData.h"
#include "core/log/Logger.h"
#include "core/resources/ResourceHandle.h"
#include "game/core/Config.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/StationViewConfig.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/model/station/BuildableVO.h"
#include "game/services/content/BuildableImagePlaceholderVO.h"
#include "game/services/content/MVResourceBuilder.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "game/services/content/SpineData.h"
#include "game/view/station/StationView.h"
#include "game/view/station/spritesheet/TextureDefinition.h"
#include "game/view/station/spritesheet/TextureGroupHandler.h"
#include "game/view/station/spritesheet/TextureHandler.h"
#include "game/view/station/train/DuzevaSpineComponent.h"
#include "runtime/Number.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/components/renderable/GSliceSprite.h"
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/spine/GSpine.h"
#include "zentile2d/textures/GTexture.h"

#include <cmath>

namespace duzeva::game {

namespace {

// Buildings and blockers keep x in grid cells; reloadPosition takes the x of decorations and flags
// without the grid size.
bool isGridded(const std::string& type) {
    return type == ObjectType::BUILDING || type == ObjectType::BLOCKER;
}

} // namespace

// Reads the definition at once, so the buildable must not be null. Nodes and loads wait for
// onConstructed.
BuildableImage::BuildableImage(BuildableImagePlaceholderVO* placeholder, BuildableVO* buildable, double planeScale,
                               bool isDay, bool selectable)
    : _logger(core::Logger::getLogger(classOf<BuildableImage>())),
      _buildable(buildable),
      _buildableDefinition(buildable->definition()),
      _planeScale(planeScale),
      _isDay(isDay),
      _selectable(selectable),
      _placeholder(placeholder) {}

void BuildableImage::onConstructed() {
    if (_placeholder && !_placeholder->texture()) {
        // Content without that placeholder picture: nothing shows until the real one arrives.
        _placeholder = nullptr;
    }
    _image = zentile::GNode::createWithGSpriteComponent();
    _image->node()->userData = Ref<Object>(this);
    const bool isBlocker = objectTypeId() == ObjectType::BLOCKER;
    const auto& definition = _buildableDefinition;
    // A blocker without an area gets a hidden node rather than none, so the methods that use
    // _image still work.
    if (isBlocker && (definition->width() == 0 || definition->height() == 0)) {
        _image->node()->setVisible(false);
    } else if (_placeholder && _placeholder->useSlice()) {
        _placeholderSprite = zentile::GNode::createWithComponent<zentile::GSliceSprite>();
        const auto& node = _placeholderSprite->node();
        node->userData = Ref<Object>(this);
        _placeholderSprite->width = _planeScale * definition->width();
        _placeholderSprite->height = _planeScale * definition->height();
        // The slice sprite is shifted by half its size to centre it on the image node: at plane
        // scale 0.5 a definition 200 wide gives a width of 100 and x -50.
        node->setX(-_placeholderSprite->width / 2);
        node->setY(-_placeholderSprite->height / 2);
        _placeholderSprite->sliceTop = _placeholder->sliceTop();
        _placeholderSprite->sliceBottom = _placeholder->sliceBottom();
        _placeholderSprite->sliceLeft = _placeholder->sliceLeft();
        _placeholderSprite->sliceRight = _placeholder->sliceRight();
        _placeholderSprite->texture = _placeholder->texture();
        // The view reports the camera as soon as a listener is added, and cameraUpdated then sizes
        // the placeholder, so _placeholderSprite has to be set before this call.
        if (const auto view = StationView::getInstance()) {
            view->addCameraListener(this);
        }
        _image->node()->addChild(node);
    } else if (_placeholder) {
        // This placeholder uses the image's own sprite, so there is no extra node to remove: the
        // real texture simply replaces it. The flag makes updatePosition place it differently.
        _image->texture = _placeholder->texture();
        _miniPlaceholder = true;
    }
    const auto content = StaticContext::getContentResourceService();
    // Where no map is asked for, hitTest accepts every point of the picture.
    if (_selectable && !Config::IS_BROWSER() && !isBlocker && content) {
        _selectionMapResourceHandle = content->getBuildableSelectionMap(definition);
        _selectionMapResourceHandle->detain(this);
        _selectionMapResourceHandle->addOnCompletePromise(bound(this, &BuildableImage::onSelectionMapComplete));
    }
    if (animationsOn() && content) {
        _spineResourceHandle = content->getSpine(definition, _isDay);
        _spineResourceHandle->detain(this);
        _spineResourceHandle->addOnCompletePromise(bound(this, &BuildableImage::onSpineComplete));
    }
    reloadPosition();
}

// Chooses the source of the picture: when true, onConstructed loads the Spine data and
// setupTextureGroupHandler asks for no texture. The setting is read anew at each call, and after
// dispose the missing definition makes this false.
bool BuildableImage::animationsOn() const {
    return GameSettingsService::BUILDABLE_ANIMATIONS() && _buildableDefinition && _buildableDefinition->hasAnimation();
}

std::string BuildableImage::objectTypeId() const {
    return _buildable ? _buildable->objectTypeId() : std::string();
}

void BuildableImage::onSelectionMapComplete(core::ResourceHandle* handle) {
    if (handle->isReady()) {
        _selectionMap = as<core::GrayPixelData>(handle->resource());
        return;
    }
    _logger->warn("Selection map loading failed! {0}, {1}", {handle->error(), handle->resourceId()});
    // After a failure the handle is given back at once, and the field is emptied so that dispose
    // does not release it a second time. _selectionMap stays null, so the whole picture remains
    // selectable.
    handle->onCompleteRemove(bound(this, &BuildableImage::onSelectionMapComplete));
    if (const auto held = std::exchange(_selectionMapResourceHandle, nullptr)) {
        held->release(this);
    }
}

void BuildableImage::onSpineComplete(core::ResourceHandle* handle) {
    if (handle->isReady()) {
        _spineData = MVResourceBuilder::getSpineData(handle->resource());
        onTextureRedraw();
        return;
    }
    _logger->warn("Spine data loading failed! {0}, {1}", {handle->error(), handle->resourceId()});
    // The handle is given back as for the selection map. onTextureRedraw is not called, so a
    // placeholder stays in view.
    handle->onCompleteRemove(bound(this, &BuildableImage::onSpineComplete));
    if (const auto held = std::exchange(_spineResourceHandle, nullptr)) {
        held->release(this);
    }
}

void BuildableImage::setupTextureGroupHandler(TextureGroupHandler* textureGroup) {
    if (animationsOn()) {
        return;
    }
    const auto& definition = _buildableDefinition;
    const bool highResolution = definition->useHighResolution();
    // Type, id, day or night and resolution together name the texture.
    const std::string key =
        ResourcesIdsFactory::getBuildableTextureResourceId(objectTypeId(), definition->id(), _isDay, highResolution);
    const auto textureDefinition =
        make<TextureDefinition>(key, definition->width(), definition->height(), highResolution, _planeScale);
    setTextureHandler(textureGroup->getTextureHandler(textureDefinition));
}

// Moves the redraw callback from the old handler to the new one, so a late redraw of the old one
// no longer reaches this image. Passing the same handler again does nothing; null leaves the last
// texture on the sprite.
void BuildableImage::setTextureHandler(TextureHandler* value) {
    if (value == _textureHandler) {
        return;
    }
    if (_textureHandler) {
        _textureHandler->unregisterRedrawCallback(bound(this, &BuildableImage::onTextureRedraw));
    }
    _textureHandler = value;
    if (!value) {
        return;
    }
    // A texture that is ready already is shown now, without waiting for its next redraw.
    if (value->isReady()) {
        onTextureRedraw();
    }
    value->registerRedrawCallback(bound(this, &BuildableImage::onTextureRedraw));
}

// A texture handler takes precedence over Spine data. While the handler is not ready the
// placeholder stays and only the position is worked out again, so calling this early or repeatedly
// does no harm.
void BuildableImage::onTextureRedraw() {
    if (!_image) {
        return;
    }
    if (_textureHandler) {
        if (_textureHandler->isReady()) {
            disposePlaceholder();
            const auto& texture = _textureHandler->texture();
            _image->texture = texture;
            // Fits the texture to the size the handler asks for: a texture 256 wide for a handler
            // width of 128 gets scale 0.5.
            _image->node()->setScale(_textureHandler->width() / texture->width(),
                                     _textureHandler->height() / texture->height());
            _miniPlaceholder = false;
            _realTextureLoaded = true;
        }
    } else if (_spineData) {
        disposePlaceholder();
        if (!_spine && !_spineFailed) {
            createAnimation();
        }
        _miniPlaceholder = false;
    }
    updatePosition();
}

void BuildableImage::createAnimation() {
    try {
        _spine = zentile::GNode::createWithComponent<DuzevaSpineComponent>();
        _spine->node()->userData = Ref<Object>(this);
        _spine->minWidth = _buildableDefinition->width();
        _spine->minHeight = _buildableDefinition->height();
        _spine->setup(_spineData->atlas, _spineData->texture);
        const auto& spine = _spine->getSpine();
        spine->addSkeleton("default", _spineData->animation);
        spine->setActiveSkeleton("default");
        spine->setAnimation(0, "animation", true);
        // The animation hangs under the image node, so that node's scale is divided out: with
        // plane scale 0.5 and image scale 0.5 the child gets 1 and is drawn at 0.5.
        const double scale = _planeScale / _image->node()->scaleX();
        _spine->node()->setScale(scale, scale);
        _image->node()->addChild(_spine->node());
        // Cleared as the last step, so an exception in the setup above leaves the earlier picture
        // on the sprite.
        _image->texture = nullptr;
    } catch (const std::exception& error) {
        // The component stays, so that it is not made again; the picture goes on without it.
        _spineFailed = true;
        _logger->warn("Animation error def:{0} error:{1}", {_buildableDefinition->id(), std::string(error.what())});
    }
}

// Turns the model's x into plane pixels, at half the plane scale. A decoration at x 30 on a plane
// of scale 0.5 gives 7.5, rounded to 8; for gridded types x is first multiplied by the grid size.
// Any other type, and an image already disposed, gets 0.
void BuildableImage::reloadPosition() {
    const std::string type = objectTypeId();
    double base = 0;
    if (isGridded(type)) {
        base = static_cast<double>(_buildable->x()) * StationViewConfig::BASE_GRID_SIZE;
    } else if (type == ObjectType::DECORATION || type == ObjectType::FLAG) {
        base = _buildable->x();
    } else {
        _x = 0;
        updatePosition();
        return;
    }
    _x = roundHalfUp(_planeScale * base * 0.5);
    updatePosition();
}

// Takes the scaled pivot off the stored position: _x 8, plane scale 0.5 and pivot 20 give -2. It
// is called after each change of picture, since the small placeholder is raised by half the
// definition's height and ignores the pivot, while the real picture uses it.
void BuildableImage::updatePosition() {
    if (!_image || !_buildableDefinition) {
        return;
    }
    const auto& node = _image->node();
    node->setX(roundHalfUp(_x - _planeScale * _buildableDefinition->pivotAndOffsetX()));
    if (_miniPlaceholder) {
        node->setY(-_buildableDefinition->height() * 0.5);
    } else {
        node->setY(roundHalfUp(_y - _planeScale * _buildableDefinition->pivotAndOffsetY() + 1));
    }
}

// drawnFactor cancels the node scale of a high-resolution texture: for a definition 128 wide at
// plane scale 1, 2 * 128 * 0.5 is again 128.
double BuildableImage::getWidth() const {
    return drawnFactor() * _planeScale * _buildableDefinition->width() * _image->node()->scaleX();
}

double BuildableImage::getHidth() const {
    return drawnFactor() * _planeScale * _buildableDefinition->height() * _image->node()->scaleY();
}

double BuildableImage::drawnFactor() const {
    // A large picture is drawn at twice the size and scaled back by half.
    return _realTextureLoaded && _buildableDefinition->useHighResolution() ? 2 : 1;
}

void BuildableImage::addTo(zentile::GNode* holder) {
    holder->addChild(_image->node());
}

void BuildableImage::removeFromParent() {
    if (const auto parent = _image->node()->parent()) {
        parent->removeChild(_image->node());
    }
}

// Takes the colour as 0xRRGGBB and splits it into channels from 0 to 1: 0xFF8000 gives red 1,
// green about 0.5 and blue 0.
void BuildableImage::setColor(int color) {
    const auto& node = _image->node();
    node->setRed(((color >> 16) & 0xFF) / 255.0);
    node->setGreen(((color >> 8) & 0xFF) / 255.0);
    node->setBlue((color & 0xFF) / 255.0);
}

void BuildableImage::setVisibility(bool visible) {
    _image->node()->setVisible(visible);
}

// The sliced placeholder comes first while it exists. A small placeholder or an animation is not
// reported, so the result can be null although something is drawn.
Ref<zentile::GTexture> BuildableImage::getTexture() const {
    if (_placeholderSprite) {
        return _placeholderSprite->texture;
    }
    return _textureHandler ? _textureHandler->texture() : nullptr;
}

void BuildableImage::getRootBounds(zentile::GRectangle& rect) {
    rect = _image->node()->getBounds(zentile::GNode::core()->root());
}

std::string BuildableImage::getId() const {
    return _buildable ? _buildable->id() : std::string();
}

int BuildableImage::getZOrder() const {
    return _buildable ? _buildable->zOrder() : BuildableVO::NO_Z_ORDER;
}

bool BuildableImage::hitTest(double localX, double localY) const {
    // Until both the real texture and the map are there, every point counts as a hit.
    if (!_realTextureLoaded || !_selectionMap) {
        return true;
    }
    // Local coordinates start at the picture's centre and come before the node's scale, hence the
    // factor 2 for a high-resolution texture. With a picture 100 wide and a map 50 wide, localX
    // -50 reads column 0 and 0 reads column 25; localX 50 gives column 50, which lies outside and
    // is a miss.
    const double factor = drawnFactor();
    const double width = factor * _planeScale * _buildableDefinition->width();
    const double height = factor * _planeScale * _buildableDefinition->height();
    const int mapWidth = _selectionMap->width();
    const int mapHeight = _selectionMap->height();
    const int px = toInt(std::floor((width * 0.5 + localX) * (mapWidth / width)));
    const int py = toInt(std::floor((height * 0.5 + localY) * (mapHeight / height)));
    if (px < 0 || px >= mapWidth || py < 0 || py >= mapHeight) {
        return false;
    }
    return _selectionMap->getPixel(px, py) > 0;
}

// Animated pictures and those still without a handler report -1, which the sorter places after the
// numbered sheets.
int BuildableImage::getSpriteSheetId() const {
    return _textureHandler ? _textureHandler->getSpriteSheetId() : -1;
}

// The parameter multiplies the image's own _planeScale: a definition 200 wide at 0.5 and a camera
// value of 1.2 gives 120. Only the sliced placeholder is resized here.
void BuildableImage::cameraUpdated(double, double, double planeScale) {
    if (!_placeholderSprite) {
        return;
    }
    _placeholderSprite->width = _planeScale * _buildableDefinition->width() * planeScale;
    _placeholderSprite->height = _planeScale * _buildableDefinition->height() * planeScale;
}

const Ref<zentile::GNode>& BuildableImage::node() const {
    return _image->node();
}

bool BuildableImage::showsPlaceholder() const {
    return _placeholderSprite != nullptr || _miniPlaceholder;
}

void BuildableImage::disposePlaceholder() {
    if (!_placeholderSprite) {
        return;
    }
    // The view's list holds a reference to each listener, so an image left in it would be kept
    // alive. The view itself may be gone by now.
    if (const auto view = StationView::getInstance()) {
        view->removeCameraListener(this);
    }
    std::exchange(_placeholderSprite, nullptr)->node()->dispose();
}

void BuildableImage::dispose() {
    disposePlaceholder();
    if (_selectionMapResourceHandle) {
        // The callback is taken off before the release, so a load that ends later cannot call into
        // a disposed image.
        _selectionMapResourceHandle->onCompleteRemove(bound(this, &BuildableImage::onSelectionMapComplete));
        std::exchange(_selectionMapResourceHandle, nullptr)->release(this);
    }
    if (_spineResourceHandle) {
        _spineResourceHandle->onCompleteRemove(bound(this, &BuildableImage::onSpineComplete));
        std::exchange(_spineResourceHandle, nullptr)->release(this);
    }
    if (_textureHandler) {
        std::exchange(_textureHandler, nullptr)->dispose();
    }
    if (_spine) {
        // The animation's node is a child of the image node and goes before it.
        std::exchange(_spine, nullptr)->node()->dispose();
    }
    if (_image) {
        _image->node()->userData = nullptr;
        _image->node()->dispose();
    }
    _selectionMap = nullptr;
    _spineData = nullptr;
    _placeholder = nullptr;
    // With these cleared, getId and objectTypeId return an empty string and updatePosition does
    // nothing.
    _buildable = nullptr;
    _buildableDefinition = nullptr;
    // Last, because the removals above still name their callbacks through bound(this, ...).
    unbindAll();
}

} // namespace duzeva::game
