#include "core/resources/storage/FileTools.h"

#include "core/util/ArrayUtils.h"
#include "runtime/Text.h"

namespace duzeva::core::FileTools {

bool isConfinedPath(std::string_view path) {
    // The system would cut a path short at a zero byte, and some platforms take a backslash for a slash.
    if (path.find('\0') != std::string_view::npos) {
        return false;
    }
    const std::string slashed = text::replaceAll(path, "\\", "/");
    return !slashed.starts_with('/') && !ArrayUtils::contains(text::split(slashed, "/"), "..");
}

void getFilesFromDirectoryRecursive(const Ref<IFile>& directory, bool includeDirs, std::vector<Ref<IFile>>& files) {
    for (const auto& entry : directory->getDirectoryListing()) {
        const bool isDirectory = entry->isDirectory();
        if (isDirectory) {
            getFilesFromDirectoryRecursive(entry, includeDirs, files);
        }
        if (!isDirectory || includeDirs) {
            files.push_back(entry);
        }
    }
}

std::vector<Ref<IFile>> deleteEmptyDirectories(const Ref<IFile>& directory) {
    std::vector<Ref<IFile>> entries;
    getFilesFromDirectoryRecursive(directory, true, entries);
    std::vector<Ref<IFile>> deleted;
    for (const auto& entry : entries) {
        if (entry->exists() && entry->isDirectory() && entry->getDirectoryListing().empty()) {
            entry->deleteDirectory(false);
            deleted.push_back(entry);
        }
    }
    return deleted;
}

} // namespace duzeva::core::FileTools
