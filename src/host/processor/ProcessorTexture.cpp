#include "host/processor/ProcessorTexture.h"

#include "host/BandedPng.h"
#include "host/Services.h"
#include "host/WorkerThreads.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <iterator>
#include <mutex>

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
    _visibleColumns.resize(2 * static_cast<std::size_t>(height()));
    OpaqueTexels::Finder opaque(width(), height());
    // Each band goes straight into its own rows of the texels, already in the device's order, on whichever thread
    // takes it next; what each found is added once all are in.
    std::vector<OpaqueTexels::Finder::Found> found(bands.count());
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> stopped = false;
    bool damaged = false;
    std::exception_ptr failure;
    std::mutex failing;
    const auto store = [&] {
        try {
            for (std::size_t band = next++; band < bands.count() && !stopped; band = next++) {
                const std::optional<OpaqueTexels::Finder::Found> bandFound = storeBand(bands, band, opaque);
                if (!bandFound) {
                    const std::scoped_lock lock(failing);
                    damaged = true;
                    stopped = true;
                    return;
                }
                found[band] = *bandFound;
            }
        } catch (...) {
            const std::scoped_lock lock(failing);
            failure = failure ? failure : std::current_exception();
            stopped = true;
        }
    };
    workers.runAlongside(store, store);
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (damaged) {
        return false;
    }
    for (const OpaqueTexels::Finder::Found& band : found) {
        opaque.addFound(band);
    }
    setOpaqueTexels(opaque.take());
    return true;
}

std::optional<OpaqueTexels::Finder::Found> ProcessorTexture::storeBand(const PngBands& bands, std::size_t band,
                                                                       OpaqueTexels::Finder& opaque) {
    static_assert(sizeof(Pixel) == sizeof(std::uint32_t), "A band's rows are decoded into the texels' room.");
    const auto rowPixels = static_cast<std::ptrdiff_t>(width());
    const int top = bands.firstRowOf(band);
    const int rows = bands.rowsOf(band);
    // The texels run from the bottom row up, so the band's top row lies highest and each next one below it.
    const std::ptrdiff_t topFromBottom = height() - 1 - top;
    auto* const topRow = reinterpret_cast<Pixel*>(_texels.data() + topFromBottom * rowPixels);
    if (!bands.decodeInto(band, topRow, -rowPixels, _order == PixelOrder::Bgra)) {
        return std::nullopt;
    }
    for (std::ptrdiff_t fromBottom = topFromBottom; fromBottom > topFromBottom - rows; --fromBottom) {
        const std::uint32_t* row = _texels.data() + fromBottom * rowPixels;
        // The alpha is each word's highest byte in either order.
        const auto visible = [](std::uint32_t texel) { return texel >> 24 != 0; };
        const std::uint32_t* first = std::find_if(row, row + rowPixels, visible);
        const std::uint32_t* last =
            first == row + rowPixels
                ? row - 1
                : std::find_if(std::reverse_iterator(row + rowPixels), std::reverse_iterator(first), visible).base() -
                      1;
        _visibleColumns[2 * static_cast<std::size_t>(fromBottom)] = static_cast<std::int32_t>(first - row);
        _visibleColumns[2 * static_cast<std::size_t>(fromBottom) + 1] = static_cast<std::int32_t>(last - row);
    }
    // A texel's alpha lies where a `Pixel` has it in either order, which is all that the finder reads.
    const auto* const bottomRow =
        reinterpret_cast<const Pixel*>(_texels.data() + (topFromBottom - rows + 1) * rowPixels);
    return opaque.look(top, std::span(bottomRow, static_cast<std::size_t>(rows) * width()), true);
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
