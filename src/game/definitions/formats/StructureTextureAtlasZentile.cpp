/*
 * Cuts one texture into sub-textures and finds them by the index the region table gives them. The
 * constructor does all the cutting, and lookups afterwards only search the map. `dispose` ends the
 * use of the atlas, after which lookups give null.
 */
#include "game/definitions/formats/StructureTextureAtlasZentile.h"

#include "game/definitions/formats/RegionTable.h"
#include "host/Texture.h"
#include "zentile2d/textures/GTextureManager.h"

namespace duzeva::game {

StructureTextureAtlasZentile::StructureTextureAtlasZentile(zentile::GTexture* texture, host::ByteView btf)
    : _texture(texture) {
    for (const AtlasRegion& region : readRegionTable(btf)) {
        // Only a rotation byte of exactly 1 marks a picture as turned.
        createSubTexture(region.index, region.area, region.rotated == 1);
    }
}

Ref<zentile::GTexture> StructureTextureAtlasZentile::getTextureByIndex(int index) const {
    const auto found = _subTextures.find(index);
    return found == _subTextures.end() ? nullptr : found->second;
}

void StructureTextureAtlasZentile::restAtNextFrame() const {
    if (_texture && _texture->z2d_nativeTexture) {
        _texture->z2d_nativeTexture->restAtNextFrame();
    }
}

void StructureTextureAtlasZentile::dispose() {
    if (_texture) {
        // The member is cleared before the texture is disposed, so a second call finds null and
        // does nothing to it.
        std::exchange(_texture, nullptr)->dispose();
    }
    _subTextures.clear();
}

void StructureTextureAtlasZentile::createSubTexture(int index, const zentile::GRectangle& region, bool rotated) {
    const auto picture = zentile::GTextureManager::createSubTexture(std::to_string(index), _texture, region);
    picture->rotate = rotated;
    _subTextures[index] = picture;
}

} // namespace duzeva::game
