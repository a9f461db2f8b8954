/*
 * Turns the file's bytes into a mask and resolves with it. The attempt keeps the mask and clears
 * it on `destroy`, so it must not be used after that.
 */
#include "game/services/content/loaders/GrayPixelDataResourceLoader.h"

#include "core/data/PngTools.h"
#include "core/net/AbstractError.h"
#include "game/services/content/MVResourceBuilder.h"

namespace duzeva::game {

void GrayPixelDataResourceLoader::execute() {
    loadFile(_resourceId, core::ResourceDataType::BYTES, bound(this, &GrayPixelDataResourceLoader::onFileLoaded));
}

void GrayPixelDataResourceLoader::destroy() {
    if (_mask) {
        std::exchange(_mask, nullptr)->clear();
    }
    ContentLoader::destroy();
}

void GrayPixelDataResourceLoader::onFileLoaded(core::ResourceHandle* file) {
    try {
        _mask = core::PngTools::getGrayPixelData(MVResourceBuilder::getBytes(file->resource())->bytes);
    } catch (const std::exception& exception) {
        const Value cause = core::AbstractError::fromException(exception);
        // Caught here rather than through `guarded`, so that the message can be given its prefix.
        fail(core::AbstractError::m("Failed to load image: " + core::AbstractError::toString(cause)));
        return;
    }
    releaseFile();
    // Outside the `try`, so an exception from a listener is not reported as a failed decode.
    resolve(_mask);
}

} // namespace duzeva::game
