#pragma once

#include "core/platform/IFileSystem.h"

namespace duzeva::core {

/// Portable code's way to the platform's files.
class FileSystem {
public:
    /// A second call replaces the first file system.
    static void init(IFileSystem* fileSystem);
    static Ref<IFileSystem> instance();

    static Ref<IFileInputStream> openFileForRead(IFile* file);
    static Ref<IFileInputStream> openFileForReadAsync(IFile* file, const Callback<>& onReady,
                                                      const IFileSystem::ErrorCallback& onError);
    static Ref<IFileOutputStream> openFileForWrite(IFile* file);
    static Ref<IFileOutputStream> openFileForWriteAsync(IFile* file, const Callback<>& onFlush,
                                                        const IFileSystem::ErrorCallback& onError);
};

} // namespace duzeva::core
