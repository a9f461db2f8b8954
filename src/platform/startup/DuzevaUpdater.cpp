/*
 * Detects a changed client version by comparing it with the text of a marker file, then rewrites
 * that file for the next start. The result lives in a static flag, which stays false until the
 * check has run.
 */
#include "platform/startup/DuzevaUpdater.h"

#include "core/log/Logger.h"
#include "core/platform/FileSystem.h"
#include "game/core/Config.h"
#include "game/core/LoggerKeys.h"
#include "game/model/native/StoragePlatformHack.h"

namespace duzeva::platform {

namespace {

constexpr const char* MARKER_FILE = "lastVersion";

std::string readText(core::IFile* file) {
    const auto input = core::FileSystem::openFileForRead(file);
    input->begin();
    std::string text = input->readUTFBytes(input->bytesAvailable());
    input->close();
    return text;
}

void writeText(core::IFile* file, const std::string& text) {
    const auto output = core::FileSystem::openFileForWrite(file);
    output->begin();
    output->writeUTFBytes(text);
    output->flush();
    output->close();
}

} // namespace

void DuzevaUpdater::checkUpdate() {
    const auto logger = core::Logger::getLogger("DuzevaUpdater", game::LoggerKeys::APP_UPDATE_LOG);
    const auto marker = game::StoragePlatformHack::getStorageReference()->resolvePath(MARKER_FILE);
    const std::string& version = game::Config::CLIENT_VERSION;

    _isFirstStartAfterUpdate = false;
    if (!marker->exists()) {
        // With no marker there is no earlier version to compare, so the flag stays false.
        logger->info("First time start {0}", {version});
    } else if (const std::string lastVersion = readText(marker); lastVersion != version) {
        logger->info("Update from:{0} to:{1}", {lastVersion, version});
        // The texts are compared exactly and without order: going from 1.3 back to 1.2 counts as
        // an update too.
        _isFirstStartAfterUpdate = true;
    }

    // The flag is already set when this write fails. A failed read above leaves the method before
    // the marker is touched, and isn't logged here.
    try {
        writeText(marker, version);
    } catch (const std::exception& error) {
        logger->error("Can't write to:{0}, error:{1}", {marker->nativePath(), error.what()});
        throw;
    }
}

} // namespace duzeva::platform
