#pragma once

#include "runtime/Object.h"

#include <map>
#include <string>

namespace duzeva::zentile {
class GTexture;
}

namespace duzeva::core {
class ITextureData;
}

namespace duzeva::ui {
class UIFramework;
class UITexture;
} // namespace duzeva::ui

namespace duzeva::game {

/// Makes engine textures of decoded content.
struct MVTextureManager {
    /// Goes before the engine's id of a UI texture.
    static constexpr const char* PREFIX = "MV_UI_";

    /// When the engine cannot make it, that is logged and the result is null.
    static Ref<zentile::GTexture> createTexture(const std::string& id, const Ref<core::ITextureData>& image);
    /// A picture for the screens, of the kind that the game UI's framework draws, or an engine texture while there is
    /// no game UI. It is kept under the id until `disposeTexture`. Throws when it cannot be made.
    static Ref<ui::UITexture> createUITexture(const std::string& id, const Ref<core::ITextureData>& image);
    /// Disposes the UI texture made under that id, with its decoded picture, if there is one.
    static void disposeTexture(const std::string& id);

    /// The framework of the game's UI, which makes the screens' pictures from now on; held until it ends.
    static void setUIFramework(ui::UIFramework* framework);

private:
    static inline Weak<ui::UIFramework> _uiFramework;
    static inline std::map<std::string, Ref<ui::UITexture>> _uiTextures;
};

} // namespace duzeva::game
