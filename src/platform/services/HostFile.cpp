/*
 * Passes each operation on the stored path to the engine's file layer and wraps the paths that
 * come back as new file objects. Nothing about the file is remembered, so two questions in a row
 * can get different answers if the disk changes between them.
 */
#include "platform/services/HostFile.h"

#include "zentile2d/filesystem/GFileSystem.h"

namespace duzeva::platform {

using zentile::GFileSystem;

void HostFile::setPreventBackup(bool prevent) {
    GFileSystem::preventBackup(_path, prevent);
}

std::string HostFile::name() const {
    return GFileSystem::getName(_path);
}

bool HostFile::exists() const {
    return GFileSystem::exists(_path);
}

bool HostFile::isDirectory() const {
    return GFileSystem::isDirectory(_path);
}

std::string HostFile::getRelativePath(const core::IFile* file) const {
    return GFileSystem::getRelativePath(_path, file->nativePath());
}

std::vector<Ref<core::IFile>> HostFile::getDirectoryListing() const {
    std::vector<Ref<core::IFile>> entries;
    for (const std::string& entryName : GFileSystem::getDirectoryListing(_path)) {
        // An entry's name is resolved against this directory, so the caller gets a usable file and
        // not a bare name.
        entries.push_back(resolvePath(entryName));
    }
    return entries;
}

Ref<core::IFile> HostFile::resolvePath(const std::string& path) const {
    return make<HostFile>(GFileSystem::resolvePath(_path, path));
}

void HostFile::createDirectory() {
    GFileSystem::createDirectory(_path);
}

void HostFile::deleteFile() {
    GFileSystem::deleteFile(_path);
}

void HostFile::deleteDirectory(bool deleteContent) {
    GFileSystem::deleteDirectory(_path, deleteContent);
}

void HostFile::deleteFileAsync() {
    // Deletes before telling the listeners, so they find the work done.
    deleteFile();
    _onCompleteSignal.dispatch();
}

} // namespace duzeva::platform
