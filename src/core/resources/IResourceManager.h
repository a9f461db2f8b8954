#pragma once

#include "core/resources/ResourceHandle.h"

namespace duzeva::core {

/// What a service offers to callers that need only plain files.
class IResourceManager : public virtual Object {
public:
    /// Without a queue id, the load waits in the default queue.
    virtual Ref<ResourceHandle> getResourceHandle(const std::string& resourceId, const std::string& resourceDataType,
                                                  const std::string& resourceQueueId = {}) = 0;
};

} // namespace duzeva::core
