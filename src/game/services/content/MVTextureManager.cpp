#include "game/services/content/MVTextureManager.h"

#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/platform/IImage.h"
#include "ui/zentile/ZentileUITexture.h"
#include "zentile2d/textures/GTextureManager.h"

namespace duzeva::game {

using zentile::GTextureManager;

Ref<zentile::GTexture> MVTextureManager::createTexture(const std::string& id, const Ref<core::ITextureData>& image) {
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
    return make<ui::ZentileUITexture>(GTextureManager::createTexture(PREFIX + id, image->nativePart().object()));
}

void MVTextureManager::disposeTexture(const std::string& id, bool disposeSource) {
    if (const auto texture = GTextureManager::getTexture(PREFIX + id)) {
        texture->dispose(disposeSource);
    }
}

} // namespace duzeva::game
