/*
 * Builds and multiplies 4 x 4 matrices, computing in double and rounding to float when storing.
 * The scale, translation and rotation methods fill a fresh matrix and pass it to `prepend`, which
 * multiplies it in on the right. `appendTranslation` changes the stored translation directly
 * instead.
 */
#include "zentile2d/geom/GMatrix3D.h"

#include <cmath>
#include <numbers>

namespace duzeva::zentile {

// This equals a full multiplication from the left only while the bottom row is 0, 0, 0, 1, since
// that row is not looked at.
void GMatrix3D::appendTranslation(double x, double y, double z) {
    rawData[12] = static_cast<float>(rawData[12] + x);
    rawData[13] = static_cast<float>(rawData[13] + y);
    rawData[14] = static_cast<float>(rawData[14] + z);
}

void GMatrix3D::prepend(const GMatrix3D& rhs) {
    // A separate array is needed because every old element enters four sums; writing in place
    // would spoil later ones, also when `rhs` is this matrix.
    std::array<float, 16> product;
    for (size_t column = 0; column < 4; ++column) {
        for (size_t row = 0; row < 4; ++row) {
            double sum = 0;
            for (size_t k = 0; k < 4; ++k) {
                sum += static_cast<double>(rawData[row + 4 * k]) * rhs.rawData[k + 4 * column];
            }
            product[row + 4 * column] = static_cast<float>(sum);
        }
    }
    rawData = product;
}

void GMatrix3D::prependScale(double xScale, double yScale, double zScale) {
    GMatrix3D scale;
    scale.rawData[0] = static_cast<float>(xScale);
    scale.rawData[5] = static_cast<float>(yScale);
    scale.rawData[10] = static_cast<float>(zScale);
    prepend(scale);
}

void GMatrix3D::prependTranslation(double x, double y, double z) {
    GMatrix3D translation;
    translation.appendTranslation(x, y, z);
    // The shift goes through the transform already held: under a scale of 2, an x of 5 moves
    // points by 10.
    prepend(translation);
}

void GMatrix3D::prependRotation(double degrees, const GVector3D& axis, const std::optional<GVector3D>& pivotPoint) {
    GMatrix3D rotation = z2d_getAxisRotation(axis.x, axis.y, axis.z, degrees);
    if (pivotPoint) {
        // Added to the rotation alone, before the product, so a point is turned, then shifted by
        // the pivot, and only then meets the existing matrix.
        rotation.appendTranslation(pivotPoint->x, pivotPoint->y, pivotPoint->z);
    }
    prepend(rotation);
}

GMatrix3D GMatrix3D::z2d_getAxisRotation(double x, double y, double z, double degrees) {
    // The negative angle belongs with the signs of the `s` terms below; changing one without the
    // other reverses the turn. For 90 degrees about z, `s` is -1 and `c` is 0, so column 0 becomes
    // (0, 1, 0) and x turns towards y.
    const double angle = degrees * std::numbers::pi / -180;
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    const double t = 1 - c;

    GMatrix3D rotation;
    const auto setColumn = [&](size_t column, double first, double second, double third) {
        rotation.rawData[4 * column] = static_cast<float>(first);
        rotation.rawData[4 * column + 1] = static_cast<float>(second);
        rotation.rawData[4 * column + 2] = static_cast<float>(third);
    };
    setColumn(0, c + x * x * t, x * y * t - s * z, s * y + x * z * t);
    setColumn(1, s * z + x * y * t, c + y * y * t, y * z * t - s * x);
    setColumn(2, x * z * t - s * y, s * x + y * z * t, c + z * z * t);
    return rotation;
}

} // namespace duzeva::zentile
