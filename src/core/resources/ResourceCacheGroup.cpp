/*
 * Keeps handles in a ring of places and is an owner of each handle once for every place it fills.
 */
#include "core/resources/ResourceCacheGroup.h"

#include "core/resources/ResourceHandle.h"

#include <algorithm>

namespace duzeva::core {

ResourceCacheGroup::ResourceCacheGroup(int minSize, int maxSize)
    : _minSize(std::max(minSize, 0)), _cache(std::max(maxSize, 0)) {}

void ResourceCacheGroup::add(ResourceHandle* resourceHandle) {
    // Without places, the remainder below would divide by zero.
    if (_cache.empty()) {
        return;
    }
    // With three places, the index runs 0, 1, 2 and then 0 again, where the oldest handle sits.
    _lastIndex = (_lastIndex + 1) % getMaxSize();
    vacate(_cache[_lastIndex]);
    _cache[_lastIndex] = resourceHandle;
    resourceHandle->detain(this);
}

void ResourceCacheGroup::clearAll() {
    for (auto& place : _cache) {
        vacate(place);
    }
}

void ResourceCacheGroup::clearAllAndResize(int newSize) {
    // Shrinking first would drop handles that still list this group as an owner.
    clearAll();
    _lastIndex = -1;
    _cache.resize(std::max(newSize, _minSize));
}

void ResourceCacheGroup::destroy() {
    clearAll();
    _lastIndex = -1;
    _cache.clear();
}

void ResourceCacheGroup::vacate(Ref<ResourceHandle>& place) {
    if (place) {
        std::exchange(place, nullptr)->release(this);
    }
}

} // namespace duzeva::core
