/*
 * Computes checksums and inflates deflate streams with zlib. Each round lets zlib fill the
 * caller's buffer, or less of it near the size limit, and appends the output to the result. The
 * loop ends with the stream, and an error status or too much output throws.
 */
#include "core/data/Compression.h"

#include "runtime/Exception.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include <zlib.h>

namespace duzeva::core {
namespace {

// zlib counts in `uInt`, which can be narrower than `size_t`; a plain cast of 4 GiB to 32 bits
// would give 0.
uInt limitedSize(std::size_t size) {
    return static_cast<uInt>(std::min<std::size_t>(size, std::numeric_limits<uInt>::max()));
}

} // namespace

std::uint32_t crc32Of(host::ByteView bytes) {
    return static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

Inflated inflateStream(host::ByteView input, DeflateFormat format, std::span<std::uint8_t> buffer,
                       std::size_t maxSize) {
    z_stream stream{};
    // Negative window bits tell zlib to expect neither header nor checksum.
    if (inflateInit2(&stream, format == DeflateFormat::Raw ? -MAX_WBITS : MAX_WBITS) != Z_OK) {
        throw Exception("Cannot start to inflate");
    }
    // Frees zlib's state on every way out from here, including the throws below.
    const std::unique_ptr<z_stream, int (*)(z_stream*)> ending(&stream, inflateEnd);
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = limitedSize(input.size());

    Inflated result;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        // One byte beyond the limit is enough to tell that the stream is too long.
        const std::size_t room = maxSize - std::min(maxSize, result.bytes.size());
        stream.next_out = buffer.data();
        // With a limit of 100 and 90 bytes done, `room` is 10 and 11 bytes are offered. The test
        // for the maximum keeps `room + 1` from wrapping to 0.
        stream.avail_out =
            limitedSize(std::min(buffer.size(), room == std::numeric_limits<std::size_t>::max() ? room : room + 1));
        status = inflate(&stream, Z_NO_FLUSH);
        // Input that runs out early ends here too, as zlib returns `Z_BUF_ERROR` when it can make
        // no progress.
        if (status != Z_OK && status != Z_STREAM_END) {
            throw Exception(std::string("Invalid deflate data: ") + (stream.msg ? stream.msg : "unexpected end"));
        }
        result.bytes.insert(result.bytes.end(), buffer.data(), stream.next_out);
        if (result.bytes.size() > maxSize) {
            throw Exception("Invalid deflate data: more than " + std::to_string(maxSize) + " bytes");
        }
    }
    result.consumed = stream.total_in;
    return result;
}

} // namespace duzeva::core
