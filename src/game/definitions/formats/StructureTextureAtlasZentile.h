#pragma once

#include "host/Bytes.h"
#include "runtime/Object.h"
#include "zentile2d/geom/GRectangle.h"

#include <unordered_map>

namespace duzeva::zentile {
class GTexture;
}

namespace duzeva::game {

/// A texture cut into numbered pictures by a region table. It owns the texture.
class StructureTextureAtlasZentile final : public virtual Object {
public:
    /// Throws for a table that is cut off or has an index twice. The texture is then still the caller's.
    StructureTextureAtlasZentile(zentile::GTexture* texture, host::ByteView btf);

    /// The whole picture, which the numbered ones are cut from; null once disposed.
    const Ref<zentile::GTexture>& texture() const { return _texture; }
    /// Null when the table has no such index.
    Ref<zentile::GTexture> getTextureByIndex(int index) const;
    /// Lets the device give the picture back as the next frame begins: see `host::Texture::restAtNextFrame`.
    void restAtNextFrame() const;
    void dispose();

private:
    void createSubTexture(int index, const zentile::GRectangle& region, bool rotated);

    Ref<zentile::GTexture> _texture;
    std::unordered_map<int, Ref<zentile::GTexture>> _subTextures;
};

} // namespace duzeva::game
