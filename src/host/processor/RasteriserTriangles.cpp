#include "host/processor/Rasteriser.h"
#include "host/processor/RasteriserBlendLoops.h"
#include "host/processor/RasteriserPixels.h"
#include "host/processor/RasteriserSamplingLoops.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <tuple>
#include <type_traits>

namespace duzeva::host {

namespace {

/// How many rows ahead of the one drawn a triangle asks for the canvas's lines.
constexpr int ROWS_FETCHED_AHEAD = 16;
/// The widest box whose rows are asked for line by line.
constexpr int MOST_PIXELS_FETCHED = 256;
/// The most lines of texels that a triangle asks for before it reads them: those of a sprite of some 100 by 100.
constexpr long long MOST_TEXEL_LINES_FETCHED = 1024;

/// Where a texture coordinate, as a plane over a triangle from its corner `at`, falls at the pixel place `x`, `y`.
struct TexelPlane {
    double at;
    double perColumn;
    double perRow;
    double atX;
    double atY;

    double operator()(double x, double y) const { return at + perColumn * (x - atX) + perRow * (y - atY); }
};

/// Asks for the lines of the texels that a triangle's part inside `box` may read, where they are few enough: those
/// around both the texels between its corners and those that the box's corners read, as a row through a small
/// sprite often waits on each of them in turn, out of the caches since the last frame. `us` and `vs` are its
/// corners' texture coordinates; `u` and `v` give them over the canvas.
void fetchTexelsOfTriangle(const Sampler& sampler, const std::array<float, 3>& us, const std::array<float, 3>& vs,
                           const TexelPlane& u, const TexelPlane& v, const PixelBox& box) {
    // In texels, from the triangle's corners, then cut to the box's.
    std::array<double, 2> low = {std::min({us[0], us[1], us[2]}) * static_cast<double>(sampler.width),
                                 std::min({vs[0], vs[1], vs[2]}) * static_cast<double>(sampler.height)};
    std::array<double, 2> high = {std::max({us[0], us[1], us[2]}) * static_cast<double>(sampler.width),
                                  std::max({vs[0], vs[1], vs[2]}) * static_cast<double>(sampler.height)};
    std::array<double, 2> boxLow = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    std::array<double, 2> boxHigh = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (const int x : {box.left, box.right}) {
        for (const int y : {box.bottom, box.top}) {
            const std::array<double, 2> at = {u(x, y) * sampler.width, v(x, y) * sampler.height};
            for (std::size_t k = 0; k < 2; ++k) {
                boxLow[k] = std::min(boxLow[k], at[k]);
                boxHigh[k] = std::max(boxHigh[k], at[k]);
            }
        }
    }
    // A bilinear read reaches the texel past its place, and a nearest one the texel at it.
    const std::array<int, 2> sizes = {sampler.width, sampler.height};
    std::array<int, 2> first{};
    std::array<int, 2> last{};
    for (std::size_t k = 0; k < 2; ++k) {
        const double from = std::max(low[k], boxLow[k]) - 1;
        const double to = std::min(high[k], boxHigh[k]) + 1;
        if (!(from <= to) || to < 0 || from > sizes[k]) {
            return;
        }
        first[k] = static_cast<int>(std::max(from, 0.0));
        last[k] = static_cast<int>(std::min(to, static_cast<double>(sizes[k] - 1)));
    }
    const std::ptrdiff_t width = sampler.width;
    const std::uint32_t* bottom = sampler.texels + first[1] * width;
    const auto linesARow = static_cast<long long>(lineOf(bottom + last[0]) - lineOf(bottom + first[0]) + 1);
    if (linesARow * (last[1] - first[1] + 1) > MOST_TEXEL_LINES_FETCHED) {
        return;
    }
    for (int y = first[1]; y <= last[1]; ++y) {
        fetchLines(sampler.texels + y * width, first[0], last[0]);
    }
}

/// How far from a place a bilinear read's texels may lie, their centres each at most a texel away on each side, with a
/// margin for the rounding of the sums that cut a row.
constexpr double BILINEAR_REACH = 1.42;
/// How far, in texels, a pixel's place may lie outside its triangle's texture coordinates: a pixel's centre is tested
/// against corners on a grid of 256ths, its place found from the corners as they are, at most this many texels a
/// pixel apart.
constexpr double PLACE_MARGIN = 0.125;
constexpr double MOST_TEXELS_A_PIXEL = 4;
/// The least square of a step from one column to the next, in texels, whose rows are cut: the roots over it stay
/// well within what a column's number holds.
constexpr double LEAST_STEP_SQUARED = 1.0 / (1 << 20);

/// The texels, as first and last columns and rows, that a triangle's clamped bilinear reads may reach, where its
/// texture coordinates at the corners `us` and `vs` hold all that it reads between; none where they reach the
/// texture's edge, whose reads are clamped.
std::optional<std::array<int, 4>> partReadBy(const Sampler& sampler, const std::array<float, 3>& us,
                                             const std::array<float, 3>& vs) {
    const auto reach = [](double low, double high, int size) -> std::optional<std::array<int, 2>> {
        // A place reads the texel whose centre lies at or below it, and the next one.
        const double first = std::floor(low * size - 0.5 - PLACE_MARGIN);
        const double last = std::floor(high * size - 0.5 + PLACE_MARGIN) + 1;
        if (!(first >= 0) || !(last <= size - 1)) {
            return std::nullopt;
        }
        return std::array{static_cast<int>(first), static_cast<int>(last)};
    };
    const auto across = reach(std::min({us[0], us[1], us[2]}), std::max({us[0], us[1], us[2]}), sampler.width);
    const auto up = reach(std::min({vs[0], vs[1], vs[2]}), std::max({vs[0], vs[1], vs[2]}), sampler.height);
    if (!across || !up) {
        return std::nullopt;
    }
    return std::array{(*across)[0], (*up)[0], (*across)[1], (*up)[1]};
}

/// What cuts each row of a triangle to the columns whose bilinear reads may reach a texel within a disc: those whose
/// places lie within its radius and a read's reach of its centre, as the roots of the square of their distance say.
/// The first row's place at column 0, less the centre, is `from`, and it moves by `rise` a row and by `step` a column;
/// all in texels. Stepped from row to row by sums alone, whose roundings the reach's margin holds.
class RowCut {
public:
    RowCut(const std::array<double, 2>& from, const std::array<double, 2>& rise, const std::array<double, 2>& step,
           double radius) {
        const double perStep = 1 / (step[0] * step[0] + step[1] * step[1]);
        const double reach = radius + BILINEAR_REACH;
        const auto dot = [](const std::array<double, 2>& a, const std::array<double, 2>& b) {
            return a[0] * b[0] + a[1] * b[1];
        };
        // The columns k where |from + rise r + k step|^2 <= reach^2 at row r: k^2 - 2 m k + c <= 0, each of m and c
        // over the step's square, m linear in r and c of its square.
        _middle = -dot(from, step) * perStep;
        _middleStep = -dot(rise, step) * perStep;
        _square = (dot(from, from) - reach * reach) * perStep;
        const double squareRise = dot(rise, rise) * perStep;
        _squareStep = 2 * dot(from, rise) * perStep + squareRise;
        _squareStepStep = 2 * squareRise;
    }

    /// Whether its sums are all numbers, as they are for a triangle's planes.
    bool finite() const { return std::isfinite(_middle + _middleStep + _square + _squareStep + _squareStepStep); }

    /// Cuts the columns from `start` to `end` of the row at hand to those that may reach the disc, each widened to a
    /// whole column; `end` at `start` where none may.
    [[gnu::always_inline]] void cut(std::int64_t& start, std::int64_t& end) const {
        const double discriminant = _middle * _middle - _square;
        if (!(discriminant >= 0)) {
            end = start;
            return;
        }
        const double root = std::sqrt(discriminant);
        // Truncated towards nothing: at or below the lower root where it is not below 0, else just above it; at or
        // below the upper root where it is not below 0, else just above it, past which the row ends.
        start = std::max(start, static_cast<std::int64_t>(_middle - root));
        end = std::min(end, static_cast<std::int64_t>(_middle + root) + 1);
    }

    /// On to the next row.
    [[gnu::always_inline]] void step() {
        _middle += _middleStep;
        _square += _squareStep;
        _squareStep += _squareStepStep;
    }

private:
    double _middle = 0;
    double _middleStep = 0;
    double _square = 0;
    double _squareStep = 0;
    double _squareStepStep = 0;
};

} // namespace

const Rasteriser::VisibleDisc* Rasteriser::visibleDiscOf(const Sampler& sampler, const std::array<int, 4>& part,
                                                         bool mayFind) {
    for (const VisibleDisc& disc : _visibleDiscs) {
        if (disc.texture == sampler.texture && disc.revision == sampler.revision && disc.part == part) {
            return &disc;
        }
    }
    if (!mayFind) {
        return nullptr;
    }
    VisibleDisc& disc = _visibleDiscs[_nextVisibleDisc];
    _nextVisibleDisc = (_nextVisibleDisc + 1) % _visibleDiscs.size();
    disc.texture = sampler.texture;
    disc.revision = sampler.revision;
    disc.part = part;
    const auto [left, bottom, right, top] = part;
    disc.centre = {(left + right + 1) / 2.0, (bottom + top + 1) / 2.0};
    // The farthest of a row's texels from the centre lies at one end of those between its first and last visible ones,
    // found in the part itself, as other pictures of an atlas share its rows.
    const auto visible = [](std::uint32_t texel) { return (texel & ALPHA_MASK) != 0; };
    double farthest = -1;
    for (int y = bottom; y <= top; ++y) {
        const std::uint32_t* row = sampler.texels + static_cast<std::ptrdiff_t>(y) * sampler.width;
        const std::uint32_t* end = row + right + 1;
        const std::uint32_t* firstVisible = std::find_if(row + left, end, visible);
        if (firstVisible == end) {
            continue;
        }
        const std::uint32_t* lastVisible =
            std::find_if(std::reverse_iterator(end), std::reverse_iterator(firstVisible), visible).base() - 1;
        const auto first = static_cast<int>(firstVisible - row);
        const auto last = static_cast<int>(lastVisible - row);
        const double dy = y + 0.5 - disc.centre[1];
        const double dx = std::max(std::abs(first + 0.5 - disc.centre[0]), std::abs(last + 0.5 - disc.centre[0]));
        farthest = std::max(farthest, dx * dx + dy * dy);
    }
    disc.radius = farthest < 0 ? -1 : std::sqrt(farthest);
    return &disc;
}

void Rasteriser::fillAnyTriangle(const DrawState& state, const Placed& a, const Placed& b, const Placed& c) {
    // Placing clamps each corner that is a number to well inside a float's range, and the planes of the coordinates
    // are found from their differences from the first corner's, in floats. So the sum is finite where every corner and
    // difference is, short of differences whose sum is some 10^38, which are looked at one by one.
    const float places = (a.x + a.y) + (b.x + b.y) + (c.x + c.y);
    const float apart = ((b.u - a.u) + (c.u - a.u)) + ((b.v - a.v) + (c.v - a.v));
    if (std::isfinite(places + apart)) {
        fillTriangle(state, a, b, c);
        return;
    }
    fillTriangleOfNone(state, a, b, c);
}

void Rasteriser::fillTriangleOfNone(const DrawState& state, const Placed& a, const Placed& b, const Placed& c) {
    // GL's renderer leaves out a triangle with a corner that is not a number.
    if (std::isnan(a.x + a.y + b.x + b.y + c.x + c.y)) {
        return;
    }
    // A texture coordinate that is not finite at a corner leaves it none across the triangle, as do two too far apart
    // for their plane to be found.
    const bool uFinite = std::isfinite(b.u - a.u) && std::isfinite(c.u - a.u);
    const bool vFinite = std::isfinite(b.v - a.v) && std::isfinite(c.v - a.v);
    const float noneAcross = readInsteadOfNone(state.sampler, state.sampler.width);
    const float noneUp = readInsteadOfNone(state.sampler, state.sampler.height);
    std::array<Placed, 3> read = {a, b, c};
    for (Placed& corner : read) {
        corner.u = uFinite ? corner.u : noneAcross;
        corner.v = vFinite ? corner.v : noneUp;
    }
    fillTriangle(state, read[0], read[1], read[2]);
}

void Rasteriser::fillTriangle(const DrawState& state, const Placed& a, const Placed& b, const Placed& c) {
    using Fixed = std::int64_t;
    const auto fixed = [](float pixels) { return static_cast<Fixed>(pixels * SUBPIXELS_F); };
    std::array<Fixed, 3> xs = {fixed(a.x), fixed(b.x), fixed(c.x)};
    std::array<Fixed, 3> ys = {fixed(a.y), fixed(b.y), fixed(c.y)};
    std::array<const Placed*, 3> corners = {&a, &b, &c};
    const Fixed area = (xs[1] - xs[0]) * (ys[2] - ys[0]) - (ys[1] - ys[0]) * (xs[2] - xs[0]);
    if (area == 0) {
        return;
    }
    if (area < 0) {
        std::swap(xs[1], xs[2]);
        std::swap(ys[1], ys[2]);
        std::swap(corners[1], corners[2]);
    }
    // Counter-clockwise with y up, so the inside lies left of each edge. A centre on an edge is drawn when the edge
    // is a left one, going down, or a bottom one, going right: of two triangles that share an edge, only one.
    struct Edge {
        Fixed dx;
        Fixed dy;
        Fixed x;
        Fixed y;
        Fixed bias;
        Fixed at(Fixed px, Fixed py) const { return dx * (py - y) - dy * (px - x) - bias; }
    };
    // Each field is set below.
    std::array<Edge, 3> edges;
    for (int i = 0; i < 3; ++i) {
        const int next = (i + 1) % 3;
        Edge& edge = edges[i];
        edge.dx = xs[next] - xs[i];
        edge.dy = ys[next] - ys[i];
        edge.x = xs[i];
        edge.y = ys[i];
        edge.bias = edge.dy < 0 || (edge.dy == 0 && edge.dx > 0) ? 0 : 1;
    }
    // In whole pixels, rounded down or up: exact in integers, with no call of the library's floor.
    const auto pixelOf = [](Fixed value, bool up) {
        return static_cast<int>(up ? ceilingOf(value, SUBPIXELS) : floorOf(value, SUBPIXELS));
    };
    const PixelBox around{
        pixelOf(std::min({xs[0], xs[1], xs[2]}), false), pixelOf(std::min({ys[0], ys[1], ys[2]}), false),
        pixelOf(std::max({xs[0], xs[1], xs[2]}), true) + 1, pixelOf(std::max({ys[0], ys[1], ys[2]}), true) + 1};
    const PixelBox box = around.intersected(state.clip);
    if (box.isEmpty()) {
        return;
    }
    // The columns of row `y` from `start` to `end` whose centres the triangle covers: each edge keeps those on its
    // inner side, a bound on them from below or from above.
    const auto spanOf = [&edges](int y, Fixed start, Fixed end) {
        const Fixed centreY = static_cast<Fixed>(y) * SUBPIXELS + SUBPIXELS / 2;
        for (const Edge& edge : edges) {
            const Fixed atZero = edge.at(SUBPIXELS / 2, centreY);
            const Fixed perPixel = -edge.dy * SUBPIXELS;
            if (perPixel > 0) {
                start = std::max(start, ceilingOf(-atZero, perPixel));
            } else if (perPixel < 0) {
                end = std::min(end, floorOf(atZero, -perPixel) + 1);
            } else if (atZero < 0) {
                end = start;
            }
        }
        return std::pair{start, end};
    };
    // Each attribute is a plane over the triangle, found from its corners as placed.
    const Placed& p0 = *corners[0];
    const Placed& p1 = *corners[1];
    const Placed& p2 = *corners[2];
    const double x1 = p1.x - p0.x;
    const double y1 = p1.y - p0.y;
    const double x2 = p2.x - p0.x;
    const double y2 = p2.y - p0.y;
    const double determinant = x1 * y2 - x2 * y1;
    const auto plane = [&](float f0, float f1, float f2) {
        const double d1 = f1 - f0;
        const double d2 = f2 - f0;
        return std::array<double, 2>{(d1 * y2 - d2 * y1) / determinant, (d2 * x1 - d1 * x2) / determinant};
    };
    const auto uPlane = plane(p0.u, p1.u, p2.u);
    const auto vPlane = plane(p0.v, p1.v, p2.v);
    const bool oneColor = p0.color == p1.color && p0.color == p2.color;
    std::array<std::array<double, 2>, 4> colorPlanes{};
    for (std::size_t i = 0; i < 4 && !oneColor; ++i) {
        colorPlanes[i] = plane(p0.color[i], p1.color[i], p2.color[i]);
    }
    const bool plainTint =
        state.shader == Shader::Unlit && oneColor && p0.color == std::array<float, 4>{255, 255, 255, 255};
    // Only grows, as triangles of other sizes take turns: what it holds past a row's samples never goes in.
    holdAtLeast(_texels, static_cast<std::size_t>(box.right - box.left));
    const Blend blend = blendOf(state, plainTint, p0.color, oneColor);
    const bool onePass = state.trianglesInOnePass;
    // Under one colour, a blend that copies the samples or blends them over what lies below takes them as they are
    // read, with no row of them between.
    const bool putPlainAsRead = onePass && oneColor && state.sampler.texels && (blend.copies || blend.over);
    const std::uint32_t forcedAlpha = state.canvas.writesAlpha ? 0 : ALPHA_MASK;
    const Over over(forcedAlpha, blend.plain ? nullptr : blend.weights.data(), blend.premultiplied);
    // Under one colour that the blend does not take in itself, each row's texels are shaded and blended in as
    // `blendRow` would, through what is settled here once.
    const bool runsOver = oneColor && !blend.plain && !blend.tintedOver && RunsOver::take(state, false);
    const RunsOver runs(state);
    // Where each edge crosses a row, as a quotient and a remainder of its function at the centre of the row's column
    // 0 by its change from one column to the next: stepped from one row to the next with no division. As the edges'
    // rises sum to nothing, one edge bounds a row's columns from below, one from above, and the third from either
    // side or, lying along the rows, bounds the rows instead.
    struct Crossing {
        Fixed quotient = 0;
        Fixed remainder = 0;
        Fixed quotientStep = 0;
        Fixed remainderStep = 0;
        /// The change a column, without its sign.
        Fixed divisor = 1;

        void step() {
            remainder += remainderStep;
            const bool carries = remainder >= divisor;
            remainder -= carries ? divisor : 0;
            quotient += quotientStep + static_cast<Fixed>(carries);
        }
    };
    int rowsFrom = box.bottom;
    int rowsTo = box.top;
    const auto atRowsCentre = [&](const Edge& edge, int y) {
        return edge.at(SUBPIXELS / 2, static_cast<Fixed>(y) * SUBPIXELS + SUBPIXELS / 2);
    };
    const auto crossingOf = [&](const Edge& edge, int y) {
        Crossing crossing;
        const Fixed atZero = atRowsCentre(edge, y);
        const Fixed perRow = edge.dx * SUBPIXELS;
        crossing.divisor = std::abs(edge.dy * SUBPIXELS);
        crossing.quotient = floorOf(atZero, crossing.divisor);
        crossing.remainder = atZero - crossing.quotient * crossing.divisor;
        crossing.quotientStep = floorOf(perRow, crossing.divisor);
        crossing.remainderStep = perRow - crossing.quotientStep * crossing.divisor;
        return crossing;
    };
    std::array<const Edge*, 2> belowEdges{};
    std::array<const Edge*, 2> aboveEdges{};
    std::size_t belowCount = 0;
    std::size_t aboveCount = 0;
    for (const Edge& edge : edges) {
        if (!onePass) {
            continue;
        }
        // An edge along the rows keeps those whose centres lie on its inner side; it is not of no length, as the
        // triangle's area is not nothing.
        if (edge.dy == 0) {
            const Fixed perRow = edge.dx * SUBPIXELS;
            const Fixed atZero = atRowsCentre(edge, box.bottom);
            const Fixed rows = perRow > 0 ? ceilingOf(-atZero, perRow) : floorOf(atZero, -perRow) + 1;
            const auto row = static_cast<int>(std::clamp<Fixed>(box.bottom + rows, box.bottom, box.top));
            (perRow > 0 ? rowsFrom : rowsTo) = row;
        } else if (edge.dy < 0) {
            belowEdges[belowCount++] = &edge;
        } else {
            aboveEdges[aboveCount++] = &edge;
        }
    }
    // Of two edges on one side, which meet at the middle corner, only the lower one can bind a row whose centre lies
    // below that corner, and only the upper one a row above it: the other's inner side holds the row's part between
    // the two edges that bind it. On the corner's own row both pass through it going the same way, so they keep the
    // same columns. So each row steps two crossings, and the side of two takes its upper edge at `switchRow`.
    const bool twoBelow = belowCount == 2;
    int switchRow = rowsTo;
    const Edge* upperOfTwo = nullptr;
    Crossing fromBelow;
    Crossing fromAbove;
    if (onePass) {
        // A row of the box holds a pixel of the triangle only where the pixel nearest each sloping edge's inner side,
        // at the box's right end for an edge that bounds the row from below and at its left end for one that bounds it
        // from above, lies inside that edge: as the edge runs straight, the rows where it does are one stretch. So the
        // rows past the stretches of the three edges, which a box cutting a corner of the triangle leaves empty, are
        // never walked. The rows kept may still hold none, near a corner, or under the row limits.
        for (const Edge& edge : edges) {
            if (edge.dy == 0) {
                continue;
            }
            const Fixed column = edge.dy < 0 ? box.right - 1 : box.left;
            const Fixed atBottom = atRowsCentre(edge, box.bottom) - edge.dy * SUBPIXELS * column;
            const Fixed perRow = edge.dx * SUBPIXELS;
            // Most edges keep that pixel at the first row and the last, and so at every row between: no division.
            if (atBottom >= 0 && atBottom + perRow * (box.top - 1 - box.bottom) >= 0) {
                continue;
            }
            if (perRow > 0) {
                const Fixed first = box.bottom + ceilingOf(-atBottom, perRow);
                rowsFrom = std::max(rowsFrom, static_cast<int>(std::clamp<Fixed>(first, box.bottom, box.top)));
            } else if (perRow < 0) {
                const Fixed past = box.bottom + floorOf(atBottom, -perRow) + 1;
                rowsTo = std::min(rowsTo, static_cast<int>(std::clamp<Fixed>(past, box.bottom, box.top)));
            } else {
                rowsTo = rowsFrom;
            }
        }
        rowsTo = std::max(rowsTo, rowsFrom);
        switchRow = rowsTo;
        std::array<const Edge*, 2>& two = twoBelow ? belowEdges : aboveEdges;
        if (belowCount + aboveCount == 3) {
            const auto lowest = [](const Edge* edge) { return std::min(edge->y, edge->y + edge->dy); };
            if (lowest(two[1]) < lowest(two[0])) {
                std::swap(two[0], two[1]);
            }
            upperOfTwo = two[1];
            const Fixed middleY = std::max(two[0]->y, two[0]->y + two[0]->dy);
            const Fixed first = ceilingOf(middleY - SUBPIXELS / 2, SUBPIXELS);
            switchRow = static_cast<int>(std::clamp<Fixed>(first, rowsFrom, rowsTo));
        }
        fromBelow = crossingOf(*belowEdges[0], rowsFrom);
        fromAbove = crossingOf(*aboveEdges[0], rowsFrom);
    }
    const Sampler& sampler = state.sampler;
    // Each row's texels are found from the centre of the triangle's first column, so that a pixel reads as it does
    // wherever the row is cut, and wherever the triangle lies by whole pixels: a pan moves what it drew, rather than
    // drawing it again. Every column that it covers lies within its width of there.
    const int anchor = around.left;
    const int span = around.right - around.left;
    const RowSteps steps(sampler, uPlane[0], vPlane[0], span);
    // A turned picture through a colour matrix that changes from frame to frame, as a waiting locomotive's wheels and
    // rods, on samples that do not: those are kept, each row whole inside the canvas, so that any box finds its part.
    KeptSamples* kept = nullptr;
    if (state.keepsTurnedSamples && sampler.texels && sampler.texture != 0 && state.shader == Shader::ColorMatrix) {
        const PixelBox whole = around.intersected(state.canvas.box());
        kept = keptTriangleSamplesOf(keyOfTurnedSamples(state, {&p0, &p1, &p2}, around, whole), whole,
                                     state.keepsIndexedSamples);
    }
    // Through a colour matrix that shades in whole-number steps, samples that are not kept are shaded as they are
    // read and blended in as `shadeRun` blends them, with no rows of samples and of shaded texels between: the smoke
    // of a train drawn through its matrix. In floats that costs as much as it spares, or more where reads may reach
    // out of the texture and are shaded four at a time.
    const bool shadesAsRead =
        onePass && runsOver && state.shader == Shader::ColorMatrix && blend.steps && sampler.texels && !kept;
    // Made only where it is used: an optional one would clear its room, some 500 bytes, for every triangle.
    static_assert(std::is_trivially_destructible_v<SampleShading>);
    union HeldShading {
        HeldShading() {}
        SampleShading shading;
    } heldShading;
    // Under one colour, the samples shaded as they are read and the rows shaded from kept samples or from a row
    // sampled apart all go through one shading, made once for the triangle rather than again for each of its rows.
    const SampleShading* shading = nullptr;
    if (runsOver) {
        shading = new (&heldShading.shading) SampleShading(runs.matrix, p0.color.data(), blend.steps, runs.skipsClear);
    }
    const bool putAsRead = putPlainAsRead || shadesAsRead;
    // Blended by their alpha, samples of wholly clear texels leave their pixels as they were: a row's walk is cut to
    // the columns that may read a texel of the picture that is not, as a puff's rows leave out its clear corners.
    const bool byAlpha = state.sourceBlend == BlendFactor::SrcAlpha &&
                         state.destinationBlend == BlendFactor::OneMinusSrcAlpha && !state.unblended &&
                         keepsClearClear(state);
    const bool clearLeftAsWas = shadesAsRead ? runs.skipsClear : putPlainAsRead && blend.over && !blend.premultiplied;
    // Far from the texels' own scale, a pixel's place may lie farther from the triangle's texels than the margin.
    const double mostTexelsAPixel =
        std::max({std::abs(steps.acrossPerColumn), std::abs(steps.upPerColumn), std::abs(uPlane[1] * sampler.width),
                  std::abs(vPlane[1] * sampler.height)});
    const VisibleDisc* disc = nullptr;
    bool noneVisible = false;
    if (state.cutsClearCorners && putAsRead && byAlpha && clearLeftAsWas && sampler.texture != 0 &&
        sampler.filter == TextureFilter::Bilinear && sampler.wrap == TextureWrap::Clamp &&
        mostTexelsAPixel <= MOST_TEXELS_A_PIXEL &&
        steps.acrossPerColumn * steps.acrossPerColumn + steps.upPerColumn * steps.upPerColumn > LEAST_STEP_SQUARED) {
        if (const auto part = partReadBy(sampler, {p0.u, p1.u, p2.u}, {p0.v, p1.v, p2.v})) {
            // Found anew only for a part no larger than what the triangle may fill in the box, as each of its texels
            // is read to find it.
            const long long texels =
                static_cast<long long>((*part)[2] - (*part)[0] + 1) * ((*part)[3] - (*part)[1] + 1);
            const long long pixels = static_cast<long long>(box.right - box.left) * (box.top - box.bottom);
            disc = visibleDiscOf(sampler, *part, texels <= pixels);
            noneVisible = disc && disc->radius < 0;
            // A triangle whose corners all read within the disc's reach, as a sprite of no clear corners, has no row
            // to cut.
            const auto readsWithin = [&](const Placed& corner) {
                const double x = corner.u * sampler.width - disc->centre[0];
                const double y = corner.v * sampler.height - disc->centre[1];
                const double within = disc->radius + BILINEAR_REACH - PLACE_MARGIN;
                return x * x + y * y < within * within;
            };
            if (disc && !noneVisible && readsWithin(p0) && readsWithin(p1) && readsWithin(p2)) {
                disc = nullptr;
            }
        }
    }
    if (noneVisible) {
        return;
    }
    const SamplesPut put = shadesAsRead ? SamplesPut(forcedAlpha, &runs.how, shading)
                                        : SamplesPut(forcedAlpha, blend.copies ? nullptr : &over);
    // The kept samples of `count` columns of row `y` from column `x`, the whole row sampled the first time that any of
    // it is drawn; null where the row's kept columns do not hold them.
    // Where they are kept as indices, put in straight from the palette shaded for the triangle where its runs are
    // shaded under one colour (`indices` set, null returned), else their colours.
    std::size_t shadedColors = 0;
    const auto keptPartOf = [&](int y, int x, int count, double u, double v,
                                const std::uint16_t*& indices) -> const std::uint32_t* {
        const auto row = static_cast<std::size_t>(y - kept->box.bottom);
        if (!kept->keeps(row)) {
            const auto [first, past] = spanOf(y, kept->box.left, kept->box.right);
            const auto sampled = static_cast<int>(std::max(first, past) - first);
            if (sampled > 0) {
                holdAtLeast(_texels, static_cast<std::size_t>(sampled));
                sampleRow(sampler, u, uPlane[0], v, vPlane[0], static_cast<int>(first) - anchor, sampled, span,
                          onePass);
            }
            kept->keepSpan(row, static_cast<int>(first - kept->box.left), static_cast<int>(past - kept->box.left),
                           _texels.data());
        }
        if (!kept->indexed) {
            return kept->spanPart<std::uint32_t>(row, x - kept->box.left, count);
        }
        const std::uint16_t* const part = kept->spanPart<std::uint16_t>(row, x - kept->box.left, count);
        if (!part) {
            return nullptr;
        }
        if (!runsOver) {
            return colorsOf(*kept, part, count);
        }
        if (shadedColors < kept->palette.size()) {
            holdAtLeast(_shadedPalette, kept->palette.size() + LANES);
            shadePalette(_shadedPalette.data(), kept->palette.data(), shadedColors, kept->palette.size(), *shading);
            shadedColors = kept->palette.size();
        }
        indices = part;
        return nullptr;
    };
    // A small triangle's rows each start on a line of the canvas that is seldom in the nearer caches, and its few
    // pixels a row leave too little work to hide the wait: the lines are asked for some rows ahead.
    // Every line of a narrow box's rows; of a wide one, whose rows may cover little of it, only the ends. Inlined, and
    // its columns settled here: called for every row, its call and the loads of what it captures cost more than the
    // asking.
    const int fetchedLeft = box.left;
    const int fetchedRight = box.right - 1;
    const bool fetchesEveryLine = box.right - box.left <= MOST_PIXELS_FETCHED;
    const auto prefetchRow = [&](int y) __attribute__((always_inline)) {
        if (y >= rowsTo) {
            return;
        }
        const std::uint32_t* row = state.canvas.row(y);
        if (fetchesEveryLine) {
            fetchLines(row, fetchedLeft, fetchedRight);
        } else {
            fetchLine(row + fetchedLeft);
            fetchLine(row + fetchedRight);
        }
        // So are the colours kept for the row since the last frame, as they have left the nearer caches, and the
        // places of the rows farther on, which tell where theirs lie.
        if (kept) {
            kept->fetchRow(static_cast<std::size_t>(y - kept->box.bottom));
        }
    };
    if (sampler.texels && !kept) {
        fetchTexelsOfTriangle(sampler, {p0.u, p1.u, p2.u}, {p0.v, p1.v, p2.v}, {p0.u, uPlane[0], uPlane[1], p0.x, p0.y},
                              {p0.v, vPlane[0], vPlane[1], p0.x, p0.y}, box);
    }
    // Summed in the order of each row's own sum.
    const double fromAnchor = anchor + 0.5 - p0.x;
    const double uAtAnchor = p0.u + uPlane[0] * fromAnchor;
    const double vAtAnchor = p0.v + vPlane[0] * fromAnchor;
    std::optional<RowCut> cut;
    if (disc) {
        // At column 0 of the first row walked, as each row's walk is found from its anchor column.
        const double width = sampler.width;
        const double height = sampler.height;
        const double dy = rowsFrom + 0.5 - p0.y;
        const std::array<double, 2> step = {steps.acrossPerColumn, steps.upPerColumn};
        const std::array<double, 2> atFirst = {(uAtAnchor + uPlane[1] * dy) * width - disc->centre[0],
                                               (vAtAnchor + vPlane[1] * dy) * height - disc->centre[1]};
        cut.emplace(std::array{atFirst[0] - anchor * step[0], atFirst[1] - anchor * step[1]},
                    std::array{uPlane[1] * width, vPlane[1] * height}, step, disc->radius);
        if (!cut->finite()) {
            cut.reset();
        }
    }
    // The rows' walks lie between those of the first row and the last, so where both lie well within what the fixed
    // point holds, each row's does, whatever its sum rounds.
    const auto rowWithin = [&](int y) {
        const double dy = y + 0.5 - p0.y;
        return walkOf(steps, uAtAnchor + uPlane[1] * dy, vAtAnchor + vPlane[1] * dy, 0, FIXED_REACH / 2).has_value();
    };
    const bool rowsWithin = putAsRead && rowsFrom < rowsTo && rowWithin(rowsFrom) && rowWithin(rowsTo - 1);
    for (int y = rowsFrom; y < rowsFrom + ROWS_FETCHED_AHEAD; ++y) {
        prefetchRow(y);
    }
    // Rows sampled and put in as they are read are gathered, and a batch put in by one call: a small sprite's rows
    // are short, and each is a row of the canvas of its own, untouched by any other.
    // Room for them, each made as it is written: making them all first cost each small triangle more.
    alignas(WalkedRow) std::byte heldRows[sizeof(WalkedRow) * SAMPLED_ROWS_AT_ONCE];
    auto* const walked = reinterpret_cast<WalkedRow*>(heldRows);
    int heldCount = 0;
    // Read once, not through the corner and the canvas at every row.
    const double firstY = p0.y;
    std::uint32_t* const bottomRow = state.canvas.bottomRow;
    const std::ptrdiff_t stride = state.canvas.stride;
    const int columns = state.canvas.width;
    for (int y = rowsFrom; y < rowsTo; ++y) {
        prefetchRow(y + ROWS_FETCHED_AHEAD);
        // Each edge keeps the centres on its inner side: a bound on the row's columns, from below or from above.
        Fixed start = box.left;
        Fixed end = box.right;
        if (onePass) {
            if (y == switchRow) [[unlikely]] {
                if (twoBelow) {
                    fromBelow = crossingOf(*upperOfTwo, y);
                } else {
                    fromAbove = crossingOf(*upperOfTwo, y);
                }
            }
            start = std::max(start, -fromBelow.quotient);
            end = std::min(end, fromAbove.quotient + 1);
            fromBelow.step();
            fromAbove.step();
        } else {
            std::tie(start, end) = spanOf(y, start, end);
        }
        if (state.rowLimits) {
            state.rowLimits->cut(y, Fixed{0}, start, end);
        }
        if (cut) {
            if (start < end) {
                cut->cut(start, end);
            }
            cut->step();
        }
        if (start >= end) {
            continue;
        }
        const auto count = static_cast<int>(end - start);
        const auto x = static_cast<int>(start);
        const double dy = y + 0.5 - firstY;
        const double u = uAtAnchor + uPlane[1] * dy;
        const double v = vAtAnchor + vPlane[1] * dy;
        if (putAsRead) {
            const std::optional<TexelWalk> walk =
                rowsWithin ? walkWithin(steps, u, v, x - anchor) : walkOf(steps, u, v, x - anchor);
            if (walk) {
                new (walked + heldCount++)
                    WalkedRow{bottomRow + stride * y + x, *walk, count, {x, columns - x - count}};
                if (heldCount == static_cast<int>(SAMPLED_ROWS_AT_ONCE)) {
                    sampleWalksInto(walked, heldCount, sampler, put);
                    heldCount = 0;
                }
                continue;
            }
        }
        const std::uint16_t* indices = nullptr;
        const std::uint32_t* texels = kept ? keptPartOf(y, x, count, u, v, indices) : nullptr;
        if (indices) {
            putShadedByIndex(state.canvas.row(y) + x, indices, count, _shadedPalette.data(), &runs.how);
            continue;
        }
        if (!texels) {
            sampleRow(sampler, u, uPlane[0], v, vPlane[0], x - anchor, count, span, onePass);
            texels = _texels.data();
        }
        if (runsOver) {
            shadeRunAs(state.canvas.row(y) + x, texels, count, *shading, &runs.how);
            continue;
        }
        if (oneColor) {
            blendRow(state, blend, x, y, count, texels, p0.color);
            continue;
        }
        const double dx = static_cast<double>(start) + 0.5 - p0.x;
        std::array<float, 4> tint{};
        std::array<float, 4> step{};
        for (std::size_t i = 0; i < 4; ++i) {
            tint[i] = static_cast<float>(p0.color[i] + colorPlanes[i][0] * dx + colorPlanes[i][1] * dy);
            step[i] = static_cast<float>(colorPlanes[i][0]);
        }
        shadeAndBlend(state, x, y, count, texels, tint, &step, nullptr);
    }
    if (heldCount > 0) {
        sampleWalksInto(walked, heldCount, sampler, put);
    }
}

} // namespace duzeva::host
