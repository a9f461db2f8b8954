/*
 * Ties a resource manager to one storage, which it passes to each file loader it makes; its two
 * overrides are the factory methods for loaders and handles.
 */
#pragma once

#include "core/resources/ResourceManager.h"

namespace duzeva::core {

class IStorage;

/// Serves the plain files of one storage.
class FileResourceManager : public ResourceManager {
public:
    explicit FileResourceManager(Ref<IStorage> storage) : _storage(std::move(storage)) {}

protected:
    Ref<ResourceLoader> getFileResourceLoader(const std::string& resourceDataType) override;
    Ref<ResourceHandle> instantiateHandleByType(const std::string& resourceType, ResourceLoader* resourceLoader,
                                                const ResourceHandle::Listener& onDispose) override;

private:
    Ref<IStorage> _storage;
};

} // namespace duzeva::core
