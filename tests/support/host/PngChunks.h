#pragma once

#include "host/Bytes.h"
#include "host/Image.h"
#include "host/PngChunk.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

// Pieces of PNG files put together by hand, for files that no writer would make.
namespace duzeva::host {

/// The signature and a header chunk.
Bytes pngStart(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colourType,
               bool interlaced = false);

/// `bytes` compressed as one zlib stream.
Bytes zlibOf(ByteView bytes);

/// The picture as a straight RGBA PNG of 8 bits a channel, unfiltered, in one image data chunk, and so not in bands;
/// with `interlaced`, in the seven passes that interlacing takes.
Bytes pngOf(const Image& image, bool interlaced);

/// A copy of a file whose chunk of `type` has one byte of its data changed, with its checksum made to match again.
Bytes withChunkByteChanged(Bytes file, std::string_view type, std::size_t offset);
/// A copy of a file whose chunks of `type` are counted from 0 and the one of them counted `which` has its data
/// changed by `change`, with its checksum made to match again. The file must hold such a chunk.
Bytes withChunkChanged(Bytes file, std::string_view type, std::size_t which,
                       const std::function<void(std::span<std::uint8_t>)>& change);

} // namespace duzeva::host
