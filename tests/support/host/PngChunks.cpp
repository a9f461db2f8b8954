/*
 * Builds PNG files in memory and alters chunks of existing ones. `pngOf` lays out the pixel rows,
 * compresses them with `zlibOf` and puts them behind the start that `pngStart` makes. The two
 * changing functions take their file by value, so the caller's copy stays as it was, and both end
 * in `withChunkChanged`, which renews the checksum.
 */
#include "support/host/PngChunks.h"

#include <zlib.h>

#include <array>
#include <stdexcept>

namespace duzeva::host {

Bytes pngStart(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colourType,
               bool interlaced) {
    Bytes file(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end());
    Bytes header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    // After depth and colour type come the compression and filter methods, for which PNG defines
    // only 0, and then the interlace method.
    header.insert(header.end(), {depth, colourType, 0, 0, static_cast<std::uint8_t>(interlaced ? 1 : 0)});
    putPngChunk(file, "IHDR", header);
    return file;
}

Bytes zlibOf(ByteView bytes) {
    // `size` goes in as the room available, enough for the worst case, and comes out as the length
    // written, to which the buffer is then cut.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    Bytes out(size);
    compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

Bytes pngOf(const Image& image, bool interlaced) {
    struct Pass {
        int left = 0;
        int top = 0;
        int across = 1;
        int down = 1;
    };
    // Interlacing takes every eighth pixel of every eighth row first, and fills in between in six more passes.
    constexpr std::array<Pass, 7> PASSES = {
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    const std::array<Pass, 1> whole = {Pass{}};
    Bytes rows;
    // On an 8x8 image the seven passes take 1, 1, 2, 4, 8, 16 and 32 pixels, 64 in all. The single
    // plain pass takes each pixel in reading order.
    for (const Pass& pass : interlaced ? std::span<const Pass>(PASSES) : std::span<const Pass>(whole)) {
        // A pass of no columns has no rows either, not even their filter bytes.
        if (pass.left >= image.width()) {
            continue;
        }
        for (int y = pass.top; y < image.height(); y += pass.down) {
            // Every row starts with its filter type, and 0 means unfiltered.
            rows.push_back(0);
            for (int x = pass.left; x < image.width(); x += pass.across) {
                const Pixel pixel = image.at(x, y);
                rows.insert(rows.end(), {pixel.red, pixel.green, pixel.blue, pixel.alpha});
            }
        }
    }
    Bytes file = pngStart(static_cast<std::uint32_t>(image.width()), static_cast<std::uint32_t>(image.height()), 8, 6,
                          interlaced);
    putPngChunk(file, "IDAT", zlibOf(rows));
    putPngChunk(file, "IEND", {});
    return file;
}

Bytes withChunkByteChanged(Bytes file, std::string_view type, std::size_t offset) {
    return withChunkChanged(std::move(file), type, 0, [&](std::span<std::uint8_t> data) { ++data[offset]; });
}

Bytes withChunkChanged(Bytes file, std::string_view type, std::size_t which,
                       const std::function<void(std::span<std::uint8_t>)>& change) {
    // Walked chunk by chunk, as a compressed chunk may hold the letters of a type.
    for (std::size_t at = PNG_SIGNATURE.size();; at += PNG_CHUNK_FRAME + bigEndianAt(file, at)) {
        // Checked before the length is read, so a walk past the last chunk ends in the exception.
        if (file.size() < at + PNG_CHUNK_FRAME) {
            throw std::out_of_range("the file holds no such chunk");
        }
        const std::size_t length = bigEndianAt(file, at);
        // `which` counts down only on chunks of the right type, as the second test is skipped for
        // others. With `which` 1, the first match lowers it to 0 and the second is taken.
        if (viewAsText(ByteView(file).subspan(at + 4, 4)) != type || which-- != 0) {
            continue;
        }
        // The span covers the data in place, so `change` can alter bytes but not the chunk's
        // length.
        change(std::span(file).subspan(at + 8, length));
        // The checksum covers the four type letters and the data, but not the length field.
        const std::uint32_t checksum = pngChunkChecksum(ByteView(file).subspan(at + 4, length + 4));
        for (int i = 0; i < 4; ++i) {
            file[at + 8 + length + i] = static_cast<std::uint8_t>(checksum >> (24 - 8 * i));
        }
        return file;
    }
}

} // namespace duzeva::host
