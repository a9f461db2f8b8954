/*
 * Looks up the localization and the content resources anew on each call, so a text that came back
 * as its bare key is translated once it is asked for again.
 */
#include "game/view/trains/assembly/YardSupport.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/view/popups/RewardSkins.h"

namespace duzeva::game {

std::string YardSupport::text(const std::string& key, const std::vector<Value>& values) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key, values) : key;
}

Ref<IResourcesContext> YardSupport::resources() {
    return contentResources();
}

} // namespace duzeva::game
