#pragma once

#include "game/core/StaticContext.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/services/content/MaterialIcons.h"
#include "game/view/gui/IViewControllerDelegate.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/UIFactory.h"

#include <string>

namespace duzeva::game {

/// The resources context that loads and releases the pictures of rows and tiles; none before the content service
/// has its storage, and then a row leaves its pictures as they are.
inline IResourcesContext* contentResources() {
    const auto content = StaticContext::getContentResourceService();
    return content ? content->resourcesContext().get() : nullptr;
}

/// Hands a reward row's picture back to the content service, or just clears it when there is none.
inline void releaseSkinOf(ui::IHaveSkin* skin) {
    if (!skin) {
        return;
    }
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->releaseSkin(skin);
    } else {
        skin->setSkin(nullptr);
    }
}

/// Shows a material's small icon in a reward row: through the content service when there is one, else straight
/// from the popup's own textures. Without a popup it leaves the picture as it is.
inline void loadRewardIcon(ui::IHaveSkin* skin, IViewControllerDelegate* popup, const std::string& iconId) {
    if (!popup) {
        return;
    }
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->loadMaterialIcon(skin, popup->uiFactory(), iconId, false);
    } else {
        skin->setSkin(popup->uiFactory()->getTexture(MaterialIcons::getTextureId(iconId, false)));
    }
}

} // namespace duzeva::game
