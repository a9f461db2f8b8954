#pragma once

#include "core/platform/IFile.h"
#include "core/platform/IFileInputStream.h"
#include "core/platform/IFileOutputStream.h"

namespace duzeva::core {

/// The application's directories, and streams over the files in them.
class IFileSystem : public virtual Object {
public:
    using ErrorCallback = Callback<std::string>;

    virtual Ref<IFile> applicationStorageDirectory() const = 0;
    virtual Ref<IFile> documentsDirectory() const = 0;
    virtual Ref<IFile> cacheDirectory() const = 0;
    /// The packaged content.
    virtual Ref<IFile> applicationDirectory() const = 0;
    virtual Ref<IFile> getFileAbsolutePath(const std::string& path) const = 0;

    virtual Ref<IFileInputStream> openFileForRead(IFile* file) = 0;
    virtual Ref<IFileInputStream> openFileForReadAsync(IFile* file, const Callback<>& onReady,
                                                       const ErrorCallback& onError) = 0;

    /// These two create the file's parent directory when it is missing.
    virtual Ref<IFileOutputStream> openFileForWrite(IFile* file) = 0;
    virtual Ref<IFileOutputStream> openFileForWriteAsync(IFile* file, const Callback<>& onFlush,
                                                         const ErrorCallback& onError) = 0;

    /// Copies packaged files into the application directory, on platforms that cannot read them in place.
    virtual void prepareApplicationDirectory(const std::vector<std::string>& files, bool skipExistingFiles) = 0;
};

} // namespace duzeva::core
