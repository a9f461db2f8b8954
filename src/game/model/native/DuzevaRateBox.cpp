/*
 * Builds links to the game's store page and opens them through `GetUrlUtil`. Updating and rating
 * share the link of the current platform except on iOS, where rating goes to a review address
 * chosen by the system's major version.
 */
#include "game/model/native/DuzevaRateBox.h"

#include "core/platform/Capabilities.h"
#include "core/platform/GetUrlUtil.h"
#include "game/core/Config.h"
#include "game/core/Deployment.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

namespace duzeva::game {

namespace {

constexpr const char* templateReviewURL =
    "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=APP_ID";
constexpr const char* templateReviewURLiOS7 = "/app/idAPP_ID";
constexpr const char* templateReviewURLiOS8 =
    "/WebObjects/MZStore.woa/wa/viewContentsUserReviews"
    "?id=APP_ID&onlyLatestVersion=true&pageNumber=0&sortOrdering=1&type=Purple+Software";

/// The length of "iPhone OS ", which comes before the version.
constexpr std::size_t OS_NAME_LENGTH = 10;

// Host and path are joined as they are, so the path has to bring its own leading slash.
std::string appStoreLink(const std::string& path) {
    return "itms-apps://" + Deployment::APP_STORE_HOST + path;
}

// Version 7 alone gets the plain app page. Anything lower, including the 0 of an unreadable
// version, gets the older review address, and 8 and above get the longer one.
const char* reviewTemplateFor(std::int64_t majorVersion) {
    if (majorVersion > 7) {
        return templateReviewURLiOS8;
    }
    return majorVersion == 7 ? templateReviewURLiOS7 : templateReviewURL;
}

} // namespace

std::string DuzevaRateBox::getUrl(const std::string& platform) {
    if (platform == Config::PLATFORM_AMAZON_KEY) {
        return "amzn://apps/android?asin=" + Deployment::AMAZON_ID;
    }
    if (platform == Config::PLATFORM_GOOGLE_KEY) {
        return "market://details?id=" + Deployment::GOOGLE_ID;
    }
    if (platform == Config::PLATFORM_IOS_KEY) {
        return appStoreLink("/app/id" + Deployment::APPLE_ID);
    }
    if (platform == Config::PLATFORM_SAMSUNG_KEY) {
        return "samsungapps://ProductDetail/" + Deployment::SAMSUNG_ID;
    }
    return Deployment::WEB_PAGE_URL;
}

std::string DuzevaRateBox::getAppleStoreURL() {
    const std::string os = core::Capabilities::instance()->os();
    // "iPhone OS 9.3.5" is cut to "9.3.5", which gives 9. The `min` matters for a name shorter
    // than the prefix, where `substr` would otherwise throw; text without a leading number counts
    // as 0.
    const auto majorVersion = parseLeadingInt(os.substr(std::min(os.size(), OS_NAME_LENGTH))).value_or(0);
    return appStoreLink(text::replaceAll(reviewTemplateFor(majorVersion), "APP_ID", Deployment::APPLE_ID));
}

void DuzevaRateBox::openAppStoreForUpdate() {
    core::GetUrlUtil::getUrl(getUrl(Config::PLATFORM));
}

void DuzevaRateBox::openAppStoreForRating() {
    const bool isIOS = Config::PLATFORM == Config::PLATFORM_IOS_KEY;
    core::GetUrlUtil::getUrl(isIOS ? getAppleStoreURL() : getUrl(Config::PLATFORM));
}

} // namespace duzeva::game
