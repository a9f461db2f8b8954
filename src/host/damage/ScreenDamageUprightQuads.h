#pragma once

// The upright rectangles that pairs of a draw's triangles make on the screen, and the texels of the picture that they
// read: what finding covers and cutting draws to their changing parts both ask of a piece.

#include "host/damage/ScreenDamage.h"
#include "host/damage/ScreenDamageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>

namespace duzeva::host {

namespace {

/// The texels that a sample between `low` and `high` may read, bilinear or not, of `size` texels; empty when it
/// would wrap around.
inline std::pair<int, int> texelsRead(float low, float high, int size, TextureWrap wrap) {
    const auto scaled = [size](float value) { return std::clamp(static_cast<double>(value) * size - 0.5, -FAR, FAR); };
    const int first = static_cast<int>(std::floor(scaled(low)));
    const int last = static_cast<int>(std::floor(scaled(high))) + 1;
    if (wrap == TextureWrap::Clamp) {
        return {std::clamp(first, 0, size - 1), std::clamp(last, 0, size - 1)};
    }
    return first < 0 || last >= size ? std::pair{1, 0} : std::pair{first, last};
}

/// Two triangles that make an upright rectangle on the screen, from its left and bottom edges to its right and top
/// ones, with their corners at its left bottom, right bottom, left top and right top.
struct UprightQuad {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    std::array<Vertex, 4> corners{};

    /// The pixels whose centres lie inside both the rectangle and the part of the screen given, and inside
    /// `drawable`.
    std::optional<PixelBox> pixelsInside(float fromX, float fromY, float toX, float toY,
                                         const PixelBox& drawable) const {
        // A part that is not a number is no part, and edges far off the screen are taken nearer, where pixels count.
        if (std::isnan(fromX + fromY + toX + toY)) {
            return std::nullopt;
        }
        const auto withinReach = [](float edge) {
            return std::clamp(edge, -static_cast<float>(FAR), static_cast<float>(FAR));
        };
        const auto firstInside = [&](float edge) {
            return static_cast<int>(std::ceil(withinReach(edge) - 0.5F + INSIDE_SLACK));
        };
        const auto lastInside = [&](float edge) {
            return static_cast<int>(std::floor(withinReach(edge) - 0.5F - INSIDE_SLACK));
        };
        const PixelBox inside{firstInside(std::max(fromX, left)), firstInside(std::max(fromY, bottom)),
                              lastInside(std::min(toX, right)) + 1, lastInside(std::min(toY, top)) + 1};
        const PixelBox box = inside.intersected(drawable);
        return box.isEmpty() ? std::nullopt : std::optional(box);
    }

    /// Whether the picture lies upright in it, u along x and v along y, either way.
    bool picturesUpright() const {
        const auto& [leftBottom, rightBottom, leftTop, rightTop] = corners;
        return leftBottom.u == leftTop.u && rightBottom.u == rightTop.u && leftBottom.v == rightBottom.v &&
               leftTop.v == rightTop.v && leftBottom.u != rightBottom.u && leftBottom.v != leftTop.v;
    }

    /// For a picture opaque in only a part of the texels that the rectangle reads, as a strip of ground with grass
    /// along its top or a piece of an atlas with clear texels around it: the pixels whose every sample reads the
    /// largest opaque range of them alone. Only for a picture that lies upright, u along x and v along y.
    std::optional<PixelBox> opaquePart(const Texture& texture, const TexelRange& read, const PixelBox& drawable,
                                       OpaqueRangeFinder& finder) const {
        if (!picturesUpright()) {
            return std::nullopt;
        }
        return pixelsReadingOnly(texture, finder.find(texture.opaqueTexels(), read), drawable);
    }

    /// The pixels inside `drawable` whose every sample reads texels of `part` alone; the picture lies upright.
    std::optional<PixelBox> pixelsReadingOnly(const Texture& texture, const TexelRange& part,
                                              const PixelBox& drawable) const {
        const Vertex& leftBottom = corners[0];
        const Vertex& rightBottom = corners[1];
        const Vertex& leftTop = corners[2];
        // A bilinear sample reads two texels each way.
        if (part.right <= part.left || part.top <= part.bottom) {
            return std::nullopt;
        }
        const auto [fromX, toX] =
            sampledWithin(part.left, part.right, texture.width(), leftBottom.u, rightBottom.u, left, right);
        const auto [fromY, toY] =
            sampledWithin(part.bottom, part.top, texture.height(), leftBottom.v, leftTop.v, bottom, top);
        return pixelsInside(fromX, fromY, toX, toY, drawable);
    }

    /// Where a sample reads only texels `first` to `last` of `size`, bilinear or not, on the screen between `from`
    /// and `to` as the coordinate runs from `atFrom` to `atTo` there: its low and high edges.
    static std::pair<float, float> sampledWithin(int first, int last, int size, float atFrom, float atTo, float from,
                                                 float to) {
        // A sample at t texels from the first one's centre reads texels floor(t) and floor(t) + 1. The slack takes
        // in the rounding of where each pixel samples.
        constexpr double TEXEL_SLACK = 0.05;
        const double low = (first + 0.5 + TEXEL_SLACK) / size;
        const double high = (last + 0.5 - TEXEL_SLACK) / size;
        const auto onScreen = [&](double coordinate) {
            return static_cast<float>(from + (coordinate - atFrom) / (atTo - atFrom) * (to - from));
        };
        const float a = onScreen(low);
        const float b = onScreen(high);
        return {std::min(a, b), std::max(a, b)};
    }
};

/// The upright rectangle that two triangles, from `first` in the draw's indices, make together, with its corners;
/// none when they make no such rectangle, or one of less than a pixel across.
inline std::optional<UprightQuad> uprightQuadOf(const ScreenDamage::Operation& operation, std::size_t first) {
    const std::span<const std::uint32_t> indices(operation.indices.data() + first, 6);
    for (const std::uint32_t index : indices) {
        if (index >= operation.vertices.size()) {
            return std::nullopt;
        }
    }
    const auto distinct = [](std::span<const std::uint32_t> triangle) {
        return triangle[0] != triangle[1] && triangle[1] != triangle[2] && triangle[0] != triangle[2];
    };
    if (!distinct(indices.first(3)) || !distinct(indices.last(3))) {
        return std::nullopt;
    }
    // The second triangle shares two corners with the first, and adds the fourth.
    std::array<std::uint32_t, 4> corners{indices[0], indices[1], indices[2], 0};
    std::array<std::uint32_t, 2> diagonal{};
    std::size_t shared = 0;
    std::size_t added = 0;
    for (const std::uint32_t index : indices.last(3)) {
        if (std::ranges::find(indices.first(3), index) != indices.first(3).end()) {
            diagonal.at(std::min<std::size_t>(shared++, 1)) = index;
        } else {
            corners[3] = index;
            ++added;
        }
    }
    if (shared != 2 || added != 1) {
        return std::nullopt;
    }
    std::array<Vector2, 4> points{};
    for (std::size_t i = 0; i < 4; ++i) {
        points.at(i) = operation.placedCorners[corners.at(i)];
    }
    float left = points[0].x;
    float right = left;
    float bottom = points[0].y;
    float top = bottom;
    for (const Vector2& point : points) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        bottom = std::min(bottom, point.y);
        top = std::max(top, point.y);
    }
    if (!(right - left > 1 && top - bottom > 1)) {
        return std::nullopt;
    }
    // Each corner on a corner of the rectangle, all four of them, and the shared two across from each other.
    const auto cornerOf = [&](Vector2 point) -> int {
        const bool atLeft = std::abs(point.x - left) <= CORNER_SLACK;
        const bool atRight = std::abs(point.x - right) <= CORNER_SLACK;
        const bool atBottom = std::abs(point.y - bottom) <= CORNER_SLACK;
        const bool atTop = std::abs(point.y - top) <= CORNER_SLACK;
        return (atLeft || atRight) && (atBottom || atTop) ? (atRight ? 1 : 0) + (atTop ? 2 : 0) : -1;
    };
    int seen = 0;
    UprightQuad quad{.left = left, .bottom = bottom, .right = right, .top = top};
    for (std::size_t i = 0; i < 4; ++i) {
        const int corner = cornerOf(points.at(i));
        if (corner < 0) {
            return std::nullopt;
        }
        seen |= 1 << corner;
        quad.corners.at(static_cast<std::size_t>(corner)) = operation.vertices[corners.at(i)];
    }
    const auto placedAt = [&](std::uint32_t index) { return cornerOf(operation.placedCorners[index]); };
    if (seen != 0b1111 || (placedAt(diagonal[0]) ^ placedAt(diagonal[1])) != 0b11) {
        return std::nullopt;
    }
    return quad;
}

/// The texels of the picture that a rectangle may read; empty when a sample there would wrap around.
inline TexelRange texelsReadBy(const UprightQuad& quad, const Texture& texture, TextureWrap wrap) {
    float lowU = std::numeric_limits<float>::infinity();
    float highU = -lowU;
    float lowV = lowU;
    float highV = -lowU;
    // A coordinate that is not a number reads its side's first texel, its last or both.
    const auto take = [](float coordinate, float& low, float& high) {
        const bool none = std::isnan(coordinate);
        low = none ? -std::numeric_limits<float>::infinity() : std::min(low, coordinate);
        high = none ? std::numeric_limits<float>::infinity() : std::max(high, coordinate);
    };
    for (const Vertex& corner : quad.corners) {
        take(corner.u, lowU, highU);
        take(corner.v, lowV, highV);
    }
    const auto [firstColumn, lastColumn] = texelsRead(lowU, highU, texture.width(), wrap);
    const auto [firstRow, lastRow] = texelsRead(lowV, highV, texture.height(), wrap);
    return {firstColumn, firstRow, lastColumn, lastRow};
}

} // namespace

} // namespace duzeva::host
