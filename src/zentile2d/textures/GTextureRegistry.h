#pragma once

#include "runtime/Ref.h"

#include <string>
#include <unordered_map>

namespace duzeva::zentile {

class GTexture;
class GTextureAtlas;
class IGContext;

/// The textures and atlases known by id, and the context that textures are made for. A texture enters it as it is
/// made and leaves it when it is disposed; an atlas enters it when it takes an id. The rest of the engine finds them
/// through `GTextureManager`.
class GTextureRegistry {
public:
    /// Forgets all textures and atlases without disposing them.
    static void init(IGContext* context);

    /// Null when there is none.
    static Ref<GTexture> getTexture(const std::string& id);
    static Ref<GTextureAtlas> getTextureAtlas(const std::string& id);

    /// An id that is empty or taken is an error.
    static void addTexture(const std::string& id, const Ref<GTexture>& texture);
    static void addTextureAtlas(const std::string& id, const Ref<GTextureAtlas>& atlas);
    /// Each leaves alone whatever else has taken the id since.
    static void removeTexture(const std::string& id, const GTexture* texture);
    static void removeTextureAtlas(const std::string& id, const GTextureAtlas* atlas);

    static Weak<IGContext> z2d_context;
    static std::unordered_map<std::string, Ref<GTexture>> z2d_textures;
    static std::unordered_map<std::string, Ref<GTextureAtlas>> z2d_textureAtlases;
};

} // namespace duzeva::zentile
