#pragma once

#include <string>

namespace duzeva::core::TextureUtils {

/// The tag that a rich label turns into an inline picture.
inline std::string getTextureTag(const std::string& textureAtlasId, const std::string& textureName) {
    return "Texture('" + textureAtlasId + "', '" + textureName + "')";
}

} // namespace duzeva::core::TextureUtils
