#pragma once

#include "core/resources/ResourceManager.h"
#include "game/services/content/DuzevaResourceType.h"

namespace duzeva::core {
class IStorage;
}

namespace duzeva::game {

/// The manager of the content storage, with the game's queues, cache groups and loaders.
class DuzevaResourceManager final : public core::ResourceManager {
public:
    /// The attempts of each plain file.
    static constexpr int RETRY_COUNT = 20;

    explicit DuzevaResourceManager(Ref<core::IStorage> storage);

private:
    Ref<core::ResourceLoader> getFileResourceLoader(const std::string& resourceDataType) override;
    Ref<core::ResourceLoader> instantiateLoaderByType(const std::string& resourceType,
                                                      const std::string& resourceDataType, bool canBeRejected) override;
    Ref<core::ResourceHandle> instantiateHandleByType(const std::string& resourceType,
                                                      core::ResourceLoader* resourceLoader,
                                                      const core::ResourceHandle::Listener& onDispose) override;

    Ref<core::IStorage> _storage;
};

} // namespace duzeva::game
