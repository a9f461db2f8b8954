#include "host/processor/ProcessorTexture.h"

#include "host/BandedPng.h"
#include "host/Services.h"
#include "host/WorkerThreads.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <mutex>
#include <new>

namespace duzeva::host {

void* takeLargePageRoom(std::size_t bytes) {
    void* room = nullptr;
    if (posix_memalign(&room, LARGE_PAGE_BYTES, bytes) != 0) {
        throw std::bad_alloc();
    }
    // Whole large pages alone: a part of one at the end would take a whole one once it was written. Where the system
    // refuses, the room stays on small pages, as other room is.
    madvise(room, bytes / LARGE_PAGE_BYTES * LARGE_PAGE_BYTES, MADV_HUGEPAGE);
    return room;
}

void giveBackLargePageRoom(void* room) {
    std::free(room);
}

std::uint64_t ProcessorTexture::takeSerial() {
    // Textures are made on the frame's thread alone.
    static std::uint64_t last = 0;
    return ++last;
}

ProcessorTexture::ProcessorTexture(ChangeWatcher device, PixelOrder order, const Image& image, bool renderTarget)
    : Texture(image.width(), image.height(), renderTarget), _device(std::move(device)), _order(order) {
    takeOwnTexels();
    storeRows(0, image.pixels());
    if (!renderTarget) {
        setOpaqueTexels(OpaqueTexels(image));
    }
}

ProcessorTexture::ProcessorTexture(ChangeWatcher device, PixelOrder order, ImageReader& picture)
    : Texture(picture.width(), picture.height(), false), _device(std::move(device)), _order(order) {
    takeOwnTexels();
    storeWhole(picture);
}

/// The decoding of a kept file's bands into texels of its own, in the device's order, shared by the texture and the
/// workers that help it. Each band goes straight into its rows on whichever thread takes it next. It owns all that
/// they write, so that a texture that goes meanwhile need not wait for them.
class ProcessorTexture::BandDecoding {
public:
    /// Takes `kept` only once all else is in place, so that a decoding that cannot be set up leaves the file where
    /// it was. The bands' views of it stay sound, as a moved vector keeps its bytes where they lie.
    BandDecoding(Bytes& kept, int width, int height, PixelOrder order)
        : bands(*PngBands::of(kept)),
          texels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
          visibleColumns(2 * static_cast<std::size_t>(height)),
          _width(width),
          _height(height),
          _blueFirst(order == PixelOrder::Bgra),
          _opaque(width, height),
          _found(bands.count()) {
        file = std::move(kept);
    }

    /// Whether `file` is in bands of a picture of that size, which this can decode.
    static bool canDecode(ByteView file, int width, int height) {
        const std::optional<PngBands> bands = PngBands::of(file);
        return bands && bands->width() == width && bands->height() == height;
    }

    /// Takes band after band, until none is left, and decodes each unless the decoding has stopped. Safe on several
    /// threads at once; catches what it throws.
    void work() {
        for (std::size_t band = _next++; band < bands.count(); band = _next++) {
            const bool attempted = !_stopped;
            bool stored = false;
            std::exception_ptr thrown;
            if (attempted) {
                try {
                    stored = storeBand(band);
                } catch (...) {
                    thrown = std::current_exception();
                }
            }
            const std::scoped_lock lock(_mutex);
            if (thrown) {
                _failure = _failure ? _failure : thrown;
                _stopped = true;
            } else if (attempted && !stored) {
                _damaged = true;
                _stopped = true;
            }
            if (++_done == bands.count()) {
                _allDone.notify_all();
            }
        }
    }

    /// Decodes what is left on this thread, and waits for the bands that the workers took. Rethrows what a band threw;
    /// false when a band's data disagreed with its record.
    bool finish() {
        work();
        std::unique_lock lock(_mutex);
        _allDone.wait(lock, [this] { return _done == bands.count(); });
        if (_failure) {
            std::rethrow_exception(_failure);
        }
        return !_damaged;
    }

    /// Tells the threads to take no further band.
    void stop() { _stopped = true; }

    /// What the bands found of the opaque texels, once `finish` is true.
    OpaqueTexels opaqueTexels() {
        for (const OpaqueTexels::Finder::Found& band : _found) {
            _opaque.addFound(band);
        }
        return _opaque.take();
    }

    const PngBands bands;
    Texels texels;
    std::vector<std::int32_t> visibleColumns;
    /// The file, which the texture takes back when the decoding fails.
    Bytes file;

private:
    /// Decodes one band into its rows of the texels and notes where each row's visible texels lie, and what the finder
    /// found in it; false when its data disagree with its record.
    bool storeBand(std::size_t band) {
        static_assert(sizeof(Pixel) == sizeof(std::uint32_t), "A band's rows are decoded into the texels' room.");
        const auto rowPixels = static_cast<std::ptrdiff_t>(_width);
        const int top = bands.firstRowOf(band);
        const int rows = bands.rowsOf(band);
        // The texels run from the bottom row up, so the band's top row lies highest and each next one below it.
        const std::ptrdiff_t topFromBottom = _height - 1 - top;
        auto* const topRow = reinterpret_cast<Pixel*>(texels.data() + topFromBottom * rowPixels);
        if (!bands.decodeInto(band, topRow, -rowPixels, _blueFirst)) {
            return false;
        }
        for (std::ptrdiff_t fromBottom = topFromBottom; fromBottom > topFromBottom - rows; --fromBottom) {
            const std::uint32_t* row = texels.data() + fromBottom * rowPixels;
            // The alpha is each word's highest byte in either order.
            const auto visible = [](std::uint32_t texel) { return texel >> 24 != 0; };
            const std::uint32_t* first = std::find_if(row, row + rowPixels, visible);
            const auto fromEnd =
                std::find_if(std::reverse_iterator(row + rowPixels), std::reverse_iterator(first), visible);
            const std::uint32_t* last = first == row + rowPixels ? row - 1 : fromEnd.base() - 1;
            visibleColumns[2 * static_cast<std::size_t>(fromBottom)] = static_cast<std::int32_t>(first - row);
            visibleColumns[2 * static_cast<std::size_t>(fromBottom) + 1] = static_cast<std::int32_t>(last - row);
        }
        // A texel's alpha lies where a `Pixel` has it in either order, which is all that the finder reads.
        const auto* const bottomRow =
            reinterpret_cast<const Pixel*>(texels.data() + (topFromBottom - rows + 1) * rowPixels);
        _found[band] = _opaque.look(top, std::span(bottomRow, static_cast<std::size_t>(rows) * _width), true);
        return true;
    }

    const int _width;
    const int _height;
    const bool _blueFirst;
    OpaqueTexels::Finder _opaque;
    std::vector<OpaqueTexels::Finder::Found> _found;
    std::atomic<std::size_t> _next = 0;
    std::atomic<bool> _stopped = false;
    std::mutex _mutex;
    std::condition_variable _allDone;
    /// The bands taken and done with, decoded or not.
    std::size_t _done = 0;
    bool _damaged = false;
    std::exception_ptr _failure;
};

ProcessorTexture::ProcessorTexture(ChangeWatcher device, PixelOrder order, Bytes file, int width, int height,
                                   std::weak_ptr<WorkerThreads> workers)
    : Texture(width, height, false),
      _device(std::move(device)),
      _order(order),
      _file(std::move(file)),
      _workers(std::move(workers)) {}

ProcessorTexture::~ProcessorTexture() {
    abandonDecoding();
}

void ProcessorTexture::startDecoding() {
    // A twin that shows the file, or is being decoded, gives its texels to share: a decoding of this one's own beside
    // it would hold a second copy, for good if this one were never drawn.
    const ProcessorTexture* twin = _twin.get();
    if (!_file || _decoding || (twin && (twin->_showsItsFile || twin->_decoding)) ||
        !BandDecoding::canDecode(*_file, width(), height())) {
        return;
    }
    const std::shared_ptr<WorkerThreads> workers = _workers.lock();
    if (!workers) {
        return;
    }
    _decoding = std::make_shared<BandDecoding>(*_file, width(), height(), _order);
    _file.reset();
    workers->startAlongside([decoding = _decoding] { decoding->work(); });
}

void ProcessorTexture::abandonDecoding() {
    if (const std::shared_ptr<BandDecoding> decoding = std::exchange(_decoding, nullptr)) {
        decoding->stop();
    }
}

void ProcessorTexture::decodeKeptFile() {
    // A file in bands is decoded on several threads at once; another, or one whose bands turn out not to be what
    // its record says, by the plain reader.
    if (shareTwin()) {
        return;
    }
    startDecoding();
    const std::shared_ptr<BandDecoding> decoding = std::exchange(_decoding, nullptr);
    std::optional<Bytes> file = std::exchange(_file, std::nullopt);
    try {
        try {
            if (decoding) {
                if (decoding->finish()) {
                    _texels = std::make_shared<Texels>(std::move(decoding->texels));
                    _visibleColumns = std::move(decoding->visibleColumns);
                    setOpaqueTexels(decoding->opaqueTexels());
                    showsItsFile(std::move(decoding->file));
                    return;
                }
                // Given back before the plain reader takes room of its own for them.
                decoding->texels = Texels();
                file = std::move(decoding->file);
            }
            takeOwnTexels();
            ImageReader picture(*file);
            storeWhole(picture);
            showsItsFile(std::move(*file));
        } catch (const HostError& error) {
            // A picture that rested showed its file before: now it shows none.
            storeClear();
            if (std::exchange(_rested, false)) {
                noteNewPixels();
            }
            noteRefused(error);
        }
    } catch (...) {
        // Anything else, such as memory running out, says nothing of the file: it waits again, to be decoded at the
        // next draw or read, and no texels are left that a draw would read past. Their room goes back at once (an
        // empty list assigned would keep it).
        _texels.reset();
        _visibleColumns = std::vector<std::int32_t>();
        if (file) {
            _file = std::move(file);
        } else if (decoding) {
            _file = std::move(decoding->file);
        }
        throw;
    }
}

void ProcessorTexture::showsItsFile(Bytes&& file) {
    _showsItsFile = true;
    _rested = false;
    if (_mayRest) {
        _keptFile = std::move(file);
    }
}

bool ProcessorTexture::shareTwin() {
    // One that may rest keeps its twin, to share its texels again when it comes back.
    const Ref<ProcessorTexture> twin = (_mayRest ? _twin : std::exchange(_twin, Weak<ProcessorTexture>())).lock();
    if (!twin || twin->width() != width() || twin->height() != height()) {
        return false;
    }
    // The decoding begun of the twin is finished, rather than a second one made beside it.
    if (!twin->_showsItsFile && twin->_decoding) {
        twin->decodeKeptFile();
    }
    if (!twin->_showsItsFile) {
        return false;
    }
    // Taken before the file goes, so that memory running out leaves it waiting as before.
    std::vector<std::int32_t> visibleColumns = twin->_visibleColumns;
    OpaqueTexels opaque = twin->opaqueTexels();
    _texels = twin->_texels;
    _visibleColumns = std::move(visibleColumns);
    setOpaqueTexels(std::move(opaque));
    abandonDecoding();
    std::optional<Bytes> file = std::exchange(_file, std::nullopt);
    showsItsFile(file ? std::move(*file) : Bytes());
    return true;
}

Texels& ProcessorTexture::takeOwnTexels() {
    const std::size_t count = static_cast<std::size_t>(width()) * static_cast<std::size_t>(height());
    // Texels shared with a twin stay as they are for it.
    if (!_texels || _texels.use_count() > 1) {
        _texels = std::make_shared<Texels>(count);
    } else {
        _texels->resize(count);
    }
    return *_texels;
}

void ProcessorTexture::allowResting() {
    // Only a picture whose file still waits, or is being decoded, can give its texels back and have them again.
    if (_mayRest || (!_file && !_decoding)) {
        return;
    }
    if (const auto list = _restingList.lock()) {
        _mayRest = true;
        list->pictures.emplace_back(this);
    }
}

void ProcessorTexture::restSoon() {
    _restsAtNextFrame = _mayRest;
    if (!_mayRest) {
        return;
    }
    if (const auto list = _restingList.lock()) {
        list->toldToRest = true;
    }
}

void ProcessorTexture::rest() {
    if (!canRest()) {
        return;
    }
    beforeChanging();
    _restsAtNextFrame = false;
    _texels.reset();
    _file = std::exchange(_keptFile, std::nullopt);
    _showsItsFile = false;
    _rested = true;
}

void ProcessorTexture::forgetFile() {
    _file.reset();
    _keptFile.reset();
    abandonDecoding();
    _mayRest = false;
    _rested = false;
}

void ProcessorTexture::storeClear() {
    // Cleared where it stands: a clear picture beside it would hold a large one twice on its way out.
    std::ranges::fill(takeOwnTexels(), 0U);
    _visibleColumns.resize(2 * static_cast<std::size_t>(height()));
    for (std::size_t row = 0; row < _visibleColumns.size(); row += 2) {
        _visibleColumns[row] = width();
        _visibleColumns[row + 1] = -1;
    }
    setOpaqueTexels(OpaqueTexels());
}

void ProcessorTexture::storeWhole(ImageReader& picture) {
    static_assert(sizeof(Pixel) == sizeof(std::uint32_t), "A picture's rows are read into the texels' room.");
    const auto rowPixels = static_cast<std::size_t>(width());
    // The decoders write bytes; the rows are then copied out a pair at a time and put back turned over, so that no
    // second copy of the picture is made, which for an interlaced one the reader would otherwise hold.
    auto* const room = reinterpret_cast<Pixel*>(_texels->data());
    if (picture.read(std::span(room, _texels->size())) != height()) {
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
        std::uint32_t* into = _texels->data() + fromBottom * rowPixels;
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
    _showsItsFile = false;
    _twin = Weak<ProcessorTexture>();
    // All the room is taken first, so that memory running out leaves the texture as it was, its file still waiting.
    OpaqueTexels opaque = isRenderTarget() ? OpaqueTexels() : OpaqueTexels(image);
    takeOwnTexels();
    if (!isRenderTarget()) {
        _visibleColumns.resize(2 * static_cast<std::size_t>(height()));
    }
    // New pixels replace the whole picture, so a file that waits need not be decoded, nor one kept to rest.
    forgetFile();
    storeRows(0, image.pixels());
    if (!isRenderTarget()) {
        setOpaqueTexels(std::move(opaque));
    }
}

Image ProcessorTexture::download() const {
    const_cast<ProcessorTexture&>(*this).decodeIfWaiting();
    Image image(width(), height());
    const auto rowPixels = static_cast<std::size_t>(width());
    for (int y = 0; y < height(); ++y) {
        const std::uint32_t* from = _texels->data() + static_cast<std::size_t>(height() - 1 - y) * rowPixels;
        Pixel* into = image.pixels().data() + static_cast<std::size_t>(y) * rowPixels;
        for (std::size_t x = 0; x < rowPixels; ++x) {
            into[x] = unpackPixel(from[x], _order);
        }
    }
    return image;
}

void ProcessorTexture::releaseStorage() {
    beforeChanging();
    forgetFile();
    _showsItsFile = false;
    _twin = Weak<ProcessorTexture>();
    _texels.reset();
    _visibleColumns = std::vector<std::int32_t>();
}

} // namespace duzeva::host
