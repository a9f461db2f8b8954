#pragma once

#include <string>

namespace duzeva::game {

/// Names the icons of materials in the UI package.
struct MaterialIcons {
    /// The configured icon, or else the built-in one, or else the material's own id.
    static std::string getTextureId(const std::string& materialId, bool small);
};

} // namespace duzeva::game
