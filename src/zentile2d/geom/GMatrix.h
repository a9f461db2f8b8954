#pragma once

#include "zentile2d/geom/GPoint.h"

namespace duzeva::zentile {

/// A 2D affine transform that maps (x, y) to (a x + c y + tx, b x + d y + ty). It starts as the identity, and
/// every operation changes it in place, taking effect after the transform that it already holds.
struct GMatrix {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    void copyFrom(const GMatrix& other) { *this = other; }
    void identity() { *this = {}; }

    void setTo(double newA, double newB, double newC, double newD, double newTx, double newTy) {
        *this = {newA, newB, newC, newD, newTx, newTy};
    }

    /// Afterwards a point is transformed first by what this matrix was, and then by `m`.
    void concat(const GMatrix& m);

    /// A singular matrix has no inverse: its linear part becomes zero and its translation is negated.
    GMatrix& invert();

    void scale(double sx, double sy);
    void rotate(double radians);

    void translate(double x, double y) {
        tx += x;
        ty += y;
    }

    GPoint transformPoint(const GPoint& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    bool operator==(const GMatrix&) const = default;
};

} // namespace duzeva::zentile
