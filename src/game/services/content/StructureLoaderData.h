#pragma once

#include "runtime/Object.h"

namespace duzeva::zentile {
class GTextureAtlas;
}

namespace duzeva::game {

struct StructureData;

/// The loaded graphics of a locomotive or wagon. Its loader owns the atlas.
struct StructureLoaderData final : public virtual Object {
    Ref<StructureData> structureData;
    /// A symbol's picture has the atlas's id, "_" and the symbol's bitmap key.
    Ref<zentile::GTextureAtlas> textureAtlas2;
};

} // namespace duzeva::game
