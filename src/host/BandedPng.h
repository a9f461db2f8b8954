#pragma once

#include "host/Bytes.h"
#include "host/Pixel.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// A PNG whose rows come in bands that can be decoded apart, each on a thread of its own.
//
// The writer compresses the rows of each band of `PNG_BAND_ROWS` and then flushes the compressor fully, so that the
// next band starts afresh at a byte and refers to nothing before it, filters a band's first row without the row above
// it, and records in the private chunk `bnDS`, before the image data, where each band starts and the checksum of its
// rows. Any PNG reader reads such a file as it reads any other. One that knows the chunk hands each band to libpng as
// a picture of its own, so that libpng inflates and unfilters the bands side by side.

namespace duzeva::host {

class Image;
class WorkerThreads;

/// The rows in each band that `writeBandedPng` writes.
constexpr int PNG_BAND_ROWS = 16;

/// A picture of these sides, its pixels row after row from the top, as a straight RGBA PNG of 8 bits a channel, in
/// bands.
Bytes writeBandedPng(int width, int height, std::span<const Pixel> pixels);
/// The image so. It is defined with `Image`, so that this file knows images no further than their pixels.
Bytes writeBandedPng(const Image& image);

/// Where the bands of a banded straight RGBA PNG of 8 bits a channel lie.
class PngBands {
public:
    /// The bands of `file`, which must outlive them; none unless the file is laid out exactly as `writeBandedPng` lays
    /// it out, so that each band decoded apart gives the rows that any reader gives: its header, its record of its
    /// bands, each band of `PNG_BAND_ROWS` in an image data chunk of its own (the first after the stream's header)
    /// that a full flush ends, and the writer's close of the stream in one more, whose checksum sums those that the
    /// record gives the bands; no other chunk. The chunks' checksums are not checked: the caller has done so
    /// (`ImageReader::isWholePng`).
    static std::optional<PngBands> of(ByteView file);

    int width() const { return _width; }
    int height() const { return _height; }
    std::size_t count() const { return _bands.size(); }
    /// The picture's row, from the top, with which a band starts.
    int firstRowOf(std::size_t band) const { return static_cast<int>(band) * _bandRows; }
    int rowsOf(std::size_t band) const;
    /// The rows of the longest band: of each band but the last, which may be shorter.
    int bandRows() const { return _bandRows; }

    /// Decodes a band into `rows`, which holds its rows whole, from the top. False when its data disagree with the
    /// record of it, or when its first row, but for the picture's, is filtered against the row above, which the band
    /// lacks apart: a plain reader is then to read the file. Safe on several threads at once.
    bool decode(std::size_t band, std::span<Pixel> rows) const;
    /// Decodes a band as `decode` does, but straight into rows that lie `stride` texels apart, from `top`, where its
    /// top row goes: a negative stride puts each row below the one before in memory, as a picture turned over lies.
    /// With `blueFirst`, each texel comes with its blue where `Pixel` has its red, and its red where its blue.
    bool decodeInto(std::size_t band, Pixel* top, std::ptrdiff_t stride, bool blueFirst) const;

private:
    struct Band {
        /// Its compressed rows, without the stream's header.
        ByteView rows;
        /// The checksum of its rows as they are inflated, that its record gives.
        std::uint32_t adler = 0;
    };

    int _width = 0;
    int _height = 0;
    int _bandRows = 0;
    /// The header of the zlib stream, which each band's stream of its own starts with.
    ByteView _streamHeader;
    std::vector<Band> _bands;
};

/// Gets a band's rows, from the top, with the band's number; it may change them.
using BandRows = std::function<void(std::size_t band, std::span<Pixel> rows)>;

/// Decodes every band on the worker threads and the calling thread at once. `prepare` gets each band on the thread
/// that decoded it, and `take` then gets it on the calling thread, band after band from the top. A band whose thread
/// is slow is decoded again on the calling thread, so `prepare` may get a band twice, in other rows, and must change
/// nothing but them. False, after some bands have perhaps been handed on, when a band's data disagree with the record
/// of it. `first`, when given, runs on the calling thread while the workers start on the first bands, before any is
/// handed on. An exception from `first`, `take` or `prepare` stops the decoding and comes through.
bool readBands(const PngBands& bands, WorkerThreads& workers, const BandRows& prepare, const BandRows& take,
               const std::function<void()>& first = {});

} // namespace duzeva::host
