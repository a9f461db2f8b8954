/*
 * Guards the parts of a texture that do not depend on the device, and leaves moving pixels to the
 * device's `upload`, `download` and `releaseStorage`. Setting or reading pixels throws once
 * disposed, while `alphaAt` answers 0 instead. The alpha copy lasts until the pixels change or the
 * texture is disposed.
 */
#include "host/Texture.h"

#include "host/Console.h"
#include "host/Services.h"

#include <fmt/format.h>

#include <algorithm>

namespace duzeva::host {

void Texture::setPixels(const Image& image) {
    requireAlive();
    if (image.width() != _width || image.height() != _height) {
        throw HostError("The new pixels of a texture must have its size.");
    }
    upload(image);
    // Only after `upload` returns: if it throws, the kept alpha and the revision stay as they
    // were.
    noteNewPixels();
}

Image Texture::readPixels() const {
    requireAlive();
    return download();
}

int Texture::alphaAt(int x, int y) {
    if (!isReadable()) {
        return 0;
    }
    if (_alpha.empty()) {
        const Image image = download();
        _alpha.resize(image.pixels().size());
        std::ranges::transform(image.pixels(), _alpha.begin(), &Pixel::alpha);
    }
    const std::size_t row = std::clamp(y, 0, _height - 1);
    // In a 4x3 texture, (9, -1) becomes column 3 of row 0, entry 3.
    return _alpha[row * _width + std::clamp(x, 0, _width - 1)];
}

void Texture::noteNewPixels() {
    _alpha.clear();
    ++_revision;
}

void Texture::dispose() {
    if (std::exchange(_disposed, true)) {
        return;
    }
    releaseStorage();
    _alpha = Bytes();
    _opaqueTexels = {};
    ++_revision;
    ++_batchedChanges;
}

void Texture::noteRefused(const HostError& error) const {
    const std::string name = _label.empty() ? fmt::format("of {}x{} pixels", _width, _height) : "\"" + _label + "\"";
    console().write(Severity::Error,
                    fmt::format("The picture {} could not be decoded and is left out: {}", name, error.what()));
}

void Texture::requireAlive() const {
    if (_disposed) {
        throw HostError("The texture is disposed.");
    }
}

} // namespace duzeva::host
