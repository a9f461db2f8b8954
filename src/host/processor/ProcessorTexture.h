#pragma once

#include "host/Texture.h"
#include "host/processor/PixelOrder.h"
#include "runtime/Ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace duzeva::host {

class WorkerThreads;

/// The size of a large page of memory, on systems that have them.
constexpr std::size_t LARGE_PAGE_BYTES = std::size_t{2} << 20;

/// Room of `bytes` or more, which starts on a large page, and whose whole large pages the system is asked to back by
/// large pages; `giveBackLargePageRoom` gives it back. Throws `std::bad_alloc` when there is none.
void* takeLargePageRoom(std::size_t bytes);
void giveBackLargePageRoom(void* room);

/// Gives a vector's new elements no value: for rooms that are written whole before they are read, such as texels that
/// a picture is decoded into, which would otherwise be cleared first for nothing. Room of a large page or more lies
/// on large pages: a scaled draw reads rows of a large atlas far apart, each on small pages of its own, and would wait
/// at nearly every row for the processor to look up where it lies.
template <typename T>
struct TexelAllocator : std::allocator<T> {
    T* allocate(std::size_t count) {
        if (count * sizeof(T) < LARGE_PAGE_BYTES) {
            return std::allocator<T>::allocate(count);
        }
        return static_cast<T*>(takeLargePageRoom(count * sizeof(T)));
    }
    void deallocate(T* room, std::size_t count) {
        if (count * sizeof(T) < LARGE_PAGE_BYTES) {
            std::allocator<T>::deallocate(room, count);
            return;
        }
        giveBackLargePageRoom(room);
    }
    template <typename U>
    void construct(U* at) {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

/// Texels, each written before it is read.
using Texels = std::vector<std::uint32_t, TexelAllocator<std::uint32_t>>;

class ProcessorTexture;

/// The pictures of a device that may rest while undrawn, and whether one of them was told to rest as the next frame
/// begins (`Texture::restAtNextFrame`) and has not yet: the device looks through them at each frame's end, and at a
/// frame's start only when one was told, as in most frames none is.
struct RestingPictures {
    std::vector<Weak<ProcessorTexture>> pictures;
    bool toldToRest = false;
};

/// A texture of a `ProcessorDevice`: its texels in main memory, in the device's order, the BOTTOM row first, as
/// texture coordinates count them. A render target is drawn into there.
class ProcessorTexture final : public Texture {
public:
    /// Where a texture tells its device that it is about to change, for as long as the device lives.
    using ChangeWatcher = std::weak_ptr<std::function<void(const Texture&)>>;

    ProcessorTexture(ChangeWatcher device, PixelOrder order, const Image& image, bool renderTarget);
    /// Reads the picture straight into the texels, so that it is held once, interlaced or not. Throws `HostError` for
    /// a damaged one.
    ProcessorTexture(ChangeWatcher device, PixelOrder order, ImageReader& picture);
    /// Keeps `file`, a PNG of that size whose every part is whole, and decodes it only when it is first drawn or read,
    /// so that a picture that a run never shows is never held. One in bands is then decoded on `workers`, while they
    /// are there, and this thread at once; or begun on the workers alone when told that it is to be drawn soon.
    ProcessorTexture(ChangeWatcher device, PixelOrder order, Bytes file, int width, int height,
                     std::weak_ptr<WorkerThreads> workers);
    ~ProcessorTexture() override;

    /// Decodes the file that it keeps, if it has not yet, taking over what the workers have not yet begun of it: the
    /// device calls this before it draws with it. A damaged file leaves it clear and is not decoded again; the
    /// refusal is logged. Anything else that the decoding throws, such as running out of memory, comes through, and
    /// leaves the file waiting as before.
    void decodeIfWaiting() {
        if (_file || _decoding) {
            decodeKeptFile();
        }
    }

    /// Row `y` from the bottom; empty once disposed.
    std::uint32_t* texels() { return _texels ? _texels->data() : nullptr; }
    const std::uint32_t* texels() const { return _texels ? _texels->data() : nullptr; }

    /// For each row from the bottom, the first and the last column whose texel is not wholly clear, or the width and
    /// -1 where none is; null for a render target.
    const std::int32_t* visibleColumns() const { return _visibleColumns.empty() ? nullptr : _visibleColumns.data(); }

    /// Tells it apart from every other texture that this process made, even one made later in its place in memory.
    std::uint64_t serial() const { return _serial; }

    /// Whether every one of its pixels has an alpha of 1; never for a render target.
    bool isOpaque() const { return opaqueTexels().all(); }

    /// Names a texture made from a file of the same bytes as the one that this keeps: once that one is decoded, and
    /// while it shows that file's picture, this shares its texels rather than decoding its own file. Either takes
    /// texels of its own before it changes.
    void decodeAs(const Weak<ProcessorTexture>& twin) { _twin = twin; }

    /// Where it tells its device, for as long as the device lives, that it may rest (`Texture::mayRestWhileUndrawn`).
    using RestingList = std::weak_ptr<RestingPictures>;
    void noteRestingIn(RestingList list) { _restingList = std::move(list); }
    /// Whether it may rest while undrawn: it keeps the file that its texels came from, and can decode it again.
    bool mayRest() const { return _mayRest; }
    /// Whether it holds texels that it can give back by resting.
    bool canRest() const { return _mayRest && _keptFile && _showsItsFile; }
    /// The device tells this when a frame draws it, by the number of that frame.
    void noteDrawn(std::uint64_t frame) {
        _drawnInFrame = frame;
        _restsAtNextFrame = false;
    }
    std::uint64_t drawnInFrame() const { return _drawnInFrame; }
    /// Whether it was told to rest as the next frame begins (`Texture::restAtNextFrame`), and not drawn since.
    bool restsAtNextFrame() const { return _restsAtNextFrame; }
    /// Gives its texels back, keeping its file to decode at the next draw or read, as at the first; only where
    /// `canRest`. What it knows of its opaque texels, and where each row's visible ones lie, stays, as the file gives
    /// the same picture again.
    void rest();

private:
    class BandDecoding;

    void upload(const Image& image) override;
    Image download() const override;
    void releaseStorage() override;
    /// Begins to decode a kept file in bands on the workers, if it can and has not yet.
    void startDecoding() override;
    void decodeWaiting() override { decodeIfWaiting(); }
    void allowResting() override;
    void restSoon() override;
    /// Lets the workers' decoding go, telling them to stop, as the texels that they make are no longer wanted.
    void abandonDecoding();
    /// Takes the picture's rows from the top, in bands, into the texels, and finds which are opaque.
    void storeRows(int firstFromTop, std::span<const Pixel> rows);
    /// Decodes the file, or the decoding begun of it. A damaged one leaves it clear; anything else thrown leaves it
    /// waiting, as before, and comes through.
    void decodeKeptFile();
    /// Shares the texels of the twin that `decodeAs` named, if it shows its file's picture; false if not.
    bool shareTwin();
    /// Notes that the texels are now the picture of `file`, which it keeps if it may rest.
    void showsItsFile(Bytes&& file);
    /// Drops the file that waits or is kept, and the decoding begun of it, and with them the leave to rest.
    void forgetFile();
    /// Makes the texels its own, of its size, and not shared with a twin; what they hold is left to the caller.
    Texels& takeOwnTexels();
    /// Makes every texel clear, for a picture refused.
    void storeClear();
    /// Reads the whole picture into the texels' own room, then turns it over there, row by row.
    void storeWhole(ImageReader& picture);

    /// Tells the device before the texels change or go.
    void beforeChanging() const;

    static std::uint64_t takeSerial();

    const std::uint64_t _serial = takeSerial();
    ChangeWatcher _device;
    PixelOrder _order;
    /// The file that waits to be decoded, until it is or its decoding in bands has begun.
    std::optional<Bytes> _file;
    /// The decoding of the file in bands, once begun and until the texels are taken from it.
    std::shared_ptr<BandDecoding> _decoding;
    std::weak_ptr<WorkerThreads> _workers;
    /// Null until made; shared with a twin that shows the same file, and with no other.
    std::shared_ptr<Texels> _texels;
    std::vector<std::int32_t> _visibleColumns;
    /// Whether the texels are the picture of the file that it was made from, and nothing else since.
    bool _showsItsFile = false;
    Weak<ProcessorTexture> _twin;
    RestingList _restingList;
    bool _mayRest = false;
    /// Whether it rested since it was last decoded or given pixels: a refusal then changes what it shows.
    bool _rested = false;
    /// The file that its texels were decoded from, while it may rest.
    std::optional<Bytes> _keptFile;
    std::uint64_t _drawnInFrame = 0;
    bool _restsAtNextFrame = false;
};

} // namespace duzeva::host
