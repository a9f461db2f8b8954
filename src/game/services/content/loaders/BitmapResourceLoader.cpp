/*
 * Fetches the file, decodes it and resolves with the image; the file is held until decoding
 * succeeds, while the image stays with the attempt until that is destroyed.
 */
#include "game/services/content/loaders/BitmapResourceLoader.h"

#include "core/platform/IImage.h"
#include "core/resources/Resource.h"

namespace duzeva::game {

void BitmapResourceLoader::execute() {
    loadFile(_resourceId, core::ResourceDataType::IMAGE, bound(this, &BitmapResourceLoader::onFileLoaded));
}

void BitmapResourceLoader::onFileLoaded(core::ResourceHandle* file) {
    decodeImage(file->resource(), bound(this, &BitmapResourceLoader::onImageLoaded));
}

void BitmapResourceLoader::onImageLoaded(core::IImage* image) {
    releaseFile();
    resolve(image);
}

} // namespace duzeva::game
