#pragma once

#include "core/platform/IFile.h"
#include "core/signals/Signal.h"

namespace duzeva::platform {

/// A path on the device, kept as it was given: nothing in it is normalised.
class HostFile final : public core::IFile {
public:
    explicit HostFile(std::string path) : _path(std::move(path)) {}

    std::string toString() const override { return _path; }
    std::string nativePath() const override { return _path; }
    void setPreventBackup(bool prevent) override;
    double spaceAvailable() const override { return -1; }
    std::string name() const override;
    bool exists() const override;
    bool isDirectory() const override;
    std::string getRelativePath(const core::IFile* file) const override;
    std::vector<Ref<core::IFile>> getDirectoryListing() const override;
    Ref<core::IFile> resolvePath(const std::string& path) const override;

    void createDirectory() override;
    void deleteFile() override;
    void deleteDirectory(bool deleteContent) override;
    /// Is done, listeners and all, before it returns.
    void deleteFileAsync() override;
    void addOnComplete(const Callback<>& listener) override { _onCompleteSignal.add(listener); }
    void removeOnComplete(const Callback<>& listener) override { _onCompleteSignal.remove(listener); }

private:
    std::string _path;
    core::Signal0 _onCompleteSignal;
};

} // namespace duzeva::platform
