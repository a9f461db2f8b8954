#include "core/resources/storage/LocalStorage.h"

#include "core/net/AbstractError.h"
#include "core/platform/FileSystem.h"
#include "core/resources/loader/AirFileLoader.h"
#include "core/resources/loader/AirLoadAndWrite.h"
#include "core/resources/loader/WebFileLoader.h"
#include "core/resources/storage/FileTools.h"
#include "runtime/Text.h"

#include <fmt/core.h>

namespace duzeva::core {
namespace {

/// Reads a cached file, and tells the storage how its check went.
class AirStorageFileLoader final : public AirFileLoader {
public:
    AirStorageFileLoader(LocalStorage* localStorage, std::string resourceId, Ref<IFile> file, std::uint32_t crc32)
        : AirFileLoader(std::move(file), crc32), _localStorage(localStorage), _resourceId(std::move(resourceId)) {}

private:
    void storeCRCValidity() override { _localStorage->setCRCValidity(_resourceId); }
    void resetFileValidity() override { _localStorage->resetFileValidity(_resourceId); }

    Ref<LocalStorage> _localStorage;
    std::string _resourceId;
};

/// Fails a load that the storage refuses, giving the reason.
class RefusingFileLoader final : public FileLoader {
public:
    explicit RefusingFileLoader(std::string reason) : _reason(std::move(reason)) {}

    void run() override { reject(AbstractError::create({}, _reason)); }

private:
    std::string _reason;
};

void prepareTemporaryDirectory(const std::string& name) {
    const auto directory = FileSystem::instance()->cacheDirectory()->resolvePath("tmp")->resolvePath(name);
    if (directory->exists()) {
        directory->deleteDirectory(true);
    }
    directory->createDirectory();
}

} // namespace

LocalStorage::LocalStorage(const Ref<IFile>& storage, const std::string& directory, bool preventBackup)
    : _localStorage(storage) {
    if (!storage->exists()) {
        throw Exception("Local storage can't resolve. " + storage->nativePath());
    }
    if (!directory.empty()) {
        _localStorage = storage->resolvePath(directory);
        _localStorage->createDirectory();
        _localStorage->setPreventBackup(preventBackup);
    }
    prepareTemporaryDirectory(directory);
}

void LocalStorage::setRemoteUrl(const std::optional<std::string>& url, const std::optional<std::string>& fallbackUrl) {
    _remoteUrl = url;
    _fallbackUrl = fallbackUrl;
}

Ref<FileLoader> LocalStorage::getFile(const std::string& resourceId, const std::string& resourceDataType,
                                      bool useFallbackUrl) {
    if (!FileTools::isConfinedPath(resourceId)) {
        return make<RefusingFileLoader>("Resource id leads outside the storage! resourceId: " + resourceId);
    }
    const SourceRecord record = _source->getData(resourceId);
    if (record.error) {
        return make<RefusingFileLoader>(*record.error);
    }
    const auto url = getResourceUrl(resourceId, record, useFallbackUrl);
    if (!url) {
        return nullptr;
    }
    if (resourceId.empty()) {
        return make<WebFileLoader>(*url, FileLoader::UNCHECKED, resourceDataType);
    }

    const auto file = _localStorage->resolvePath(resourceId);
    const auto crc32 = static_cast<std::uint32_t>(record.crc32);
    // The system, or the player, may have cleared the directory since the file was last seen.
    if (hasResourceLocal(resourceId) && file->exists()) {
        const bool isVerified = _cacheCRC.contains(resourceId);
        return make<AirStorageFileLoader>(this, resourceId, file, isVerified ? FileLoader::UNCHECKED : crc32);
    }
    resetFileValidity(resourceId);
    return make<AirLoadAndWrite>(*url, file, crc32);
}

void LocalStorage::clearStorage() {
    std::vector<Ref<IFile>> files;
    FileTools::getFilesFromDirectoryRecursive(_localStorage, false, files);
    for (const auto& file : files) {
        if (file->exists() && !_source->exist(_localStorage->getRelativePath(file))) {
            file->deleteFile();
        }
    }
    FileTools::deleteEmptyDirectories(_localStorage);
}

void LocalStorage::destroy() {
    if (_source) {
        std::exchange(_source, nullptr)->destroy();
    }
}

std::string LocalStorage::toString() const {
    return fmt::format(R"([LocalStorage storageNativePath="{}" remoteUrl="{}"])", _localStorage->nativePath(),
                       text::orNull(_remoteUrl));
}

std::optional<std::string> LocalStorage::getResourceUrl(const std::string& resourceId, const SourceRecord& sourceRecord,
                                                        bool useFallbackUrl) const {
    if (sourceRecord.sourceUrl && !_remoteUrl) {
        return sourceRecord.sourceUrl;
    }
    const auto& server = useFallbackUrl && _fallbackUrl ? _fallbackUrl : _remoteUrl;
    if (!server) {
        return std::nullopt;
    }
    return *server + sourceRecord.sourceUrl.value_or(resourceId);
}

bool LocalStorage::hasResourceLocal(const std::string& resourceId) {
    if (_cacheFileExist.contains(resourceId)) {
        return true;
    }
    if (!FileTools::isConfinedPath(resourceId) || !_localStorage->resolvePath(resourceId)->exists()) {
        return false;
    }
    _cacheFileExist.insert(resourceId);
    return true;
}

void LocalStorage::setCRCValidity(const std::string& resourceId) {
    _cacheCRC.insert(resourceId);
}

void LocalStorage::resetFileValidity(const std::string& resourceId) {
    _cacheFileExist.erase(resourceId);
    _cacheCRC.erase(resourceId);
}

} // namespace duzeva::core
