/*
 * Declares the service that turns a core file list into a storage and a manager reading from it.
 */
#pragma once

#include "game/core/resources/ICoreResourceService.h"

namespace duzeva::core {
class FileResourceManager;
class IApplicationContext;
class IStorage;
} // namespace duzeva::core

namespace duzeva::game {

class ICoreConfig;

/// Serves the core files from the core storage.
class CoreResourceService final : public ICoreResourceService {
public:
    static void describe(ClassBuilder<CoreResourceService>& c);

    void createStorage(const Value& filelist) override;
    Ref<core::ResourceHandle> getResourceHandle(const std::string& resourceId, const std::string& resourceDataType,
                                                const std::string& resourceQueueId = {}) override;
    // Registered as the pre-destroy hook in describe; it also copes with a service whose storage
    // was never created.
    void destroy();

    Ref<core::IApplicationContext> context;
    Ref<ICoreConfig> coreConfig;

private:
    // Both stay null until createStorage sets them, the storage first.
    Ref<core::IStorage> _storage;
    Ref<core::FileResourceManager> _resourceManager;
};

} // namespace duzeva::game
