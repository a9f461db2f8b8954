#pragma once

#include "host/Bytes.h"

#include <limits>

namespace duzeva::core {

/// The standard CRC-32, as in ZIP and PNG.
std::uint32_t crc32Of(host::ByteView bytes);

enum class DeflateFormat {
    Raw,
    /// With a header and a checksum.
    Zlib,
};

struct Inflated {
    host::Bytes bytes;
    /// The length of the compressed stream, which may end before the input does.
    std::size_t consumed = 0;
};

/// Inflates the stream at the start of `input`, a `buffer` at a time. Throws when it is broken or cut off, and as soon
/// as it gives more than `maxSize` bytes, having inflated at most one byte more.
Inflated inflateStream(host::ByteView input, DeflateFormat format, std::span<std::uint8_t> buffer,
                       std::size_t maxSize = std::numeric_limits<std::size_t>::max());

} // namespace duzeva::core
