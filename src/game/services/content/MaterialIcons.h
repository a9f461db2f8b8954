#pragma once

#include <string>

namespace duzeva::ui {
class IHaveSkin;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

/// Names the icons of materials in the UI package.
struct MaterialIcons {
    /// The configured icon, or else the built-in one, or else the material's own id.
    static std::string getTextureId(const std::string& materialId, bool small);
    /// Shows the material's icon in the image: through the shared content once it is there, else the package's own.
    static void show(ui::IHaveSkin* image, ui::UIFactory* factory, const std::string& materialId, bool small);
};

} // namespace duzeva::game
