#pragma once

#include "runtime/Callback.h"

#include <vector>

namespace duzeva::core {

/// A path. There may be a file, a directory or nothing at it. Operations that the platform refuses throw.
class IFile : public virtual Object {
public:
    virtual std::string nativePath() const = 0;
    /// Keeps the file out of the device's backups.
    virtual void setPreventBackup(bool prevent) = 0;
    /// In bytes; -1 when unknown.
    virtual double spaceAvailable() const = 0;
    /// The last component of the path.
    virtual std::string name() const = 0;
    virtual bool exists() const = 0;
    virtual bool isDirectory() const = 0;

    /// The path of `file` as seen from this directory.
    virtual std::string getRelativePath(const IFile* file) const = 0;
    virtual std::vector<Ref<IFile>> getDirectoryListing() const = 0;
    virtual Ref<IFile> resolvePath(const std::string& path) const = 0;

    virtual void createDirectory() = 0;
    virtual void deleteFile() = 0;
    virtual void deleteDirectory(bool deleteContent) = 0;

    /// Deletes the file and then notifies the completion listeners, possibly before it returns.
    virtual void deleteFileAsync() = 0;
    virtual void addOnComplete(const Callback<>& listener) = 0;
    virtual void removeOnComplete(const Callback<>& listener) = 0;
};

} // namespace duzeva::core
