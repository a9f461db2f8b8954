#pragma once

namespace duzeva::game {

/// Turns physical lengths into pixels.
struct UnitsUtil {
    static constexpr double CENTIMETRES_PER_INCH = 2.54;

    static constexpr double cm2px(double centimetres, double dpi) { return centimetres / CENTIMETRES_PER_INCH * dpi; }
};

} // namespace duzeva::game
