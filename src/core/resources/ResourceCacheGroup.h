#pragma once

#include "runtime/Object.h"

#include <vector>

namespace duzeva::core {

class ResourceHandle;

/// Owns the handles that were added last. When it is full, a new one replaces the one that was added longest ago.
class ResourceCacheGroup final : public virtual Object {
public:
    ResourceCacheGroup(int minSize, int maxSize);

    void add(ResourceHandle* resourceHandle);
    int getMaxSize() const { return static_cast<int>(_cache.size()); }
    void clearAll();
    /// The group never gets smaller than its minimum.
    void clearAllAndResize(int newSize);
    void destroy();

private:
    void vacate(Ref<ResourceHandle>& place);

    int _lastIndex = -1;
    int _minSize;
    std::vector<Ref<ResourceHandle>> _cache;
};

} // namespace duzeva::core
