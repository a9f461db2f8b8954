#pragma once

#include "core/platform/IImage.h"

#include <functional>

namespace duzeva::core {

/// Portable code's way to the platform's pictures.
class Image {
public:
    using ImageFactory = std::function<Ref<IImage>()>;
    using ImageDataFactory = std::function<Ref<IImageData>()>;

    /// Throws when either factory is installed already.
    static void init(ImageFactory imageFactory, ImageDataFactory imageDataFactory);
    /// Undoes `init`, for programs that start the client more than once.
    static void reset();

    static Ref<IImage> createImageFromResource(const Value& resource, bool readable = false);
    static Ref<IImageData> createEmptyImageData(int width, int height);
};

} // namespace duzeva::core
