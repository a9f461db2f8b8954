#pragma once

#include "core/platform/IFileSystem.h"
#include "core/signals/Signal.h"

namespace duzeva::core {
struct ZipEntry;
}

namespace duzeva::platform {

/// Unpacks one archive into a directory. A failure is only logged: the content cache fetches whatever is missing.
class ExtractZipFileLogic final : public virtual Object {
public:
    /// Creates the directory.
    ExtractZipFileLogic(core::IFile* zipFile, core::IFile* storageDirectory);

    void loadZipFile();

    /// Fires once, whatever the outcome.
    core::Signal1<ExtractZipFileLogic*> onComplete;

private:
    void onLoad();
    void onError(const std::string& error);
    void writeToStorage(const Ref<core::ZipEntry>& entry);
    void finish();

    Ref<core::IFile> _zipFile;
    Ref<core::IFile> _storageDirectory;
    Ref<core::IFileInputStream> _source;
};

/// On the first start, fills the content cache from the archive that ships with the game, if there is one.
class Extract2PacStorage final : public virtual Object {
public:
    static constexpr const char* BUNDLED_FILE = "storage/content.zip";
    static constexpr const char* BUNDLED_DESTINATION = "content";

    /// Calls back once; before it returns when there is nothing to unpack.
    void applicationToStorageContent(const Callback<Extract2PacStorage*>& callBack);

private:
    void processDirectory(core::IFile* contentZip, core::IFile* toDir);
    void finish();

    Callback<Extract2PacStorage*> _callBack;
};

} // namespace duzeva::platform
