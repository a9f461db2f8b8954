#pragma once

#include <cmath>

namespace duzeva::zentile {

/// A point in the plane; x grows to the right and y downwards.
struct GPoint {
    double x = 0;
    double y = 0;

    static double distance(const GPoint& p1, const GPoint& p2) {
        const double dx = p2.x - p1.x;
        const double dy = p2.y - p1.y;
        return std::sqrt(dx * dx + dy * dy);
    }

    bool operator==(const GPoint&) const = default;
};

} // namespace duzeva::zentile
