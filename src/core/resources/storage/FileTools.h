#pragma once

#include "core/platform/IFile.h"

namespace duzeva::core::FileTools {

/// Whether a path from outside stays inside the directory that it is resolved in: it is not absolute, and has no "..".
bool isConfinedPath(std::string_view path);

/// Appends everything below the directory to `files`. With `includeDirs`, each directory follows its entries.
void getFilesFromDirectoryRecursive(const Ref<IFile>& directory, bool includeDirs, std::vector<Ref<IFile>>& files);

/// Deletes and returns the directories below this one that hold no file, however deep.
std::vector<Ref<IFile>> deleteEmptyDirectories(const Ref<IFile>& directory);

} // namespace duzeva::core::FileTools
