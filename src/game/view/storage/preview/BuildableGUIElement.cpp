/*
 * Loads and shows one building's graphics as the skin of a GUI element. The constructor picks
 * either the animation or the still picture, requests it and registers one completion handler,
 * which turns the loaded resource into a skin. Any failure in a handler goes through one path that
 * logs it and then releases everything. That same release serves disposal, so the fields for
 * handles, skin and spine are filled step by step but emptied together.
 */
#include "game/view/storage/preview/BuildableGUIElement.h"

#include "core/log/Logger.h"
#include "core/resources/ResourceHandle.h"
#include "game/core/StaticContext.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/services/content/MVResourceBuilder.h"
#include "game/services/content/SpineData.h"
#include "game/view/gui/GameGUISpineSkin.h"
#include "runtime/ClassBuilder.h"
#include "ui/zentile/ZentileUITexture.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/spine/GSpine.h"
#include "zentile2d/textures/GTexture.h"
#include "zentile2d/ui/skin/GUITextureSkin.h"

namespace duzeva::game {

namespace {

// The skeleton is registered and activated under the same name, so both calls must keep using this
// constant.
constexpr const char* SKELETON = "default";
constexpr const char* ANIMATION = "animation";
/// Animations are drawn at twice the element's scale, pictures at its scale.
constexpr double SPINE_SCALE = 2;

// Created on the first call and then shared by all elements of this class.
const Ref<core::ILogger>& logger() {
    static const Ref<core::ILogger> instance = core::Logger::getLogger(classOf<BuildableGUIElement>());
    return instance;
}

} // namespace

void BuildableGUIElement::describe(ClassBuilder<BuildableGUIElement>& c) {
    c.base<zentile::GUIElement>();
}

BuildableGUIElement::BuildableGUIElement(BuildableDefinition* buildableDefinition, bool isDay, double scale)
    : _buildableDefinition(buildableDefinition), _scale(scale) {
    const auto content = StaticContext::getContentResourceService();
    // Without a content service nothing is requested and both handles stay null, which
    // releaseResources accepts.
    if (!content) {
        return;
    }
    if (GameSettingsService::BUILDABLE_ANIMATIONS() && buildableDefinition->hasAnimation()) {
        // The handle is stored and detained before the handler is added, because a resource that
        // is already loaded runs the handler at once. If that handler fails, releaseResources must
        // find the handle in the field to let go of it.
        _spineResourceHandle = content->getSpine(buildableDefinition, isDay);
        _spineResourceHandle->detain(this);
        _spineResourceHandle->addOnCompletePromise(bound(this, &BuildableGUIElement::onSpineComplete));
        // Only one of the two handles is ever set: an element that requests an animation does not
        // also load the still picture, not even when the animation fails.
        return;
    }
    _imageResourceHandle = content->getBuildablePreviewTexture(buildableDefinition, isDay);
    _imageResourceHandle->detain(this);
    _imageResourceHandle->addOnCompletePromise(bound(this, &BuildableGUIElement::onTextureComplete));
}

void BuildableGUIElement::onSpineComplete(core::ResourceHandle* resourceHandle) {
    // A load that failed completes without a resource.
    _spineData = MVResourceBuilder::getSpineData(resourceHandle->resource());
    if (!_spineData) {
        failed("Animation", resourceHandle->error().toText());
        return;
    }
    try {
        _spine = make<zentile::GSpine>(_spineData->atlas, _spineData->texture);
        // The skeleton has to be added and made active before an animation can be set on it. The
        // last argument makes the animation loop.
        _spine->addSkeleton(SKELETON, _spineData->animation);
        _spine->setActiveSkeleton(SKELETON);
        _spine->setAnimation(0, ANIMATION, true);
        // The skin's size is scaled along with its drawing. At an element scale of 2 the factor is
        // 2 * 2 = 4, so a definition 100 wide gets a skin 400 wide.
        const double scale = SPINE_SCALE * _scale;
        _spineSkin =
            make<GameGUISpineSkin>(PREVIEW_SPINE_SKIN_ID, _spine, nullptr, scale, scale,
                                   scale * _buildableDefinition->width(), scale * _buildableDefinition->height());
        setSkin(_spineSkin);
    } catch (const std::exception& error) {
        // The spine may already exist when a later step throws, and failed disposes it together
        // with the rest.
        failed("Animation", error.what());
    }
}

void BuildableGUIElement::onTextureComplete(core::ResourceHandle* resourceHandle) {
    const auto texture = as<zentile::GTexture>(resourceHandle->resource());
    // The cast gives null both for a missing resource and for one that is not a texture, and
    // either counts as a failed load.
    if (!texture) {
        failed("Preview", resourceHandle->error().toText());
        return;
    }
    try {
        const auto wrapped = make<ui::ZentileUITexture>(texture, PREVIEW_SPINE_SKIN_ID);
        // The picture takes the element's scale directly, without the doubling used for
        // animations.
        wrapped->skin()->setScaleX(_scale);
        wrapped->skin()->setScaleY(_scale);
        // The skin is kept in the same field as an animation's skin, so releaseResources disposes
        // either kind in the same way.
        _spineSkin = wrapped->skin();
        setSkin(_spineSkin);
    } catch (const std::exception& error) {
        failed("Preview", error.what());
    }
}

void BuildableGUIElement::failed(const char* what, const std::string& error) {
    // The type and the id are joined by a plus sign: type "deco" with id "12" is logged as
    // deco+12.
    const std::string definition = _buildableDefinition->objectTypeId() + "+" + _buildableDefinition->id();
    logger()->warn(std::string(what) + " error def:{0} error:{1}", {Value(definition), Value(error)});
    releaseResources();
}

// Each field is emptied before its object is let go, so a second call finds nulls and does
// nothing.
void BuildableGUIElement::releaseResources() {
    if (const auto handle = std::exchange(_imageResourceHandle, nullptr)) {
        // The handler is removed before the release, so a load that completes later cannot call
        // back into this element.
        handle->onCompleteRemove(bound(this, &BuildableGUIElement::onTextureComplete));
        handle->release(this);
    }
    if (const auto handle = std::exchange(_spineResourceHandle, nullptr)) {
        handle->onCompleteRemove(bound(this, &BuildableGUIElement::onSpineComplete));
        handle->release(this);
    }
    // The element must stop using the skin before the skin is disposed, and the skin goes before
    // the spine it was built on.
    if (skin()) {
        setSkin(nullptr);
    }
    if (const auto own = std::exchange(_spineSkin, nullptr)) {
        own->dispose();
    }
    if (const auto spine = std::exchange(_spine, nullptr)) {
        spine->dispose();
    }
    _spineData = nullptr;
}

void BuildableGUIElement::dispose() {
    // The resources go first, while the base element is still intact enough to have its skin
    // cleared.
    releaseResources();
    GUIElement::dispose();
}

// The factory step comes first here and its result is passed on to the base class, whereas
// bindPrototype lets the base class go first.
Ref<zentile::GPrototype> BuildableGUIElement::getPrototype(zentile::GPrototype* prototype) {
    return GUIElement::getPrototype(zentile::GPrototypeFactory::z2d_getPrototype(prototype, this, PROTOTYPE_NAME));
}

void BuildableGUIElement::bindPrototype(zentile::GPrototype* prototype) {
    GUIElement::bindPrototype(prototype);
    zentile::GPrototypeFactory::z2d_bindPrototype(this, prototype, PROTOTYPE_NAME);
}

} // namespace duzeva::game
