#pragma once

#include "runtime/Object.h"

namespace duzeva::zentile {
class GTexture;
}

namespace duzeva::core {
class ITextureData;
}

namespace duzeva::ui {
class UITexture;
}

namespace duzeva::game {

/// Makes engine textures of decoded content.
struct MVTextureManager {
    /// Goes before the engine's id of a UI texture.
    static constexpr const char* PREFIX = "MV_UI_";

    /// When the engine cannot make it, that is logged and the result is null.
    static Ref<zentile::GTexture> createTexture(const std::string& id, const Ref<core::ITextureData>& image);
    /// Throws when the engine cannot make it.
    static Ref<ui::UITexture> createUITexture(const std::string& id, const Ref<core::ITextureData>& image);
    /// Disposes the UI texture of that id, if there is one.
    static void disposeTexture(const std::string& id, bool disposeSource = true);
};

} // namespace duzeva::game
