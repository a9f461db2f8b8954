#pragma once

#include "runtime/Object.h"

namespace duzeva::core {

class ResourceLoader;

/// Starts loaders, and repeats their failed attempts.
class ILoaderRunner : public virtual Object {
public:
    /// The loader starts on a later frame, never inside this call.
    virtual void addResourceLoader(ResourceLoader* loader) = 0;
    /// Destroys the loader, whether it waits or runs.
    virtual void removeResourceLoader(ResourceLoader* loader) = 0;
};

} // namespace duzeva::core
