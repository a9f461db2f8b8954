#include "core/resources/storage/ReadableStorage.h"

#include "core/resources/loader/WebFileLoader.h"

namespace duzeva::core {

void ReadableStorage::setRemoteUrl(const std::optional<std::string>& url, const std::optional<std::string>&) {
    _remoteUrl = url.value_or("");
}

void ReadableStorage::setSource(ISource*) {
    throw Exception("IllegalOperationError");
}

Ref<FileLoader> ReadableStorage::getFile(const std::string& resourceId, const std::string& resourceDataType, bool) {
    return make<WebFileLoader>(_remoteUrl + resourceId, FileLoader::UNCHECKED, resourceDataType);
}

} // namespace duzeva::core
