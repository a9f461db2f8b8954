#include "host/processor/ProcessorTexture.h"

#include "host/BandedPng.h"
#include "host/Services.h"

#include <algorithm>
#include <cstring>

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
    storeWhole(picture);
}

ProcessorTexture::ProcessorTexture(ChangeWatcher device, PixelOrder order, Bytes file, int width, int height,
                                   std::weak_ptr<WorkerThreads> workers)
    : Texture(width, height, false),
      _device(std::move(device)),
      _order(order),
      _file(std::move(file)),
      _workers(std::move(workers)) {}

void ProcessorTexture::decodeKeptFile() {
    const Bytes file = std::move(*_file);
    _file.reset();
    _texels.resize(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()));
    try {
        // A file in bands is decoded on several threads at once; another, or one whose bands turn out not to be what
        // its record says, by the plain reader.
        const std::optional<PngBands> bands = PngBands::of(file);
        const std::shared_ptr<WorkerThreads> workers = _workers.lock();
        if (bands && workers && storeBands(*bands, *workers)) {
            return;
        }
        ImageReader picture(file);
        storeWhole(picture);
    } catch (const HostError& error) {
        // Cleared where it stands: a clear picture beside it would hold a large one twice on its way out.
        std::ranges::fill(_texels, 0U);
        _visibleColumns.resize(2 * static_cast<std::size_t>(height()));
        for (std::size_t row = 0; row < _visibleColumns.size(); row += 2) {
            _visibleColumns[row] = width();
            _visibleColumns[row + 1] = -1;
        }
        setOpaqueTexels(OpaqueTexels());
        noteRefused(error);
    }
}

bool ProcessorTexture::storeBands(const PngBands& bands, WorkerThreads& workers) {
    if (bands.width() != width() || bands.height() != height()) {
        return false;
    }
    OpaqueTexels::Finder opaque(width(), height());
    const auto take = [&](std::size_t band, std::span<Pixel> rows) {
        opaque.addFound(opaque.look(bands.firstRowOf(band), rows));
        storeRows(bands.firstRowOf(band), rows);
    };
    if (!readBands(bands, workers, [](std::size_t, std::span<Pixel>) {}, take)) {
        return false;
    }
    setOpaqueTexels(opaque.take());
    return true;
}

void ProcessorTexture::storeWhole(ImageReader& picture) {
    static_assert(sizeof(Pixel) == sizeof(std::uint32_t), "A picture's rows are read into the texels' room.");
    const auto rowPixels = static_cast<std::size_t>(width());
    // The decoders write bytes; the rows are then copied out a pair at a time and put back turned over, so that no
    // second copy of the picture is made, which for an interlaced one the reader would otherwise hold.
    auto* const room = reinterpret_cast<Pixel*>(_texels.data());
    if (picture.read(std::span(room, _texels.size())) != height()) {
        throw HostError("The picture ended before its last row.");
    }
    OpaqueTexels::Finder opaque(width(), height());
    std::vector<Pixel> upper(rowPixels);
    std::vector<Pixel> lower(rowPixels);
    for (int top = 0, bottom = height() - 1; top <= bottom; ++top, --bottom) {
        std::memcpy(upper.data(), room + static_cast<std::size_t>(top) * rowPixels, rowPixels * sizeof(Pixel));
        std::memcpy(lower.data(), room + static_cast<std::size_t>(bottom) * rowPixels, rowPixels * sizeof(Pixel));
        opaque.addFound(opaque.look(top, upper));
        storeRows(top, upper);
        if (bottom != top) {
            opaque.addFound(opaque.look(bottom, lower));
            storeRows(bottom, lower);
        }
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
    // New pixels replace the whole picture, so a file that waits need not be decoded.
    _file.reset();
    _texels.resize(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()));
    storeRows(0, image.pixels());
    if (!isRenderTarget()) {
        setOpaqueTexels(OpaqueTexels(image));
    }
}

Image ProcessorTexture::download() const {
    const_cast<ProcessorTexture&>(*this).decodeIfWaiting();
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
    _file.reset();
    _texels = {};
    _visibleColumns = {};
}

} // namespace duzeva::host
