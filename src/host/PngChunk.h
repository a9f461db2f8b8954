#pragma once

#include "host/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The pieces that every PNG file is made of: its signature, then chunks, each its data's length, its type, its data
// and a checksum of its type and data, with the numbers' most significant byte first.
namespace duzeva::host {

constexpr std::string_view PNG_SIGNATURE = "\x89PNG\r\n\x1A\n";
/// The bytes of a chunk around its data: its length, its type and its checksum.
constexpr std::size_t PNG_CHUNK_FRAME = 12;

/// Appends four bytes, the most significant first.
void putBigEndian(Bytes& out, std::uint32_t value);
/// The four bytes from `at`, the most significant first; the caller has seen that they lie in `bytes`.
std::uint32_t bigEndianAt(ByteView bytes, std::size_t at);
/// The checksum that ends a chunk, of its type and data as they lie one after the other.
std::uint32_t pngChunkChecksum(ByteView typeAndData);
/// Appends a chunk of `type` holding `data`, with its length and checksum.
void putPngChunk(Bytes& out, std::string_view type, ByteView data);

} // namespace duzeva::host
