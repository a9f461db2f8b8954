/*
 * Combines and inverts 2D affine transforms in place.
 */
#include "zentile2d/geom/GMatrix.h"

#include <cmath>

namespace duzeva::zentile {

// The new matrix is complete before it is assigned, so no product reads a changed field, even when
// `m` is this matrix.
void GMatrix::concat(const GMatrix& m) {
    *this = {
        .a = a * m.a + b * m.c,
        .b = a * m.b + b * m.d,
        .c = c * m.a + d * m.c,
        .d = c * m.b + d * m.d,
        .tx = tx * m.a + ty * m.c + m.tx,
        .ty = tx * m.b + ty * m.d + m.ty,
    };
}

GMatrix& GMatrix::invert() {
    // With a = 2, d = 4, tx = 6 and the rest 0 it is 8, and the inverse has a = 0.5, d = 0.25 and
    // tx = -3.
    const double determinant = a * d - b * c;
    if (determinant == 0) {
        setTo(0, 0, 0, 0, -tx, -ty);
        return *this;
    }
    *this = {
        .a = d / determinant,
        .b = -b / determinant,
        .c = -c / determinant,
        .d = a / determinant,
        .tx = (c * ty - d * tx) / determinant,
        .ty = (b * tx - a * ty) / determinant,
    };
    return *this;
}

void GMatrix::scale(double sx, double sy) {
    // The translation is scaled too, because scaling acts last.
    setTo(a * sx, b * sy, c * sx, d * sy, tx * sx, ty * sy);
}

void GMatrix::rotate(double radians) {
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    // A positive quarter turn takes (1, 0) to (0, 1), which is clockwise with y downwards.
    concat({cosine, sine, -sine, cosine, 0, 0});
}

} // namespace duzeva::zentile
