#pragma once

#include "host/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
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

/// A chunk as it lies in a file, which it must not outlive.
struct PngChunkView {
    std::string_view type;
    ByteView data;
    /// The checksum that the file gives it.
    std::uint32_t checksum = 0;

    /// Whether that checksum is the one of its type and data.
    bool isSound() const;
};

/// Calls `visit` with each chunk after the signature, in their order and the end chunk last, while it returns true.
/// True once `visit` has taken the end chunk; false when the signature is wrong, a chunk reaches past the file, the
/// end chunk is missing, or `visit` refused a chunk. What follows the end chunk is not looked at.
bool eachPngChunk(ByteView file, const std::function<bool(const PngChunkView& chunk)>& visit);

} // namespace duzeva::host
