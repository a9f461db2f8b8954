#pragma once

namespace duzeva::zentile {

/// Maps a progress from 0 to 1 to an eased one.
using GEase = double (*)(double t);

/// No easing.
struct GLinear {
    static double none(double t) { return t; }
};

/// Quadratic easing.
struct GQuad {
    static double easeIn(double t) { return t * t; }
    static double easeOut(double t) { return -t * (t - 2); }

    static double easeInOut(double t) {
        const double u = 2 * t;
        return u < 1 ? 0.5 * u * u : -0.5 * ((u - 1) * (u - 3) - 1);
    }
};

/// Cubic easing.
struct GCubic {
    static double easeOut(double t) { return (t - 1) * (t - 1) * (t - 1) + 1; }
};

} // namespace duzeva::zentile
