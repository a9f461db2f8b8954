#pragma once

#include "core/util/ByteArray.h"

namespace duzeva::game {

class StructureTextureAtlasZentile;

/// The pictures of some of a theme's planes, and the draw queues that place them.
class ThemeAtlas final : public virtual Object {
public:
    ThemeAtlas(Ref<StructureTextureAtlasZentile> structureTextureAtlas, Ref<core::ByteArray> drawQueues,
               std::string themeAtlasId);

    /// Null for an atlas without pictures.
    const Ref<StructureTextureAtlasZentile>& structureTextureAtlas() const { return _structureTextureAtlas; }
    /// Disposes the pictures.
    void destroy();

    /// Null when the theme has none for this atlas. `DrawQueue` reads them.
    Ref<core::ByteArray> drawQueues;
    /// Also the id of its texture.
    const std::string themeAtlasId;

private:
    Ref<StructureTextureAtlasZentile> _structureTextureAtlas;
};

} // namespace duzeva::game
