#include "support/host/PngChunks.h"

#include <zlib.h>

namespace duzeva::host {

void putBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void putPngChunk(Bytes& file, std::string_view type, ByteView data) {
    putBigEndian(file, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = file.size();
    file.insert(file.end(), type.begin(), type.end());
    file.insert(file.end(), data.begin(), data.end());
    const ByteView typeAndData = ByteView(file).subspan(typeAt);
    putBigEndian(file, static_cast<std::uint32_t>(crc32(0, typeAndData.data(), static_cast<uInt>(typeAndData.size()))));
}

Bytes pngStart(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colourType,
               bool interlaced) {
    Bytes file(PNG_FILE_SIGNATURE.begin(), PNG_FILE_SIGNATURE.end());
    Bytes header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header.insert(header.end(), {depth, colourType, 0, 0, static_cast<std::uint8_t>(interlaced ? 1 : 0)});
    putPngChunk(file, "IHDR", header);
    return file;
}

Bytes zlibOf(ByteView bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    Bytes out(size);
    compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

} // namespace duzeva::host
