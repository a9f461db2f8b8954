#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::zentile {
class GTexture;
}

namespace duzeva::game {

/// The 2D engine's texture for a picture of the interface, which the station draws itself. The engine's own texture
/// is taken as it is. On the display list the picture is that backend's pixel data: the engine then gets a texture
/// over the same host texture and one over the picture's region in it, made without the texture manager, which would
/// own the host texture and free it with them. The host texture stays the picture's owner's.
class EngineTexture final {
public:
    EngineTexture() = default;
    EngineTexture(const EngineTexture&) = delete;
    EngineTexture& operator=(const EngineTexture&) = delete;
    ~EngineTexture();

    /// Takes the picture of `source`, which is what an interface texture holds, and lets go of the last one. `id` names
    /// the region's texture. Null when the source is neither kind, or a picture without a host texture.
    const Ref<zentile::GTexture>& take(const Ref<Object>& source, const std::string& id);
    const Ref<zentile::GTexture>& texture() const { return _texture; }
    /// Drops the texture. Of the textures made over a display list's picture only their names go from the registry,
    /// which leaves the host texture alone. Harmless twice.
    void release();

private:
    Ref<zentile::GTexture> _texture;
    /// The texture over the whole host texture, when it was made here.
    Ref<zentile::GTexture> _sharedAtlas;
};

} // namespace duzeva::game
