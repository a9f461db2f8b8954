/*
 * Gives each build setting a default that a compiler definition can replace, and derives the
 * product platform and the log collector's URL from them. The settings are mutable statics and the
 * derived values are worked out afresh at each call, so a new platform, environment or log host
 * shows in the next result.
 */
#include "game/core/Config.h"

#include "game/core/ProductPlatform.h"

// The desktop build, which talks to the stand-in server. The build defines whichever settings it wants otherwise.
#ifndef DUZEVA_CLIENT_VERSION
#define DUZEVA_CLIENT_VERSION "1.0.85.345"
#endif
#ifndef DUZEVA_PRODUCTION
#define DUZEVA_PRODUCTION true
#endif
#ifndef DUZEVA_ENVIRONMENT
#define DUZEVA_ENVIRONMENT "live"
#endif
#ifndef DUZEVA_STORE_ID_PREFIX
#define DUZEVA_STORE_ID_PREFIX ""
#endif
#ifndef DUZEVA_PLATFORM
#define DUZEVA_PLATFORM "editor"
#endif
#ifndef DUZEVA_GATEWAY_URL
#define DUZEVA_GATEWAY_URL "http://127.0.0.1:8470/api/"
#endif
#ifndef DUZEVA_LOG_HOST_PRODUCTION
#define DUZEVA_LOG_HOST_PRODUCTION ""
#endif
#ifndef DUZEVA_LOG_HOST_DEVELOPMENT
#define DUZEVA_LOG_HOST_DEVELOPMENT ""
#endif
#ifndef DUZEVA_FB_APP_ID
#define DUZEVA_FB_APP_ID ""
#endif
#ifndef DUZEVA_FB_CLIENT_TOKEN
#define DUZEVA_FB_CLIENT_TOKEN ""
#endif
#ifndef DUZEVA_FAKE_PID
#define DUZEVA_FAKE_PID ""
#endif
#ifndef DUZEVA_FAKE_TOKEN
#define DUZEVA_FAKE_TOKEN ""
#endif

namespace duzeva::game {

namespace {

// Treats the text "null" as no value, so a build that passes it for the player id still gets the
// ordinary login.
std::string emptyIfNull(const std::string& setting) {
    return setting == "null" ? "" : setting;
}

// Adds a slash only where the host lacks one: "host" and "host/" with "applogs/qvl/" both give
// "host/applogs/qvl/". An empty host stays empty, because a bare path would look like a collector.
std::string collectorUrl(const std::string& host, const char* path) {
    if (host.empty()) {
        return "";
    }
    return host + (host.ends_with('/') ? "" : "/") + path;
}

} // namespace

std::string Config::CLIENT_VERSION = DUZEVA_CLIENT_VERSION;
bool Config::PRODUCTION = DUZEVA_PRODUCTION;
std::string Config::ENVIRONMENT = DUZEVA_ENVIRONMENT;
std::string Config::STORE_ID_PREFIX = DUZEVA_STORE_ID_PREFIX;
std::string Config::PLATFORM = DUZEVA_PLATFORM;
std::string Config::GATEWAY_URL = DUZEVA_GATEWAY_URL;
std::string Config::LOG_HOST_PRODUCTION = DUZEVA_LOG_HOST_PRODUCTION;
std::string Config::LOG_HOST_DEVELOPMENT = DUZEVA_LOG_HOST_DEVELOPMENT;
std::string Config::FB_APP_ID = DUZEVA_FB_APP_ID;
std::string Config::FB_CLIENT_TOKEN = DUZEVA_FB_CLIENT_TOKEN;
std::string Config::FAKE_PID = emptyIfNull(DUZEVA_FAKE_PID);
std::string Config::FAKE_TOKEN = DUZEVA_FAKE_TOKEN;

bool Config::IS_BROWSER() {
    return PLATFORM == PLATFORM_BROWSER_KEY;
}

int Config::PRODUCT_PLATFORM() {
    if (PLATFORM == PLATFORM_AMAZON_KEY) {
        return ProductPlatform::AMAZON;
    }
    if (PLATFORM == PLATFORM_GOOGLE_KEY) {
        return ProductPlatform::GOOGLE;
    }
    if (PLATFORM == PLATFORM_IOS_KEY) {
        return ProductPlatform::IOS;
    }
    if (PLATFORM == PLATFORM_SAMSUNG_KEY) {
        return ProductPlatform::SAMSUNG;
    }
    // A platform that matches none of the four keys above ends here, so "browser" and the default
    // "editor" give the same bit.
    return ProductPlatform::_BROWSER;
}

std::string Config::LOGSTASH_URL() {
    if (ENVIRONMENT == "dev") {
        return collectorUrl(LOG_HOST_DEVELOPMENT, "applogs/qvl-dev/");
    }
    if (ENVIRONMENT == "test") {
        return collectorUrl(LOG_HOST_DEVELOPMENT, "applogs/qvl-test/");
    }
    // "live" and any environment other than "dev" and "test" post to the production host.
    return collectorUrl(LOG_HOST_PRODUCTION, "applogs/qvl/");
}

void Config::setLogCollector(const std::string& address) {
    // With both hosts equal, the environment decides only the path.
    LOG_HOST_PRODUCTION = address;
    LOG_HOST_DEVELOPMENT = address;
}

} // namespace duzeva::game
