#pragma once

#include <string>

namespace duzeva::game {

/// How the stores and the outside services know the product. These are build settings, like those of `Config`.
struct Deployment {
    /// The content server to fall back on when the login answer names none.
    static const std::string CDN_FALLBACK_URL;
    static const std::string WEB_PAGE_URL;
    /// The game's pages that the settings open when the configuration names none of its own.
    static const std::string TERMS_URL;
    static const std::string PRIVACY_URL;
    static const std::string FORUM_URL;
    static const std::string FANPAGE_URL;

    static const std::string APP_STORE_HOST;
    static const std::string APPLE_ID;
    static const std::string AMAZON_ID;
    static const std::string GOOGLE_ID;
    static const std::string SAMSUNG_ID;

    /// The attribution service's developer key.
    static const std::string APPSFLYER_KEY;
    /// The keys for the service that plays rewarded videos.
    static const std::string APP_KEY_ANDROID;
    static const std::string APP_KEY_IOS;
};

} // namespace duzeva::game
