#include "core/data/PngTools.h"

#include "core/data/BytesReader.h"
#include "core/data/Compression.h"
#include "host/Image.h"
#include "host/Pixel.h"
#include "host/PngChunk.h"

#include <array>
#include <string>

namespace duzeva::core::PngTools {
namespace {

constexpr std::size_t HEADER_SIZE = 13;
constexpr std::size_t FILTER_SIZE = 1;
/// What the content tool writes a mask as: one bit of grey a pixel, compressed and filtered by the standard's only
/// methods, not interlaced, and each row unfiltered.
constexpr std::uint8_t ONE_BIT = 1;
constexpr std::uint8_t GREY = 0;
constexpr std::uint8_t STANDARD_METHOD = 0;
constexpr std::uint8_t NOT_INTERLACED = 0;
constexpr std::uint8_t UNFILTERED = 0;
constexpr auto LONGEST_SIDE = static_cast<std::uint32_t>(host::MAX_PICTURE_SIDE);

struct PackedImage {
    int width = 0;
    int height = 0;
    BytesBuilder data;
};

/// Reads a mask's header, which must be the content tool's, and its sides, from 1 to the longest that a picture
/// may have.
void readHeader(host::ByteView data, PackedImage& image) {
    if (data.size() != HEADER_SIZE) {
        throw Exception("The mask's header is not 13 bytes long");
    }
    BytesReader header(data, Endian::Big);
    const std::uint32_t width = header.readUnsignedInt();
    const std::uint32_t height = header.readUnsignedInt();
    if (width < 1 || height < 1 || width > LONGEST_SIDE || height > LONGEST_SIDE) {
        throw RangeException("A mask cannot be " + std::to_string(width) + "x" + std::to_string(height) +
                             " pixels: each side must be from 1 to " + std::to_string(LONGEST_SIDE));
    }
    const int depth = header.readUnsignedByte();
    const int colourType = header.readUnsignedByte();
    const int compression = header.readUnsignedByte();
    const int filtering = header.readUnsignedByte();
    const int interlacing = header.readUnsignedByte();
    if (depth != ONE_BIT || colourType != GREY || compression != STANDARD_METHOD || filtering != STANDARD_METHOD ||
        interlacing != NOT_INTERLACED) {
        throw Exception("The mask is not of one bit of grey a pixel, not interlaced");
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
}

PackedImage readChunks(host::ByteView file) {
    // A file that is not whole, or whose signature or a chunk's checksum is wrong, is no mask that the content tool
    // wrote, whatever else it holds.
    if (!host::ImageReader::isWholePng(file)) {
        throw Exception("The mask is not a whole PNG file: its signature, a chunk or a checksum is missing or wrong");
    }
    PackedImage image;
    host::eachPngChunk(file, [&](const host::PngChunkView& chunk) {
        if (chunk.type == "IHDR") {
            // The whole file starts with its header, which comes once.
            if (image.width != 0) {
                throw Exception("The mask has a second header");
            }
            readHeader(chunk.data, image);
        } else if (chunk.type == "IDAT") {
            image.data.writeBytes(chunk.data);
        }
        return true;
    });
    return image;
}

} // namespace

Ref<GrayPixelData> getGrayPixelData(host::ByteView rawPNGbytes) {
    PackedImage image = readChunks(rawPNGbytes);
    const auto width = static_cast<std::size_t>(image.width);
    const auto height = static_cast<std::size_t>(image.height);
    const std::size_t rowSize = FILTER_SIZE + (width + 7) / 8;
    const std::size_t rowsSize = rowSize * height;
    // No more than the header's rows are inflated, so that a few bytes of data cannot claim the memory of many more.
    std::array<std::uint8_t, 16384> buffer;
    const host::Bytes rows = inflateStream(image.data.getBytes(), DeflateFormat::Zlib, buffer, rowsSize).bytes;
    if (rows.size() < rowsSize) {
        throw RangeException("The image data does not fill the image");
    }

    host::Bytes pixels(width * height);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = rows.data() + y * rowSize;
        // A row filtered otherwise would need undoing, which the content tool never asks for.
        if (row[0] != UNFILTERED) {
            throw Exception("Row " + std::to_string(y) + " of the mask is filtered");
        }
        const std::uint8_t* bits = row + FILTER_SIZE;
        for (std::size_t x = 0; x < width; ++x) {
            pixels[y * width + x] = bits[x / 8] >> (7 - x % 8) & 1;
        }
    }
    return make<GrayPixelData>(image.width, image.height, std::move(pixels));
}

} // namespace duzeva::core::PngTools
