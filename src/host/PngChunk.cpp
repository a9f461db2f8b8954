/*
 * Writes PNG chunks into a buffer and walks those of a file held in memory. Writing lets the
 * checksum cover the bytes just appended; reading hands `visit` views into the file's own bytes.
 * The walk checks lengths but not checksums, so a visitor that needs intact data calls `isSound`
 * itself.
 */
#include "host/PngChunk.h"

#include <zlib.h>

namespace duzeva::host {

void putBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

std::uint32_t bigEndianAt(ByteView bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           std::uint32_t{bytes[at + 3]};
}

std::uint32_t pngChunkChecksum(ByteView typeAndData) {
    return static_cast<std::uint32_t>(crc32(0, typeAndData.data(), static_cast<uInt>(typeAndData.size())));
}

void putPngChunk(Bytes& out, std::string_view type, ByteView data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    // Starts at the type, as the length before it is not part of the checksum.
    putBigEndian(out, pngChunkChecksum(ByteView(out).subspan(typeAt)));
}

bool PngChunkView::isSound() const {
    // The type lies just before the data in the file.
    const ByteView typeAndData(reinterpret_cast<const std::uint8_t*>(type.data()), type.size() + data.size());
    return pngChunkChecksum(typeAndData) == checksum;
}

bool eachPngChunk(ByteView file, const std::function<bool(const PngChunkView& chunk)>& visit) {
    if (!viewAsText(file).starts_with(PNG_SIGNATURE)) {
        return false;
    }
    // `at` never passes the file's end, as the length is checked before each step, so this
    // unsigned subtraction cannot wrap.
    for (std::size_t at = PNG_SIGNATURE.size(); file.size() - at >= PNG_CHUNK_FRAME;) {
        const std::uint32_t length = bigEndianAt(file, at);
        // Subtracting keeps a huge length from overflowing a sum. In a file of 25 bytes, the chunk
        // at 8 may hold 25 - 8 - 12 = 5 bytes.
        if (length > file.size() - at - PNG_CHUNK_FRAME) {
            return false;
        }
        const PngChunkView chunk{.type = viewAsText(file.subspan(at + 4, 4)),
                                 .data = file.subspan(at + 8, length),
                                 .checksum = bigEndianAt(file, at + 8 + length)};
        if (!visit(chunk)) {
            return false;
        }
        if (chunk.type == "IEND") {
            return true;
        }
        at += PNG_CHUNK_FRAME + length;
    }
    return false;
}

} // namespace duzeva::host
