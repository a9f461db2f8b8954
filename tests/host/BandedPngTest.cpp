#include "host/BandedPng.h"

#include "host/Image.h"
#include "host/Services.h"
#include "host/WorkerThreads.h"
#include "host/processor/ProcessorDevice.h"
#include "host/testing/OffscreenGraphics.h"
#include "host/testing/RecordingConsole.h"
#include "support/host/PngChunks.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>
#include <unistd.h>

namespace duzeva::host {
namespace {

/// Colours that change from texel to texel and row to row, as every filter that the writer takes is then worth trying,
/// with clear and half-clear texels among them.
Image noisy(int width, int height) {
    Image image(width, height);
    std::uint32_t state = 12345;
    for (Pixel& pixel : image.pixels()) {
        state = state * 1103515245 + 12345;
        pixel = {static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
                 static_cast<std::uint8_t>(state >> 8), static_cast<std::uint8_t>((state >> 20) % 3 * 127)};
    }
    return image;
}

/// A copy of a file whose image data lie in one chunk, or in two when `split` lies inside them.
Bytes withImageDataSplitAt(const Bytes& file, std::size_t split) {
    Bytes relaid(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(PNG_SIGNATURE.size()));
    Bytes data;
    for (std::size_t at = PNG_SIGNATURE.size(); at < file.size();) {
        const std::size_t length = bigEndianAt(file, at);
        const std::string_view type = viewAsText(ByteView(file).subspan(at + 4, 4));
        const ByteView chunk = ByteView(file).subspan(at + 8, length);
        if (type == "IDAT") {
            data.insert(data.end(), chunk.begin(), chunk.end());
        } else if (type == "IEND") {
            const std::size_t first = split > 0 && split < data.size() ? split : data.size();
            putPngChunk(relaid, "IDAT", ByteView(data).first(first));
            if (first < data.size()) {
                putPngChunk(relaid, "IDAT", ByteView(data).subspan(first));
            }
            putPngChunk(relaid, "IEND", {});
        } else {
            relaid.insert(relaid.end(), file.begin() + static_cast<std::ptrdiff_t>(at),
                          file.begin() + static_cast<std::ptrdiff_t>(at + PNG_CHUNK_FRAME + length));
        }
        at += PNG_CHUNK_FRAME + length;
    }
    return relaid;
}

/// The bytes of a row under a PNG filter (0 none, 1 the texel before, 2 the row above, 3 their average, 4 Paeth's),
/// given the row above, or an empty one for a row that may not read it.
Bytes filteredRow(ByteView row, ByteView above, std::uint8_t filter) {
    constexpr std::size_t TEXEL = sizeof(Pixel);
    Bytes out{filter};
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int left = i >= TEXEL ? row[i - TEXEL] : 0;
        const int up = above.empty() ? 0 : above[i];
        const int upLeft = above.empty() || i < TEXEL ? 0 : above[i - TEXEL];
        const int guess = left + up - upLeft;
        const int nearest =
            std::abs(guess - left) <= std::abs(guess - up) && std::abs(guess - left) <= std::abs(guess - upLeft) ? left
            : std::abs(guess - up) <= std::abs(guess - upLeft)                                                   ? up
                                                               : upLeft;
        const std::array<int, 5> predicted = {0, left, up, (left + up) / 2, nearest};
        out.push_back(static_cast<std::uint8_t>(row[i] - predicted.at(filter)));
    }
    return out;
}

/// The filter that a row of a PNG takes, by its number from the top.
using RowFilters = std::function<std::uint8_t(int row)>;

/// Every row unfiltered.
std::uint8_t unfiltered(int) {
    return 0;
}

/// A whole PNG laid out as the writer lays out its bands, with sound checksums throughout, but in bands of `bandRows`
/// rows, each row under the filter that `filterOf` gives it, against the row above; each band's rows flushed by
/// `flush`, which with `Z_SYNC_FLUSH` lets a band refer to those before it.
Bytes bandedPngOf(const Image& image, int bandRows, const RowFilters& filterOf = unfiltered, int flush = Z_FULL_FLUSH) {
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * sizeof(Pixel) + 1;
    const std::size_t bandBytes = rowBytes * static_cast<std::size_t>(bandRows);
    Bytes rows;
    ByteView above;
    for (int y = 0; y < image.height(); ++y) {
        const ByteView row(
            reinterpret_cast<const std::uint8_t*>(image.pixels().data() + y * std::ptrdiff_t{image.width()}),
            rowBytes - 1);
        const Bytes filtered = filteredRow(row, above, filterOf(y));
        rows.insert(rows.end(), filtered.begin(), filtered.end());
        above = row;
    }
    z_stream deflater{};
    deflateInit(&deflater, Z_DEFAULT_COMPRESSION);
    const auto compress = [&](const std::uint8_t* data, std::size_t size, int flushed) {
        Bytes out(deflateBound(&deflater, static_cast<uLong>(size)) + 64);
        deflater.next_in = const_cast<Bytef*>(data);
        deflater.avail_in = static_cast<uInt>(size);
        deflater.next_out = out.data();
        deflater.avail_out = static_cast<uInt>(out.size());
        deflate(&deflater, flushed);
        out.resize(out.size() - deflater.avail_out);
        return out;
    };
    Bytes record;
    putBigEndian(record, static_cast<std::uint32_t>(bandRows));
    std::vector<Bytes> bands;
    std::size_t streamed = 0;
    for (std::size_t start = 0; start < rows.size(); start += bandBytes) {
        const std::size_t size = std::min(bandBytes, rows.size() - start);
        bands.push_back(compress(rows.data() + start, size, flush));
        constexpr std::size_t ZLIB_HEADER = 2;
        putBigEndian(record, static_cast<std::uint32_t>(streamed + (start == 0 ? ZLIB_HEADER : 0)));
        putBigEndian(record, static_cast<std::uint32_t>(
                                 adler32(adler32(0, nullptr, 0), rows.data() + start, static_cast<uInt>(size))));
        streamed += bands.back().size();
    }
    putBigEndian(record, static_cast<std::uint32_t>(streamed));
    const Bytes close = compress(nullptr, 0, Z_FINISH);
    deflateEnd(&deflater);

    Bytes file = pngStart(static_cast<std::uint32_t>(image.width()), static_cast<std::uint32_t>(image.height()), 8,
                          PNG_COLOR_TYPE_RGBA);
    putPngChunk(file, "bnDS", record);
    for (const Bytes& band : bands) {
        putPngChunk(file, "IDAT", band);
    }
    putPngChunk(file, "IDAT", close);
    putPngChunk(file, "IEND", {});
    return file;
}

struct Chunk {
    std::string type;
    Bytes data;
};

/// The chunks of a whole PNG, from its header to its end chunk.
std::vector<Chunk> chunksOf(ByteView file) {
    std::vector<Chunk> chunks;
    eachPngChunk(file, [&](const PngChunkView& chunk) {
        chunks.push_back({std::string(chunk.type), Bytes(chunk.data.begin(), chunk.data.end())});
        return true;
    });
    return chunks;
}

/// A PNG of these chunks, each with a sound checksum.
Bytes pngOfChunks(const std::vector<Chunk>& chunks) {
    Bytes file(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end());
    for (const Chunk& chunk : chunks) {
        putPngChunk(file, chunk.type, chunk.data);
    }
    return file;
}

/// A copy of a PNG whose chunks `change` has changed, each with its checksum made to match again.
Bytes withChunks(ByteView file, const std::function<void(std::vector<Chunk>&)>& change) {
    std::vector<Chunk> chunks = chunksOf(file);
    change(chunks);
    return pngOfChunks(chunks);
}

/// The chunk that closes the stream of a file of the writer's: its last image data.
Chunk& closeOf(std::vector<Chunk>& chunks) {
    return chunks[chunks.size() - 2];
}

/// The writer's file of a picture one of whose texels in `band` is changed afterwards, under the record of that band's
/// checksum and the close of the picture as it was: a file whose record and close agree, but not its rows.
Bytes withRowsChangedInBand(const Image& image, std::size_t band) {
    Image changed = image;
    changed.at(image.width() / 2, static_cast<int>(band) * PNG_BAND_ROWS + 3).green ^= 0x10;
    const std::vector<Chunk> original = chunksOf(writeBandedPng(image));
    return withChunks(writeBandedPng(changed), [&](std::vector<Chunk>& chunks) {
        // The record, after its rows a band: each band's start, then its checksum.
        const std::size_t sumAt = 4 + 8 * band + 4;
        std::copy_n(original[1].data.begin() + static_cast<std::ptrdiff_t>(sumAt), 4,
                    chunks[1].data.begin() + static_cast<std::ptrdiff_t>(sumAt));
        closeOf(chunks) = original[original.size() - 2];
    });
}

/// A file near to those of the writer, and whether it is one that bands may be decoded from apart.
struct Relaid {
    std::string name;
    Bytes file;
    bool inBands;
};

/// Files of the writer's layout whose rows take every filter on each band's first row, whose stream is closed
/// otherwise than the writer closes it or whose bands disagree with their record, each whole, with sound checksums.
std::vector<Relaid> filesLikeTheWriters(const Image& image) {
    std::vector<Relaid> files;
    const Bytes written = writeBandedPng(image);
    files.push_back({"as written", written, true});
    const int bands = (image.height() + PNG_BAND_ROWS - 1) / PNG_BAND_ROWS;
    constexpr std::uint8_t SUB = 1;
    constexpr std::uint8_t PAETH = 4;
    for (int band = 0; band < bands; ++band) {
        for (std::uint8_t filter = 0; filter <= PAETH; ++filter) {
            // The other rows take every filter in turn, but for the other bands' first rows.
            const RowFilters filterOf = [&](int row) {
                return row == band * PNG_BAND_ROWS ? filter
                       : row % PNG_BAND_ROWS == 0  ? std::uint8_t{0}
                                                   : static_cast<std::uint8_t>(row % 5);
            };
            // The picture's own first row is filtered against a row of zeros by any reader.
            files.push_back({fmt::format("band {} starting with filter {}", band, filter),
                             bandedPngOf(image, PNG_BAND_ROWS, filterOf), band == 0 || filter <= SUB});
        }
    }

    const auto closedBy = [&](const std::string& name, const std::function<void(Bytes&)>& change) {
        files.push_back(
            {name, withChunks(written, [&](std::vector<Chunk>& chunks) { change(closeOf(chunks).data); }), false});
    };
    closedBy("a close whose checksum is one off", [](Bytes& close) { ++close.back(); });
    closedBy("a close whose checksum is of other rows", [](Bytes& close) { close[2] ^= 0x40; });
    closedBy("a close without its checksum", [](Bytes& close) { close.resize(2); });
    closedBy("an empty close", [](Bytes& close) { close.clear(); });
    closedBy("a close with a byte more", [](Bytes& close) { close.push_back(0); });
    // An empty block of fixed codes that is not the last, which leaves the stream open.
    closedBy("a close that is not final", [](Bytes& close) { close[0] = 0x02; });
    // An empty stored block, which any reader takes as the end, but the writer does not write.
    closedBy("a close of a stored block", [](Bytes& close) {
        close.insert(close.begin() + 2, {0x00, 0xFF, 0xFF});
        close[0] = 0x01;
    });
    files.push_back(
        {"no close", withChunks(written, [](std::vector<Chunk>& chunks) { chunks.erase(chunks.end() - 2); }), false});
    files.push_back({"a close in two chunks",
                     withChunks(written,
                                [](std::vector<Chunk>& chunks) {
                                    Bytes& close = closeOf(chunks).data;
                                    const Bytes sum(close.begin() + 2, close.end());
                                    close.resize(2);
                                    chunks.insert(chunks.end() - 1, Chunk{"IDAT", sum});
                                }),
                     false});

    // Neither reader sums the rows again, and both show those that the band holds.
    files.push_back({"a band whose rows are not those recorded", withRowsChangedInBand(image, 1), true});
    files.push_back(
        {"a band whose recorded checksum is wrong", withChunkByteChanged(written, "bnDS", 4 + 8 + 7), false});

    // Bands that repeat the first, which a stream not flushed fully between them refers back to.
    Image repeating(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            repeating.at(x, y) = image.at(x, y % PNG_BAND_ROWS);
        }
    }
    files.push_back(
        {"bands that refer to those before", bandedPngOf(repeating, PNG_BAND_ROWS, unfiltered, Z_SYNC_FLUSH), false});

    files.push_back({"a text between bands",
                     withChunks(written,
                                [](std::vector<Chunk>& chunks) {
                                    chunks.insert(chunks.begin() + 3, Chunk{"tEXt", Bytes{'a', 0, 'b'}});
                                }),
                     false});
    files.push_back({"a text before the record",
                     withChunks(written,
                                [](std::vector<Chunk>& chunks) {
                                    chunks.insert(chunks.begin() + 1, Chunk{"tEXt", Bytes{'a', 0, 'b'}});
                                }),
                     false});
    return files;
}

/// What a reader makes of a file: its picture, or none when it refuses it.
using Outcome = std::optional<Image>;

Outcome readPlainly(ByteView file) {
    try {
        return Image::decode(file);
    } catch (const HostError&) {
        return std::nullopt;
    }
}

/// The picture from bands decoded apart, or none when the file is not in bands or a band disagrees with its record.
Outcome readInBands(ByteView file, WorkerThreads& workers) {
    const std::optional<PngBands> bands = PngBands::of(file);
    if (!bands) {
        return std::nullopt;
    }
    Image apart(bands->width(), bands->height());
    const auto take = [&](std::size_t band, std::span<Pixel> rows) {
        std::ranges::copy(rows, apart.pixels().begin() + bands->firstRowOf(band) * std::ptrdiff_t{bands->width()});
    };
    if (!readBands(*bands, workers, [](std::size_t, std::span<Pixel>) {}, take)) {
        return std::nullopt;
    }
    return apart;
}

// A file is read in bands only when each band decoded apart gives the rows that the whole stream gives, and that any
// reader takes; any other is left to the plain reader, which then reads or refuses it as it would without bands.
TEST(BandedPngs, OnlyAFileLaidOutAsTheWriterLaysItOutIsReadInBands) {
    WorkerThreads workers(2);
    const Image image = noisy(23, 3 * PNG_BAND_ROWS + 7);
    for (const Relaid& relaid : filesLikeTheWriters(image)) {
        SCOPED_TRACE(relaid.name);
        ASSERT_TRUE(ImageReader::isWholePng(relaid.file));
        const Outcome plain = readPlainly(relaid.file);
        const Outcome apart = readInBands(relaid.file, workers);
        EXPECT_EQ(apart.has_value(), relaid.inBands);
        if (apart) {
            EXPECT_TRUE(plain && *apart == *plain) << "read otherwise by the plain reader";
        }
    }
}

// Either device reads a file in bands where it may, and otherwise through the plain reader, even once some bands
// have been decoded: it shows what the plain reader reads, and a file that the plain reader refuses shows clear. The
// processor's device decodes bands straight into its texels, in either order of its channels, and may begin to on its
// workers before the picture is first read.
TEST(BandedPngs, EachDeviceShowsOfAFileWhatThePlainReaderReadsOfIt) {
    const Installed<RecordingConsole> log;
    const Image image = noisy(23, 3 * PNG_BAND_ROWS + 7);
    const OffscreenGraphics screen{8, 8};
    // A device of each kind for each way, as a device decodes a file of the same bytes only once.
    struct Processor {
        std::string name;
        bool soon;
        ProcessorDevice device;
    };
    std::array<Processor, 4> processors = {{{"RGBA", false, {8, 8, PixelOrder::Rgba}},
                                            {"BGRA", false, {8, 8, PixelOrder::Bgra}},
                                            {"RGBA, begun soon", true, {8, 8, PixelOrder::Rgba}},
                                            {"BGRA, begun soon", true, {8, 8, PixelOrder::Bgra}}}};
    for (const Relaid& relaid : filesLikeTheWriters(image)) {
        const Outcome plain = readPlainly(relaid.file);
        const Image expected = plain ? *plain : Image(image.width(), image.height());
        {
            SCOPED_TRACE(relaid.name + " on GL");
            EXPECT_TRUE(graphics().decodeTexture(relaid.file)->readPixels() == expected);
        }
        for (Processor& processor : processors) {
            SCOPED_TRACE(relaid.name + " in " + processor.name);
            const Ref<Texture> texture = processor.device.decodeTexture(relaid.file);
            if (processor.soon) {
                texture->decodeSoon();
            }
            EXPECT_TRUE(texture->readPixels() == expected);
        }
    }
}

// The calling thread decodes the last band itself when a slow helper still writes that band's room, and the other
// helpers wait for room with nothing left to claim. Handing on a band and the slow helper's end each wake one of them;
// a reader that woke no more would wait for the rest for ever. The helpers are held so that exactly this happens,
// with more of them waiting than those wake. The reader runs in a child process, which an alarm ends should it hang.
TEST(BandedPngsDeathTest, TheCallerDecodingTheLastBandItselfLeavesNoHelperWaitingForRoom) {
    constexpr std::size_t HELPERS = 5;
    // The rooms for bands decoded ahead with that many helpers. The band after them is the last, in the first's room.
    constexpr std::size_t ROOMS = 2 + 2 * HELPERS;
    constexpr std::size_t LAST = ROOMS;
    const Image image = noisy(3, static_cast<int>(LAST + 1) * PNG_BAND_ROWS);
    const Bytes file = writeBandedPng(image);
    const auto readsWhole = [&] {
        alarm(10);
        WorkerThreads workers(HELPERS);
        const std::optional<PngBands> bands = PngBands::of(file);
        // Each helper holds its first band until it is let go: the first band's helper until the last band is handed
        // on, the others until the band before it is.
        std::array<std::atomic<int>, HELPERS> prepared{};
        std::atomic<std::size_t> held = 0;
        std::atomic<std::size_t> letGo = 0;
        std::atomic<bool> othersGoOn = false;
        std::atomic<bool> slowGoesOn = false;
        const auto prepare = [&](std::size_t band, std::span<Pixel>) {
            if (band >= HELPERS || prepared[band]++ > 0) {
                return;
            }
            ++held;
            const std::atomic<bool>& goOn = band == 0 ? slowGoesOn : othersGoOn;
            while (!goOn) {
                std::this_thread::yield();
            }
            ++letGo;
        };
        // Meanwhile the calling thread decodes every other band itself.
        const auto first = [&] {
            while (held < HELPERS) {
                std::this_thread::yield();
            }
        };
        Image read(image.width(), image.height());
        const auto take = [&](std::size_t band, std::span<Pixel> rows) {
            std::ranges::copy(rows, read.pixels().begin() + bands->firstRowOf(band) * std::ptrdiff_t{image.width()});
            if (band == LAST - 1) {
                othersGoOn = true;
                while (letGo < HELPERS - 1) {
                    std::this_thread::yield();
                }
                // Time for them to wait for room, and for those woken among them to wait again.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            } else if (band == LAST) {
                slowGoesOn = true;
            }
        };
        const bool whole = bands && readBands(*bands, workers, prepare, take, first);
        std::_Exit(whole && read == image ? 0 : 1);
    };
    EXPECT_EXIT(readsWhole(), testing::ExitedWithCode(0), "");
}

TEST(BandedPngs, EachBandDecodedApartAndTheWholeFileByAnyReaderAreThePicture) {
    WorkerThreads workers(3);
    // One texel, one column, exactly one band, and several with a short last band.
    for (const auto& [width, height] : {std::pair{1, 1}, {1, 40}, {33, PNG_BAND_ROWS}, {70, 100}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        const Image image = noisy(width, height);
        const Bytes file = writeBandedPng(image);
        ASSERT_TRUE(ImageReader::isWholePng(file));
        EXPECT_EQ(Image::decode(file), image);

        const std::optional<PngBands> bands = PngBands::of(file);
        ASSERT_TRUE(bands);
        ASSERT_EQ(bands->count(), static_cast<std::size_t>((height + PNG_BAND_ROWS - 1) / PNG_BAND_ROWS));
        Image apart(width, height);
        std::vector<std::size_t> order;
        std::atomic<int> prepared = 0;
        int begun = 0;
        const bool read = readBands(
            *bands, workers, [&](std::size_t, std::span<Pixel>) { ++prepared; },
            [&](std::size_t band, std::span<Pixel> rows) {
                EXPECT_EQ(begun, 1) << "the first step runs before any band is handed on";
                order.push_back(band);
                std::ranges::copy(rows, apart.pixels().begin() + bands->firstRowOf(band) * std::ptrdiff_t{width});
            },
            [&] { ++begun; });
        EXPECT_TRUE(read);
        EXPECT_EQ(apart, image);
        EXPECT_GE(prepared, static_cast<int>(bands->count())) << "a band may be decoded twice, but not left out";
        EXPECT_TRUE(std::ranges::is_sorted(order) && order.size() == bands->count()) << "handed on once each, in order";
    }
}

TEST(BandedPngs, RowsAreFilteredOnlyByTheFiltersThatAreQuickToUndo) {
    // Noise, and a slope across and down, on which the filters that read the row above and the texel before would
    // otherwise win rows.
    Image slope(90, 3 * PNG_BAND_ROWS);
    for (int y = 0; y < slope.height(); ++y) {
        for (int x = 0; x < slope.width(); ++x) {
            slope.at(x, y) = {static_cast<std::uint8_t>(3 * x + 5 * y), static_cast<std::uint8_t>(x * y),
                              static_cast<std::uint8_t>(7 * x), static_cast<std::uint8_t>(255 - 2 * y)};
        }
    }
    for (const Image& image : {noisy(90, 3 * PNG_BAND_ROWS), slope}) {
        const Bytes file = writeBandedPng(image);
        Bytes stream;
        for (const Chunk& chunk : chunksOf(file)) {
            if (chunk.type == "IDAT") {
                stream.insert(stream.end(), chunk.data.begin(), chunk.data.end());
            }
        }
        const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * sizeof(Pixel) + 1;
        Bytes rows(rowBytes * static_cast<std::size_t>(image.height()));
        uLongf size = rows.size();
        ASSERT_EQ(uncompress(rows.data(), &size, stream.data(), stream.size()), Z_OK);
        ASSERT_EQ(size, rows.size());
        for (std::size_t row = 0; row < rows.size() / rowBytes; ++row) {
            constexpr std::uint8_t UP = 2;
            EXPECT_LE(rows[row * rowBytes], UP) << "row " << row << " takes the average or Paeth's filter";
        }
        EXPECT_EQ(Image::decode(file), image);
    }
}

// Pictures written before the writer left out the filters that are slow to undo, as a player's cache may hold them.
TEST(BandedPngs, RowsUnderEveryFilterAreDecodedInBandsAsByAnyReader) {
    WorkerThreads workers(2);
    const Image image = noisy(23, 3 * PNG_BAND_ROWS + 7);
    const Bytes file = bandedPngOf(image, PNG_BAND_ROWS, [](int row) {
        return static_cast<std::uint8_t>(row % PNG_BAND_ROWS == 0 ? row / PNG_BAND_ROWS % 2 : row % 5);
    });
    ASSERT_TRUE(ImageReader::isWholePng(file));
    ASSERT_EQ(Image::decode(file), image);
    const std::optional<PngBands> bands = PngBands::of(file);
    ASSERT_TRUE(bands);
    Image apart(image.width(), image.height());
    EXPECT_TRUE(readBands(
        *bands, workers, [](std::size_t, std::span<Pixel>) {},
        [&](std::size_t band, std::span<Pixel> rows) {
            std::ranges::copy(rows, apart.pixels().begin() + bands->firstRowOf(band) * std::ptrdiff_t{image.width()});
        }));
    EXPECT_EQ(apart, image);
}

TEST(BandedPngs, AFileWhoseRecordOfItsBandsCannotBeTrueIsLeftToThePlainReader) {
    const Image image = noisy(20, 50);
    const Bytes file = writeBandedPng(image);

    // A record of more rows a band than make up the picture's bands cannot be true.
    EXPECT_FALSE(PngBands::of(withChunkByteChanged(file, "bnDS", 3)));
    // The writer's record over its image data in another layout of chunks: one, or one more in the middle.
    for (const std::size_t split : {std::size_t{0}, std::size_t{100}}) {
        const Bytes relaid = withImageDataSplitAt(file, split);
        ASSERT_TRUE(ImageReader::isWholePng(relaid));
        EXPECT_FALSE(PngBands::of(relaid)) << split;
        EXPECT_EQ(Image::decode(relaid), image) << split;
    }
    // A file of another kind or colour type has no bands to read.
    EXPECT_FALSE(PngBands::of(Bytes(file.begin(), file.end() - 12))) << "cut short";
    const Bytes grey = [] {
        Bytes file = writeBandedPng(Image(4, 4));
        file[8 + 8 + 9] = 0;
        return file;
    }();
    EXPECT_FALSE(PngBands::of(grey));
}

// Bands of other heights than the writer's would not fit the rooms that they are decoded into.
TEST(BandedPngs, ARecordOfBandsOfAnyOtherHeightThanTheWritersIsLeftToThePlainReader) {
    WorkerThreads workers(3);
    const Image image = noisy(7, 3 * PNG_BAND_ROWS + 5);
    const auto ignore = [](std::size_t, std::span<Pixel>) {};
    for (int bandRows = 1; bandRows <= image.height(); ++bandRows) {
        SCOPED_TRACE(testing::Message() << bandRows << " rows a band");
        const Bytes file = bandedPngOf(image, bandRows);
        ASSERT_TRUE(ImageReader::isWholePng(file));
        EXPECT_EQ(Image::decode(file), image);
        const std::optional<PngBands> bands = PngBands::of(file);
        EXPECT_EQ(bands.has_value(), bandRows == PNG_BAND_ROWS);
        if (!bands) {
            continue;
        }
        Image apart(image.width(), image.height());
        const auto take = [&](std::size_t band, std::span<Pixel> rows) {
            std::ranges::copy(rows, apart.pixels().begin() + bands->firstRowOf(band) * std::ptrdiff_t{image.width()});
        };
        EXPECT_TRUE(readBands(*bands, workers, ignore, take));
        EXPECT_EQ(apart, image);
    }
}

TEST(BandedPngs, AFailureWhileTakingABandStopsTheDecodingAndComesThrough) {
    WorkerThreads workers(3);
    const Bytes file = writeBandedPng(noisy(8, 200));
    const std::optional<PngBands> bands = PngBands::of(file);
    ASSERT_TRUE(bands);
    std::size_t taken = 0;
    const auto take = [&](std::size_t band, std::span<Pixel>) {
        ++taken;
        if (band == 3) {
            throw std::runtime_error("no room");
        }
    };
    EXPECT_THROW(readBands(*bands, workers, [](std::size_t, std::span<Pixel>) {}, take), std::runtime_error);
    EXPECT_EQ(taken, 4U);
    // The threads are free for the next picture.
    EXPECT_TRUE(readBands(*bands, workers, [](std::size_t, std::span<Pixel>) {}, [](std::size_t, std::span<Pixel>) {}));
}

TEST(WorkerThreadsTest, EachThreadHelpsOnceBesideTheOwnerAndAllHaveReturnedWhenItDoes) {
    WorkerThreads workers(4);
    for (int round = 0; round < 3; ++round) {
        std::atomic<int> helped = 0;
        std::atomic<int> running = 0;
        workers.runAlongside(
            [&] {
                ++running;
                ++helped;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                --running;
            },
            [&] {
                while (helped < 4) {
                    std::this_thread::yield();
                }
            });
        EXPECT_EQ(helped, 4);
        EXPECT_EQ(running, 0) << "round " << round;
    }
}

// Work started on the workers leaves the caller free, and holds up no work that the caller then waits for.
TEST(WorkerThreadsTest, WorkStartedAlongsideRunsOnEachThreadWhileTheCallerGoesOn) {
    constexpr unsigned THREADS = 3;
    WorkerThreads workers(THREADS);
    std::atomic<bool> released = false;
    std::atomic<unsigned> ran = 0;
    workers.startAlongside([&] {
        released.wait(false);
        ++ran;
    });
    bool own = false;
    workers.runAlongside([] {}, [&] { own = true; });
    EXPECT_TRUE(own);
    EXPECT_EQ(ran, 0U);
    released = true;
    released.notify_all();
    for (unsigned seen = ran; seen < THREADS; seen = ran) {
        std::this_thread::yield();
    }
    EXPECT_EQ(ran, THREADS);
}

// A process pinned to a few cores starts threads for those, not for every core of the machine.
TEST(WorkerThreadsTest, FittingCountFollowsTheCoresThatTheCallerMayRunOn) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    struct Restore {
        const cpu_set_t& cores;
        ~Restore() { sched_setaffinity(0, sizeof(cores), &cores); }
    } restore{allowed};
    struct Case {
        int cores;
        unsigned threads;
    };
    // One core still gets a helper; at least one core is left to the owner; six threads at most.
    for (const auto [cores, threads] : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{5, 4}, Case{8, 6}, Case{12, 6}}) {
        if (CPU_COUNT(&allowed) < cores) {
            continue;
        }
        cpu_set_t narrowed;
        CPU_ZERO(&narrowed);
        for (int core = 0, taken = 0; core < CPU_SETSIZE && taken < cores; ++core) {
            if (CPU_ISSET(core, &allowed)) {
                CPU_SET(core, &narrowed);
                ++taken;
            }
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof(narrowed), &narrowed), 0);
        EXPECT_EQ(WorkerThreads::allowedCores(), static_cast<unsigned>(cores));
        EXPECT_EQ(WorkerThreads::fittingCount(), threads) << cores << " cores";
    }
}

} // namespace
} // namespace duzeva::host
