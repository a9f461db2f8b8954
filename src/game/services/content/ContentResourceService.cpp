/*
 * Hands out the game's graphics, sounds and data as resource handles, and serves a few pictures
 * directly from two atlases. createStorage comes first: it builds the storage and the resource
 * manager, then preloads the core atlas, whose arrival is announced with READY. The atlas of
 * balloons and chests can be exchanged while the game runs. Two handles track that exchange, the
 * newest request and the one it replaces, so that the old pictures last until the new ones have
 * been announced. Failures of either atlas go out as ERROR events, and destroy takes everything
 * down.
 */
#include "game/services/content/ContentResourceService.h"

#include "core/context/IApplicationContext.h"
#include "core/net/AbstractError.h"
#include "core/resources/ResourceGroup.h"
#include "core/resources/storage/CsvSource.h"
#include "core/resources/storage/IStorage.h"
#include "game/core/ICoreConfig.h"
#include "game/core/ObjectType.h"
#include "game/core/configuration/ConfigurationService.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/model/content/ContentResourceServiceEvent.h"
#include "game/services/content/BuildableImagePlaceholderVO.h"
#include "game/services/content/DuzevaResourceManager.h"
#include "game/services/content/MVResourceBuilder.h"
#include "game/services/content/ResourcesContext.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "zentile2d/textures/GTextureAtlas.h"

#include <fmt/format.h>

namespace duzeva::game {

using core::ResourceHandle;
using zentile::GTexture;

namespace {

constexpr const char* CORE_ATLAS = "core_graphics";
/// The frame around a building's placeholder, in pixels.
constexpr int BUILDING_SLICE = 3;

// Pictures are named after their atlas: "loading" in an atlas with the id "a" is looked up as
// "a_loading". Without an atlas the answer is null, so the getters built on this can be called
// before the atlas has arrived.
Ref<GTexture> pictureOf(const Ref<zentile::GTextureAtlas>& atlas, const std::string& name) {
    return atlas ? atlas->getSubTexture(atlas->z2d_id + "_" + name) : nullptr;
}

} // namespace

void ContentResourceService::describe(ClassBuilder<ContentResourceService>& c) {
    c.inject(&ContentResourceService::context)
        .inject(&ContentResourceService::coreConfig)
        .preDestroy(&ContentResourceService::destroy);
}

Ref<IResourcesContext> ContentResourceService::resourcesContext() const {
    return _resourcesContext;
}

// Null before createStorage and again after destroy.
Ref<core::ResourceCache> ContentResourceService::resourceCache() const {
    return _resourceManager ? _resourceManager->getResourcesCache() : nullptr;
}

Ref<core::ResourceManager> ContentResourceService::resourceManager() const {
    return _resourceManager;
}

// Needs the injected coreConfig, and must run before any resource is requested, because the
// requests go through the manager made here.
void ContentResourceService::createStorage(core::IStorage* storage, std::string_view filelist) {
    const auto settings = ConfigurationService::instance().contentData();
    // Without content settings the content counts as not hashed.
    const bool isHashed = settings && settings->hashedContent;

    _storage = storage;
    _storage->setRemoteUrl(coreConfig->cdnUrl(), coreConfig->cdnFallbackUrl());
    _storage->setSource(make<core::CsvSource>(filelist, !isHashed));
    if (coreConfig->clearStorageAfterInitialize()) {
        _storage->clearStorage();
    }
    _resourceManager = make<DuzevaResourceManager>(_storage);
    _resourcesContext = make<ResourcesContext>(_resourceManager);
    // Comes last, since the preload already requests its atlas through _resourceManager.
    startPreload();
}

void ContentResourceService::startPreload() {
    core::ResourceGroupRequest preload;
    preload.addResource(DuzevaResourceType::PNG_ATLAS, CUSTOM_DATA_TYPE,
                        ResourcesIdsFactory::getMiscAtlasResourceId(CORE_ATLAS));
    // Kept in a member so that destroy can take the group down.
    _preloadResourceGroup = getResourceGroup(preload);
    _preloadResourceGroup->addOnCompletePromise(bound(this, &ContentResourceService::onPlaceholdersComplete));
}

void ContentResourceService::onPlaceholdersComplete(core::ResourceGroup* group) {
    if (!group->isSuccess()) {
        std::string errors;
        for (const Value& error : group->getErrors()) {
            errors += fmt::format("Error: {} message: {}, ", core::AbstractError::code(error),
                                  core::AbstractError::message(error));
        }
        dispatchError("Can't initialize resource service! Errors: [" + errors + "]");
        // READY is not sent after a failure, and _pngAtlas stays null.
        return;
    }
    const std::string atlasId = ResourcesIdsFactory::getMiscAtlasResourceId(CORE_ATLAS);
    // Set before READY goes out, so that listeners can fetch placeholders straight from their
    // handlers.
    _pngAtlas = MVResourceBuilder::getGTextureAtlas(group->getResource(DuzevaResourceType::PNG_ATLAS, atlasId));
    context->dispatch(make<ContentResourceServiceEvent>(ContentResourceServiceEvent::READY));
}

Ref<GTexture> ContentResourceService::getPlaceholder(const std::string& name) const {
    // Callers use their own two names, of which "loco" stands for the picture "locomotive". Any
    // other name throws instead of giving a null texture.
    if (name != "loco" && name != "wagon") {
        throw Exception("Invalid trainpart placeholder name!");
    }
    return pictureOf(_pngAtlas, name == "loco" ? "locomotive" : "wagon");
}

Ref<BuildableImagePlaceholderVO> ContentResourceService::getBuildablePlaceholderVO(const std::string& name) const {
    const auto texture = pictureOf(_pngAtlas, name);
    // A building's placeholder stretches inside a fixed frame. With a cut of 3 on each side, a
    // texture 20 pixels wide is sliced at 3 and 17.
    if (name == ObjectType::BUILDING) {
        return make<BuildableImagePlaceholderVO>(texture, BUILDING_SLICE, BUILDING_SLICE, BUILDING_SLICE,
                                                 BUILDING_SLICE);
    }
    // These kinds pass no insets, so useSlice() is false for them.
    if (name == ObjectType::DECORATION || name == ObjectType::FLAG || name == ObjectType::BLOCKER) {
        return make<BuildableImagePlaceholderVO>(texture);
    }
    throw Exception("Invalid buildable placeholder name!");
}

Ref<GTexture> ContentResourceService::getLoadingTexture() const {
    return pictureOf(_pngAtlas, "loading");
}

Ref<GTexture> ContentResourceService::getSnowFlakeTexture() const {
    return pictureOf(_pngAtlas, "snowFlake");
}

Ref<GTexture> ContentResourceService::getRainDropTexture() const {
    return pictureOf(_pngAtlas, "rainDrop");
}

Ref<GTexture> ContentResourceService::getRainOverlayTexture() const {
    return pictureOf(_pngAtlas, "overlay");
}

// The atlas has the names of the two kinds of smoke the other way round.
Ref<GTexture> ContentResourceService::getSteamEmitterTexture(bool isDay) const {
    return pictureOf(_pngAtlas, isDay ? "dieselDay" : "dieselNight");
}

Ref<GTexture> ContentResourceService::getDieselEmitterTexture(bool isDay) const {
    return pictureOf(_pngAtlas, isDay ? "steamDay" : "steamNight");
}

// Balloon and chest pictures come from the exchangeable atlas. They are null until the first one
// has loaded, and must be fetched again after each BALLOONS_CHESTS_UPDATED.
Ref<GTexture> ContentResourceService::getBalloonPartTexture(const std::string& partId) const {
    return pictureOf(_balloonsChestsAtlas, "balloon_" + partId);
}

// Frame 3 is the picture "balloon_anim_pop/3", with the atlas id put in front.
Ref<GTexture> ContentResourceService::getBalloonAnimationTexture(int frame) const {
    return pictureOf(_balloonsChestsAtlas, "balloon_anim_pop/" + std::to_string(frame));
}

Ref<GTexture> ContentResourceService::getChestPartTexture(const std::string& partId) const {
    return pictureOf(_balloonsChestsAtlas, "chest_" + partId);
}

Ref<GTexture> ContentResourceService::getChestParachuteTexture() const {
    return getChestPartTexture("parachute");
}

void ContentResourceService::loadBalloonsChestsAtlas(const std::string& atlasName) {
    // While one atlas is replacing another, further requests are dropped, not queued. There is
    // room for one predecessor only, and overwriting it would lose a handle that is still
    // detained.
    if (_balloonsChestsHandlePrevious) {
        return;
    }
    const auto handle = request(DuzevaResourceType::PNG_ATLAS, ResourcesIdsFactory::getMiscAtlasResourceId(atlasName));
    // The newest atlas is already loaded or on its way, so it must not be detained a second time.
    if (handle == _balloonsChestsHandle) {
        return;
    }
    // The old handle stays detained as the predecessor. On the first load it is null, which leaves
    // the way open for a second request while the first is still loading.
    _balloonsChestsHandlePrevious = std::exchange(_balloonsChestsHandle, handle);
    handle->detain(this);
    handle->addOnCompletePromise(bound(this, &ContentResourceService::onBalloonsChestsComplete));
}

// False for both atlases during a switch, even though the old one still supplies the pictures.
bool ContentResourceService::isBalloonsChestsAtlasLoaded(const std::string& atlasName) const {
    return _balloonsChestsHandle && !_balloonsChestsHandlePrevious && _balloonsChestsHandle->isReady() &&
           _balloonsChestsHandle->resourceId() == ResourcesIdsFactory::getMiscAtlasResourceId(atlasName);
}

// Ends a load in one of three ways. If A is replaced by B and B arrives, B's atlas is taken and A
// is released. If B fails, A becomes the current handle again and B is released. If A was itself
// still loading when B was requested and arrives first, its pictures are used for the time being
// and both handles stay.
void ContentResourceService::onBalloonsChestsComplete(ResourceHandle* handle) {
    // The very first atlas may have been overtaken by another request while it was loading.
    const bool isNewest = handle == _balloonsChestsHandle;
    if (handle->isReady()) {
        // Decided before the dispatch, because a listener may request another atlas from its
        // handler. After a first load that would fill the predecessor slot with the very handle
        // whose atlas has just been taken, and it must not be released then.
        const bool endsSwitch = isNewest && _balloonsChestsHandlePrevious;
        _balloonsChestsAtlas = MVResourceBuilder::getGTextureAtlas(handle->resource());
        // The listeners take their new textures while the old ones still exist.
        context->dispatch(make<ContentResourceServiceEvent>(ContentResourceServiceEvent::BALLOONS_CHESTS_UPDATED));
        if (endsSwitch) {
            releaseAtlas(_balloonsChestsHandlePrevious);
        }
        return;
    }

    if (isNewest) {
        // Puts the failed handle in the predecessor slot, where the release below finds it, and
        // brings the former one back. When a first load fails, the current handle becomes null, so
        // the same atlas can be requested again.
        std::swap(_balloonsChestsHandle, _balloonsChestsHandlePrevious);
    }
    // If the failed handle is not the newest, it is already the predecessor and no swap is needed.
    releaseAtlas(_balloonsChestsHandlePrevious);
    const std::string cause = handle->error().isNull() ? "null" : core::AbstractError::toString(handle->error());
    dispatchError(
        fmt::format("Can't load ballons and chests graphics \"{}\"! Errors: [{}]", handle->resourceId(), cause));
}

void ContentResourceService::releaseAtlas(Ref<ResourceHandle>& handle) {
    // The slot is emptied before the handle is let go, so an empty slot is simply skipped and no
    // handle is released twice.
    if (const auto released = std::exchange(handle, nullptr)) {
        // A handle may be released while it is still loading, for instance when B arrives before
        // A. Its completion must then no longer reach onBalloonsChestsComplete.
        released->onCompleteRemove(bound(this, &ContentResourceService::onBalloonsChestsComplete));
        released->release(this);
    }
}

void ContentResourceService::dispatchError(const std::string& message) {
    context->dispatch(
        make<ContentResourceServiceEvent>(ContentResourceServiceEvent::ERROR, core::AbstractError::m(message)));
}

// The common path for resources of the custom data type. Those that need another data type or
// further arguments call the manager directly.
Ref<ResourceHandle> ContentResourceService::request(const char* resourceType, const std::string& resourceId,
                                                    const std::string& queueId) {
    return _resourceManager->getResource(resourceType, CUSTOM_DATA_TYPE, resourceId, queueId);
}

Ref<ResourceHandle> ContentResourceService::getTexture(const std::string& resourceId) {
    return request(DuzevaResourceType::PNG_TEXTURE, resourceId, DuzevaResourceQueueId::BUILDABLE);
}

Ref<ResourceHandle> ContentResourceService::getBuildableSelectionMap(const BuildableDefinition* definition) {
    const Ref buildable(definition);
    // The id does not depend on the time of day, so the day and night pictures share one selection
    // map.
    const auto id = ResourcesIdsFactory::getBuildableSelectionMapResourceId(buildable->objectTypeId(), buildable->id());
    return request(DuzevaResourceType::GRAY_PIXEL_DATA, id, DuzevaResourceQueueId::SELECTION_MAP);
}

Ref<ResourceHandle> ContentResourceService::getBuildableTexture(const BuildableDefinition* definition, bool isDay) {
    const Ref buildable(definition);
    // Day, night and high resolution each lead to a different id. The preview below varies with
    // the time of day only.
    return getTexture(ResourcesIdsFactory::getBuildableTextureResourceId(buildable->objectTypeId(), buildable->id(),
                                                                         isDay, buildable->useHighResolution()));
}

Ref<ResourceHandle> ContentResourceService::getBuildablePreviewTexture(const BuildableDefinition* definition,
                                                                       bool isDay) {
    const Ref buildable(definition);
    return getTexture(
        ResourcesIdsFactory::getBuildablePreviewResourceId(buildable->objectTypeId(), buildable->id(), isDay));
}

Ref<ResourceHandle> ContentResourceService::getSpine(const BuildableDefinition* definition, bool isDay) {
    const Ref buildable(definition);
    return getSpineResource(ResourcesIdsFactory::getSpineResourceId(buildable->objectTypeId(), buildable->id(), isDay));
}

Ref<ResourceHandle> ContentResourceService::getSpineResource(const std::string& resourceId) {
    // Shares the queue of the buildable textures, whereas selection maps and trains have queues of
    // their own.
    return request(DuzevaResourceType::SPINE, resourceId, DuzevaResourceQueueId::BUILDABLE);
}

Ref<ResourceHandle> ContentResourceService::getTheme(const std::string& themeType, const std::string& themeId,
                                                     bool isDay) {
    const auto id = ResourcesIdsFactory::getThemeId(themeType, themeId, isDay);
    return _resourceManager->getResource(DuzevaResourceType::THEME, CUSTOM_DATA_TYPE, id, {}, false);
}

Ref<ResourceHandle> ContentResourceService::getZentileStructure(const TrainPartDefinition* definition, bool isDay) {
    const auto id = ResourcesIdsFactory::getTrainPartContentResourceId(definition, isDay);
    return request(DuzevaResourceType::ZENTILE2D_STRUCTURE, id, DuzevaResourceQueueId::TRAINS);
}

Ref<ResourceHandle> ContentResourceService::getSound(const std::string& soundName) {
    return request(DuzevaResourceType::SOUND, ResourcesIdsFactory::getSoundId(soundName));
}

Ref<ResourceHandle> ContentResourceService::getDestinationData(const std::string& destinationId) {
    const auto id = ResourcesIdsFactory::getDestinationDataResourceId(destinationId);
    return _resourceManager->getResource(DuzevaResourceType::CONTENT_DEFINITION, core::ResourceDataType::JSON, id, {},
                                         false);
}

Ref<core::ResourceGroup> ContentResourceService::getResourceGroup(const core::ResourceGroupRequest& request,
                                                                  const std::string& queueId) {
    std::vector<Ref<ResourceHandle>> handles;
    for (int index = 0; index < request.numResources(); ++index) {
        // Each entry brings its own data type, which request() would replace with the custom one.
        // The parameter of the same name also hides that method here. The handles keep the order
        // of the request, and an empty request gives a group without handles.
        handles.push_back(_resourceManager->getResource(request.getType(index), request.getDataType(index),
                                                        request.getId(index), queueId));
    }
    return make<core::ResourceGroup>(std::move(handles));
}

Ref<ResourceHandle> ContentResourceService::getResourceHandle(const std::string& resourceId,
                                                              const std::string& resourceDataType,
                                                              const std::string& resourceQueueId) {
    return _resourceManager->getResource({}, resourceDataType, resourceId, resourceQueueId);
}

// Runs before the service is destroyed, and copes with a service whose createStorage was never
// called. The members are emptied as they are taken down, so a repeated call does not destroy the
// manager, the storage or an atlas twice.
void ContentResourceService::destroy() {
    if (_resourcesContext) {
        _resourcesContext->disposeResourcePromises();
    }
    if (_resourceManager) {
        std::exchange(_resourceManager, nullptr)->destroy();
    }
    if (_storage) {
        std::exchange(_storage, nullptr)->destroy();
    }
    if (_pngAtlas) {
        std::exchange(_pngAtlas, nullptr)->getTexture()->dispose();
    }
    if (_preloadResourceGroup) {
        std::exchange(_preloadResourceGroup, nullptr)->destroy();
    }
    // Both slots may be filled if a switch is still under way, so both are released.
    releaseAtlas(_balloonsChestsHandle);
    releaseAtlas(_balloonsChestsHandlePrevious);
    _balloonsChestsAtlas = nullptr;
}

} // namespace duzeva::game
