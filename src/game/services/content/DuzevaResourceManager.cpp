/*
 * Fits the general resource manager to the game. The constructor registers the extra queues and
 * cache groups, and the overrides supply the loader and the handle for a requested type. Type
 * names are matched against one table of loader makers, and the two bitmap types also get a handle
 * class of their own. The storage given at construction is passed on to each loader of plain
 * files.
 */
#include "game/services/content/DuzevaResourceManager.h"

#include "core/resources/FileResourceLoader.h"
#include "core/resources/ResourceCache.h"
#include "game/core/Config.h"
#include "game/services/content/ResourceHandleZentile2d.h"
#include "game/services/content/loaders/AvatarResourceLoader.h"
#include "game/services/content/loaders/BitmapResourceLoader.h"
#include "game/services/content/loaders/GrayPixelDataResourceLoader.h"
#include "game/services/content/loaders/JSONResourceLoader.h"
#include "game/services/content/loaders/PngAtlasResourceLoader.h"
#include "game/services/content/loaders/PngTextureResourceLoader.h"
#include "game/services/content/loaders/SoundResourceLoader.h"
#include "game/services/content/loaders/SpineResourceLoader.h"
#include "game/services/content/loaders/ThemeResourceLoader.h"
#include "game/services/content/loaders/ZentileStructureResourceLoader.h"

namespace duzeva::game {

namespace {

constexpr int QUEUE_SLOTS = 3;
constexpr int BROWSER_BUILDABLE_SLOTS = 30;

// Gives the loader classes one common signature, so that their makers fit into a table of function
// pointers. A class used here must accept these three constructor arguments.
template <class Loader>
Ref<core::ResourceLoader> makeLoader(const std::string& dataType, bool canBeRejected) {
    return make<Loader>(dataType, core::ResourceLoader::DEFAULT_RETRY_COUNT, canBeRejected);
}

// A new content type needs a row here, or `instantiateLoaderByType` throws for it. The texts
// differ from one another, so the order of the rows does not matter.
constexpr std::pair<const char*, decltype(&makeLoader<JSONResourceLoader>)> LOADERS[] = {
    {DuzevaResourceType::CONTENT_DEFINITION, makeLoader<JSONResourceLoader>},
    {DuzevaResourceType::ZENTILE2D_BITMAP, makeLoader<BitmapResourceLoader>},
    {DuzevaResourceType::ZENTILE2D_BITMAP_EXTERNAL, makeLoader<AvatarResourceLoader>},
    {DuzevaResourceType::ZENTILE2D_STRUCTURE, makeLoader<ZentileStructureResourceLoader>},
    {DuzevaResourceType::GRAY_PIXEL_DATA, makeLoader<GrayPixelDataResourceLoader>},
    {DuzevaResourceType::PNG_ATLAS, makeLoader<PngAtlasResourceLoader>},
    {DuzevaResourceType::PNG_TEXTURE, makeLoader<PngTextureResourceLoader>},
    {DuzevaResourceType::SOUND, makeLoader<SoundResourceLoader>},
    {DuzevaResourceType::SPINE, makeLoader<SpineResourceLoader>},
    {DuzevaResourceType::THEME, makeLoader<ThemeResourceLoader>},
};

} // namespace

// In a browser the buildable queue gets 30 slots instead of 3, while the last figure of both cache
// groups is halved: 10 for 20, and 20 for 40. `ResourcesContext` requests avatars by the queue and
// group ids registered here.
DuzevaResourceManager::DuzevaResourceManager(Ref<core::IStorage> storage) : _storage(std::move(storage)) {
    const bool browser = Config::IS_BROWSER();
    addResourceQueue(DuzevaResourceQueueId::SELECTION_MAP, QUEUE_SLOTS);
    addResourceQueue(DuzevaResourceQueueId::TRAINS, QUEUE_SLOTS);
    addResourceQueue(DuzevaResourceQueueId::BUILDABLE, browser ? BROWSER_BUILDABLE_SLOTS : QUEUE_SLOTS);
    addResourceQueue(DuzevaResourceQueueId::AVATAR, QUEUE_SLOTS);
    getResourcesCache()->addCacheGroup(DuzevaResourceCacheGroupId::SHARED, 5, browser ? 10 : 20);
    getResourcesCache()->addCacheGroup(DuzevaResourceCacheGroupId::EXTERNAL_AVATAR, 10, browser ? 20 : 40);
}

Ref<core::ResourceLoader> DuzevaResourceManager::getFileResourceLoader(const std::string& resourceDataType) {
    return make<core::FileResourceLoader>(resourceDataType, _storage, RETRY_COUNT);
}

Ref<core::ResourceLoader> DuzevaResourceManager::instantiateLoaderByType(const std::string& resourceType,
                                                                         const std::string& resourceDataType,
                                                                         bool canBeRejected) {
    // Compares the text, not the pointer, so "PIXEL_DATA" from any source finds the
    // `GrayPixelDataResourceLoader` row.
    for (const auto& [type, maker] : LOADERS) {
        if (resourceType == type) {
            return maker(resourceDataType, canBeRejected);
        }
    }
    // An unknown type stops here, rather than leaving the caller with a null loader.
    throw Exception("Unsupported resourceType: " + resourceType);
}

Ref<core::ResourceHandle>
DuzevaResourceManager::instantiateHandleByType(const std::string& resourceType, core::ResourceLoader* resourceLoader,
                                               const core::ResourceHandle::Listener& onDispose) {
    // `ResourcesContext` reads a `UITexture` from the handles of these two types, and it is this
    // handle class that makes one from the loaded image.
    if (resourceType == DuzevaResourceType::ZENTILE2D_BITMAP ||
        resourceType == DuzevaResourceType::ZENTILE2D_BITMAP_EXTERNAL) {
        return make<ResourceHandleZentile2d>(resourceType, resourceLoader, onDispose);
    }
    return make<core::ResourceHandle>(resourceType, resourceLoader, onDispose);
}

} // namespace duzeva::game
