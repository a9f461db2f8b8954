/*
 * Answers which id this device goes by, preferring the one stored in a file over the one from the
 * platform's Capabilities. `storeDeviceId` creates that file, and from then on the lookup no
 * longer falls back to the platform.
 */
#include "game/app/auth/AuthDeviceId.h"

#include "core/platform/Capabilities.h"
#include "game/core/StaticContext.h"
#include "game/core/util/WholeFile.h"
#include "game/model/native/StoragePlatformHack.h"

namespace duzeva::game {

namespace {

Ref<core::IFile> deviceIdFile() {
    return StoragePlatformHack::getStorageReference()->resolvePath(AuthDeviceId::DEVICE_ID_FILENAME);
}

} // namespace

std::optional<std::string> AuthDeviceId::getDeviceId() {
    const auto file = deviceIdFile();
    return file->exists() ? WholeFile::readText(file) : getDeviceIdOld();
}

void AuthDeviceId::ensureDeviceId(const Callback<>& callback) {
    if (getDeviceId()) {
        callback();
    } else {
        core::Capabilities::instance()->ensureDeviceId(callback);
    }
}

void AuthDeviceId::storeDeviceId(const std::string& deviceId) {
    // The running game gets the new id before the disk is touched, so it has it even if the write
    // throws.
    StaticContext::deviceId = deviceId;
    WholeFile::writeText(deviceIdFile(), deviceId);
}

std::optional<std::string> AuthDeviceId::getDeviceIdOld() {
    return core::Capabilities::instance()->getDeviceId();
}

std::string AuthDeviceId::getUniqueDeviceId() {
    return core::Capabilities::instance()->getUniqueDeviceId();
}

} // namespace duzeva::game
