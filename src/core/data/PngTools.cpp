#include "core/data/PngTools.h"

#include "core/data/BytesReader.h"
#include "core/data/Compression.h"

#include <array>

namespace duzeva::core::PngTools {
namespace {

constexpr std::size_t SIGNATURE_SIZE = 8;
constexpr std::size_t TYPE_SIZE = 4;
constexpr std::size_t CHECKSUM_SIZE = 4;
constexpr std::size_t FILTER_SIZE = 1;

struct PackedImage {
    int width = 0;
    int height = 0;
    BytesBuilder data;
};

PackedImage readChunks(host::ByteView file) {
    BytesReader reader(file, Endian::Big);
    reader.setPosition(SIGNATURE_SIZE);
    PackedImage image;
    std::string_view type;
    while (type != "IEND") {
        const std::uint32_t length = reader.readUnsignedInt();
        type = host::viewAsText(reader.readView(TYPE_SIZE));
        const host::ByteView data = reader.readView(length);
        reader.readView(CHECKSUM_SIZE);
        if (type == "IHDR") {
            BytesReader header(data, Endian::Big);
            image.width = header.readInt();
            image.height = header.readInt();
        } else if (type == "IDAT") {
            image.data.writeBytes(data);
        }
    }
    return image;
}

} // namespace

Ref<GrayPixelData> getGrayPixelData(host::ByteView rawPNGbytes) {
    PackedImage image = readChunks(rawPNGbytes);
    if (image.width < 0 || image.height < 0) {
        throw RangeException("The image has a negative size");
    }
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
        const std::uint8_t* bits = rows.data() + y * rowSize + FILTER_SIZE;
        for (std::size_t x = 0; x < width; ++x) {
            pixels[y * width + x] = bits[x / 8] >> (7 - x % 8) & 1;
        }
    }
    return make<GrayPixelData>(image.width, image.height, std::move(pixels));
}

} // namespace duzeva::core::PngTools
