#pragma once

#include "zentile2d/filesystem/GFileInput.h"
#include "zentile2d/filesystem/GFileOutput.h"

#include <string>
#include <vector>

namespace duzeva::zentile {

/// The device's files and folders. Both "/" and "\" separate the parts of a path. Failures throw `host::HostError`.
class GFileSystem {
public:
    /// What must last. The documents are kept in the same folder.
    static std::string applicationStorageDirectory();
    static std::string documentsDirectory();
    static std::string cacheDirectory();

    /// Where the packaged content can be opened as plain files.
    static std::string applicationDirectory();

    /// Copies packaged files into `applicationDirectory` on Android, where they lie in an archive.
    /// Elsewhere they are there already.
    static void prepareApplicationDirectory(const std::vector<std::string>& files, bool skipExistingFiles);

    static bool exists(const std::string& path);
    static bool isDirectory(const std::string& path);

    /// With its missing parents.
    static void createDirectory(const std::string& path);
    static void deleteDirectory(const std::string& path, bool deleteContents);
    static void deleteFile(const std::string& path);

    /// No platform of ours backs files up by itself.
    static void preventBackup(const std::string& path, bool value) {}

    /// Names, not paths.
    static std::vector<std::string> getDirectoryListing(const std::string& path);

    /// What precedes the last separator; "/" when nothing does.
    static std::string getParent(const std::string& path);

    /// What follows the last separator.
    static std::string getName(const std::string& path);
    static bool hasTrailingSlash(const std::string& path);
    static std::string resolvePath(const std::string& parentPath, const std::string& path);

    /// Cuts off as many characters as `parentPath` has, without comparing them.
    static std::string getRelativePath(const std::string& parentPath, const std::string& path);

    /// The streams do nothing until their `begin`. With `createPath`, the file's folder is made now.
    static Ref<GFileInput> openFileForRead(const std::string& path);
    static Ref<GFileInput> openFileForReadAsync(const std::string& path, const Callback<>& onReady,
                                                const Callback<std::string>& onError);
    static Ref<GFileOutput> openFileForWrite(const std::string& path, bool createPath);
    static Ref<GFileOutput> openFileForWriteAsync(const std::string& path, bool createPath, const Callback<>& onFlush,
                                                  const Callback<std::string>& onError);
};

} // namespace duzeva::zentile
