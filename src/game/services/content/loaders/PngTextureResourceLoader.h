/*
 * Declares a loader whose callbacks lead from file to image to texture.
 */
#pragma once

#include "game/services/content/loaders/ContentLoader.h"

namespace duzeva::game {

/// Makes an engine texture of one picture.
class PngTextureResourceLoader final : public ContentLoader {
public:
    using ContentLoader::ContentLoader;

private:
    void execute() override;
    void onFileLoaded(core::ResourceHandle* file);
    void onImageLoaded(core::IImage* image);
    void loadTexture(core::IImage* image);

    static constexpr const char* TEXTURE_PREFIX = "PngTextureResourceLoader_";
    // Shared by all loaders of this class, so that names differ: PngTextureResourceLoader_1, then
    // PngTextureResourceLoader_2.
    static inline int TEXTURE_NEXT_ID = 1;
};

} // namespace duzeva::game
