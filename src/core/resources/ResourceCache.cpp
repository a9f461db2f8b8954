/*
 * Maps names to cache groups and passes the work on to them; the groups themselves detain and
 * release the handles.
 */
#include "core/resources/ResourceCache.h"

#include "core/resources/ResourceCacheGroup.h"
#include "runtime/Number.h"

namespace duzeva::core {

void ResourceCache::addCacheGroup(const std::string& name, int minSize, int maxSize) {
    if (const auto replaced = std::exchange(_cacheGroup[name], make<ResourceCacheGroup>(minSize, maxSize))) {
        replaced->destroy();
    }
}

void ResourceCache::addToCache(const std::string& groupName, ResourceHandle* resourceHandle) {
    // `find` rather than `[]`, which would add a null group for an unknown name.
    if (const auto group = _cacheGroup.find(groupName); group != _cacheGroup.end()) {
        group->second->add(resourceHandle);
    }
}

void ResourceCache::clearAllAndResize(double sizeMultiplier) {
    for (const auto& [name, group] : _cacheGroup) {
        // Scales the present size, so repeated calls add up: at 0.5, 25 places become 12, then 6,
        // until the group's minimum holds.
        group->clearAllAndResize(floorToInt(group->getMaxSize() * sizeMultiplier));
    }
}

void ResourceCache::destroy() {
    for (const auto& [name, group] : _cacheGroup) {
        group->destroy();
    }
    _cacheGroup.clear();
}

} // namespace duzeva::core
