/*
 * Writes the fixed terms of the projection in reset and overwrites just the two scales in ortho.
 */
#include "zentile2d/context/GProjectionMatrix.h"

namespace duzeva::zentile {

void GProjectionMatrix::reset() {
    constexpr float depth = FAR - NEAR;
    rawData = {};
    rawData[0] = 2;
    rawData[5] = -2;
    rawData[10] = 1 / depth;
    rawData[11] = -NEAR / depth;
    rawData[12] = -1;
    rawData[13] = 1;
    rawData[15] = 1;
}

GProjectionMatrix& GProjectionMatrix::ortho(double width, double height, const std::optional<GMatrix3D>& transform) {
    // For a width of 800 the scale is 0.0025: x = 800 gives 2, which the -1 in element 12 brings
    // to 1.
    rawData[0] = static_cast<float>(2 / width);
    rawData[5] = static_cast<float>(-2 / height);
    if (transform) {
        prepend(*transform);
    }
    return *this;
}

} // namespace duzeva::zentile
