#pragma once

#include "host/Bytes.h"
#include "host/Image.h"

#include <functional>
#include <span>

// A PNG whose rows come in bands that can be decoded apart, each on a thread of its own.
//
// The writer ends the compressed data of each band of `BANDED_PNG_ROWS` rows with a full flush, so that the next band
// starts afresh at a byte boundary, filters a band's first row without the row above it, and records where each band
// starts in the private chunk `bnDX`, before the image data. Any PNG reader reads such a file as it reads any other;
// one that knows the chunk can inflate and unfilter the bands side by side.

namespace duzeva::host {

/// The rows in each band that `writeBandedPng` writes.
constexpr int BANDED_PNG_ROWS = 16;

/// The picture as a straight RGBA PNG of 8 bits a channel, in bands.
Bytes writeBandedPng(const Image& image);

/// Receives the next whole rows of a picture, from the top; it may change them.
using RowBand = std::function<void(std::span<Pixel>)>;

/// How `readBandedPng` ended.
enum class BandedRead {
    /// The file is not a banded straight RGBA PNG of 8 bits a channel; nothing was handed on.
    NotBanded,
    /// Every row was handed on.
    Read,
    /// A band's data did not agree with the file's record of it; some rows may have been handed on.
    Damaged,
};

/// Whether `file` is a banded straight RGBA PNG of 8 bits a channel, which `readBandedPng` can read.
bool isBandedPng(ByteView file);

/// Decodes the bands of a banded PNG on several threads, and hands them to `take` on the calling thread, in order
/// from the top. The chunks' checksums are not checked again: the caller has done so (`ImageReader::isWholePng`).
BandedRead readBandedPng(ByteView file, const RowBand& take);

} // namespace duzeva::host
