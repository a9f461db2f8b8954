/*
 * Holds one process-wide pair of factories and calls them for a new object on each create call.
 * `init` must come first, because an empty `std::function` throws `std::bad_function_call` when it
 * is called.
 */
#include "core/platform/Image.h"

namespace duzeva::core {

namespace {

Image::ImageFactory makeImage;
Image::ImageDataFactory makeImageData;

} // namespace

void Image::init(ImageFactory imageFactory, ImageDataFactory imageDataFactory) {
    // One factory is enough to refuse, so a pair is never half replaced.
    if (makeImage || makeImageData) {
        throw Exception("Image already initialized!");
    }
    makeImage = std::move(imageFactory);
    makeImageData = std::move(imageDataFactory);
}

void Image::reset() {
    makeImage = nullptr;
    makeImageData = nullptr;
}

Ref<IImage> Image::createImageFromResource(const Value& resource, bool readable) {
    return makeImage()->initFromResource(resource, readable);
}

Ref<IImageData> Image::createEmptyImageData(int width, int height) {
    return makeImageData()->initEmpty(width, height);
}

} // namespace duzeva::core
