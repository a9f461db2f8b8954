/*
 * Fills the configured URL templates with a player's id and a size, and shrinks pictures that are
 * too large.
 */
#include "game/services/content/AvatarHelper.h"

#include "game/core/configuration/ConfigurationService.h"
#include "runtime/Encoding.h"
#include "runtime/Text.h"

namespace duzeva::game {

namespace {

constexpr int MAX_SMALL_WIDTH = 150;

// Caps a size from above only: 400 gives "250" and 100 gives "100".
std::string sizeText(int size) {
    return std::to_string(std::min(size, AvatarHelper::MAX_SIZE));
}

} // namespace

std::string AvatarHelper::getFacebookAvatarUrl(const std::string& facebookId, int width, int height) {
    std::string url = ConfigurationService::instance().gatewaysData()->fbAvatarUrl;
    url = text::replaceAll(url, "{ID}", encoding::percentEncode(facebookId));
    url = text::replaceAll(url, "{WIDTH}", sizeText(width));
    return text::replaceAll(url, "{HEIGHT}", sizeText(height));
}

std::string AvatarHelper::getQuillAvatarUrl(const std::string& quillId, int width) {
    std::string url = ConfigurationService::instance().gatewaysData()->avatarUrl;
    url = text::replaceAll(url, "{ID}", quillId.empty() ? "0" : encoding::percentEncode(quillId));
    // The limit itself still counts as small: 150 asks for "small", 151 for "medium".
    return text::replaceAll(url, "{SIZE}", width <= MAX_SMALL_WIDTH ? "small" : "medium");
}

Ref<core::IImage> AvatarHelper::resizeAvatarImage(const Ref<core::IImage>& image) {
    if (image->width() <= MAX_SIZE && image->height() <= MAX_SIZE) {
        return image;
    }
    // Both sides are set to the maximum whatever the proportions: 300 by 200 becomes 250 by 250.
    // The caller must go on with the returned image, since the old one is disposed next.
    const auto resized = image->resize(MAX_SIZE, MAX_SIZE);
    image->dispose();
    return resized;
}

} // namespace duzeva::game
