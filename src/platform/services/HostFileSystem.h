/*
 * Declares the stateless entry point to the device's files: folder calls give file objects, whose
 * children are reached by resolving paths on them, and the open calls turn such a file into a
 * stream.
 */
#pragma once

#include "core/platform/IFileSystem.h"

namespace duzeva::platform {

/// The game's folders and files, over the engine's file layer.
class HostFileSystem final : public core::IFileSystem {
public:
    Ref<core::IFile> applicationStorageDirectory() const override;
    Ref<core::IFile> documentsDirectory() const override;
    Ref<core::IFile> cacheDirectory() const override;
    Ref<core::IFile> applicationDirectory() const override;
    // Takes a full path, unlike resolving on a folder, which starts from that folder.
    Ref<core::IFile> getFileAbsolutePath(const std::string& path) const override;

    Ref<core::IFileInputStream> openFileForRead(core::IFile* file) override;
    // The stream comes back as the return value; the callbacks carry only the news.
    Ref<core::IFileInputStream> openFileForReadAsync(core::IFile* file, const Callback<>& onReady,
                                                     const ErrorCallback& onError) override;
    Ref<core::IFileOutputStream> openFileForWrite(core::IFile* file) override;
    Ref<core::IFileOutputStream> openFileForWriteAsync(core::IFile* file, const Callback<>& onFlush,
                                                       const ErrorCallback& onError) override;
    void prepareApplicationDirectory(const std::vector<std::string>& files, bool skipExistingFiles) override;
};

} // namespace duzeva::platform
