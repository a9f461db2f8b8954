#pragma once

#include "runtime/Object.h"

#include <map>

namespace duzeva::core {

class ResourceCacheGroup;
class ResourceHandle;

/// A manager's named cache groups, which keep content that is shown again and again loaded between its uses.
class ResourceCache final : public virtual Object {
public:
    /// Replaces a group of the same name.
    void addCacheGroup(const std::string& name, int minSize, int maxSize);
    /// Does nothing for a group that does not exist.
    void addToCache(const std::string& groupName, ResourceHandle* resourceHandle);
    /// For when memory runs low: empties every group and scales its size.
    void clearAllAndResize(double sizeMultiplier);
    void destroy();

private:
    std::map<std::string, Ref<ResourceCacheGroup>> _cacheGroup;
};

} // namespace duzeva::core
