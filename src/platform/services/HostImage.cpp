/*
 * Makes textures from resources and paints textures from a pixel buffer. An image takes a finished
 * texture at once, or decodes file bytes and reports the result through its ready signal a frame
 * later. Image data keeps its pixels beside the texture: painting changes the pixels, and applying
 * copies them over.
 */
#include "platform/services/HostImage.h"

#include "core/resources/Resource.h"
#include "core/time/TimeUtils.h"
#include "core/util/ByteArray.h"
#include "host/GraphicsDevice.h"

namespace duzeva::platform {

Ref<core::IImage> HostImage::initFromResource(const Value& resource, bool readable) {
    if (const auto texture = as<host::Texture>(resource)) {
        if (readable && !texture->isReadable()) {
            throw Exception("Cannot init readable texture from non-readable texture!");
        }
        _nativeImage = texture;
        // A finished texture is ready before this method returns, so a listener added later is
        // called on the spot.
        onLoad();
    } else if (const auto file = as<core::ByteArray>(resource)) {
        decode(file->bytes);
    } else {
        throw Exception("HostImage.initFromResource > Unknown resource type: " + core::Resource::getTypeName(resource));
    }
    return this;
}

int HostImage::width() const {
    return _nativeImage->width();
}

int HostImage::height() const {
    return _nativeImage->height();
}

void HostImage::addOnIsReadyNotify(const Callback<bool>& listener) {
    if (_isReady) {
        listener(true);
    } else {
        _onIsReady.addOnce(listener);
    }
}

Ref<core::IImage> HostImage::resize(int width, int height) {
    // The scaled pixels go into a new texture, and this image keeps its own size.
    const auto texture = host::graphics().createTexture(_nativeImage->readPixels().resized(width, height));
    return make<HostImage>()->initFromResource(texture, false);
}

void HostImage::dispose() {
    _nativeImage = nullptr;
    _onIsReady.destroy();
    unbindAll();
}

void HostImage::decode(host::ByteView file) {
    try {
        _nativeImage = host::graphics().decodeTexture(file);
        // The texture is already set here, but the image counts as ready only in the next frame,
        // which gives the caller time to add listeners.
        core::TimeUtils::onNextFrame(bound(this, &HostImage::onLoad));
    } catch (const host::HostError&) {
        core::TimeUtils::onNextFrame(bound(this, &HostImage::onLoadError));
    }
}

void HostImage::onLoad() {
    _isReady = true;
    _onIsReady.dispatch(true);
}

void HostImage::onLoadError() {
    _onIsReady.dispatch(false);
}

Ref<core::IImageData> HostImageData::initEmpty(int width, int height) {
    const auto data = make<HostImageData>();
    data->_pixels.emplace(width, height);
    data->_nativeImage = host::graphics().createTexture(*data->_pixels);
    return data;
}

int HostImageData::width() const {
    return _nativeImage->width();
}

int HostImageData::height() const {
    return _nativeImage->height();
}

void HostImageData::setPixel(int x, int y, std::uint32_t argb) {
    // Fetched before the range check, so released pixels throw even for a point outside the
    // picture.
    host::Image& image = pixels();
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) {
        return;
    }
    const auto channel = [argb](int shift) { return static_cast<std::uint8_t>(argb >> shift); };
    // The shifts pick red, green, blue and alpha: 0x80FF4020 is stored as 0xFF, 0x40, 0x20, 0x80.
    image.at(x, y) = {channel(16), channel(8), channel(0), channel(24)};
}

void HostImageData::apply(bool keepReadable) {
    // Painted pixels reach the texture only here, so many can be set for one upload.
    _nativeImage->setPixels(pixels());
    if (!keepReadable) {
        // Gives up the buffer but not the texture; from then on painting or applying again throws.
        _pixels.reset();
    }
}

host::Image& HostImageData::pixels() {
    if (!_pixels) {
        throw Exception("The image's pixels are not readable.");
    }
    return *_pixels;
}

} // namespace duzeva::platform
