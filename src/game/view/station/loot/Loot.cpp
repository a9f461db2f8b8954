/*
 * Flies one collectable icon through its life: the constructor builds the sprite and looks for its
 * picture, `animate` puts it into a container and hooks it to the engine's update signal, and
 * `onFrame` moves and fades it until its time is up. A press only passes the loot's id to the
 * station controller and does not itself stop the flight. Running out of time and an outside call
 * both end in `dispose`, which gives back what the other methods hooked up or took.
 */
#include "game/view/station/loot/Loot.h"

#include "core/resources/Resource.h"
#include "core/resources/ResourceHandle.h"
#include "core/resources/ResourceManager.h"
#include "game/core/StaticContext.h"
#include "game/core/util/Equation.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/train/ITrainRideModel.h"
#include "game/services/content/DuzevaResourceType.h"
#include "game/services/content/MVResourceBuilder.h"
#include "game/services/content/MaterialIcons.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "game/view/station/IStationControllerViewDelegate.h"
#include "ui/base/UITexture.h"
#include "ui/view/UIFactory.h"
#include "ui/zentile/ZentileFramework.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::game {

using namespace zentile;

// Any count but 1 and 2 gets white, which leaves the picture's own colours as they are.
std::uint32_t Loot::tintOf(int countToEnd) {
    switch (countToEnd) {
    case 1:
        return LAST_TINT;
    case 2:
        return SECOND_TO_LAST_TINT;
    default:
        return 0xFFFFFF;
    }
}

Loot::Loot(ui::UIFactory* factory, LootVO* lootVO, IStationControllerViewDelegate* stationController)
    : _lootVO(lootVO), _stationController(stationController) {
    _image = GNode::createWithGSpriteComponent();
    GNode& icon = *_image->node();
    icon.setMouseEnabled(true);
    icon.mouseChildren = false;
    icon.onMouseOver.add(bound(this, &Loot::mouseOver_handler));
    icon.onMouseOut.add(bound(this, &Loot::mouseOut_handler));
    icon.onMouseDown.add(bound(this, &Loot::mouseDown_handler));
    icon.setScale(ICON_SCALE, ICON_SCALE);
    icon.setColor(static_cast<int>(tintOf(lootVO->countToEnd)));

    // The icon of the UI package, else the material's own picture from the content. Either is the interface's
    // picture, which the engine gets as its own texture on every backend.
    const std::string iconId = MaterialIcons::getTextureId(lootVO->materialId, false);
    const auto packaged = factory ? factory->getTexture(iconId) : nullptr;
    if (packaged && _picture.take(packaged->source(), iconId)) {
        _image->texture = _picture.texture();
        return;
    }
    // Reached when there is no factory, or its picture is absent or could not be taken. Without a
    // content service either, the icon stays without a picture but still flies and can be pressed.
    const auto content = StaticContext::getContentResourceService();
    if (!content) {
        return;
    }
    _resourceHandle =
        content->resourceManager()->getResource(DuzevaResourceType::ZENTILE2D_BITMAP, core::ResourceDataType::IMAGE,
                                                ResourcesIdsFactory::getMaterialResourceId(lootVO->materialId, false));
    // The hold is taken before the callback is added, and lasts until `clearResourceHandle`, even
    // after the picture has arrived.
    _resourceHandle->detain(this);
    _resourceHandle->addOnCompletePromise(bound(this, &Loot::onExternalImageLoaded));
}

void Loot::onExternalImageLoaded(core::ResourceHandle* handle) {
    // The callback also comes for a load that did not succeed, so readiness is checked; `_image`
    // is null once the loot has ended.
    if (handle->isReady() && _image) {
        if (const auto texture = MVResourceBuilder::getUITexture(handle->resource())) {
            _image->texture = _picture.take(texture->source(),
                                            ResourcesIdsFactory::getMaterialResourceId(_lootVO->materialId, false));
        }
    }
    handle->onCompleteRemove(bound(this, &Loot::onExternalImageLoaded));
}

void Loot::clearResourceHandle() {
    // The field is emptied first, so a second call finds nothing and the hold is released only
    // once.
    if (const auto handle = std::exchange(_resourceHandle, nullptr)) {
        handle->onCompleteRemove(bound(this, &Loot::onExternalImageLoaded));
        handle->release(this);
    }
}

void Loot::animate(GNode* container, double startX, double startY) {
    _totalTime = 0;
    _image->node()->setPosition(startX, startY);
    _startX = startX;
    _startY = startY;
    // The timings are copied at the start, so a later change to the shared values does not disturb
    // an icon already in flight. They are in seconds, as `_totalTime` is.
    _lifeTime = LootVO::lifeTime;
    _fadeOutTime = LootVO::fadeOutTime;
    _fadeOutDelay = LootVO::fadeOutDelay;
    container->addChild(_image->node());
    Zentile2D::getInstance()->onUpdate.add(bound(this, &Loot::onFrame));
}

// The icon shoots up and slows down, while it drifts left slowly at first and ever faster.
void Loot::onFrame(double deltaTime) {
    if (!_image) {
        return;
    }
    // The engine counts in milliseconds: a frame of 20 adds 0.02.
    _totalTime += deltaTime / 1000;
    const double t = _totalTime;
    GNode& icon = *_image->node();
    icon.setPosition(Equation::easeInCubic(t, _startX, FLIGHT_X, _lifeTime),
                     Equation::easeOutCubic(t, _startY, FLIGHT_Y, _lifeTime));
    if (t > _fadeOutDelay) {
        // Alpha starts at 1 and changes by -1 over `_fadeOutTime`, so halfway through the fade it
        // is 0.5.
        icon.setAlpha(Equation::linear(t - _fadeOutDelay, 1, -1, _fadeOutTime));
    }
    if (t >= _lifeTime) {
        dispose();
    }
}

// Call it only before `dispose`, which empties `_image`. An icon with no parent has its own
// coordinates returned unchanged.
GPoint Loot::getWorldPoint() const {
    GNode& icon = *_image->node();
    const GPoint top{icon.x() + icon.getBounds().width / 2, icon.y()};
    const auto parent = icon.parent();
    return parent ? parent->localToWorld(top) : top;
}

void Loot::mouseOver_handler(GMouseInput*) {
    // The count of hovered buttons is shared, so the flag makes sure that this icon adds to it at
    // most once and takes away only what it added.
    if (!_isMouseOver) {
        _isMouseOver = true;
        ui::ZentileFramework::incrementButtonsOver();
    }
}

void Loot::mouseOut_handler(GMouseInput*) {
    if (_isMouseOver) {
        _isMouseOver = false;
        ui::ZentileFramework::decrementButtonsOver();
    }
}

// The press itself collects the loot.
void Loot::mouseDown_handler(GMouseInput*) {
    if (_stationController) {
        _stationController->clickoutLoot(_lootVO->id);
    }
}

// A second call does nothing: users let go of the loot when it tells them that it has ended.
void Loot::dispose() {
    if (_disposed) {
        return;
    }
    // Set before the signal goes out, so that a listener calling `dispose` again returns at the
    // check above.
    _disposed = true;
    // An icon that goes away under the pointer may get no mouse-out, so its share of the hover
    // count is given back here.
    if (_isMouseOver) {
        _isMouseOver = false;
        ui::ZentileFramework::decrementButtonsOver();
    }
    Zentile2D::getInstance()->onUpdate.remove(bound(this, &Loot::onFrame));
    if (const auto image = std::exchange(_image, nullptr)) {
        image->node()->dispose();
    }
    // The texture is let go of only after the node that draws with it is gone.
    _picture.release();
    onDisposedSignal.dispatch();
    onDisposedSignal.removeAll();
    clearResourceHandle();
    _stationController = nullptr;
}

} // namespace duzeva::game
