/*
 * Supplies file loaders that share this manager's storage, and plain `ResourceHandle` objects for
 * them.
 */
#include "core/resources/FileResourceManager.h"

#include "core/resources/FileResourceLoader.h"

namespace duzeva::core {
namespace {

// If no attempt gets an answer and the retry delay is 10 s, the 39 pauses run 250, 500, 1000 ms
// and so on up to 10 s, nearly six minutes in all.
constexpr int ATTEMPTS = 40;

} // namespace

Ref<ResourceLoader> FileResourceManager::getFileResourceLoader(const std::string& resourceDataType) {
    return make<FileResourceLoader>(resourceDataType, _storage, ATTEMPTS);
}

Ref<ResourceHandle> FileResourceManager::instantiateHandleByType(const std::string& resourceType,
                                                                 ResourceLoader* resourceLoader,
                                                                 const ResourceHandle::Listener& onDispose) {
    return make<ResourceHandle>(resourceType, resourceLoader, onDispose);
}

} // namespace duzeva::core
