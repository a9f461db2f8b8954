#pragma once

#include "core/resources/Resource.h"
#include "core/resources/ResourceHandle.h"

#include <utility>

namespace duzeva::game {

/// Keeps the root UI package loaded from its download, before the login, until it is used after it.
class RootUIResource {
public:
    static void setRootUIPackageHandle(core::ResourceHandle* handle) {
        handle->detain(handle);
        release();
        _rootUIPackageHandle = handle;
    }

    static host::Bytes getRootUIPackageBytes() {
        return core::Resource::getAsBytes(_rootUIPackageHandle->resource())->bytes;
    }

    static void release() {
        if (const auto handle = std::exchange(_rootUIPackageHandle, nullptr)) {
            handle->release(handle);
        }
    }

private:
    static inline Ref<core::ResourceHandle> _rootUIPackageHandle;
};

} // namespace duzeva::game
