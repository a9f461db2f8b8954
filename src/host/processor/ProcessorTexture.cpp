#include "host/processor/ProcessorTexture.h"

#include "host/Services.h"

#include <algorithm>

namespace duzeva::host {

ProcessorTexture::ProcessorTexture(ChangeWatcher device, PixelOrder order, const Image& image, bool renderTarget)
    : Texture(image.width(), image.height(), renderTarget), _device(std::move(device)), _order(order) {
    _texels.resize(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()));
    storeRows(0, image.pixels());
    if (!renderTarget) {
        setOpaqueTexels(OpaqueTexels(image));
    }
}

ProcessorTexture::ProcessorTexture(ChangeWatcher device, PixelOrder order, ImageReader& picture)
    : Texture(picture.width(), picture.height(), false), _device(std::move(device)), _order(order) {
    _texels.resize(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()));
    constexpr int BAND_ROWS = 32;
    const auto rowPixels = static_cast<std::size_t>(width());
    std::vector<Pixel> band(rowPixels * static_cast<std::size_t>(std::min(BAND_ROWS, height())));
    OpaqueTexels::Finder opaque(width(), height());
    for (int fromTop = 0; fromTop < height();) {
        const int count = picture.read(band);
        if (count <= 0) {
            throw HostError("The picture ended before its last row.");
        }
        const std::span<const Pixel> rows = std::span(band).first(static_cast<std::size_t>(count) * rowPixels);
        opaque.add(rows);
        storeRows(fromTop, rows);
        fromTop += count;
    }
    setOpaqueTexels(opaque.take());
}

void ProcessorTexture::storeRows(int firstFromTop, std::span<const Pixel> rows) {
    const auto rowPixels = static_cast<std::size_t>(width());
    const std::size_t count = rows.size() / rowPixels;
    if (!isRenderTarget()) {
        _visibleColumns.resize(2 * static_cast<std::size_t>(height()));
    }
    for (std::size_t row = 0; row < count; ++row) {
        const std::size_t fromBottom = static_cast<std::size_t>(height() - firstFromTop) - 1 - row;
        std::uint32_t* into = _texels.data() + fromBottom * rowPixels;
        const Pixel* from = rows.data() + row * rowPixels;
        int first = width();
        int last = -1;
        for (std::size_t x = 0; x < rowPixels; ++x) {
            into[x] = packPixel(from[x], _order);
            if (from[x].alpha != 0) {
                first = std::min(first, static_cast<int>(x));
                last = static_cast<int>(x);
            }
        }
        if (!isRenderTarget()) {
            _visibleColumns[2 * fromBottom] = first;
            _visibleColumns[2 * fromBottom + 1] = last;
        }
    }
}

void ProcessorTexture::beforeChanging() const {
    if (const auto device = _device.lock()) {
        (*device)(*this);
    }
}

void ProcessorTexture::upload(const Image& image) {
    beforeChanging();
    storeRows(0, image.pixels());
    if (!isRenderTarget()) {
        setOpaqueTexels(OpaqueTexels(image));
    }
}

Image ProcessorTexture::download() const {
    Image image(width(), height());
    const auto rowPixels = static_cast<std::size_t>(width());
    for (int y = 0; y < height(); ++y) {
        const std::uint32_t* from = _texels.data() + static_cast<std::size_t>(height() - 1 - y) * rowPixels;
        Pixel* into = image.pixels().data() + static_cast<std::size_t>(y) * rowPixels;
        for (std::size_t x = 0; x < rowPixels; ++x) {
            into[x] = unpackPixel(from[x], _order);
        }
    }
    return image;
}

void ProcessorTexture::releaseStorage() {
    beforeChanging();
    _texels = {};
    _visibleColumns = {};
}

} // namespace duzeva::host
