/*
 * Gives out the engine's standard folders as file objects and opens files as streams. It keeps no
 * state: a folder call makes a new file object and an open call a new stream, which then belongs
 * to the caller. Files that come in are reduced to their native path before the engine sees them.
 */
#include "platform/services/HostFileSystem.h"

#include "platform/services/HostFile.h"
#include "platform/services/HostFileStreams.h"
#include "zentile2d/filesystem/GFileSystem.h"

namespace duzeva::platform {

using core::IFile;
using zentile::GFileSystem;

Ref<IFile> HostFileSystem::applicationStorageDirectory() const {
    return make<HostFile>(GFileSystem::applicationStorageDirectory());
}

Ref<IFile> HostFileSystem::documentsDirectory() const {
    return make<HostFile>(GFileSystem::documentsDirectory());
}

Ref<IFile> HostFileSystem::cacheDirectory() const {
    return make<HostFile>(GFileSystem::cacheDirectory());
}

Ref<IFile> HostFileSystem::applicationDirectory() const {
    return make<HostFile>(GFileSystem::applicationDirectory());
}

Ref<IFile> HostFileSystem::getFileAbsolutePath(const std::string& path) const {
    // The path is wrapped as it is, without a look at the disk, so a file that does not exist yet
    // can be named this way and then written.
    return make<HostFile>(path);
}

Ref<core::IFileInputStream> HostFileSystem::openFileForRead(IFile* file) {
    // Only the native path is used, so any implementation of the file interface will do, not just
    // HostFile.
    return make<HostFileInputStream>(GFileSystem::openFileForRead(file->nativePath()));
}

Ref<core::IFileInputStream> HostFileSystem::openFileForReadAsync(IFile* file, const Callback<>& onReady,
                                                                 const ErrorCallback& onError) {
    // Both callbacks go straight to the engine, and the stream is returned without waiting here
    // for either.
    return make<HostFileInputStream>(GFileSystem::openFileForReadAsync(file->nativePath(), onReady, onError));
}

Ref<core::IFileOutputStream> HostFileSystem::openFileForWrite(IFile* file) {
    return make<HostFileOutputStream>(GFileSystem::openFileForWrite(file->nativePath(), true));
}

Ref<core::IFileOutputStream> HostFileSystem::openFileForWriteAsync(IFile* file, const Callback<>& onFlush,
                                                                   const ErrorCallback& onError) {
    // Passes the same flag as the plain open, so both ways of writing ask the engine for the same
    // mode.
    return make<HostFileOutputStream>(GFileSystem::openFileForWriteAsync(file->nativePath(), true, onFlush, onError));
}

void HostFileSystem::prepareApplicationDirectory(const std::vector<std::string>& files, bool skipExistingFiles) {
    GFileSystem::prepareApplicationDirectory(files, skipExistingFiles);
}

} // namespace duzeva::platform
