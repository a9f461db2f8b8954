#pragma once

#include <string>

namespace duzeva::game {

/// How the stores and the outside services know the product. These are build settings, like those of `Config`.
struct Deployment {
    /// The content server to fall back on when the login answer names none.
    static const std::string CDN_FALLBACK_URL;
    static const std::string WEB_PAGE_URL;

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
