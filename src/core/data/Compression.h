#pragma once

#include "host/Bytes.h"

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

/// Inflates the stream at the start of `input`, a `buffer` at a time. Throws when it is broken or cut off.
Inflated inflateStream(host::ByteView input, DeflateFormat format, std::span<std::uint8_t> buffer);

} // namespace duzeva::core
