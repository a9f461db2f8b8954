/*
 * Loads one picture file, decodes it and resolves with a texture made of it. The file is released
 * as soon as the image is there, while the texture step is handed to whenActive.
 */
#include "game/services/content/loaders/PngTextureResourceLoader.h"

#include "core/platform/IImage.h"
#include "core/resources/Resource.h"

namespace duzeva::game {

void PngTextureResourceLoader::execute() {
    loadFile(_resourceId, core::ResourceDataType::IMAGE, bound(this, &PngTextureResourceLoader::onFileLoaded));
}

void PngTextureResourceLoader::onFileLoaded(core::ResourceHandle* file) {
    decodeImage(file->resource(), bound(this, &PngTextureResourceLoader::onImageLoaded));
}

void PngTextureResourceLoader::onImageLoaded(core::IImage* image) {
    releaseFile();
    // The lambda holds its own reference, so the image lives on even if the step runs after this
    // callback has returned.
    whenActive(bound(this, [this, picture = Ref(image)] { loadTexture(picture); }));
}

void PngTextureResourceLoader::loadTexture(core::IImage* image) {
    if (const auto texture = createTexture(TEXTURE_PREFIX + std::to_string(TEXTURE_NEXT_ID++), image)) {
        resolve(texture);
    }
}

} // namespace duzeva::game
