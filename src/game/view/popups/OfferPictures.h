#pragma once

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"

#include <string>

namespace duzeva::game {

// What the offer popups and the gem store's rows share to show an offer.

/// Shows a picture of offers in the image, through the content service; without one, nothing changes.
inline void loadOfferPicture(ui::IHaveSkin* image, const std::string& pictureId) {
    const auto content = StaticContext::getContentResourceService();
    if (image && content) {
        content->resourcesContext()->loadSkinBPack(image, pictureId);
    }
}

/// The text of a key in the player's language, or the key itself before the texts have loaded.
inline std::string offerText(const std::string& key) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key) : key;
}

} // namespace duzeva::game
