/*
 * Gives static access to the host's files and to the paths used with them. Disk operations go
 * straight to `host::files()`, while the path helpers work on the text alone and never look at the
 * disk. On Android, `prepareApplicationDirectory` has to copy a packaged file before it can be
 * opened under `applicationDirectory`. The open methods return new streams, after making the
 * parent folder when asked to.
 */
#include "zentile2d/filesystem/GFileSystem.h"

#include "host/Files.h"

namespace duzeva::zentile {

namespace {

#ifdef __ANDROID__
// Decides both where `applicationDirectory` points and whether `prepareApplicationDirectory`
// copies anything.
constexpr bool CONTENT_IS_ARCHIVED = true;
#else
constexpr bool CONTENT_IS_ARCHIVED = false;
#endif

/// A backslash counts only in a path without a slash.
std::size_t lastSeparator(const std::string& path) {
    // In `a/b\c` the separator is the slash at 1, so the name is `b\c`. With neither character the
    // result is `npos`.
    const std::size_t slash = path.rfind('/');
    return slash != std::string::npos ? slash : path.rfind('\\');
}

void createParentOf(const std::string& path) {
    // For a bare file name the parent is "/", so the root is checked and not the working
    // directory.
    const std::string parent = GFileSystem::getParent(path);
    if (!GFileSystem::exists(parent)) {
        GFileSystem::createDirectory(parent);
    }
}

} // namespace

std::string GFileSystem::applicationStorageDirectory() {
    return host::files().directories().data;
}

std::string GFileSystem::documentsDirectory() {
    return applicationStorageDirectory();
}

std::string GFileSystem::cacheDirectory() {
    return host::files().directories().cache;
}

std::string GFileSystem::applicationDirectory() {
    return CONTENT_IS_ARCHIVED ? cacheDirectory() + "/StreamingAssets/" : host::files().directories().content;
}

void GFileSystem::prepareApplicationDirectory(const std::vector<std::string>& files, bool skipExistingFiles) {
    if (!CONTENT_IS_ARCHIVED) {
        return;
    }
    for (const std::string& name : files) {
        // The directory already ends in a slash here, which gives `StreamingAssets//name`; the
        // system reads a double slash as one.
        const std::string target = applicationDirectory() + "/" + name;
        // Only presence is tested, not content: a file that is already there stays as it is, even
        // if the package holds a different one.
        if (skipExistingFiles && exists(target)) {
            continue;
        }
        // Read before the folder is made, so a missing packaged file throws without leaving a new
        // folder behind. Files copied earlier in the loop stay.
        const host::Bytes content = host::files().read(host::files().directories().content + "/" + name);
        createParentOf(target);
        host::files().write(target, content);
    }
}

bool GFileSystem::exists(const std::string& path) {
    return host::files().exists(path);
}

bool GFileSystem::isDirectory(const std::string& path) {
    return host::files().isDirectory(path);
}

void GFileSystem::createDirectory(const std::string& path) {
    host::files().createDirectory(path);
}

void GFileSystem::deleteDirectory(const std::string& path, bool deleteContents) {
    host::files().deleteDirectory(path, deleteContents);
}

void GFileSystem::deleteFile(const std::string& path) {
    host::files().deleteFile(path);
}

std::vector<std::string> GFileSystem::getDirectoryListing(const std::string& path) {
    return host::files().list(path);
}

std::string GFileSystem::getParent(const std::string& path) {
    const std::size_t separator = lastSeparator(path);
    // A separator at 0 means an entry of the root, so `/a` gives "/" and not an empty string. A
    // trailing slash counts as the last separator: `a/b/` gives `a/b`.
    return separator == std::string::npos || separator == 0 ? "/" : path.substr(0, separator);
}

std::string GFileSystem::getName(const std::string& path) {
    const std::size_t separator = lastSeparator(path);
    // A path that ends in its separator, such as `a/b/`, has an empty name.
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

bool GFileSystem::hasTrailingSlash(const std::string& path) {
    return path.ends_with('/') || path.ends_with('\\');
}

std::string GFileSystem::resolvePath(const std::string& parentPath, const std::string& path) {
    // `path` is added unchanged, even when it starts with a slash: `/a` and `/b` give `/a//b`. An
    // empty parent gives a path from the root.
    return parentPath + (hasTrailingSlash(parentPath) ? "" : "/") + path;
}

std::string GFileSystem::getRelativePath(const std::string& parentPath, const std::string& path) {
    // `/a/b` and `/a/b/c.txt` give `/c.txt`, with its slash; the parent `/a/b/` gives `c.txt`. The
    // size check keeps `substr` from starting past the end, which would throw.
    return path.size() > parentPath.size() ? path.substr(parentPath.size()) : "";
}

Ref<GFileInput> GFileSystem::openFileForRead(const std::string& path) {
    return make<GFileInput>(path, false);
}

Ref<GFileInput> GFileSystem::openFileForReadAsync(const std::string& path, const Callback<>& onReady,
                                                  const Callback<std::string>& onError) {
    return make<GFileInput>(path, true, onReady, onError);
}

Ref<GFileOutput> GFileSystem::openFileForWrite(const std::string& path, bool createPath) {
    if (createPath) {
        createParentOf(path);
    }
    return make<GFileOutput>(path, false);
}

Ref<GFileOutput> GFileSystem::openFileForWriteAsync(const std::string& path, bool createPath, const Callback<>& onFlush,
                                                    const Callback<std::string>& onError) {
    // A failure to make the folder is thrown from here and does not reach `onError`.
    if (createPath) {
        createParentOf(path);
    }
    return make<GFileOutput>(path, true, onFlush, onError);
}

} // namespace duzeva::zentile
