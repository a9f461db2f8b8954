#pragma once

#include "core/resources/storage/ISource.h"
#include "core/resources/storage/IStorage.h"

#include <unordered_set>

namespace duzeva::core {

class IFile;

/// The cache of downloaded files: a directory in which each lies under its resource id. A local copy is always
/// preferred to the server, and is verified the first time that it is read in each run.
class LocalStorage final : public IStorage {
public:
    /// Uses `directory` inside `storage`, or `storage` itself when the name is empty. Throws when `storage` is missing.
    LocalStorage(const Ref<IFile>& storage, const std::string& directory, bool preventBackup = true);

    void setRemoteUrl(const std::optional<std::string>& url, const std::optional<std::string>& fallbackUrl) override;
    void setSource(ISource* source) override { _source = source; }
    /// Files come as bytes, whatever the data type. An id that leads out of the directory gets a loader that fails.
    Ref<FileLoader> getFile(const std::string& resourceId, const std::string& resourceDataType,
                            bool useFallbackUrl = false) override;
    bool isValid() const override { return _source != nullptr; }
    void clearStorage() override;
    void destroy() override;
    std::string toString() const override;

    std::optional<std::string> getResourceUrl(const std::string& resourceId, const SourceRecord& sourceRecord,
                                              bool useFallbackUrl) const;
    /// A file that was found once is not looked for again.
    bool hasResourceLocal(const std::string& resourceId);
    void setCRCValidity(const std::string& resourceId);
    void resetFileValidity(const std::string& resourceId);

private:
    std::optional<std::string> _remoteUrl;
    std::optional<std::string> _fallbackUrl;
    Ref<IFile> _localStorage;
    Ref<ISource> _source;
    /// The ids whose files are known to exist, and those that have passed their check in this run.
    std::unordered_set<std::string> _cacheFileExist;
    std::unordered_set<std::string> _cacheCRC;
};

} // namespace duzeva::core
