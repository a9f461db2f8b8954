#pragma once

#include "host/Bytes.h"

#include <cstdint>
#include <string_view>

// Pieces of PNG files put together by hand, for files that no writer would make.
namespace duzeva::host {

constexpr std::string_view PNG_FILE_SIGNATURE = "\x89PNG\r\n\x1A\n";

void putBigEndian(Bytes& out, std::uint32_t value);

/// Appends a chunk with its length and a checksum that matches.
void putPngChunk(Bytes& file, std::string_view type, ByteView data);

/// The signature and a header chunk.
Bytes pngStart(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colourType,
               bool interlaced = false);

/// `bytes` compressed as one zlib stream.
Bytes zlibOf(ByteView bytes);

} // namespace duzeva::host
