#pragma once

#include "runtime/Object.h"

namespace duzeva::zentile {
class GTexture;
}

namespace duzeva::game {

/// A loaded skeletal animation: all that the runtime needs to build its skeleton. Its loader owns the texture.
struct SpineData final : public virtual Object {
    /// The text of the atlas.
    std::string atlas;
    /// The skeleton's JSON.
    std::string animation;
    std::string textureId;
    Ref<zentile::GTexture> texture;
};

} // namespace duzeva::game
