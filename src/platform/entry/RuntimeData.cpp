/*
 * The record is built from the compiled-in configuration on the first request and shared until
 * InvalidateCachedData drops it; the next request then builds a new one.
 */
#include "platform/entry/RuntimeData.h"

#include "game/core/Config.h"
#include "game/core/Deployment.h"

namespace duzeva::platform {

using game::Config;

namespace {

Ref<RuntimeDataAsset> cached;

} // namespace

Ref<RuntimeDataAsset> RuntimeData::CachedData() {
    if (!cached) {
        cached = make<RuntimeDataAsset>();
        cached->ConfigKey = Config::ENVIRONMENT;
        // Takes what follows the last dot, so "1.4.27" gives "27". Without a dot, npos + 1 wraps
        // to 0 and the whole version is taken.
        cached->BuildNumber = Config::CLIENT_VERSION.substr(Config::CLIENT_VERSION.rfind('.') + 1);
        cached->IsDevelopment = !Config::PRODUCTION;
        cached->AppleAppId = game::Deployment::APPLE_ID;
        cached->CustomDataObject = make<MaroviaRuntimeData>();
    }
    return cached;
}

void RuntimeData::InvalidateCachedData() {
    cached = nullptr;
}

std::string RuntimeData::BundleVersion() {
    return Config::CLIENT_VERSION;
}

} // namespace duzeva::platform
