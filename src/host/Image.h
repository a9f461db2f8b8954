#pragma once

#include "host/Bytes.h"
#include "host/Pixel.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace duzeva::host {

/// A picture in main memory. Its origin is the top left corner.
class Image {
public:
    /// The longest side that an image may have, in pixels.
    static constexpr int MAX_SIDE = MAX_PICTURE_SIDE;

    Image() = default;

    /// Throws `HostError` unless both sides are from 1 to `MAX_SIDE`.
    Image(int width, int height, Pixel fill = {});

    /// Throws `HostError` unless both sides are from 1 to `MAX_SIDE`.
    static void requireSize(int width, int height);

    /// Decodes a PNG or JPEG file. Throws `HostError` when it is neither, is damaged or cut short, or is too large.
    static Image decode(ByteView file);

    /// A straight RGBA PNG of 8 bits a channel, whose bands of rows can be decoded apart (`writeBandedPng`).
    Bytes encodePng() const;

    int width() const { return _width; }
    int height() const { return _height; }

    /// Throws `std::out_of_range` outside the image.
    Pixel& at(int x, int y) { return _pixels[indexOf(x, y)]; }
    Pixel at(int x, int y) const { return _pixels[indexOf(x, y)]; }

    /// Row after row, from the top.
    std::span<Pixel> pixels() { return _pixels; }
    std::span<const Pixel> pixels() const { return _pixels; }

    /// The whole picture at another size; each new pixel is the average of those that it covers.
    Image resized(int width, int height) const;

    void flipVertically();

    /// The same size and the same pixels. Tests compare every frame of a long run, so this compares bytes at once.
    bool operator==(const Image& other) const;

private:
    std::size_t indexOf(int x, int y) const;

    int _width = 0;
    int _height = 0;
    std::vector<Pixel> _pixels;
};

/// Decodes a PNG or JPEG file a band of rows at a time, from the top, so that a large picture need not be held whole
/// in memory. The file must outlive the reader.
class ImageReader {
public:
    class Decoder;

    /// Reads the header. Throws `HostError` when the file is neither a PNG nor a JPEG, is damaged, or is too large.
    explicit ImageReader(ByteView file);
    ~ImageReader();

    int width() const;
    int height() const;

    /// Whether `file` is a PNG whose every chunk lies whole in it and matches its checksum, from the header to the
    /// end chunk, as an undamaged file does.
    static bool isWholePng(ByteView file);

    /// Fills `rows` with as many of the next rows as it holds whole, and gives their number: 0 once all have been read.
    /// Throws `HostError` when the file is damaged or cut short.
    int read(std::span<Pixel> rows);

private:
    std::unique_ptr<Decoder> _decoder;
    int _rowsRead = 0;
};

} // namespace duzeva::host
