#pragma once

#include <algorithm>

namespace duzeva::zentile {

/// An axis-aligned rectangle that includes its left and top edges but not its right and bottom ones.
/// The size is never normalised: a rectangle of negative size contains nothing.
struct GRectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }

    void setTo(double newX, double newY, double newWidth, double newHeight) {
        *this = {newX, newY, newWidth, newHeight};
    }

    GRectangle clone() const { return *this; }

    /// The area that both rectangles cover, or (0, 0, 0, 0) when they are apart or only touch.
    GRectangle intersection(const GRectangle& other) const {
        const double sharedLeft = std::max(x, other.x);
        const double sharedRight = std::min(right(), other.right());
        const double sharedTop = std::max(y, other.y);
        const double sharedBottom = std::min(bottom(), other.bottom());
        if (sharedLeft >= sharedRight || sharedTop >= sharedBottom) {
            return {};
        }
        return {sharedLeft, sharedTop, sharedRight - sharedLeft, sharedBottom - sharedTop};
    }

    bool contains(double px, double py) const { return px >= x && py >= y && px < right() && py < bottom(); }

    bool operator==(const GRectangle&) const = default;
};

} // namespace duzeva::zentile
