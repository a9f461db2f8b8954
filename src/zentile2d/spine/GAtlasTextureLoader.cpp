/*
 * Connects a skeleton atlas to engine textures: every page gets the one texture given at
 * construction, and every region a part of it. A page must be loaded before its regions, which
 * take their texture from it.
 */
#include "zentile2d/spine/GAtlasTextureLoader.h"

#include "runtime/Number.h"
#include "zentile2d/textures/GTextureManager.h"

namespace duzeva::zentile {

GAtlasTextureLoader::GAtlasTextureLoader(GTexture* texture) : _texture(texture) {}

void GAtlasTextureLoader::loadPage(skeleton::AtlasPage& page, const std::string&) {
    page.rendererObject = _texture;
    page.width = toInt(_texture->width());
    page.height = toInt(_texture->height());
}

void GAtlasTextureLoader::loadRegion(skeleton::AtlasRegion& region) {
    const auto pageTexture = cast<GTexture>(region.page->rendererObject);
    // A region "arm" on the texture "hero" is looked up as "hero_arm", and a texture found there
    // is reused unchanged.
    Ref<GTexture> texture = GTextureManager::getTexture(pageTexture->z2d_id + "_" + region.name);
    if (!texture) {
        GRectangle area;
        GRectangle frame;
        area.setTo(region.x, region.y, region.width, region.height);
        frame.setTo(region.offsetX, region.offsetY, region.untrimmedWidth, region.untrimmedHeight);
        // A rotated region of 60 by 20 takes up 20 by 60 on the page, so both sizes are swapped;
        // the offsets stay.
        if (region.rotated) {
            std::swap(area.width, area.height);
            std::swap(frame.width, frame.height);
        }
        texture = GTextureManager::createSubTexture(region.name, pageTexture, area, frame);
        texture->rotate = region.rotated;
    }
    region.rendererObject = texture;
}

} // namespace duzeva::zentile
