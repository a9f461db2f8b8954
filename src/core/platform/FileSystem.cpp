#include "core/platform/FileSystem.h"

namespace duzeva::core {

namespace {

Ref<IFileSystem> installed;

} // namespace

void FileSystem::init(IFileSystem* fileSystem) {
    installed = fileSystem;
}

Ref<IFileSystem> FileSystem::instance() {
    return installed;
}

Ref<IFileInputStream> FileSystem::openFileForRead(IFile* file) {
    return installed->openFileForRead(file);
}

Ref<IFileInputStream> FileSystem::openFileForReadAsync(IFile* file, const Callback<>& onReady,
                                                       const IFileSystem::ErrorCallback& onError) {
    return installed->openFileForReadAsync(file, onReady, onError);
}

Ref<IFileOutputStream> FileSystem::openFileForWrite(IFile* file) {
    return installed->openFileForWrite(file);
}

Ref<IFileOutputStream> FileSystem::openFileForWriteAsync(IFile* file, const Callback<>& onFlush,
                                                         const IFileSystem::ErrorCallback& onError) {
    return installed->openFileForWriteAsync(file, onFlush, onError);
}

} // namespace duzeva::core
