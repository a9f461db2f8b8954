#include "host/BandedPng.h"

#include "host/Services.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <new>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace duzeva::host {

namespace {

constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1A\n";
constexpr std::string_view BANDS_CHUNK = "bnDX";
constexpr int CHANNELS = 4;
constexpr std::uint8_t DEPTH = 8;
constexpr std::uint8_t RGBA_COLOUR = 6;
constexpr int ZLIB_HEADER = 2;
constexpr int ADLER_BYTES = 4;
/// The largest IDAT chunk written.
constexpr std::size_t MOST_CHUNK_BYTES = std::size_t{1} << 30;
/// The most threads that decode pictures' bands, beside the one that hands them on.
constexpr unsigned MOST_THREADS = 6;
/// How many bands each thread may decode ahead of those handed on, at most.
constexpr std::size_t SLOTS_A_THREAD = 2;
/// A picture of this many bands or fewer is decoded on the calling thread alone.
constexpr std::size_t BANDS_DECODED_INLINE = 2;

/// A final block of fixed codes that holds nothing but its end.
constexpr std::array<std::uint8_t, 2> EMPTY_FINAL_BLOCK = {0x03, 0x00};

enum Filter : std::uint8_t { NONE, SUB, UP, AVERAGE, PAETH, FILTERS };

void putBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

std::uint32_t bigEndian(ByteView bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           std::uint32_t{bytes[at + 3]};
}

void putChunk(Bytes& out, std::string_view type, ByteView data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const ByteView typeAndData = ByteView(out).subspan(typeAt);
    putBigEndian(out, static_cast<std::uint32_t>(crc32(0, typeAndData.data(), static_cast<uInt>(typeAndData.size()))));
}

std::uint8_t paeth(int left, int up, int upLeft) {
    const int leftDistance = std::abs(up - upLeft);
    const int upDistance = std::abs(left - upLeft);
    const int upLeftDistance = std::abs(left + up - 2 * upLeft);
    if (leftDistance <= upDistance && leftDistance <= upLeftDistance) {
        return static_cast<std::uint8_t>(left);
    }
    return static_cast<std::uint8_t>(upDistance <= upLeftDistance ? up : upLeft);
}

/// Filters a row as most writers do: with the filter whose bytes, taken as signed, add up to the least. Only the
/// filters that take the byte before or the byte above are tried, as those are the cheapest to undo, and on these
/// pictures they compress as well as the others. A band's first row is filtered without the row above it, so that
/// its band can be decoded alone.
void filterRow(const std::uint8_t* row, const std::uint8_t* above, std::vector<std::uint8_t>& out) {
    const std::size_t bytes = out.size() - 1;
    const auto size = [](int value) { return std::abs(static_cast<int>(static_cast<std::int8_t>(value))); };
    long long none = 0;
    long long sub = 0;
    long long up = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
        none += size(row[i]);
        sub += size(row[i] - (i >= CHANNELS ? row[i - CHANNELS] : 0));
        up += above != nullptr ? size(row[i] - above[i]) : 0;
    }
    const Filter best = above != nullptr && up < none && up < sub ? UP : sub < none ? SUB : NONE;
    out[0] = best;
    for (std::size_t i = 0; i < bytes; ++i) {
        const int before = best == SUB && i >= CHANNELS ? row[i - CHANNELS] : best == UP ? above[i] : 0;
        out[i + 1] = static_cast<std::uint8_t>(row[i] - before);
    }
}

/// Owns a zlib stream.
struct Deflater : z_stream {
    Deflater() : z_stream{} {
        if (deflateInit2(this, Z_DEFAULT_COMPRESSION, Z_DEFLATED, MAX_WBITS, 8, Z_FILTERED) != Z_OK) {
            throw HostError("Cannot start compressing a picture.");
        }
    }
    ~Deflater() { deflateEnd(this); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void add(std::span<std::uint8_t> bytes, Bytes& out, int flush) {
        next_in = bytes.data();
        avail_in = static_cast<uInt>(bytes.size());
        const int expected = flush == Z_FINISH ? Z_STREAM_END : Z_OK;
        do {
            const std::size_t before = out.size();
            constexpr std::size_t ROOM = 1 << 16;
            out.resize(before + ROOM);
            next_out = out.data() + before;
            avail_out = static_cast<uInt>(ROOM);
            const int result = deflate(this, flush);
            out.resize(out.size() - avail_out);
            if (result == expected && avail_in == 0 && (flush == Z_NO_FLUSH || avail_out > 0)) {
                return;
            }
            if (result != Z_OK && result != Z_BUF_ERROR) {
                throw HostError("Cannot compress a picture.");
            }
        } while (true);
    }
};

/// Where a banded file's parts lie.
struct BandedLayout {
    int width = 0;
    int height = 0;
    int bandRows = 0;
    /// Where each band starts in the zlib stream, and, last, where the stream's checksum starts.
    std::vector<std::size_t> starts;
    /// The zlib stream: the image data of every IDAT chunk, in order.
    ByteView stream;
    std::vector<std::uint8_t> joinedStream;

    std::size_t bands() const { return starts.size() - 1; }
    /// The bytes that a band's rows take before they are unfiltered.
    z_off_t filteredBytes(std::size_t band) const {
        return static_cast<z_off_t>((static_cast<std::size_t>(width) * CHANNELS + 1) *
                                    static_cast<std::size_t>(rowsOf(band)));
    }
    int firstRow(std::size_t band) const { return static_cast<int>(band) * bandRows; }
    int rowsOf(std::size_t band) const { return std::min(bandRows, height - firstRow(band)); }
};

/// The layout of a banded straight RGBA file of 8 bits a channel, or none. A chunk that could change the colours
/// that another reader would give (a gamma, a profile) makes the file one for the plain reader.
std::optional<BandedLayout> layoutOf(ByteView file) {
    constexpr std::size_t FRAME = 12;
    constexpr std::size_t HEADER_BYTES = 13;
    if (!viewAsText(file).starts_with(SIGNATURE)) {
        return std::nullopt;
    }
    BandedLayout layout;
    ByteView bands;
    std::vector<ByteView> data;
    std::size_t at = SIGNATURE.size();
    while (file.size() - at >= FRAME) {
        const std::uint32_t length = bigEndian(file, at);
        if (length > file.size() - at - FRAME) {
            return std::nullopt;
        }
        const std::string_view type = viewAsText(file.subspan(at + 4, 4));
        const ByteView body = file.subspan(at + 8, length);
        if (type == "IHDR") {
            if (length != HEADER_BYTES || body[8] != DEPTH || body[9] != RGBA_COLOUR || body[10] != 0 ||
                body[11] != 0 || body[12] != 0) {
                return std::nullopt;
            }
            layout.width = static_cast<int>(std::min<std::uint32_t>(bigEndian(body, 0), Image::MAX_SIDE + 1));
            layout.height = static_cast<int>(std::min<std::uint32_t>(bigEndian(body, 4), Image::MAX_SIDE + 1));
        } else if (type == BANDS_CHUNK) {
            bands = body;
        } else if (type == "IDAT") {
            data.push_back(body);
        } else if (type == "IEND") {
            break;
        } else if ((type[0] & 0x20) == 0 || type == "gAMA" || type == "cHRM" || type == "iCCP" || type == "sBIT" ||
                   type == "sRGB" || type == "tRNS") {
            return std::nullopt;
        }
        at += FRAME + length;
    }
    if (layout.width < 1 || layout.height < 1 || layout.width > Image::MAX_SIDE || layout.height > Image::MAX_SIDE ||
        data.empty() || bands.size() < 8 || bands.size() % 4 != 0) {
        return std::nullopt;
    }
    if (data.size() == 1) {
        layout.stream = data.front();
    } else {
        for (const ByteView part : data) {
            layout.joinedStream.insert(layout.joinedStream.end(), part.begin(), part.end());
        }
        layout.stream = layout.joinedStream;
    }
    const ByteView stream = layout.stream;
    layout.bandRows = static_cast<int>(std::min<std::uint32_t>(bigEndian(bands, 0), Image::MAX_SIDE));
    const std::size_t count = bands.size() / 4 - 1;
    if (layout.bandRows < 1 ||
        count != static_cast<std::size_t>((layout.height + layout.bandRows - 1) / layout.bandRows) ||
        stream.size() < ZLIB_HEADER + ADLER_BYTES || (stream[0] & 0x0F) != Z_DEFLATED || (stream[1] & 0x20) != 0 ||
        (stream[0] * 256 + stream[1]) % 31 != 0) {
        return std::nullopt;
    }
    for (std::size_t band = 0; band < count; ++band) {
        layout.starts.push_back(bigEndian(bands, 4 * (band + 1)));
    }
    layout.starts.push_back(stream.size() - ADLER_BYTES);
    if (layout.starts.front() != ZLIB_HEADER || !std::ranges::is_sorted(layout.starts) ||
        std::ranges::adjacent_find(layout.starts) != layout.starts.end()) {
        return std::nullopt;
    }
    return layout;
}

/// Turns a filtered row into pixels, given the row above in the same band (none for the band's first). The pixels may
/// lie where the filtered bytes do, or before them.
bool unfilter(const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* above, std::size_t bytes) {
    const std::uint8_t filter = in[0];
    ++in;
    if (filter >= FILTERS || (above == nullptr && filter > SUB)) {
        return false;
    }
    switch (filter) {
    case NONE:
        std::memmove(out, in, bytes);
        break;
    case SUB:
        std::memmove(out, in, CHANNELS);
        for (std::size_t i = CHANNELS; i < bytes; ++i) {
            out[i] = static_cast<std::uint8_t>(in[i] + out[i - CHANNELS]);
        }
        break;
    case UP:
        for (std::size_t i = 0; i < bytes; ++i) {
            out[i] = static_cast<std::uint8_t>(in[i] + above[i]);
        }
        break;
    case AVERAGE:
        for (std::size_t i = 0; i < CHANNELS; ++i) {
            out[i] = static_cast<std::uint8_t>(in[i] + above[i] / 2);
        }
        for (std::size_t i = CHANNELS; i < bytes; ++i) {
            out[i] = static_cast<std::uint8_t>(in[i] + (out[i - CHANNELS] + above[i]) / 2);
        }
        break;
    default:
        for (std::size_t i = 0; i < CHANNELS; ++i) {
            out[i] = static_cast<std::uint8_t>(in[i] + above[i]);
        }
        for (std::size_t i = CHANNELS; i < bytes; ++i) {
            out[i] = static_cast<std::uint8_t>(in[i] + paeth(out[i - CHANNELS], above[i], above[i - CHANNELS]));
        }
        break;
    }
    return true;
}

/// What each thread keeps for decoding bands, from band to band.
struct BandScratch {
    BandScratch() : decompressor(libdeflate_alloc_decompressor()) {
        if (decompressor == nullptr) {
            throw std::bad_alloc();
        }
    }
    ~BandScratch() { libdeflate_free_decompressor(decompressor); }
    BandScratch(const BandScratch&) = delete;
    BandScratch& operator=(const BandScratch&) = delete;

    libdeflate_decompressor* decompressor;
    std::vector<std::uint8_t> compressed;
};

/// Room for a band of a picture: its filtered bytes, which become its pixels where they lie.
std::vector<Pixel> bandRoom(const BandedLayout& layout) {
    const std::size_t bytes = static_cast<std::size_t>(layout.filteredBytes(0));
    return std::vector<Pixel>((bytes + sizeof(Pixel) - 1) / sizeof(Pixel));
}

/// Inflates and unfilters one band into `room` (see `bandRoom`), whose first pixels are then the band's, and gives
/// the checksum of its filtered bytes; none when the band's data is not what the file says it is.
std::optional<std::uint32_t> decodeBand(const BandedLayout& layout, std::size_t band, std::span<Pixel> room) {
    thread_local BandScratch scratch;
    const auto rowBytes = static_cast<std::size_t>(layout.width) * CHANNELS;
    const auto filteredBytes = static_cast<std::size_t>(layout.filteredBytes(band));
    auto* bytes = reinterpret_cast<std::uint8_t*>(room.data());
    ByteView input = layout.stream.subspan(layout.starts[band], layout.starts[band + 1] - layout.starts[band]);
    if (band + 1 < layout.bands()) {
        // A band before the last ends where the writer flushed, without a final block; an empty final block after it
        // makes it whole.
        scratch.compressed.assign(input.begin(), input.end());
        scratch.compressed.insert(scratch.compressed.end(), EMPTY_FINAL_BLOCK.begin(), EMPTY_FINAL_BLOCK.end());
        input = scratch.compressed;
    }
    std::size_t used = 0;
    if (libdeflate_deflate_decompress_ex(scratch.decompressor, input.data(), input.size(), bytes, filteredBytes, &used,
                                         nullptr) != LIBDEFLATE_SUCCESS ||
        used != input.size()) {
        return std::nullopt;
    }
    const std::uint32_t checksum = libdeflate_adler32(1, bytes, filteredBytes);
    // Each row's pixels go a little before its filtered bytes, so that the row above is whole when a row is undone.
    for (std::size_t y = 0; y < static_cast<std::size_t>(layout.rowsOf(band)); ++y) {
        std::uint8_t* pixelRow = bytes + y * rowBytes;
        if (!unfilter(bytes + y * (rowBytes + 1), pixelRow, y == 0 ? nullptr : pixelRow - rowBytes, rowBytes)) {
            return std::nullopt;
        }
    }
    return checksum;
}

/// The threads that decode bands, started with the first picture that needs them and kept for those after it.
class DecodingThreads {
public:
    static DecodingThreads& shared() {
        static DecodingThreads threads(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, MOST_THREADS));
        return threads;
    }

    ~DecodingThreads() {
        {
            const std::scoped_lock lock(_mutex);
            _ending = true;
        }
        _added.notify_all();
        for (std::thread& thread : _threads) {
            thread.join();
        }
    }

    DecodingThreads(const DecodingThreads&) = delete;
    DecodingThreads& operator=(const DecodingThreads&) = delete;

    unsigned count() const { return static_cast<unsigned>(_threads.size()); }

    /// Runs `task` on one of the threads.
    void run(std::function<void()> task) {
        {
            const std::scoped_lock lock(_mutex);
            _tasks.push_back(std::move(task));
        }
        _added.notify_one();
    }

private:
    explicit DecodingThreads(unsigned count) {
        for (unsigned i = 0; i < count; ++i) {
            _threads.emplace_back([this] { serve(); });
        }
    }

    void serve() {
        while (true) {
            std::function<void()> task;
            {
                std::unique_lock lock(_mutex);
                _added.wait(lock, [&] { return _ending || !_tasks.empty(); });
                if (_tasks.empty()) {
                    return;
                }
                task = std::move(_tasks.front());
                _tasks.pop_front();
            }
            task();
        }
    }

    std::mutex _mutex;
    std::condition_variable _added;
    std::deque<std::function<void()>> _tasks;
    bool _ending = false;
    std::vector<std::thread> _threads;
};

/// Hands the bands to their consumer in order while threads decode those after them, a few bands ahead at most.
class BandDecoding {
public:
    BandDecoding(const BandedLayout& layout, DecodingThreads& threads)
        : _layout(layout),
          _slots(std::min<std::size_t>(SLOTS_A_THREAD * threads.count(), layout.bands())),
          _ready(_slots.size(), NO_BAND),
          _checksums(layout.bands()) {
        for (std::vector<Pixel>& slot : _slots) {
            slot = bandRoom(layout);
        }
        const std::size_t helpers = std::min<std::size_t>(threads.count(), layout.bands() - 1);
        _working = helpers;
        for (std::size_t i = 0; i < helpers; ++i) {
            threads.run([this] { work(); });
        }
    }

    /// Waits for the threads to leave it.
    ~BandDecoding() {
        std::unique_lock lock(_mutex);
        _stopped = true;
        _changed.notify_all();
        _changed.wait(lock, [&] { return _working == 0; });
    }

    BandDecoding(const BandDecoding&) = delete;
    BandDecoding& operator=(const BandDecoding&) = delete;

    BandedRead handOn(const RowBand& take) {
        uLong checksum = adler32(0, nullptr, 0);
        for (std::size_t band = 0; band < _layout.bands(); ++band) {
            const std::size_t slot = band % _slots.size();
            if (!claim(band) && !awaitReady(band)) {
                return BandedRead::Damaged;
            }
            checksum = adler32_combine(checksum, _checksums[band], _layout.filteredBytes(band));
            take(std::span(_slots[slot])
                     .first(static_cast<std::size_t>(_layout.rowsOf(band)) * static_cast<std::size_t>(_layout.width)));
            {
                const std::scoped_lock lock(_mutex);
                _ready[slot] = NO_BAND;
                _consumed = band + 1;
            }
            _changed.notify_all();
        }
        return checksum == bigEndian(_layout.stream, _layout.starts.back()) ? BandedRead::Read : BandedRead::Damaged;
    }

private:
    static constexpr std::size_t NO_BAND = SIZE_MAX;

    /// Decodes the band that is to be handed on next here, if no thread has taken it yet, rather than wait for one.
    /// Whether it did; false too when it could not.
    bool claim(std::size_t band) {
        {
            const std::scoped_lock lock(_mutex);
            if (_failed || _next != band) {
                return false;
            }
            ++_next;
        }
        return decodeInto(band);
    }

    /// Waits until a thread has decoded the band; false when one failed.
    bool awaitReady(std::size_t band) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _failed || _ready[band % _slots.size()] == band; });
        return !_failed;
    }

    bool decodeInto(std::size_t band) {
        const std::size_t slot = band % _slots.size();
        const std::optional<std::uint32_t> checksum = decodeBand(_layout, band, _slots[slot]);
        {
            const std::scoped_lock lock(_mutex);
            if (checksum) {
                _checksums[band] = *checksum;
                _ready[slot] = band;
            } else {
                _failed = true;
            }
        }
        _changed.notify_all();
        return checksum.has_value();
    }

    void work() {
        while (true) {
            std::size_t band = 0;
            {
                std::unique_lock lock(_mutex);
                _changed.wait(lock, [&] {
                    return _stopped || _failed || _next >= _layout.bands() || _next < _consumed + _slots.size();
                });
                if (_stopped || _failed || _next >= _layout.bands()) {
                    --_working;
                    _changed.notify_all();
                    return;
                }
                band = _next++;
            }
            decodeInto(band);
        }
    }

    const BandedLayout& _layout;
    std::vector<std::vector<Pixel>> _slots;
    std::mutex _mutex;
    std::condition_variable _changed;
    /// The band that each slot holds, decoded and not yet handed on.
    std::vector<std::size_t> _ready;
    std::vector<std::uint32_t> _checksums;
    std::size_t _next = 0;
    std::size_t _consumed = 0;
    bool _failed = false;
    bool _stopped = false;
    /// The threads still in `work`.
    std::size_t _working = 0;
};

} // namespace

Bytes writeBandedPng(const Image& image) {
    const auto rowBytes = static_cast<std::size_t>(image.width()) * CHANNELS;
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(image.pixels().data());
    Bytes stream;
    std::vector<std::uint32_t> starts = {ZLIB_HEADER};
    {
        Deflater deflater;
        std::vector<std::uint8_t> row(rowBytes + 1);
        for (int y = 0; y < image.height(); ++y) {
            const bool firstOfBand = y % BANDED_PNG_ROWS == 0;
            const std::uint8_t* above = firstOfBand ? nullptr : pixels + (static_cast<std::size_t>(y) - 1) * rowBytes;
            filterRow(pixels + static_cast<std::size_t>(y) * rowBytes, above, row);
            const bool lastRow = y + 1 == image.height();
            const bool endsBand = (y + 1) % BANDED_PNG_ROWS == 0;
            deflater.add(row, stream, lastRow ? Z_FINISH : endsBand ? Z_FULL_FLUSH : Z_NO_FLUSH);
            if (endsBand && !lastRow) {
                starts.push_back(static_cast<std::uint32_t>(stream.size()));
            }
        }
    }
    Bytes file(SIGNATURE.begin(), SIGNATURE.end());
    Bytes header;
    putBigEndian(header, static_cast<std::uint32_t>(image.width()));
    putBigEndian(header, static_cast<std::uint32_t>(image.height()));
    header.insert(header.end(), {DEPTH, RGBA_COLOUR, 0, 0, 0});
    putChunk(file, "IHDR", header);
    Bytes bands;
    putBigEndian(bands, BANDED_PNG_ROWS);
    for (const std::uint32_t start : starts) {
        putBigEndian(bands, start);
    }
    putChunk(file, BANDS_CHUNK, bands);
    for (std::size_t at = 0; at < stream.size(); at += MOST_CHUNK_BYTES) {
        putChunk(file, "IDAT", ByteView(stream).subspan(at, std::min(MOST_CHUNK_BYTES, stream.size() - at)));
    }
    putChunk(file, "IEND", {});
    return file;
}

bool isBandedPng(ByteView file) {
    return layoutOf(file).has_value();
}

BandedRead readBandedPng(ByteView file, const RowBand& take) {
    const std::optional<BandedLayout> layout = layoutOf(file);
    if (!layout) {
        return BandedRead::NotBanded;
    }
    if (layout->bands() <= BANDS_DECODED_INLINE) {
        std::vector<Pixel> pixels = bandRoom(*layout);
        uLong checksum = adler32(0, nullptr, 0);
        for (std::size_t band = 0; band < layout->bands(); ++band) {
            const std::span rows = std::span(pixels).first(static_cast<std::size_t>(layout->rowsOf(band)) *
                                                           static_cast<std::size_t>(layout->width));
            const std::optional<std::uint32_t> bandChecksum = decodeBand(*layout, band, pixels);
            if (!bandChecksum) {
                return BandedRead::Damaged;
            }
            checksum = adler32_combine(checksum, *bandChecksum, layout->filteredBytes(band));
            take(rows);
        }
        return checksum == bigEndian(layout->stream, layout->starts.back()) ? BandedRead::Read : BandedRead::Damaged;
    }
    BandDecoding decoding(*layout, DecodingThreads::shared());
    return decoding.handOn(take);
}

} // namespace duzeva::host
