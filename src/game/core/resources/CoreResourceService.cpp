/*
 * Builds the core storage and its resource manager from the server's file list, then answers
 * resource requests through that manager. createStorage has to succeed before getResourceHandle is
 * called, because only it creates the manager. The storage comes from the core configuration, and
 * destroy lets go of both objects.
 */
#include "game/core/resources/CoreResourceService.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "core/resources/FileResourceManager.h"
#include "core/resources/storage/FilelistSource.h"
#include "core/resources/storage/IStorage.h"
#include "core/util/ReflectUtil.h"
#include "game/core/ICoreConfig.h"

namespace duzeva::game {

void CoreResourceService::describe(ClassBuilder<CoreResourceService>& c) {
    c.inject(&CoreResourceService::context)
        .inject(&CoreResourceService::coreConfig)
        .preDestroy(&CoreResourceService::destroy);
}

void CoreResourceService::createStorage(const Value& filelist) {
    _storage = coreConfig->storageCore();
    if (!_storage) {
        throw Exception("The core configuration has no core storage");
    }
    // A throw here leaves the storage set but no manager.
    const Value files = core::ReflectUtil::getArrayField(filelist, "files");
    if (files.isNull()) {
        throw Exception("The core file list has no files");
    }
    const auto url = core::ReflectUtil::getStringField(filelist, "url", false);
    const auto fallbackUrl = core::ReflectUtil::getStringField(filelist, "fallback_url", false);
    const auto source = make<core::FilelistSource>();
    source->addFiles(files, core::Logger::getLogger(classOf<CoreResourceService>()));

    // The storage gets its addresses and file source before the manager is built on it.
    _storage->setRemoteUrl(url, fallbackUrl);
    _storage->setSource(source);
    if (coreConfig->clearStorageAfterInitialize()) {
        _storage->clearStorage();
    }
    _resourceManager = make<core::FileResourceManager>(_storage);
}

Ref<core::ResourceHandle> CoreResourceService::getResourceHandle(const std::string& resourceId,
                                                                 const std::string& resourceDataType,
                                                                 const std::string& resourceQueueId) {
    return _resourceManager->getResource({}, resourceDataType, resourceId, resourceQueueId, false);
}

// Each member is tested on its own, because createStorage can fail after setting only the storage.
// Emptying the member before its destroy call makes a second run do nothing. The manager goes
// first, as it works on the storage.
void CoreResourceService::destroy() {
    if (_resourceManager) {
        std::exchange(_resourceManager, nullptr)->destroy();
    }
    if (_storage) {
        std::exchange(_storage, nullptr)->destroy();
    }
}

} // namespace duzeva::game
