#pragma once

#include <string>

namespace duzeva::game {

/// What this build of the client was made with. cmake/BuildSettings.cmake says how to choose the values.
struct Config {
    static constexpr const char* PLATFORM_GOOGLE_KEY = "google";
    static constexpr const char* PLATFORM_AMAZON_KEY = "amazon";
    static constexpr const char* PLATFORM_IOS_KEY = "ios";
    static constexpr const char* PLATFORM_SAMSUNG_KEY = "samsung";
    static constexpr const char* PLATFORM_BROWSER_KEY = "browser";
    static constexpr const char* PLATFORM_EDITOR_KEY = "editor";

    /// The project under which the log collector files our entries.
    static constexpr const char* LOGSTASH_PROJECT = "QVL";
    /// A device with a shorter screen diagonal counts as a phone.
    static constexpr int MOBILE_DIMENSION_MAX_INCH = 7;

    // Build settings. They stay as they are once the client has started.

    /// Four numbers with dots between them.
    static std::string CLIENT_VERSION;
    /// False turns the debug aids on.
    static bool PRODUCTION;
    /// "dev", "test" or "live".
    static std::string ENVIRONMENT;
    /// Goes before the store id of every package.
    static std::string STORE_ID_PREFIX;
    /// One of the platform keys.
    static std::string PLATFORM;
    /// Where the content file list is asked for. Ends in "/api/".
    static std::string GATEWAY_URL;
    /// The log collector's addresses. Empty when there is none.
    static std::string LOG_HOST_PRODUCTION;
    static std::string LOG_HOST_DEVELOPMENT;
    static std::string FB_APP_ID;
    static std::string FB_CLIENT_TOKEN;
    /// The player whom a developer's build always logs in as. Empty for the ordinary login.
    static std::string FAKE_PID;
    static std::string FAKE_TOKEN;

    /// The device is a phone rather than a tablet. The platform sets it before any UI is built.
    static inline bool IS_MOBILE = false;
    /// Debug aid: item captions end in their definition id.
    static inline bool SHOW_IDS = false;

    /// The kinds of UI backend that draw the interfaces: on the 2D engine's scene graph, or on the display list.
    static constexpr const char* UI_BACKEND_SCENE_GRAPH = "scene-graph";
    static constexpr const char* UI_BACKEND_DISPLAY_LIST = "display-list";
    /// The one chosen at launch, before any UI is built.
    static inline std::string UI_BACKEND = UI_BACKEND_SCENE_GRAPH;
    /// Whether a text names one of the kinds.
    static bool isUIBackend(const std::string& kind) {
        return kind == UI_BACKEND_SCENE_GRAPH || kind == UI_BACKEND_DISPLAY_LIST;
    }

    static bool IS_BROWSER();

    /// The `ProductPlatform` bit of this build.
    static int PRODUCT_PLATFORM();

    /// Where log entries are posted in this environment. Empty when there is no collector.
    static std::string LOGSTASH_URL();

    /// Uses one log collector, named at launch, for every environment.
    static void setLogCollector(const std::string& address);
};

} // namespace duzeva::game
