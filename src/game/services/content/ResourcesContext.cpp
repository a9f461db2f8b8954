/*
 * Fills UI components with loaded pictures and keeps each picture's handle detained while a
 * component is bound to it. Most load methods only work out a resource id and go on to
 * `loadBitmap`, which frees the component from its old picture and binds it to the new handle. Two
 * maps must stay in step: one from component to handle, the other from handle to its components.
 * Completion sets the skin on those still bound, and a sweep on a following frame drops components
 * that were disposed without being released.
 */
#include "game/services/content/ResourcesContext.h"

#include "core/resources/ResourceManager.h"
#include "core/time/TimeUtils.h"
#include "game/definitions/AchievementDefinition.h"
#include "game/definitions/AchievementGroupDefinition.h"
#include "game/definitions/BulkDefinition.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/ExtensionDefinition.h"
#include "game/definitions/ExtensionDefinition2.h"
#include "game/definitions/LocationDefinition.h"
#include "game/definitions/MuseumLevelDefinition.h"
#include "game/definitions/MysteryDepotDefinition.h"
#include "game/definitions/TrainPartDefinition.h"
#include "game/model/player/IAvatarData.h"
#include "game/services/content/AvatarHelper.h"
#include "game/services/content/DuzevaResourceType.h"
#include "game/services/content/IAttributeIconRow.h"
#include "game/services/content/MVResourceBuilder.h"
#include "game/services/content/MaterialIcons.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIControl.h"
#include "ui/base/UITexture.h"
#include "ui/view/UIFactory.h"

namespace duzeva::game {

using ui::IHaveSkin;

namespace {

constexpr const char* SHARED = DuzevaResourceCacheGroupId::SHARED;

// Null counts as dead. A component that is not a `UIControl` has no disposed state to ask for, so
// it counts as alive.
bool isAlive(IHaveSkin* component) {
    const auto control = as<ui::UIControl>(component);
    return component && !(control && control->isDisposed());
}

} // namespace

std::string ResourcesContext::getThumbResourceId(const Definition* definition) {
    const std::string& type = Ref(definition)->objectTypeId();
    if (type == ObjectType::EXTENSION) {
        return ResourcesIdsFactory::getExtensionThumbResourceId(cast<ExtensionDefinition>(definition)->thumbnailId());
    }
    if (type == ObjectType::EXTENSION2) {
        return ResourcesIdsFactory::getExtensionThumbResourceId(cast<ExtensionDefinition2>(definition)->thumbnailId());
    }
    if (type == ObjectType::MYSTERY_DEPOT) {
        return ResourcesIdsFactory::getMysteryDepotThumbResourceId(
            cast<MysteryDepotDefinition>(definition)->thumbnailId());
    }
    if (type == ObjectType::LOCOMOTIVE || type == ObjectType::WAGON) {
        return ResourcesIdsFactory::getTrainPartThumbResourceId(cast<TrainPartDefinition>(definition));
    }
    if (type == ObjectType::MATERIAL) {
        return ResourcesIdsFactory::getMaterialThumbResourceId(definition->id());
    }
    if (type == ObjectType::BUILDING || type == ObjectType::DECORATION || type == ObjectType::FLAG) {
        return ResourcesIdsFactory::getBuildableThumbResourceId(type, definition->id());
    }
    // A bulk borrows the thumb of its item through a second call of this method, so an item of an
    // unsupported type ends in the exception below.
    if (type == ObjectType::BULK) {
        const auto bulk = cast<BulkDefinition>(definition);
        return bulk->hasBulkIdem() ? getThumbResourceId(bulk->getBulkItem()) : "";
    }
    throw Exception("getThumbResourceId " + type + " " + definition->id());
}

void ResourcesContext::loadTexture(IHaveSkin* component, const std::string& resourceId) {
    loadBitmap(component, resourceId);
}

void ResourcesContext::loadMaterialIconRenderer(IAttributeIconRow* renderer, ui::UIFactory* factory,
                                                const std::string& materialId, bool small) {
    if (loadMaterialIcon(Ref(renderer)->iconSkin(), factory, materialId, small)) {
        renderer->clearContentResource();
    }
}

// Tries the UI package first and asks for a content picture only if the package lacks the icon.
// True means that the second way was taken, so the component is now bound here and has to be
// released through this class.
bool ResourcesContext::loadMaterialIcon(IHaveSkin* component, ui::UIFactory* factory, const std::string& materialId,
                                        bool small) {
    // Done before any check, so that the old icon goes even when no new one follows, and a picture
    // still loading for this component cannot later replace the package icon.
    releaseSkin(component);
    if (materialId.empty() || !isAlive(component)) {
        return false;
    }
    if (const auto icon = Ref(factory)->getTexture(MaterialIcons::getTextureId(materialId, small))) {
        component->setSkin(icon);
        return false;
    }
    loadBitmap(component, ResourcesIdsFactory::getMaterialResourceId(materialId, small));
    return true;
}

void ResourcesContext::loadSkinThumb(IHaveSkin* component, const Definition* definition) {
    loadBitmap(component, getThumbResourceId(definition));
}

void ResourcesContext::loadSkinAchievementThumb(IHaveSkin* component, const AchievementDefinition* definition) {
    // The picture belongs to the group, so achievements of one group show the same thumb.
    const auto group = Ref(definition)->achievementGroup();
    loadBitmap(component, ResourcesIdsFactory::getAchievementGroupThumbResourceId(group->thumbResourceId()));
}

void ResourcesContext::loadSkinContractorAvatar(IHaveSkin* component, const std::string& contractorResourceId) {
    loadBitmap(component, ResourcesIdsFactory::getContractorAvatarResourceId(contractorResourceId), SHARED);
}

void ResourcesContext::loadSkinContractorArtwork(IHaveSkin* component, const ContractorDefinition* definition) {
    loadBitmap(component, ResourcesIdsFactory::getContractorArtworkResourceId(Ref(definition)->resourceId()), SHARED);
}

void ResourcesContext::loadSkinContractorPactio(IHaveSkin* component) {
    loadBitmap(component, ResourcesIdsFactory::getContractorPactioResourceId(), SHARED);
}

void ResourcesContext::loadSkinDestinationThumb(IHaveSkin* component, const DestinationDefinition* definition) {
    loadBitmap(component, ResourcesIdsFactory::getDestinationThumbResourceId(Ref(definition)->thumbnailId()), SHARED);
}

void ResourcesContext::loadSkinBPack(IHaveSkin* component, const std::string& pictureId) {
    loadBitmap(component, ResourcesIdsFactory::getOfferPictureResourceId(pictureId));
}

void ResourcesContext::loadSkinGui(IHaveSkin* component, const std::string& pictureId) {
    loadBitmap(component, ResourcesIdsFactory::getGUI(pictureId));
}

void ResourcesContext::loadAvatarSkin(IHaveSkin* component, const IAvatarData* avatar, int width, int height) {
    // A contractor portrait wins over both account pictures.
    if (const auto portrait = Ref(avatar)->contractorAvatarId()) {
        loadSkinContractorAvatar(component, *portrait);
        return;
    }
    releaseSkin(component);
    // Facebook is used only when it is the sole id: with both ids set, the address is built from
    // `quillId`.
    const bool isOnlyOnFacebook = avatar->quillId().empty() && !avatar->facebookId().empty();
    const std::string url = isOnlyOnFacebook ? AvatarHelper::getFacebookAvatarUrl(avatar->facebookId(), width, height)
                                             : AvatarHelper::getQuillAvatarUrl(avatar->quillId(), width);
    // The address itself serves as the resource id. This path bypasses `loadBitmap`, which is why
    // the release above is needed here as well.
    registerComponent(component, _resourceManager->getResource(DuzevaResourceType::ZENTILE2D_BITMAP_EXTERNAL,
                                                               CUSTOM_DATA_TYPE, url, DuzevaResourceQueueId::AVATAR,
                                                               true, DuzevaResourceCacheGroupId::EXTERNAL_AVATAR));
}

void ResourcesContext::loadSkinWatermark(IHaveSkin* component, const std::string& pictureId) {
    loadBitmap(component, ResourcesIdsFactory::getWatermarkResourceId(pictureId));
}

void ResourcesContext::loadSkinMuseumLevel(IHaveSkin* component, const MuseumLevelDefinition* definition) {
    loadBitmap(component, ResourcesIdsFactory::getMuseumLevelResourceId(Ref(definition)->imageName()), SHARED);
}

void ResourcesContext::loadLocation(IHaveSkin* component, const LocationDefinition* definition) {
    loadBitmap(component, ResourcesIdsFactory::getLocationResourceId(Ref(definition)->icon()));
}

// Takes the skin off before letting go of the handle, because the last release may dispose the
// texture that the component would still be showing. A dead component is not touched, but its
// binding is removed all the same.
void ResourcesContext::releaseSkin(IHaveSkin* component) {
    if (isAlive(component)) {
        component->setSkin(nullptr);
    }
    unregisterComponent(component);
}

void ResourcesContext::disposeResourcePromises() {
    while (!_componentsDict.empty()) {
        // Copies the entry, since `releaseSkin` may erase it from the map while it is in use.
        const auto [key, binding] = *_componentsDict.begin();
        releaseSkin(binding.component);
        // Removes by key what `releaseSkin` could not find through the component, for instance
        // when that is null. Without this the loop might never end; for an entry already gone it
        // does nothing.
        unregisterComponent(key);
    }
}

void ResourcesContext::loadBitmap(IHaveSkin* component, const std::string& resourceId, const std::string& cacheGroup) {
    releaseSkin(component);
    // An empty id requests nothing, so the call then only clears the component.
    if (!resourceId.empty()) {
        registerComponent(component, _resourceManager->getResource(DuzevaResourceType::ZENTILE2D_BITMAP,
                                                                   core::ResourceDataType::IMAGE, resourceId, {}, true,
                                                                   cacheGroup));
    }
}

void ResourcesContext::registerComponent(IHaveSkin* component, core::ResourceHandle* handle) {
    if (!isAlive(component)) {
        return;
    }
    // Detains and listens once per handle, however many components share it. Should the callback
    // run at once, `resolveHandler` finds no entry for the handle yet and returns, and the check
    // at the end sets the skin instead.
    if (!_handleToComponentsDict.contains(handle)) {
        handle->detain(this);
        handle->addOnCompletePromise(bound(this, &ResourcesContext::resolveHandler));
    }
    _handleToComponentsDict[handle].push_back(component);
    // Overwrites any older binding without undoing it, so callers must run `releaseSkin` first.
    // Otherwise the old handle would keep the component in its list and stay detained.
    _componentsDict[component] = {component, handle};
    scheduleSweep();
    // Comes after both maps are filled, because setting a skin can run listeners that bind or
    // release components.
    if (handle->isReady()) {
        component->setSkin(MVResourceBuilder::getUITexture(handle->resource()));
    }
}

void ResourcesContext::unregisterComponent(ComponentKey key) {
    // Taking the entry out whole keeps its handle within reach until the method ends, after both
    // maps have dropped it. An unknown key returns early, so releasing twice does no harm.
    const auto binding = _componentsDict.extract(key);
    if (!binding) {
        return;
    }
    const auto& handle = binding.mapped().handle;
    auto& components = _handleToComponentsDict[handle];
    std::erase(components, key);
    // With two components on one handle, removing the first changes only the list; removing the
    // second also takes off the callback and ends the hold that `registerComponent` began.
    if (components.empty()) {
        _handleToComponentsDict.erase(handle);
        handle->onCompleteRemove(bound(this, &ResourcesContext::resolveHandler));
        handle->release(this);
    }
}

void ResourcesContext::resolveHandler(core::ResourceHandle* handle) {
    const auto waiting = _handleToComponentsDict.find(handle);
    if (waiting == _handleToComponentsDict.end()) {
        return;
    }
    scheduleSweep();
    // A handle can complete without being ready. Its components then get no skin, but stay bound
    // until they are released or swept.
    if (!handle->isReady()) {
        return;
    }
    const auto skin = MVResourceBuilder::getUITexture(handle->resource());
    // A new skin resizes its component, whose listeners may bind or release others.
    for (const ComponentKey key : std::vector(waiting->second)) {
        // Looks each component up again, because a listener run by an earlier `setSkin` may have
        // released it, bound it to another handle or disposed it.
        const auto found = _componentsDict.find(key);
        if (found != _componentsDict.end() && found->second.handle == handle && isAlive(found->second.component)) {
            found->second.component->setSkin(skin);
        }
    }
}

void ResourcesContext::scheduleSweep() {
    // The flag lets many bindings share one sweep: twenty made before the next frame schedule it
    // once.
    if (!std::exchange(_isSweepScheduled, true)) {
        core::TimeUtils::onNextFrame(bound(this, &ResourcesContext::dropDeadComponents));
    }
}

/// Frees the pictures of components that ended without being released.
void ResourcesContext::dropDeadComponents() {
    // Reset first, so that a binding made from here on can schedule the next sweep.
    _isSweepScheduled = false;
    // The keys are collected beforehand, as `unregisterComponent` erases from the map that this
    // loop walks.
    std::vector<ComponentKey> dead;
    for (const auto& [key, binding] : _componentsDict) {
        if (!isAlive(binding.component)) {
            dead.push_back(key);
        }
    }
    for (const ComponentKey key : dead) {
        unregisterComponent(key);
    }
}

} // namespace duzeva::game
