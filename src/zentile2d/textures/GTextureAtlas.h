#pragma once

#include "runtime/Xml.h"
#include "zentile2d/textures/GTexture.h"

#include <vector>

namespace duzeva::zentile {

/// A texture and the sub-textures cut from it. It stays registered until `GTextureManager::removeTextureAtlas`.
class GTextureAtlas final : public IGPrototypable {
public:
    static void describe(ClassBuilder<GTextureAtlas>& c);

    /// The registered atlas of an "@id" text, or null.
    static Ref<GTextureAtlas> fromReference(const std::string& reference);

    /// Registers the atlas under a new id. One without a texture takes the texture of that id.
    void setId(const std::string& id);

    Ref<GTexture> getTexture() const { return z2d_texture; }
    void addSubTexture(GTexture* texture) { z2d_subTextures.emplace_back(texture); }

    /// By its full id; null when there is none.
    Ref<GTexture> getSubTexture(std::string_view id) const;

    /// Each child of the document's first element has a "name", "x", "y", "width" and "height", and may have all of
    /// "frameX", "frameY", "frameWidth" and "frameHeight".
    void addSubTexturesFromXml(const Xml& xml, bool prefixParentId = true);

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;
    std::string toReference() const override;

    std::string z2d_id;
    Ref<GTexture> z2d_texture;
    std::vector<Ref<GTexture>> z2d_subTextures;
};

} // namespace duzeva::zentile
