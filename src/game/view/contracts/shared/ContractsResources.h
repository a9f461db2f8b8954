#pragma once

#include "game/core/StaticContext.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"

namespace duzeva::game {

/// The resources context that loads and releases the pictures of the contract views; none before the content
/// service has its storage, so the views then leave their pictures as they are.
inline IResourcesContext* contractsResources() {
    const auto service = StaticContext::getContentResourceService();
    return service ? service->resourcesContext().get() : nullptr;
}

} // namespace duzeva::game
