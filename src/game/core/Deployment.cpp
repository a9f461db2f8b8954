/*
 * Gives each page, store and service setting a default that a compiler definition can replace, and
 * stores the result in a constant string. The values are fixed when the program is built, so
 * another value means another build.
 */
#include "game/core/Deployment.h"

// The desktop build is in no store and has no keys. The build defines whichever settings it wants otherwise.
#ifndef DUZEVA_CDN_FALLBACK_URL
#define DUZEVA_CDN_FALLBACK_URL "http://127.0.0.1:8470/fallback/"
#endif
#ifndef DUZEVA_WEB_PAGE_URL
#define DUZEVA_WEB_PAGE_URL "https://duzeva.example/"
#endif
#ifndef DUZEVA_TERMS_URL
#define DUZEVA_TERMS_URL "https://duzeva.example/terms"
#endif
#ifndef DUZEVA_PRIVACY_URL
#define DUZEVA_PRIVACY_URL "https://duzeva.example/privacy"
#endif
#ifndef DUZEVA_FORUM_URL
#define DUZEVA_FORUM_URL "https://duzeva.example/forum"
#endif
#ifndef DUZEVA_FANPAGE_URL
#define DUZEVA_FANPAGE_URL "https://duzeva.example/fanpage"
#endif
#ifndef DUZEVA_APP_STORE_HOST
// A host name only, without scheme or path, unlike the page settings above. Code that makes a link
// from it has to add both.
#define DUZEVA_APP_STORE_HOST "apps.apple.com"
#endif
#ifndef DUZEVA_APPLE_ID
// Empty is a valid value here and for the ids and keys below, so code that needs one has to check
// for it first.
#define DUZEVA_APPLE_ID ""
#endif
#ifndef DUZEVA_AMAZON_ID
#define DUZEVA_AMAZON_ID ""
#endif
#ifndef DUZEVA_GOOGLE_ID
#define DUZEVA_GOOGLE_ID ""
#endif
#ifndef DUZEVA_SAMSUNG_ID
#define DUZEVA_SAMSUNG_ID ""
#endif
#ifndef DUZEVA_APPSFLYER_KEY
#define DUZEVA_APPSFLYER_KEY ""
#endif
#ifndef DUZEVA_APP_KEY_ANDROID
#define DUZEVA_APP_KEY_ANDROID ""
#endif
#ifndef DUZEVA_APP_KEY_IOS
#define DUZEVA_APP_KEY_IOS ""
#endif

namespace duzeva::game {

// The definition must carry its own quotes, since a bare 123 would not convert to a string. These
// strings are filled during static initialization, whose order across source files is not fixed,
// so the initializer of a static in another source file must not read them.
const std::string Deployment::CDN_FALLBACK_URL = DUZEVA_CDN_FALLBACK_URL;
const std::string Deployment::WEB_PAGE_URL = DUZEVA_WEB_PAGE_URL;
const std::string Deployment::TERMS_URL = DUZEVA_TERMS_URL;
const std::string Deployment::PRIVACY_URL = DUZEVA_PRIVACY_URL;
const std::string Deployment::FORUM_URL = DUZEVA_FORUM_URL;
const std::string Deployment::FANPAGE_URL = DUZEVA_FANPAGE_URL;
const std::string Deployment::APP_STORE_HOST = DUZEVA_APP_STORE_HOST;
const std::string Deployment::APPLE_ID = DUZEVA_APPLE_ID;
const std::string Deployment::AMAZON_ID = DUZEVA_AMAZON_ID;
const std::string Deployment::GOOGLE_ID = DUZEVA_GOOGLE_ID;
const std::string Deployment::SAMSUNG_ID = DUZEVA_SAMSUNG_ID;
const std::string Deployment::APPSFLYER_KEY = DUZEVA_APPSFLYER_KEY;
const std::string Deployment::APP_KEY_ANDROID = DUZEVA_APP_KEY_ANDROID;
const std::string Deployment::APP_KEY_IOS = DUZEVA_APP_KEY_IOS;

} // namespace duzeva::game
