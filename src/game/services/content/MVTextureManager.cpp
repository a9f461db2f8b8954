/*
 * Makes textures from decoded images, for the engine or for the screens. UI textures are also
 * entered in a static map, where they stay until `ResourceHandleZentile2d` disposes them by the
 * same id.
 */
#include "game/services/content/MVTextureManager.h"

#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/platform/IImage.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UITexture.h"
#include "ui/zentile/ZentileUITexture.h"
#include "zentile2d/textures/GTextureManager.h"

namespace duzeva::game {

using zentile::GTextureManager;

Ref<zentile::GTexture> MVTextureManager::createTexture(const std::string& id, const Ref<core::ITextureData>& image) {
    // `nativePart` is called inside the block as well, so its exceptions are also logged and end
    // as null.
    try {
        return GTextureManager::createTexture(id, image->nativePart().object());
    } catch (const std::exception& exception) {
        const Value error = core::AbstractError::fromException(exception);
        const std::string source = image ? Value(image->nativePart()).toText() : "No image.";
        core::Logger::getLogger("duzeva.game.services.resources.MVTextureManager")
            ->fatal("GTextureManager.createTexture failed! TextureId: {0} ErrorId: {1} Message: {2} ",
                    {id, core::AbstractError::id(error), core::AbstractError::message(error), source}, error);
        return nullptr;
    }
}

Ref<ui::UITexture> MVTextureManager::createUITexture(const std::string& id, const Ref<core::ITextureData>& image) {
    Ref<ui::UITexture> texture;
    // The lock holds the framework for the length of the call; once it has ended, the other branch
    // is taken.
    if (const Ref framework = _uiFramework.lock()) {
        texture = framework->textureFrom(image->nativePart().object());
    } else {
        // Picture "a" is "MV_UI_a" to the engine, apart from a texture that `createTexture` makes
        // as "a". The map key stays without the prefix.
        texture = make<ui::ZentileUITexture>(GTextureManager::createTexture(PREFIX + id, image->nativePart().object()));
    }
    // One picture is loaded once under its id; one made again replaces the last, which its handle has disposed.
    _uiTextures[id] = texture;
    return texture;
}

void MVTextureManager::disposeTexture(const std::string& id) {
    const auto made = _uiTextures.find(id);
    if (made == _uiTextures.end()) {
        return;
    }
    // Held here because the map may own the last reference; the entry is gone before `dispose`
    // runs.
    const Ref<ui::UITexture> texture = made->second;
    _uiTextures.erase(made);
    texture->dispose();
}

void MVTextureManager::setUIFramework(ui::UIFramework* framework) {
    _uiFramework = framework;
}

} // namespace duzeva::game
