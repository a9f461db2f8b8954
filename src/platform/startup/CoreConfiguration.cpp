/*
 * Copies the storages, the client's version and platform, and the login's addresses and start data
 * into the configuration; neither pointer may be null.
 */
#include "platform/startup/CoreConfiguration.h"

#include "core/platform/FileSystem.h"
#include "core/resources/storage/LocalStorage.h"
#include "game/app/login/LoginData.h"
#include "game/core/Config.h"
#include "game/core/CoreConfig.h"
#include "platform/startup/DuzevaUpdater.h"
#include "platform/startup/Extract2PacStorage.h"

namespace duzeva::platform {

void CoreConfiguration::apply(game::CoreConfig* config, const game::LoginData* login) {
    const auto storageDirectory = core::FileSystem::instance()->applicationStorageDirectory();
    // `DuzevaUpdater::checkUpdate` must have run earlier in this start, or the flag is still
    // false.
    config->setClearStorageAfterInitialize(DuzevaUpdater::isFirstStartAfterUpdate());
    config->setStorageCore(make<core::LocalStorage>(storageDirectory, "core"));
    // Shares its name with the directory that `Extract2PacStorage` unpacks to; with different
    // names this storage would miss the bundled files.
    config->setStorageContent(make<core::LocalStorage>(storageDirectory, Extract2PacStorage::BUNDLED_DESTINATION));
    config->setClientVersion(game::Config::CLIENT_VERSION);
    config->setPlatform(game::Config::PLATFORM);
    config->setCdnUrl(login->cdnUrl());
    config->setCdnFallbackUrl(login->cdnFallbackUrl());
    config->setSupportUrl(login->supportURL());
    config->setInitialDataConfig(login->initialDataConfig());
    config->setPreloaderImg(login->preloaderImg());
}

} // namespace duzeva::platform
