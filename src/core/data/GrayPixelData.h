#pragma once

#include "host/Bytes.h"
#include "runtime/Object.h"

namespace duzeva::core {

/// A hit mask: one byte a pixel, 0 or 1, row by row from the top left.
class GrayPixelData final : public virtual Object {
public:
    GrayPixelData(int width, int height, host::Bytes pixelData);

    int width() const { return _width; }
    int height() const { return _height; }
    /// 0 outside the image.
    int getPixel(int x, int y) const;
    /// Frees the pixels, which all read as 0 afterwards.
    void clear() { _pixelData = host::Bytes(); }

private:
    int _width;
    int _height;
    host::Bytes _pixelData;
};

} // namespace duzeva::core
