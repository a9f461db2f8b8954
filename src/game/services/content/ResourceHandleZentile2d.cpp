/*
 * Completes a UI picture only in the foreground, makes its texture then, and disposes it with the
 * handle.
 */
#include "game/services/content/ResourceHandleZentile2d.h"

#include "core/platform/IImage.h"
#include "core/resources/ResourceLoader.h"
#include "game/services/content/MVTextureManager.h"

namespace duzeva::game {

void ResourceHandleZentile2d::onResourceComplete(core::ResourceLoader*) {
    _foreground.run(bound(this, &ResourceHandleZentile2d::processComplete));
}

void ResourceHandleZentile2d::processComplete() {
    ResourceHandle::onResourceComplete(internal_getResourceLoader());
}

Value ResourceHandleZentile2d::processResource(const Value& resource) {
    return MVTextureManager::createUITexture(resourceId(), cast<core::ITextureData>(resource));
}

void ResourceHandleZentile2d::internalDestroy() {
    // Comes first, so that a later activation cannot complete a destroyed handle.
    _foreground.cancel();
    // A handle that never became ready has no texture of its own to dispose.
    if (isReady()) {
        MVTextureManager::disposeTexture(resourceId());
    }
}

} // namespace duzeva::game
