/*
 * Chooses the directory for the client's private files: on Android the path that `filesDirSource`
 * returns, elsewhere the documents directory. On Android that function must be set before
 * `getStorageReference` is called, or the call throws.
 */
#include "game/model/native/StoragePlatformHack.h"

#include "core/platform/Capabilities.h"
#include "core/platform/FileSystem.h"
#include "runtime/Exception.h"

namespace duzeva::game {

std::string AndroidCommonLib::GetFilesDirAbsolutePath() {
    if (!filesDirSource) {
        throw Exception("Android's storage tools are not available.");
    }
    return filesDirSource();
}

Ref<core::IFile> StoragePlatformHack::getStorageReference() {
    const auto fileSystem = core::FileSystem::instance();
    if (core::Capabilities::instance()->isAndroid()) {
        return fileSystem->getFileAbsolutePath(AndroidCommonLib::GetFilesDirAbsolutePath());
    }
    return fileSystem->documentsDirectory();
}

} // namespace duzeva::game
