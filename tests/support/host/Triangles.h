#pragma once

#include <array>

namespace duzeva::host {

/// A triangle's three corners, each in pixels across and down from a canvas's top left.
using TriangleCorners = std::array<std::array<float, 2>, 3>;

/// Triangles whose covered pixels are easy to get wrong, on a canvas of 64x32 pixels or more: edges along the rows and
/// the columns, corners and edges on pixels' centres, slivers both ways, one inside a pixel, one of no area, and two
/// larger than the canvas, one of them far beyond it.
inline constexpr TriangleCorners AWKWARD_TRIANGLES[] = {
    {{{5.5f, 20.5f}, {30.5f, 20.5f}, {12.25f, 3.125f}}},
    {{{5.5f, 4.5f}, {30.5f, 4.5f}, {17.75f, 27.5f}}},
    {{{10.5f, 2}, {10.5f, 30}, {25, 15.5f}}},
    {{{40.5f, 2.5f}, {40.5f, 29.5f}, {20.25f, 15}}},
    {{{2.5f, 2.5f}, {40.5f, 10.5f}, {20.5f, 29.5f}}},
    {{{1, 10.5f}, {60, 10.5f}, {30, 10.75f}}},
    {{{20.5f, 1}, {20.75f, 31}, {20.625f, 16}}},
    {{{7.125f, 7.125f}, {7.875f, 7.25f}, {7.5f, 7.875f}}},
    {{{10, 10}, {20, 10}, {30, 10}}},
    {{{-30, -20}, {100, 5}, {20, 70}}},
    {{{-5000, -3000}, {7000, 20.5f}, {30, 9000}}},
};

} // namespace duzeva::host
