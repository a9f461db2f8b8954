#include "host/BandedPng.h"

#include "host/PngChunk.h"
#include "host/Services.h"
#include "host/WorkerThreads.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <csetjmp>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace duzeva::host {

namespace {

constexpr std::string_view BANDS_CHUNK = "bnDS";
constexpr std::size_t HEADER_BYTES = 13;
constexpr int CHANNELS = 4;
constexpr std::uint8_t DEPTH = 8;
constexpr std::uint8_t RGBA_COLOUR = 6;
constexpr std::size_t ZLIB_HEADER = 2;
/// The filters that rows may take. Paeth's, and the average's, would shrink the game's flat art by a few bytes in a
/// thousand at most, but undoing them costs libpng a branch or a division a byte: without them a picture decodes in
/// about three quarters of the time.
constexpr int ROW_FILTERS = PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP;
/// A final block of fixed codes that holds nothing but its end: what closes the writer's stream after its last band,
/// and a band's stream of its own.
constexpr std::array<std::uint8_t, 2> EMPTY_FINAL_BLOCK = {0x03, 0x00};
/// The empty stored block with which a full flush ends the bands' compressed rows.
constexpr std::array<std::uint8_t, 4> FULL_FLUSH_END = {0x00, 0x00, 0xFF, 0xFF};
/// How many bands each worker may decode ahead of those handed on, beside the two that the calling thread may.
constexpr std::size_t BANDS_AHEAD_A_THREAD = 2;
constexpr std::size_t BANDS_AHEAD_OF_OWNER = 2;

/// libpng reports errors by a long jump, so the steps that call it hold nothing that has a destructor.
struct PngErrors {
    std::jmp_buf escape{};
    std::string message;

    [[noreturn]] static void fail(png_structp png, png_const_charp message) {
        static_cast<PngErrors*>(png_get_error_ptr(png))->message = message;
        png_longjmp(png, 1);
    }
    static void ignoreWarning(png_structp, png_const_charp) {}
};

void appendWritten(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

/// What the writer reads of a picture.
class Picture {
public:
    Picture(int width, int height, std::span<const Pixel> pixels) : _width(width), _height(height), _pixels(pixels) {}

    int width() const { return _width; }
    int height() const { return _height; }
    /// Row after row, from the top.
    std::span<const Pixel> pixels() const { return _pixels; }

private:
    int _width;
    int _height;
    std::span<const Pixel> _pixels;
};

/// Writes the picture through libpng without compressing it, so that its rows come out filtered as libpng filters
/// them: each band's first row with a filter that takes nothing from the row above.
bool writeUncompressed(png_structp png, png_infop info, const Picture& image, Bytes& out) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_write_fn(png, &out, appendWritten, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), DEPTH,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, Z_NO_COMPRESSION);
    // Every filter that rows take from the start, so that libpng keeps the row above for those that read it.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, ROW_FILTERS);
    png_write_info(png, info);
    const auto* pixels = reinterpret_cast<png_const_bytep>(image.pixels().data());
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * CHANNELS;
    for (int y = 0; y < image.height(); ++y) {
        // The picture's first row is filtered against a row of zeros, as it is read, whether alone or whole.
        if (y % PNG_BAND_ROWS == 0 && y > 0) {
            png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_SUB);
        } else if (y % PNG_BAND_ROWS == 1 && y > 1) {
            png_set_filter(png, PNG_FILTER_TYPE_BASE, ROW_FILTERS);
        }
        png_write_row(png, pixels + static_cast<std::size_t>(y) * rowBytes);
    }
    png_write_end(png, nullptr);
    return true;
}

/// The rows of a picture as libpng filters them, each with its filter's byte before it.
Bytes filteredRows(const Picture& image) {
    PngErrors errors;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, PngErrors::fail, PngErrors::ignoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw HostError("Cannot write a PNG image: out of memory");
    }
    Bytes written;
    const bool wrote = writeUncompressed(png, info, image, written);
    png_destroy_write_struct(&png, &info);
    if (!wrote) {
        throw HostError("Cannot write a PNG image: " + errors.message);
    }
    Bytes stream;
    eachPngChunk(written, [&](const PngChunkView& chunk) {
        if (chunk.type == "IDAT") {
            stream.insert(stream.end(), chunk.data.begin(), chunk.data.end());
        }
        return true;
    });
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * CHANNELS + 1;
    Bytes rows(rowBytes * static_cast<std::size_t>(image.height()));
    uLongf size = rows.size();
    if (uncompress(rows.data(), &size, stream.data(), stream.size()) != Z_OK || size != rows.size()) {
        throw HostError("Cannot write a PNG image: its rows did not come back whole.");
    }
    return rows;
}

/// Owns a zlib stream that compresses.
struct Deflater : z_stream {
    Deflater() : z_stream{} {
        // As libpng compresses filtered rows.
        constexpr int MEMORY_LEVEL = 8;
        if (deflateInit2(this, Z_DEFAULT_COMPRESSION, Z_DEFLATED, MAX_WBITS, MEMORY_LEVEL, Z_FILTERED) != Z_OK) {
            throw HostError("Cannot write a PNG image: the compressor did not start.");
        }
    }
    ~Deflater() { deflateEnd(this); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    /// Compresses `bytes` into `out`, and with `Z_FULL_FLUSH` or `Z_FINISH` all that they leave waiting.
    void add(ByteView bytes, Bytes& out, int flush) {
        next_in = const_cast<Bytef*>(bytes.data());
        avail_in = static_cast<uInt>(bytes.size());
        constexpr std::size_t ROOM = std::size_t{1} << 16;
        while (true) {
            const std::size_t before = out.size();
            out.resize(before + ROOM);
            next_out = out.data() + before;
            avail_out = static_cast<uInt>(ROOM);
            const int result = deflate(this, flush);
            out.resize(out.size() - avail_out);
            if (result == Z_STREAM_END || (result == Z_OK && avail_in == 0 && avail_out > 0)) {
                return;
            }
            if (result != Z_OK && result != Z_BUF_ERROR) {
                throw HostError("Cannot write a PNG image: the compressor failed.");
            }
        }
    }
};

/// Serves libpng a band as a file of its own: the pieces of a PNG made up of the band's header, its compressed rows
/// and a close.
struct BandSource {
    std::vector<ByteView> pieces;
    std::size_t piece = 0;
    std::size_t at = 0;

    void add(ByteView bytes) { pieces.push_back(bytes); }

    static void read(png_structp png, png_bytep out, png_size_t size) {
        auto* source = static_cast<BandSource*>(png_get_io_ptr(png));
        while (size > 0) {
            if (source->piece == source->pieces.size()) {
                png_error(png, "the band is cut short");
            }
            const ByteView piece = source->pieces[source->piece];
            const std::size_t taken = std::min(size, piece.size() - source->at);
            std::memcpy(out, piece.data() + source->at, taken);
            out += taken;
            size -= taken;
            source->at += taken;
            if (source->at == piece.size()) {
                ++source->piece;
                source->at = 0;
            }
        }
    }
};

bool readBand(png_structp png, png_infop info, BandSource& source, int width, int rows, png_bytepp rowPointers,
              bool blueFirst) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_read_fn(png, &source, BandSource::read);
    // The chunks around the band are made up, and the file's own were checked whole. The band's rows are not summed
    // again: that would take a seventh longer, and a plain reader, which stops at the picture's last row, sums none
    // of the stream either, so a band whose rows are not those of its record shows the rows that it would show. The
    // end of the band's stream, and anything that it holds beyond the band's rows, is an error.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_set_benign_errors(png, 0);
    png_read_info(png, info);
    if (png_get_image_width(png, info) != static_cast<png_uint_32>(width) ||
        png_get_image_height(png, info) != static_cast<png_uint_32>(rows) ||
        png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * CHANNELS) {
        return false;
    }
    if (blueFirst) {
        png_set_bgr(png);
    }
    png_start_read_image(png);
    png_read_rows(png, rowPointers, nullptr, static_cast<png_uint_32>(rows));
    return true;
}

/// Whether a zlib stream starts as the writer's does: deflate with the widest window and no preset dictionary.
bool isWritersStreamHeader(ByteView data) {
    constexpr std::uint8_t DEFLATE_WIDEST_WINDOW = 0x78;
    constexpr std::uint8_t PRESET_DICTIONARY = 0x20;
    constexpr unsigned HEADER_DIVISOR = 31;
    return data.size() >= ZLIB_HEADER && data[0] == DEFLATE_WIDEST_WINDOW && (data[1] & PRESET_DICTIONARY) == 0 &&
           (unsigned{data[0]} << 8 | data[1]) % HEADER_DIVISOR == 0;
}

/// The first byte that a band's compressed rows inflate to, which is its first row's filter; none when they give none.
std::optional<std::uint8_t> firstFilterOf(ByteView rows) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        throw std::bad_alloc();
    }
    std::uint8_t filter = 0;
    stream.next_in = const_cast<Bytef*>(rows.data());
    stream.avail_in = static_cast<uInt>(rows.size());
    stream.next_out = &filter;
    stream.avail_out = 1;
    inflate(&stream, Z_SYNC_FLUSH);
    const bool found = stream.avail_out == 0;
    inflateEnd(&stream);
    return found ? std::optional(filter) : std::nullopt;
}

/// Whether a row under this filter is read without the row above it.
bool takesNothingFromAbove(std::optional<std::uint8_t> filter) {
    return filter == PNG_FILTER_VALUE_NONE || filter == PNG_FILTER_VALUE_SUB;
}

} // namespace

Bytes writeBandedPng(int width, int height, std::span<const Pixel> pixels) {
    const Picture image(width, height, pixels);
    const Bytes rows = filteredRows(image);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * CHANNELS + 1;
    const std::size_t bandBytes = rowBytes * PNG_BAND_ROWS;

    Bytes record;
    putBigEndian(record, PNG_BAND_ROWS);
    std::vector<Bytes> bands;
    Deflater deflater;
    std::size_t streamed = 0;
    for (std::size_t start = 0; start < rows.size(); start += bandBytes) {
        const ByteView band = ByteView(rows).subspan(start, std::min(bandBytes, rows.size() - start));
        Bytes& out = bands.emplace_back();
        deflater.add(band, out, Z_FULL_FLUSH);
        // The stream's own header comes before the first band's rows.
        putBigEndian(record, static_cast<std::uint32_t>(streamed + (start == 0 ? ZLIB_HEADER : 0)));
        putBigEndian(record, static_cast<std::uint32_t>(
                                 adler32(adler32(0, nullptr, 0), band.data(), static_cast<uInt>(band.size()))));
        streamed += out.size();
    }
    putBigEndian(record, static_cast<std::uint32_t>(streamed));
    Bytes close;
    deflater.add({}, close, Z_FINISH);

    Bytes file(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end());
    Bytes header;
    putBigEndian(header, static_cast<std::uint32_t>(image.width()));
    putBigEndian(header, static_cast<std::uint32_t>(image.height()));
    header.insert(header.end(), {DEPTH, RGBA_COLOUR, 0, 0, 0});
    putPngChunk(file, "IHDR", header);
    putPngChunk(file, BANDS_CHUNK, record);
    for (const Bytes& band : bands) {
        putPngChunk(file, "IDAT", band);
    }
    putPngChunk(file, "IDAT", close);
    putPngChunk(file, "IEND", {});
    return file;
}

std::optional<PngBands> PngBands::of(ByteView file) {
    PngBands bands;
    bool headed = false;
    ByteView record;
    std::vector<ByteView> imageData;
    // The writer's chunks, in its order: the header, the record, the image data, and nothing else up to the end.
    const bool asWritten = eachPngChunk(file, [&](const PngChunkView& chunk) {
        const std::string_view type = chunk.type;
        const ByteView data = chunk.data;
        if (type == "IHDR" && !std::exchange(headed, true)) {
            if (data.size() != HEADER_BYTES || data[8] != DEPTH || data[9] != RGBA_COLOUR || data[10] != 0 ||
                data[11] != 0 || data[12] != 0) {
                return false;
            }
            bands._width = static_cast<int>(std::min<std::uint32_t>(bigEndianAt(data, 0), MAX_PICTURE_SIDE + 1));
            bands._height = static_cast<int>(std::min<std::uint32_t>(bigEndianAt(data, 4), MAX_PICTURE_SIDE + 1));
            return true;
        }
        if (type == BANDS_CHUNK && headed && record.empty()) {
            record = data;
            return !record.empty();
        }
        if (type == "IDAT" && !record.empty()) {
            imageData.push_back(data);
            return true;
        }
        return type == "IEND";
    });
    if (!asWritten || bands._width < 1 || bands._height < 1 || bands._width > MAX_PICTURE_SIDE ||
        bands._height > MAX_PICTURE_SIDE || record.size() < 16 || record.size() % 8 != 0) {
        return std::nullopt;
    }
    // The rows a band, each band's start and checksum, and where the last one ends. Other rows a band than the
    // writer's would not fit the rooms that the bands are decoded into, and are left to the plain reader.
    if (bigEndianAt(record, 0) != PNG_BAND_ROWS) {
        return std::nullopt;
    }
    bands._bandRows = PNG_BAND_ROWS;
    const std::size_t count = (record.size() - 8) / 8;
    // The writer puts each band in an image data chunk of its own, and the stream's close in one more.
    if (count != static_cast<std::size_t>((bands._height + bands._bandRows - 1) / bands._bandRows) ||
        imageData.size() != count + 1 || !isWritersStreamHeader(imageData.front())) {
        return std::nullopt;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(bands._width) * CHANNELS + 1;
    auto streamSum = static_cast<std::uint32_t>(adler32(0, nullptr, 0));
    std::size_t chunkStart = 0;
    for (std::size_t band = 0; band < count; ++band) {
        const std::size_t start = bigEndianAt(record, 4 + 8 * band);
        const std::size_t headerBytes = band == 0 ? ZLIB_HEADER : 0;
        const ByteView chunk = imageData[band];
        // The stream's own header comes before the first band's rows, and each band ends as a full flush ends it.
        if (start != chunkStart + headerBytes || chunk.size() <= headerBytes + FULL_FLUSH_END.size() ||
            !std::ranges::equal(chunk.last(FULL_FLUSH_END.size()), FULL_FLUSH_END)) {
            return std::nullopt;
        }
        const std::uint32_t sum = bigEndianAt(record, 8 + 8 * band);
        bands._bands.push_back({chunk.subspan(headerBytes), sum});
        const std::size_t bandBytes = rowBytes * static_cast<std::size_t>(bands.rowsOf(band));
        streamSum = static_cast<std::uint32_t>(adler32_combine(streamSum, sum, static_cast<z_off_t>(bandBytes)));
        chunkStart += chunk.size();
    }
    if (bigEndianAt(record, record.size() - 4) != chunkStart) {
        return std::nullopt;
    }
    // The writer's close, whose checksum sums up those that the record gives the bands, after which the stream
    // holds nothing more: a plain reader reaches it past the last band's rows, as the bands' own streams end.
    Bytes close(EMPTY_FINAL_BLOCK.begin(), EMPTY_FINAL_BLOCK.end());
    putBigEndian(close, streamSum);
    if (!std::ranges::equal(imageData.back(), close)) {
        return std::nullopt;
    }
    bands._streamHeader = imageData.front().first(ZLIB_HEADER);
    return bands;
}

int PngBands::rowsOf(std::size_t band) const {
    return std::min(_bandRows, _height - firstRowOf(band));
}

bool PngBands::decode(std::size_t band, std::span<Pixel> rows) const {
    if (rows.size() < static_cast<std::size_t>(rowsOf(band)) * static_cast<std::size_t>(_width)) {
        return false;
    }
    return decodeInto(band, rows.data(), _width, false);
}

bool PngBands::decodeInto(std::size_t band, Pixel* top, std::ptrdiff_t stride, bool blueFirst) const {
    const int rowCount = rowsOf(band);
    const Band& part = _bands.at(band);
    // Decoded apart, a band's first row has no row above it to be filtered against; only the picture's first row may
    // be, against the row of zeros that any reader puts above it.
    if (band > 0 && !takesNothingFromAbove(firstFilterOf(part.rows))) {
        return false;
    }
    Bytes header;
    putBigEndian(header, static_cast<std::uint32_t>(_width));
    putBigEndian(header, static_cast<std::uint32_t>(rowCount));
    header.insert(header.end(), {DEPTH, RGBA_COLOUR, 0, 0, 0});
    Bytes headerChunk;
    putPngChunk(headerChunk, "IHDR", header);
    putBigEndian(headerChunk, static_cast<std::uint32_t>(ZLIB_HEADER + part.rows.size() + EMPTY_FINAL_BLOCK.size() +
                                                         sizeof(part.adler)));
    headerChunk.insert(headerChunk.end(), {'I', 'D', 'A', 'T'});
    Bytes close(EMPTY_FINAL_BLOCK.begin(), EMPTY_FINAL_BLOCK.end());
    putBigEndian(close, part.adler);
    // The chunk's checksum, which is not checked, and an end chunk.
    close.insert(close.end(), 4, 0);
    putPngChunk(close, "IEND", {});

    BandSource source;
    source.add(viewAsBytes(PNG_SIGNATURE));
    source.add(headerChunk);
    source.add(_streamHeader);
    source.add(part.rows);
    source.add(close);

    std::vector<png_bytep> rowPointers(static_cast<std::size_t>(rowCount));
    for (std::size_t y = 0; y < rowPointers.size(); ++y) {
        rowPointers[y] = reinterpret_cast<png_bytep>(top + static_cast<std::ptrdiff_t>(y) * stride);
    }
    PngErrors errors;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, PngErrors::fail, PngErrors::ignoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool read = info != nullptr && readBand(png, info, source, _width, rowCount, rowPointers.data(), blueFirst);
    png_destroy_read_struct(&png, &info, nullptr);
    return read;
}

bool readBands(const PngBands& bands, WorkerThreads& workers, const BandRows& prepare, const BandRows& take,
               const std::function<void()>& first) {
    const std::size_t count = bands.count();
    const std::size_t slots = std::min(count, BANDS_AHEAD_OF_OWNER + BANDS_AHEAD_A_THREAD * workers.count());
    const std::size_t slotPixels = static_cast<std::size_t>(bands.width()) * static_cast<std::size_t>(bands.bandRows());
    // A room for each band that may be decoded ahead, and the calling thread's own.
    std::vector<Pixel> rooms(slotPixels * (slots + 1));
    const std::size_t ownRoom = slots;
    std::vector<bool> ready(count, false);
    // Whether a room is being written, which may go on after the calling thread has decoded its band itself.
    std::vector<bool> writing(slots, false);
    std::mutex mutex;
    std::condition_variable roomFreed;
    std::size_t claimed = 0;
    std::size_t handedOn = 0;
    bool stopped = false;
    bool damaged = false;
    std::exception_ptr failure;

    const auto rows = [&](std::size_t band, std::size_t room) {
        return std::span(rooms).subspan(room * slotPixels,
                                        static_cast<std::size_t>(bands.rowsOf(band)) * bands.width());
    };
    // Decodes a band into a room, with the lock given up meanwhile. A failure stops the rest.
    const auto decodeInto = [&](std::unique_lock<std::mutex>& lock, std::size_t band, std::size_t room) {
        lock.unlock();
        bool sound = false;
        std::exception_ptr thrown;
        try {
            sound = bands.decode(band, rows(band, room));
            if (sound) {
                prepare(band, rows(band, room));
            }
        } catch (...) {
            thrown = std::current_exception();
        }
        lock.lock();
        if (!sound || thrown) {
            stopped = true;
            roomFreed.notify_all();
            damaged = damaged || !sound;
            failure = failure ? failure : thrown;
        }
        return sound && !thrown;
    };
    const auto mayClaim = [&] {
        return !stopped && claimed < count && claimed < handedOn + slots && !writing[claimed % slots];
    };
    const auto decodeNext = [&](std::unique_lock<std::mutex>& lock) {
        const std::size_t band = claimed++;
        writing[band % slots] = true;
        ready[band] = decodeInto(lock, band, band % slots);
        writing[band % slots] = false;
        roomFreed.notify_one();
    };

    const auto help = [&] {
        std::unique_lock lock(mutex);
        while (!stopped && claimed < count) {
            if (mayClaim()) {
                decodeNext(lock);
                continue;
            }
            roomFreed.wait(lock);
        }
    };
    // This thread never waits for a band that another has in hand, as that thread may not run again for a while on a
    // busy machine: it decodes a band further on while it may, and otherwise that band itself, in its own room.
    const auto own = [&] {
        std::unique_lock lock(mutex);
        const auto stopOnFailure = [&](const std::function<void()>& step) {
            lock.unlock();
            try {
                step();
            } catch (...) {
                lock.lock();
                stopped = true;
                roomFreed.notify_all();
                throw;
            }
            lock.lock();
        };
        if (first) {
            stopOnFailure(first);
        }
        while (!stopped && handedOn < count) {
            const std::size_t band = handedOn;
            std::size_t room = band % slots;
            if (!ready[band]) {
                if (mayClaim()) {
                    decodeNext(lock);
                    continue;
                }
                claimed = std::max(claimed, band + 1);
                room = ownRoom;
                if (!decodeInto(lock, band, room)) {
                    break;
                }
            }
            stopOnFailure([&] { take(band, rows(band, room)); });
            ++handedOn;
            roomFreed.notify_one();
        }
        // This thread may have decoded the last bands itself, which wakes no helper: those that wait for room would
        // wait on, and the caller with them.
        stopped = true;
        roomFreed.notify_all();
    };
    workers.runAlongside(help, own);
    if (failure) {
        std::rethrow_exception(failure);
    }
    return !damaged && handedOn == count;
}

} // namespace duzeva::host
