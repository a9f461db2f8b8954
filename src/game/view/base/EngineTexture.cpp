/*
 * Turns an interface picture into a texture of the 2D engine, either by sharing the engine's own
 * or by laying two over a host texture. _sharedAtlas is set only in the second case, and release()
 * goes by it to decide whether there are registry names to remove.
 */
#include "game/view/base/EngineTexture.h"

#include "display/PixelData.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/textures/GTexture.h"
#include "zentile2d/textures/GTextureManager.h"
#include "zentile2d/textures/GTextureRegistry.h"

#include <optional>
#include <utility>

namespace duzeva::game {

EngineTexture::~EngineTexture() {
    release();
}

const Ref<zentile::GTexture>& EngineTexture::take(const Ref<Object>& source, const std::string& id) {
    // Coming first, this makes each failed path below return null instead of the previous picture.
    release();
    if (const Ref engine = as<zentile::GTexture>(source)) {
        _texture = engine;
        return _texture;
    }
    const Ref picture = as<display::PixelData>(source);
    if (!picture || !picture->texture()) {
        return _texture;
    }
    // Counts across all instances, so the atlases get distinct names: sharedPictureAtlas_0, then
    // sharedPictureAtlas_1.
    static int shared = 0;
    _sharedAtlas = make<zentile::GTexture>(zentile::GTextureRegistry::z2d_context.lock().get(),
                                           fmt::format("sharedPictureAtlas_{}", shared++), picture->texture(),
                                           zentile::GTextureManager::DEFAULT_FORMAT);
    const display::Bounds& region = picture->region();
    std::optional<zentile::GRectangle> frame;
    if (const std::optional<display::Bounds>& untrimmed = picture->frame()) {
        frame = zentile::GRectangle{untrimmed->x, untrimmed->y, untrimmed->width, untrimmed->height};
    }
    _texture = zentile::GTextureManager::createSubTexture(id, _sharedAtlas,
                                                          {region.x, region.y, region.width, region.height}, frame);
    return _texture;
}

void EngineTexture::release() {
    // A texture taken as it is has no atlas here, so its registry entry stays untouched.
    if (const Ref atlas = std::exchange(_sharedAtlas, nullptr)) {
        if (_texture) {
            zentile::GTextureRegistry::removeTexture(_texture->z2d_id, _texture);
        }
        zentile::GTextureRegistry::removeTexture(atlas->z2d_id, atlas);
    }
    _texture = nullptr;
}

} // namespace duzeva::game
