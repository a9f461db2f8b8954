/*
 * Does the rectangle and matrix arithmetic by which display nodes are placed, measured and
 * hit-tested. A transform composes from the node outwards, so `after` multiplies this matrix by
 * the inner one. A box goes through a transform by its corners, which keeps it axis-aligned but
 * lets it grow under a turn.
 */
#include "display/Affine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace duzeva::display {

Bounds Bounds::united(const Bounds& other) const {
    // Empty boxes drop out before edges are compared, so a default box at the origin does not pull
    // the union towards (0, 0).
    if (other.isEmpty()) {
        return *this;
    }
    if (isEmpty()) {
        return other;
    }
    const double left = std::min(x, other.x);
    const double top = std::min(y, other.y);
    return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
}

Bounds Bounds::intersection(const Bounds& other) const {
    const double left = std::max(x, other.x);
    const double top = std::max(y, other.y);
    // Without overlap the size is held at 0: spans 0 to 10 and 20 to 30 give left 20 and right 10,
    // so the width is max(0, -10) = 0.
    return {left, top, std::max(0.0, std::min(right(), other.right()) - left),
            std::max(0.0, std::min(bottom(), other.bottom()) - top)};
}

Affine Affine::of(double x, double y, double scaleX, double scaleY, double degrees) {
    if (degrees == 0) {
        return {scaleX, 0, 0, scaleY, x, y};
    }
    const double radians = degrees * std::numbers::pi / 180;
    const double cos = std::cos(radians);
    const double sin = std::sin(radians);
    // With y pointing down, a positive angle turns clockwise: 90 degrees at scale 1 sends (1, 0)
    // to about (0, 1).
    return {scaleX * cos, scaleX * sin, -scaleY * sin, scaleY * cos, x, y};
}

Affine Affine::after(const Affine& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
}

Affine Affine::inverted() const {
    const double determinant = a * d - b * c;
    // The determinant is 0 when either scale is 0, and dividing by it would give infinities or
    // NaN.
    if (determinant == 0) {
        return {};
    }
    return {d / determinant,
            -b / determinant,
            -c / determinant,
            a / determinant,
            (c * ty - d * tx) / determinant,
            (b * tx - a * ty) / determinant};
}

Bounds Affine::apply(const Bounds& bounds) const {
    const Point corners[] = {apply(Point{bounds.x, bounds.y}), apply(Point{bounds.right(), bounds.y}),
                             apply(Point{bounds.x, bounds.bottom()}), apply(Point{bounds.right(), bounds.bottom()})};
    double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Point& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return {left, top, right - left, bottom - top};
}

} // namespace duzeva::display
