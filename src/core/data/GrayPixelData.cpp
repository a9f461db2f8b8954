/*
 * Holds one byte per pixel and answers 0 where there is none.
 */
#include "core/data/GrayPixelData.h"

namespace duzeva::core {

GrayPixelData::GrayPixelData(int width, int height, host::Bytes pixelData)
    : _width(width), _height(height), _pixelData(std::move(pixelData)) {}

int GrayPixelData::getPixel(int x, int y) const {
    if (x < 0 || x >= _width || y < 0) {
        return 0;
    }
    const std::size_t index = x + static_cast<std::size_t>(y) * _width;
    // The size check covers reads after `clear` and an array shorter than the dimensions.
    return index < _pixelData.size() ? _pixelData[index] : 0;
}

} // namespace duzeva::core
