/*
 * Hands out shared resource handles and sends the loader behind each new one to a runner.
 * getResource looks for a live handle by type and id, and otherwise makes a loader and a handle,
 * queues the loader and records the handle. internal_getFileResource does the same for component
 * files, with a map and a runner of its own. Both give the handle a dispose listener, which takes
 * an unfinished loader out of its runner and the handle out of its map.
 */
#include "core/resources/ResourceManager.h"

#include "core/log/Logger.h"
#include "core/resources/ResourceCache.h"
#include "core/resources/ResourceLoader.h"
#include "core/resources/ResourceLoadersRunner.h"
#include "core/resources/ResourceLoadingQueue.h"

namespace duzeva::core {
namespace {

constexpr int DEFAULT_QUEUE_SLOTS = 3;

} // namespace

ResourceManager::ResourceManager()
    : _loadersRunner(make<ResourceLoadersRunner>()),
      _noneQueue(make<ResourceLoadersRunner>()),
      _resourcesCache(make<ResourceCache>()) {
    addResourceQueue(DEFAULT_QUEUE, DEFAULT_QUEUE_SLOTS);
}

void ResourceManager::addResourceQueue(const std::string& resourceQueueId, int slots) {
    // The queue is made first, so a slot count below one throws before either container changes.
    const auto queue = make<ResourceLoadingQueue>(resourceQueueId, slots);
    _resourceQueues[resourceQueueId] = queue;
    _resourceQueuesArray.push_back(queue);
}

Ref<ILoaderRunner> ResourceManager::getResourceQueue(const std::string& resourceQueueId) const {
    if (const auto queue = _resourceQueues.find(resourceQueueId); queue != _resourceQueues.end()) {
        return queue->second;
    }
    return _noneQueue;
}

Ref<ResourceHandle> ResourceManager::getResource(const std::string& resourceType, const std::string& resourceDataType,
                                                 const std::string& resourceId, const std::string& resourceQueueId,
                                                 bool canBeRejected, const std::string& cacheGroup) {
    if (resourceId.empty()) {
        Logger::getLogger(classOf<ResourceManager>())->error("getResource() called with resourceId: null");
    }
    // The data type, queue and cache group are not in the key: asking for an empty type and the id
    // "a.bin" first as one data type and then as another gives the first handle both times.
    const Key key(resourceType, resourceId);
    if (const auto live = _resourcesMap.find(key); live != _resourcesMap.end()) {
        // A load that gave up while the server was away is made afresh once it is back; whoever holds the failed
        // handle keeps it as it is.
        if (!live->second->internal_getResourceLoader()->hasGivenUpBeforeTheServerCameBack()) {
            return live->second;
        }
        // Only the map lets go here. When the old handle is disposed later, onDisposeResource sees
        // that the key belongs to another handle and leaves that entry alone.
        _resourcesMap.erase(live);
    }

    const auto loader = getResourceLoader(resourceType, resourceDataType, canBeRejected);
    loader->setResourceId(resourceId);
    loader->setResourceManager(this);
    const auto handle =
        instantiateResourceHandle(resourceType, loader, bound(this, &ResourceManager::onDisposeResource));
    if (!cacheGroup.empty()) {
        _resourcesCache->addToCache(cacheGroup, handle);
    }
    // The loader carries its final queue id, because onDisposeResource and destroy() look up its
    // runner by it.
    loader->setResourceQueueId(resourceQueueId.empty() ? DEFAULT_QUEUE : resourceQueueId);
    // Either kind of runner waits for the next frame, so the handle is in the map before the load
    // starts.
    getResourceQueue(loader->resourceQueueId())->addResourceLoader(loader);
    _resourcesMap[key] = handle;
    return handle;
}

Ref<ResourceHandle> ResourceManager::internal_getFileResource(const std::string& resourceId,
                                                              const std::string& resourceDataType) {
    // Component files are keyed by id alone, so a later request with another data type gets the
    // handle already there.
    if (const auto live = _fileResourcesMap.find(resourceId); live != _fileResourcesMap.end()) {
        return live->second;
    }
    const auto loader = getFileResourceLoader(resourceDataType);
    loader->setResourceId(resourceId);
    const auto handle = instantiateResourceHandle({}, loader, bound(this, &ResourceManager::onDisposeFileResource));
    // The load begins before the handle is stored and returned, unlike in getResource.
    _loadersRunner->addResourceLoaderNow(loader);
    _fileResourcesMap[resourceId] = handle;
    return handle;
}

void ResourceManager::destroy() {
    _resourcesCache->destroy();
    for (const auto& queue : _resourceQueuesArray) {
        queue->setActive(false);
    }
    // What waits in a queue will never complete now, so without an owner nothing else would ever dispose it.
    for (const auto& [key, handle] : _resourcesMap) {
        const auto loader = handle->internal_getResourceLoader();
        // Loaders of _noneQueue are passed over: that runner is not switched off above, so it
        // still starts what it was given.
        if (loader->state() == ResourceLoader::State::PENDING && _resourceQueues.contains(loader->resourceQueueId())) {
            handle->scheduleReferenceCountCheck();
        }
    }
}

Ref<ResourceLoader> ResourceManager::getFileResourceLoader(const std::string&) {
    throw Exception("ResourceManager.getFileResourceLoader() - Override this method!");
}

Ref<ResourceLoader> ResourceManager::instantiateLoaderByType(const std::string&, const std::string&, bool) {
    throw Exception("ResourceManager.instantiateLoaderByType() - Override this method!");
}

Ref<ResourceHandle> ResourceManager::instantiateHandleByType(const std::string&, ResourceLoader*,
                                                             const ResourceHandle::Listener&) {
    throw Exception("ResourceManager.instantiateHandleByType() - Override this method!");
}

Ref<ResourceHandle> ResourceManager::instantiateResourceHandle(const std::string& resourceType,
                                                               ResourceLoader* resourceLoader,
                                                               const ResourceHandle::Listener& onDispose) {
    return instantiateHandleByType(resourceType, resourceLoader, onDispose);
}

Ref<ResourceLoader> ResourceManager::getResourceLoader(const std::string& resourceType,
                                                       const std::string& resourceDataType, bool canBeRejected) {
    if (resourceType.empty()) {
        return getFileResourceLoader(resourceDataType);
    }
    return instantiateLoaderByType(resourceType, resourceDataType, canBeRejected);
}

void ResourceManager::onDisposeResource(ResourceHandle* resourceHandle) {
    // A runner lets go of a finished loader in onLoaderComplete, so just an unfinished one has to
    // be taken out. If it was running in a queue, this also frees its slot.
    if (!resourceHandle->isComplete()) {
        const auto loader = resourceHandle->internal_getResourceLoader();
        getResourceQueue(loader->resourceQueueId())->removeResourceLoader(loader);
    }
    // The key may name a newer handle by now.
    if (const auto entry = _resourcesMap.find(Key(resourceHandle->resourceType(), resourceHandle->resourceId()));
        entry != _resourcesMap.end() && entry->second.get() == resourceHandle) {
        _resourcesMap.erase(entry);
    }
}

void ResourceManager::onDisposeFileResource(ResourceHandle* resourceHandle) {
    if (!resourceHandle->isComplete()) {
        _loadersRunner->removeResourceLoader(resourceHandle->internal_getResourceLoader());
    }
    // internal_getFileResource returns an existing entry rather than replacing it, so the id is
    // enough here and the handle is not compared.
    _fileResourcesMap.erase(resourceHandle->resourceId());
}

} // namespace duzeva::core
