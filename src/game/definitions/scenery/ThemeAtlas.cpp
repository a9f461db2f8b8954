/*
 * Holds an atlas's pictures and queue bytes until `destroy` lets go of both.
 */
#include "game/definitions/scenery/ThemeAtlas.h"

#include "game/definitions/formats/StructureTextureAtlasZentile.h"

namespace duzeva::game {

ThemeAtlas::ThemeAtlas(Ref<StructureTextureAtlasZentile> structureTextureAtlas, Ref<core::ByteArray> drawQueues,
                       std::string themeAtlasId)
    : drawQueues(std::move(drawQueues)),
      themeAtlasId(std::move(themeAtlasId)),
      _structureTextureAtlas(std::move(structureTextureAtlas)) {}

void ThemeAtlas::destroy() {
    if (_structureTextureAtlas) {
        // Emptied before the pictures are disposed, so a second call finds nothing to do.
        std::exchange(_structureTextureAtlas, nullptr)->dispose();
    }
    drawQueues = nullptr;
}

} // namespace duzeva::game
