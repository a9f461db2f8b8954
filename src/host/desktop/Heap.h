#pragma once

#include <cstddef>

namespace duzeva::host {

/// Blocks of this size or more come straight from the system, each on pages of its own.
constexpr std::size_t LARGE_BLOCK_BYTES = std::size_t{1} << 20;

/// Has every large block that the process frees go back to the system at once. By default the C library's heap,
/// once a large block is freed, takes later ones up to that size from its own room, and keeps what they leave there
/// when they go: a picture that rests or ends, a file read whole, a picture's decoding. Called as the process starts,
/// before the game's content is read.
void giveLargeBlocksBack();

} // namespace duzeva::host
