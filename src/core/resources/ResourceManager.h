#pragma once

#include "core/resources/ResourceHandle.h"

#include <map>

namespace duzeva::core {

class ILoaderRunner;
class ResourceCache;
class ResourceLoadersRunner;
class ResourceLoadingQueue;

/// Where content is asked for. It keeps one handle for each type and id, so that a resource is loaded once however
/// many ask for it. Subclasses supply the loaders and handles, and add their queues and cache groups.
class ResourceManager : public virtual Object {
public:
    static constexpr const char* DEFAULT_QUEUE = "default";

    ResourceManager();

    void addResourceQueue(const std::string& resourceQueueId, int slots);
    /// For an id that names no queue, a runner without a limit.
    Ref<ILoaderRunner> getResourceQueue(const std::string& resourceQueueId) const;
    Ref<ResourceCache> getResourcesCache() const { return _resourcesCache; }

    /// An empty type asks for a plain file, which may always fail; an empty queue id means the default queue, and an
    /// empty cache group none. When the resource has a live handle, that is returned and the rest is ignored.
    Ref<ResourceHandle> getResource(const std::string& resourceType, const std::string& resourceDataType,
                                    const std::string& resourceId, const std::string& resourceQueueId = {},
                                    bool canBeRejected = true, const std::string& cacheGroup = {});

    /// For loaders: one of their component files. It starts at once, as its loader already holds a slot.
    Ref<ResourceHandle> internal_getFileResource(const std::string& resourceId, const std::string& resourceDataType);

    /// Empties the cache and stops the queues. Running loads finish, and handles stay valid until they are released.
    virtual void destroy();

protected:
    /// These three throw unless they are overridden.
    virtual Ref<ResourceLoader> getFileResourceLoader(const std::string& resourceDataType);
    virtual Ref<ResourceLoader> instantiateLoaderByType(const std::string& resourceType,
                                                        const std::string& resourceDataType, bool canBeRejected);
    virtual Ref<ResourceHandle> instantiateHandleByType(const std::string& resourceType, ResourceLoader* resourceLoader,
                                                        const ResourceHandle::Listener& onDispose);

    /// Every handle is made through this.
    virtual Ref<ResourceHandle> instantiateResourceHandle(const std::string& resourceType,
                                                          ResourceLoader* resourceLoader,
                                                          const ResourceHandle::Listener& onDispose);

private:
    /// A resource's type and id.
    using Key = std::pair<std::string, std::string>;

    Ref<ResourceLoader> getResourceLoader(const std::string& resourceType, const std::string& resourceDataType,
                                          bool canBeRejected);
    void onDisposeResource(ResourceHandle* resourceHandle);
    void onDisposeFileResource(ResourceHandle* resourceHandle);

    /// Runs the component files.
    Ref<ResourceLoadersRunner> _loadersRunner;
    Ref<ResourceLoadersRunner> _noneQueue;
    std::map<std::string, Ref<ResourceLoadingQueue>> _resourceQueues;
    /// Also has the queues that a later one of the same id has replaced.
    std::vector<Ref<ResourceLoadingQueue>> _resourceQueuesArray;
    std::map<std::string, Ref<ResourceHandle>> _fileResourcesMap;
    std::map<Key, Ref<ResourceHandle>> _resourcesMap;
    Ref<ResourceCache> _resourcesCache;
};

} // namespace duzeva::core
