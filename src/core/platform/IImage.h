#pragma once

#include "runtime/Callback.h"

#include <cstdint>

namespace duzeva::host {
class Texture;
}

namespace duzeva::core {

/// Pixels that the 2D engine can make a texture of.
class ITextureData : public virtual Object {
public:
    virtual Ref<host::Texture> nativePart() const = 0;
};

/// A decoded picture.
class IImage : public virtual ITextureData {
public:
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool isReady() const = 0;

    /// Takes over a `host::Texture`, or decodes a `ByteArray` of PNG or JPEG. Returns this image.
    virtual Ref<IImage> initFromResource(const Value& resource, bool readable) = 0;

    /// Tells `listener` once whether decoding succeeded; at once when the image is ready.
    virtual void addOnIsReadyNotify(const Callback<bool>& listener) = 0;

    /// A new image: this one, scaled.
    virtual Ref<IImage> resize(int width, int height) = 0;
    virtual void dispose() = 0;
};

/// A picture that is painted pixel by pixel.
class IImageData : public virtual ITextureData {
public:
    virtual int width() const = 0;
    virtual int height() const = 0;

    /// An RGBA image of that size with clamped edges. Use the result: it need not be this object.
    virtual Ref<IImageData> initEmpty(int width, int height) = 0;

    /// `y` counts from the top row.
    virtual void setPixel(int x, int y, std::uint32_t argb) = 0;

    /// Uploads the pixels. More can be set afterwards only with `keepReadable`.
    virtual void apply(bool keepReadable) = 0;
};

} // namespace duzeva::core
