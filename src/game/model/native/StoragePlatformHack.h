#pragma once

#include "core/platform/IFile.h"

#include <functional>

namespace duzeva::game {

/// The way to Android's own storage tools.
struct AndroidCommonLib {
    /// The application's private files directory. Throws where no Android host has set `filesDirSource`.
    static std::string GetFilesDirAbsolutePath();

    static inline std::function<std::string()> filesDirSource;
};

/// Knows where the client keeps its small private files: the version marker, the stored login and the device id.
struct StoragePlatformHack {
    static Ref<core::IFile> getStorageReference();
};

} // namespace duzeva::game
