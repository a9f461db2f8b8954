#include "host/ScreenDamage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <tuple>

namespace duzeva::host {

namespace {

/// A triangle's pixels are those whose centres it covers, so a box around its corners, grown by a pixel, holds them
/// all whatever the rounding.
constexpr int MARGIN_PIXELS = 1;
/// How far outside a triangle's box a pixel's centre may lie and still be drawn by it, with `setTightBoxes`: the
/// renderer places its corners a small fraction of a pixel from where this finds them at most, by its own rounding
/// and its grid of places within a pixel.
constexpr float CENTRE_SLACK_PIXELS = 0.125F;

/// Where the device puts a vertex, in pixels from the screen's bottom left.
Vector2 placed(const Vertex& vertex, const Matrix4& projection, const PixelBox& viewport) {
    const float clipX = projection[0] * vertex.x + projection[4] * vertex.y + projection[12];
    const float clipY = projection[1] * vertex.x + projection[5] * vertex.y + projection[13];
    const auto width = static_cast<float>(viewport.right - viewport.left);
    const auto height = static_cast<float>(viewport.top - viewport.bottom);
    return {static_cast<float>(viewport.left) + (clipX + 1) * 0.5F * width,
            static_cast<float>(viewport.bottom) + (clipY + 1) * 0.5F * height};
}

/// `std::round`, to the bit, without a call: the baseline instruction set has no instruction for it, and a frame that
/// looks for moves places every corner of both frames. The fraction of a float is exact, and floats from 2^23 on are
/// whole.
float roundedHalfAway(float value) {
    const float magnitude = std::abs(value);
    if (!(magnitude < 0x1p23F)) {
        return value;
    }
    const float whole = static_cast<float>(static_cast<int>(magnitude));
    return std::copysign(magnitude - whole >= 0.5F ? whole + 1.0F : whole, value);
}

/// The processor's rasteriser places corners on a grid of this many steps a pixel, no farther than this from the
/// screen's corner.
constexpr float GRID_STEPS = 256;
constexpr float FAR_GRID_PIXELS = 1 << 20;
/// Corners on the grid within this many pixels of the screen's corner, moved by whole pixels, stay on it exactly.
constexpr float MOST_EXACT_PIXELS = 1 << 14;
/// The most offsets by which the picture is moved in one frame, each for the parts that the ones before leave. The
/// farther planes of a pan move by fewer whole pixels than the nearest, but they show through one another's clear
/// parts, so little of the screen moves by any one of them alone: three offsets left more scattered boxes to draw,
/// and cost more than they spared.
constexpr std::size_t MOST_OFFSETS = 1;
/// How many pieces ahead the walk of two draws' pieces looks for one that the other draw's next piece is, past the
/// pieces that one of them left out or took in: the quads that leave the screen or come into view under a pan, which
/// would otherwise set every piece after them one place off.
constexpr std::size_t MOST_PIECES_SKIPPED = 16;
/// Offsets seen in a frame beyond this many are not counted.
constexpr std::size_t MOST_OFFSETS_SEEN = 32;
/// An offset's weight counts the pixels of triangles that move by it, also where nearer planes cover them: in a frame
/// in which one of a pan's planes steps a pixel less than the others, the heaviest may be one that is mostly covered.
/// Planned by the first offset (the last frame's, or the heaviest), a move that would leave more than three quarters
/// of what changed to draw again gives way to one by the next heaviest offset, up to this many in all.
constexpr std::size_t MOST_OFFSETS_TRIED = 3;
/// A box added past the most is joined to another after a look at every pair, so that joining the runs of squares to
/// draw again after a move costs their number times the square of the most boxes. Past this many runs, as where many
/// small things move apart over a pan, they are joined into `MOST_BOXES_AFTER_SCATTERED_MOVES` instead, which bounds
/// that cost; a pan of the station leaves fewer runs than this, each drawn in a box of its own.
constexpr std::size_t MOST_RUNS_IN_MANY_BOXES = 2 * ScreenDamage::MOST_BOXES_AFTER_MOVES;
constexpr std::size_t MOST_BOXES_AFTER_SCATTERED_MOVES = 24;
/// The squares of the screen in which the picture is moved or drawn again as a whole.
constexpr int MOVE_TILE_PIXELS = 8;
/// Marks a square in which the frame changed; the lower bits mark those that may show otherwise when moved by
/// each offset.
constexpr std::uint8_t CHANGED_TILE = 0x80;
/// A frame that changed less of the screen than its pixels divided by this moves nothing.
constexpr long long LEAST_CHANGED_SHARE_DIVISOR = 2;
/// A triangle whose box holds no more pixels than this counts where all of its box lies, rather than only where it
/// shows.
constexpr long long LEAST_CUT_PIXELS = 1024;
/// How many of the cuts that a draw of the last frame kept are looked at for the box of a change, from the one after
/// the last taken: its changes come in the order of its triangles in both frames, less those that did not change.
constexpr std::size_t MOST_CUTS_LOOKED_AT = 4;
/// An offset by which fewer pixels of triangles moved than the screen's divided by this does not pay for the search
/// of what else changed.
constexpr long long LEAST_MOVED_SHARE_DIVISOR = 32;

/// A box grown to whole pixels around points, clipped to `limit`; empty for none, or for one that is not finite.
class BoxBuilder {
public:
    void add(Vector2 point) {
        _left = std::min(_left, point.x);
        _right = std::max(_right, point.x);
        _bottom = std::min(_bottom, point.y);
        _top = std::max(_top, point.y);
    }

    /// With `tight`, only the pixels whose centres lie within the box or close to its edges.
    PixelBox build(const PixelBox& limit, bool tight = false) const {
        if (!(_left <= _right && _bottom <= _top)) {
            return {};
        }
        if (tight) {
            // Pixel i's centre lies at i + 0.5.
            const auto first = [](float edge) { return ceilToInt(edge - 0.5F - CENTRE_SLACK_PIXELS); };
            const auto last = [](float edge) { return floorToInt(edge - 0.5F + CENTRE_SLACK_PIXELS); };
            const PixelBox box{first(_left), first(_bottom), last(_right) + 1, last(_top) + 1};
            return box.intersected(limit);
        }
        const PixelBox box{floorToInt(_left) - MARGIN_PIXELS, floorToInt(_bottom) - MARGIN_PIXELS,
                           ceilToInt(_right) + MARGIN_PIXELS, ceilToInt(_top) + MARGIN_PIXELS};
        return box.intersected(limit);
    }

    /// How far the points reach each way: two builders alike in these build the same box.
    std::array<float, 4> extents() const { return {_left, _bottom, _right, _top}; }

private:
    /// Values this near zero convert to whole numbers and back exactly, so rounding them takes a truncation and a
    /// comparison: the baseline instruction set has no instruction for `floor` or `ceil`, which are long there.
    static constexpr float EXACT_TRUNCATION = 0x1p22F;
    /// Rounded and limited to where the screen's arithmetic stays exact.
    static int limited(float whole) {
        constexpr float FAR = 1e8F;
        return static_cast<int>(std::clamp(whole, -FAR, FAR));
    }
    static int floorToInt(float value) {
        if (!(std::abs(value) < EXACT_TRUNCATION)) {
            return limited(std::floor(value));
        }
        const int truncated = static_cast<int>(value);
        return static_cast<float>(truncated) > value ? truncated - 1 : truncated;
    }
    static int ceilToInt(float value) {
        if (!(std::abs(value) < EXACT_TRUNCATION)) {
            return limited(std::ceil(value));
        }
        const int truncated = static_cast<int>(value);
        return static_cast<float>(truncated) < value ? truncated + 1 : truncated;
    }

    float _left = std::numeric_limits<float>::infinity();
    float _bottom = std::numeric_limits<float>::infinity();
    float _right = -std::numeric_limits<float>::infinity();
    float _top = -std::numeric_limits<float>::infinity();
};

/// The side of the square tiles in which the screen's opaque cover is kept.
constexpr int TILE_PIXELS = 4;
constexpr int WORD_BITS = 64;
/// How far a vertex may lie from a rectangle's corner and still be taken as on it, in pixels.
constexpr float CORNER_SLACK = 1e-3F;
/// Farther than any pixel or texel, in either.
constexpr double FAR = 1e8;
/// How far inside a rectangle a pixel's centre must lie to be surely drawn, whatever the rounding.
constexpr float INSIDE_SLACK = 0.01F;

/// The texels that a sample between `low` and `high` may read, bilinear or not, of `size` texels; empty when it
/// would wrap around.
std::pair<int, int> texelsRead(float low, float high, int size, TextureWrap wrap) {
    const auto scaled = [size](float value) { return std::clamp(static_cast<double>(value) * size - 0.5, -FAR, FAR); };
    const int first = static_cast<int>(std::floor(scaled(low)));
    const int last = static_cast<int>(std::floor(scaled(high))) + 1;
    if (wrap == TextureWrap::Clamp) {
        return {std::clamp(first, 0, size - 1), std::clamp(last, 0, size - 1)};
    }
    return first < 0 || last >= size ? std::pair{1, 0} : std::pair{first, last};
}

/// The bits of word `word` of a row of tiles that stand for the columns `first` to `last`, both included.
std::uint64_t tilesOfWord(int word, int first, int last) {
    const int low = std::max(first - word * WORD_BITS, 0);
    const int high = std::min(last - word * WORD_BITS, WORD_BITS - 1);
    const std::uint64_t upToHigh = high == WORD_BITS - 1 ? ~std::uint64_t{0} : (std::uint64_t{1} << (high + 1)) - 1;
    return upToHigh & ~((std::uint64_t{1} << low) - 1);
}

/// The bits of each word of a row of tiles that stand for the columns `first` to `last`, both included, found once for
/// all the rows of a box.
class TilesOfWords {
public:
    TilesOfWords(int first, int last)
        : _firstWord(first / WORD_BITS),
          _lastWord(last / WORD_BITS),
          _first(tilesOfWord(_firstWord, first, last)),
          _last(tilesOfWord(_lastWord, first, last)) {}

    int firstWord() const { return _firstWord; }
    int lastWord() const { return _lastWord; }
    std::uint64_t of(int word) const {
        return word == _firstWord ? _first : word == _lastWord ? _last : ~std::uint64_t{0};
    }

private:
    int _firstWord;
    int _lastWord;
    std::uint64_t _first;
    std::uint64_t _last;
};

/// What `ScreenDamage::shownPart` gives for the part `reached` of a draw's box whose tiles' columns lie in word `word`
/// of a row, as bits `wanted`, under the covers `covered` of `stride` words a row: a word a row, the shown tiles of
/// the rows looked at gathered as bits. Most boxes and pieces lie so.
PixelBox shownInOneWord(const std::uint64_t* covered, std::size_t stride, const PixelBox& reached, int word,
                        std::uint64_t wanted) {
    const int firstRow = reached.bottom / TILE_PIXELS;
    const int lastRow = (reached.top - 1) / TILE_PIXELS;
    const std::uint64_t* const atFirstRow =
        covered + static_cast<std::size_t>(firstRow) * stride + static_cast<std::size_t>(word);
    const auto shownIn = [&](int row) {
        return ~atFirstRow[static_cast<std::size_t>(row - firstRow) * stride] & wanted;
    };
    int shownBottom = firstRow;
    std::uint64_t shown = 0;
    while (shownBottom <= lastRow && (shown = shownIn(shownBottom)) == 0) {
        ++shownBottom;
    }
    if (shownBottom > lastRow) {
        return {};
    }
    int shownTop = lastRow;
    std::uint64_t shownAtTop = 0;
    while (shownTop > shownBottom && (shownAtTop = shownIn(shownTop)) == 0) {
        --shownTop;
    }
    shown |= shownAtTop;
    // The rows between can only widen it, and not past the box's own columns.
    const std::uint64_t edges =
        (wanted & (~wanted + 1)) | (std::uint64_t{1} << (WORD_BITS - 1 - std::countl_zero(wanted)));
    for (int row = shownBottom + 1; row < shownTop && (shown & edges) != edges; ++row) {
        shown |= shownIn(row);
    }
    const int shownLeft = word * WORD_BITS + std::countr_zero(shown);
    const int shownRight = word * WORD_BITS + WORD_BITS - 1 - std::countl_zero(shown);
    const PixelBox tiles{shownLeft * TILE_PIXELS, shownBottom * TILE_PIXELS, (shownRight + 1) * TILE_PIXELS,
                         (shownTop + 1) * TILE_PIXELS};
    return tiles.intersected(reached);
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

bool sameMaterial(const ScreenDamage::Operation& a, const ScreenDamage::Operation& b) {
    const Material& left = a.material;
    const Material& right = b.material;
    return left.shader == right.shader && left.texture == right.texture && left.sourceBlend == right.sourceBlend &&
           left.destinationBlend == right.destinationBlend &&
           (left.shader != Shader::ColorMatrix || left.colorMatrix == right.colorMatrix) &&
           a.textureRevision == b.textureRevision && a.wrap == b.wrap && a.filter == b.filter;
}

/// Whether the two triangles from index `first` are made of the same corners in both draws.
bool samePair(const ScreenDamage::Operation& a, const ScreenDamage::Operation& b, std::size_t first) {
    if (a.indices.size() < first + 6 || b.indices.size() < first + 6) {
        return false;
    }
    for (std::size_t corner = first; corner < first + 6; ++corner) {
        const std::uint32_t left = a.indices[corner];
        const std::uint32_t right = b.indices[corner];
        if (left >= a.vertices.size() || right >= b.vertices.size() || !(a.vertices[left] == b.vertices[right])) {
            return false;
        }
    }
    return true;
}

std::uint64_t mixed(std::uint64_t hash, std::uint64_t value) {
    return hash ^ (value + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2));
}

/// The kind of every clear; a draw's is found from what it is made with.
constexpr std::uint64_t CLEAR_KIND = 1;

std::uint64_t kindOf(const Material& material, const PixelBox& viewport) {
    std::uint64_t kind = mixed(0, static_cast<std::uint64_t>(material.shader));
    kind = mixed(kind, reinterpret_cast<std::uintptr_t>(material.texture.get()));
    kind = mixed(kind, static_cast<std::uint64_t>(material.sourceBlend));
    kind = mixed(kind, static_cast<std::uint64_t>(material.destinationBlend));
    kind = mixed(kind, material.readsOnlyOpaque ? 1 : 0);
    for (const int side : {viewport.left, viewport.bottom, viewport.right, viewport.top}) {
        kind = mixed(kind, static_cast<std::uint32_t>(side));
    }
    return kind;
}

/// What a pair of draws of one kind scores, and more where the two lie in the same place and hold alike numbers of
/// triangles; the pairing with the most wins. Of several draws of one atlas in a row, the one that lost or gained a few
/// pieces under a pan pairs with the one that it was, not with a draw of a single piece beside it, and a still sprite
/// with itself, not with one that came beside it. Draws alike in both, each moved as under a pan, tie, and pair in
/// their places from the first: one that comes before a run of such draws sets the run's draws one place off. A frame
/// of the station has next to no such runs, as it draws its sprites of one kind together.
constexpr std::int32_t PAIR_SCORE = 1024;
constexpr std::int32_t SAME_PLACE_SCORE = 256;
constexpr std::size_t MOST_TRIANGLES_APART = 255;
/// A pairing by kind looks this many pairs of draws of one kind into the runs before and after what differs, so
/// that it can pair the draws on its edges otherwise than in place.
constexpr std::size_t PAIRING_MARGIN = 8;
/// Draws left to pair by kind whose number in this frame times that in the last is more than this are paired in place,
/// as the pairing costs that product: a frame of the station holds a few dozen draws in all.
constexpr std::size_t MOST_PAIRING_CELLS = 128 * 128;

/// Whether two draws' corners are the same to the bit, as the same bits are placed and shaded alike. Compared as bytes,
/// several times faster than float by float, as a frame's still draws hold thousands of corners; a corner at -0 where
/// it lay at 0 only counts as changed.
bool sameCornerBits(std::span<const Vertex> a, std::span<const Vertex> b) {
    static_assert(sizeof(Vertex) == 8 * sizeof(float), "a corner has no padding to compare");
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

bool sameState(const ScreenDamage::Operation& a, const ScreenDamage::Operation& b) {
    if (a.isClear || b.isClear) {
        return a.isClear == b.isClear && a.clearColor == b.clearColor;
    }
    return sameMaterial(a, b) && a.projection == b.projection && a.viewport == b.viewport;
}

/// The upright rectangle that two triangles, from `first` in the draw's indices, make together, with its corners;
/// none when they make no such rectangle, or one of less than a pixel across.
std::optional<UprightQuad> uprightQuadOf(const ScreenDamage::Operation& operation, std::size_t first) {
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
TexelRange texelsReadBy(const UprightQuad& quad, const Texture& texture, TextureWrap wrap) {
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

/// The pixels that two triangles, from `first` in the draw's indices, surely paint opaque: those whose centres lie
/// inside the upright rectangle that the two make together, where the picture is opaque under every sample and the
/// tint is too. None when they make no such rectangle.
std::optional<PixelBox> opaqueRectangle(const ScreenDamage::Operation& operation, std::size_t first,
                                        const PixelBox& drawable, OpaqueRangeFinder& finder) {
    for (std::size_t corner = first; corner < first + 6; ++corner) {
        const std::uint32_t index = operation.indices[corner];
        if (index >= operation.vertices.size() || operation.vertices[index].color.alpha != 1) {
            return std::nullopt;
        }
    }
    const std::optional<UprightQuad> quad = uprightQuadOf(operation, first);
    if (!quad) {
        return std::nullopt;
    }
    const Texture* texture = operation.material.texture.get();
    if (!texture) {
        return quad->pixelsInside(quad->left, quad->bottom, quad->right, quad->top, drawable);
    }
    const TexelRange read = texelsReadBy(*quad, *texture, operation.wrap);
    // A picture only partly opaque is asked through the finder, which keeps its answers: a pan asks of each piece in
    // every frame, and the largest opaque range inside a range wholly opaque is all of it.
    const OpaqueTexels& texels = texture->opaqueTexels();
    if (texels.id() == 0 ? texels.covers(read) : !read.isEmpty() && finder.find(texels, read) == read) {
        return quad->pixelsInside(quad->left, quad->bottom, quad->right, quad->top, drawable);
    }
    return quad->opaquePart(*texture, read, drawable, finder);
}

/// The texels that the pixels of `part` may read of those in `read`, bilinear or not, where a sample at `from` to
/// `to` on the screen lies at `atFrom` to `atTo` in the picture of `size` texels, along one of its sides: the lowest
/// and the highest.
std::pair<int, int> texelsReadWithin(int partFrom, int partTo, const std::pair<int, int>& read, int size, float atFrom,
                                     float atTo, float from, float to) {
    // A sample at t texels from the picture's edge reads texels floor(t - 0.5) and the one after; the slack takes in
    // the rounding of where each pixel samples.
    constexpr double TEXEL_SLACK = 0.1;
    const auto texelAt = [&](double pixelCentre) {
        return (atFrom + (pixelCentre - from) / (to - from) * (atTo - atFrom)) * size - 0.5;
    };
    const double a = texelAt(partFrom + 0.5);
    const double b = texelAt(partTo - 0.5);
    const auto texel = [](double value) { return static_cast<int>(std::floor(std::clamp(value, -FAR, FAR))); };
    const int low = texel(std::min(a, b) - TEXEL_SLACK);
    const int high = texel(std::max(a, b) + TEXEL_SLACK) + 1;
    return {std::max(low, read.first), std::min(high, read.second)};
}

/// What `visibleRectangle` needs of two triangles, from `first` in the draw's indices, that make an upright rectangle
/// of an upright part of its picture; none for others, or where a sample would wrap around.
std::optional<ScreenDamage::Operation::PairReading> readingOf(const ScreenDamage::Operation& operation,
                                                              std::size_t first) {
    const Texture* texture = operation.material.texture.get();
    const std::optional<UprightQuad> quad = texture ? uprightQuadOf(operation, first) : std::nullopt;
    if (!quad || !quad->picturesUpright()) {
        return std::nullopt;
    }
    // Where the coordinates are not finite, or lie too far apart for a float, no pixel's sample can be placed.
    const auto& [leftBottom, rightBottom, leftTop, rightTop] = quad->corners;
    if (!std::isfinite(rightBottom.u - leftBottom.u) || !std::isfinite(leftTop.v - leftBottom.v)) {
        return std::nullopt;
    }
    const TexelRange read = texelsReadBy(*quad, *texture, operation.wrap);
    if (read.isEmpty()) {
        return std::nullopt;
    }
    return ScreenDamage::Operation::PairReading{.left = quad->left,
                                                .bottom = quad->bottom,
                                                .right = quad->right,
                                                .top = quad->top,
                                                .leftU = quad->corners[0].u,
                                                .rightU = quad->corners[1].u,
                                                .bottomV = quad->corners[0].v,
                                                .topV = quad->corners[2].v,
                                                .read = read,
                                                .known = true};
}

/// The pixels that two triangles, read as `piece` tells, may change, drawn under a blend that changes nothing where
/// the picture is wholly clear: those whose samples may read a texel that is not. None when that is not known to be
/// less than all of their pixels; an empty box when they change none. With `part`, only the texels that the pixels
/// of that part may read are looked at, and the box is inside it: wide pieces that are clear but for a few lines, as
/// wires across a picture, change only near those lines in a small part of them.
std::optional<PixelBox> visibleRectangle(const ScreenDamage::Operation& operation,
                                         const ScreenDamage::Operation::PairReading& piece,
                                         VisibleRangeFinder& visibleRanges, const PixelBox* part = nullptr) {
    const Texture* texture = operation.material.texture.get();
    TexelRange read = piece.read;
    if (part) {
        const auto [left, right] = texelsReadWithin(part->left, part->right, {read.left, read.right}, texture->width(),
                                                    piece.leftU, piece.rightU, piece.left, piece.right);
        const auto [bottom, top] = texelsReadWithin(part->bottom, part->top, {read.bottom, read.top}, texture->height(),
                                                    piece.bottomV, piece.topV, piece.bottom, piece.top);
        read = {left, bottom, right, top};
        if (read.isEmpty()) {
            return std::nullopt;
        }
    }
    const TexelRange visible = visibleRanges.find(texture->opaqueTexels(), read);
    if (visible == read) {
        return std::nullopt;
    }
    if (visible.isEmpty()) {
        return PixelBox{};
    }
    // A bilinear sample at t texels from the picture's edge reads texels floor(t - 0.5) and the one after, so it may
    // read texels `first` to `last` for t from first - 0.5 to last + 1.5; past the picture's edge, it reads the edge.
    constexpr double TEXEL_SLACK = 0.05;
    const auto within = [&](int firstTexel, int lastTexel, int size, float atFrom, float atTo, float from,
                            float to) -> std::pair<double, double> {
        const double low = firstTexel == 0 ? -FAR : (firstTexel - 0.5 - TEXEL_SLACK) / size;
        const double high = lastTexel == size - 1 ? FAR : (lastTexel + 1.5 + TEXEL_SLACK) / size;
        const auto onScreen = [&](double coordinate) {
            return std::clamp(from + (coordinate - atFrom) / (atTo - atFrom) * (to - from), -FAR, FAR);
        };
        const double a = onScreen(low);
        const double b = onScreen(high);
        return {std::min(a, b), std::max(a, b)};
    };
    const auto [fromX, toX] =
        within(visible.left, visible.right, texture->width(), piece.leftU, piece.rightU, piece.left, piece.right);
    const auto [fromY, toY] =
        within(visible.bottom, visible.top, texture->height(), piece.bottomV, piece.topV, piece.bottom, piece.top);
    const auto pixel = [](double value) { return static_cast<int>(std::clamp(value, -FAR, FAR)); };
    const PixelBox changing{pixel(std::floor(fromX)) - MARGIN_PIXELS, pixel(std::floor(fromY)) - MARGIN_PIXELS,
                            pixel(std::ceil(toX)) + MARGIN_PIXELS, pixel(std::ceil(toY)) + MARGIN_PIXELS};
    return part ? changing.intersected(*part) : changing;
}

/// Whether a part reaches across the screen's corner both ways, where an empty box lies: the boxes of pairs are
/// asked whether they meet a part as they stand, empty or not, which an index of where they lie cannot tell.
bool reachesAcrossTheCorner(const PixelBox& part) {
    return part.left < 0 && part.right > 0 && part.bottom < 0 && part.top > 0;
}

/// Whether a box of `ScreenDamage::PAIRS_A_BLOCK` around boxes that are each empty or not may hold one that meets
/// `part`: an empty box at the screen's corner meets one that reaches across that corner both ways.
bool mayMeet(const PixelBox& block, const PixelBox& part) {
    return block.intersects(part) || reachesAcrossTheCorner(part);
}

/// Sets `blocks` to the boxes around each run of `ScreenDamage::PAIRS_A_BLOCK` of those that `boxOf` gives for
/// `count` items.
template <typename BoxOf>
void findBlocks(std::vector<PixelBox>& blocks, std::size_t count, BoxOf boxOf) {
    blocks.assign((count + ScreenDamage::PAIRS_A_BLOCK - 1) / ScreenDamage::PAIRS_A_BLOCK, PixelBox{});
    for (std::size_t i = 0; i < count; ++i) {
        PixelBox& block = blocks[i / ScreenDamage::PAIRS_A_BLOCK];
        block = block.united(boxOf(i));
    }
}

PixelBox shifted(const PixelBox& box, int dx, int dy) {
    return box.isEmpty() ? box : PixelBox{box.left + dx, box.bottom + dy, box.right + dx, box.top + dy};
}

/// Whether the corner at index `oldAt` of `before` lies just `dx` and `dy` pixels from the one at index `freshAt` of
/// `now`, with the same picture coordinates and colour: drawn there, it gives the same pixels moved so.
bool movedCorner(const ScreenDamage::Operation& before, std::size_t oldAt, const ScreenDamage::Operation& now,
                 std::size_t freshAt, float dx, float dy) {
    const std::uint32_t old = before.indices[oldAt];
    const std::uint32_t fresh = now.indices[freshAt];
    if (old >= before.onGrid.size() || fresh >= now.onGrid.size()) {
        return false;
    }
    const Vector2 from = before.onGrid[old];
    const Vector2 to = now.onGrid[fresh];
    const Vertex& a = before.vertices[old];
    const Vertex& b = now.vertices[fresh];
    return std::abs(from.x) < MOST_EXACT_PIXELS && std::abs(from.y) < MOST_EXACT_PIXELS &&
           std::abs(to.x) < MOST_EXACT_PIXELS && std::abs(to.y) < MOST_EXACT_PIXELS && to.x - from.x == dx &&
           to.y - from.y == dy && a.u == b.u && a.v == b.v && a.color == b.color;
}

/// Whether every piece of `now`, made of just the same corners as `before` in the same state, stands where it stood
/// as `movedCorner` tells of each corner, matched with itself: each corner lies where it lay, near enough for exact
/// arithmetic, and its picture coordinates and colour are numbers, so that they compare equal.
bool standsStill(const ScreenDamage::Operation& before, const ScreenDamage::Operation& now) {
    if (!now.sameCornersAsBefore || !now.indicesInRange || before.onGrid.size() != now.onGrid.size() ||
        now.onGrid.size() != now.vertices.size()) {
        return false;
    }
    for (std::size_t i = 0; i < now.vertices.size(); ++i) {
        const Vector2 at = now.onGrid[i];
        const Vertex& corner = now.vertices[i];
        if (!(at == before.onGrid[i]) || !(std::abs(at.x) < MOST_EXACT_PIXELS) ||
            !(std::abs(at.y) < MOST_EXACT_PIXELS) || !(corner.u == corner.u) || !(corner.v == corner.v) ||
            !(corner.color == corner.color)) {
            return false;
        }
    }
    return true;
}

/// Whether the triangle from index `old` of `before` lies just `dx` and `dy` pixels from the one from index `fresh`
/// of `now`, as `movedCorner` tells of each corner.
bool movedTriangle(const ScreenDamage::Operation& before, std::size_t old, const ScreenDamage::Operation& now,
                   std::size_t fresh, float dx, float dy) {
    return movedCorner(before, old, now, fresh, dx, dy) && movedCorner(before, old + 1, now, fresh + 1, dx, dy) &&
           movedCorner(before, old + 2, now, fresh + 2, dx, dy);
}

/// Whether the `step` corners from index `old` of `before` and from `fresh` of `now` are the same part of the same
/// picture under the same colours, all moved alike by whatever they moved: the same sprite, wherever it went.
bool samePiece(const ScreenDamage::Operation& before, std::size_t old, const ScreenDamage::Operation& now,
               std::size_t fresh, std::size_t step) {
    // Corners moved by a fraction of a pixel may land a step of the grid apart.
    constexpr float SLACK_PIXELS = 2 / GRID_STEPS;
    float dx = 0;
    float dy = 0;
    for (std::size_t corner = 0; corner < step; ++corner) {
        const std::uint32_t a = before.indices[old + corner];
        const std::uint32_t b = now.indices[fresh + corner];
        if (a >= before.onGrid.size() || b >= now.onGrid.size()) {
            return false;
        }
        const Vertex& from = before.vertices[a];
        const Vertex& to = now.vertices[b];
        if (from.u != to.u || from.v != to.v || !(from.color == to.color)) {
            return false;
        }
        const float cornerDx = now.onGrid[b].x - before.onGrid[a].x;
        const float cornerDy = now.onGrid[b].y - before.onGrid[a].y;
        if (corner == 0) {
            dx = cornerDx;
            dy = cornerDy;
        } else if (std::abs(cornerDx - dx) > SLACK_PIXELS || std::abs(cornerDy - dy) > SLACK_PIXELS) {
            return false;
        }
    }
    return true;
}

/// Whether the processor's rasteriser fills the two triangles from index `first` as one upright rectangle, textured
/// upright under one colour: the same wherever it lies by whole pixels. Its other triangles sample the picture from
/// the screen's first column, and may read it a rounding apart elsewhere.
bool fillsAsRectangle(const ScreenDamage::Operation& operation, std::size_t first) {
    std::array<std::uint32_t, 6> corners{};
    for (std::size_t i = 0; i < 6; ++i) {
        corners.at(i) = operation.indices[first + i];
        if (corners.at(i) >= operation.onGrid.size()) {
            return false;
        }
    }
    const auto at = [&](std::size_t i) { return operation.onGrid[corners.at(i)]; };
    const auto vertex = [&](std::size_t i) -> const Vertex& { return operation.vertices[corners.at(i)]; };
    float left = at(0).x;
    float right = left;
    float bottom = at(0).y;
    float top = bottom;
    for (std::size_t i = 0; i < 6; ++i) {
        left = std::min(left, at(i).x);
        right = std::max(right, at(i).x);
        bottom = std::min(bottom, at(i).y);
        top = std::max(top, at(i).y);
    }
    if (!(left < right && bottom < top)) {
        return false;
    }
    // Each triangle holds three of the rectangle's corners, the two leave out opposite ones, and the picture's
    // coordinates follow the sides.
    std::array<int, 2> missing{};
    std::array<float, 2> u{};
    std::array<float, 2> v{};
    std::array<bool, 4> known{};
    for (std::size_t half = 0; half < 2; ++half) {
        int seen = 0;
        for (std::size_t i = 3 * half; i < 3 * half + 3; ++i) {
            const bool atRight = at(i).x == right;
            const bool atTop = at(i).y == top;
            if ((!atRight && at(i).x != left) || (!atTop && at(i).y != bottom) ||
                !(vertex(i).color == vertex(0).color)) {
                return false;
            }
            const std::size_t side = atRight ? 1 : 0;
            const std::size_t level = atTop ? 1 : 0;
            if ((known.at(side) && u.at(side) != vertex(i).u) || (known.at(2 + level) && v.at(level) != vertex(i).v)) {
                return false;
            }
            known.at(side) = true;
            known.at(2 + level) = true;
            u.at(side) = vertex(i).u;
            v.at(level) = vertex(i).v;
            seen |= 1 << ((atRight ? 1 : 0) + (atTop ? 2 : 0));
        }
        if (std::popcount(static_cast<unsigned>(seen)) != 3) {
            return false;
        }
        missing.at(half) = std::countr_zero(static_cast<unsigned>(~seen & 0xF));
    }
    return (missing[0] ^ missing[1]) == 3;
}

/// The side of the squares of the screen by which `BoxesByPlace` finds boxes.
constexpr int PLACE_SQUARE_PIXELS = 64;
/// A draw of fewer pairs than this is asked run by run, as finding where each lies would cost more than it spares.
constexpr std::size_t LEAST_PAIRS_BY_PLACE = 4 * ScreenDamage::PAIRS_A_BLOCK;

/// Whether the record is one of the frame's, rather than of the other frame kept beside it.
bool isOneOf(std::span<const ScreenDamage::Operation> frame, const ScreenDamage::Operation& operation) {
    const std::less<const ScreenDamage::Operation*> before;
    return !before(&operation, frame.data()) && before(&operation, frame.data() + frame.size());
}

/// `markSquares`, inline in the loops that mark a box row by row, where a call for each run cost as much as the run.
[[gnu::always_inline]] inline void markRun(std::uint8_t* squares, std::size_t count, std::uint8_t bits,
                                           std::size_t room) {
    constexpr std::size_t EIGHT = sizeof(std::uint64_t);
    const std::uint64_t eightBits = std::uint64_t{0x0101010101010101} * bits;
    const auto markEight = [squares](std::size_t from, std::uint64_t marks) {
        std::uint64_t word = 0;
        std::memcpy(&word, squares + from, sizeof word);
        word |= marks;
        std::memcpy(squares + from, &word, sizeof word);
    };
    if (count >= EIGHT) {
        for (std::size_t column = 0; column + EIGHT < count; column += EIGHT) {
            markEight(column, eightBits);
        }
        markEight(count - EIGHT, eightBits);
        return;
    }
    if (room >= EIGHT) {
        // The bytes of a word in memory order are its low bytes first.
        static_assert(std::endian::native == std::endian::little);
        markEight(0, eightBits & ((std::uint64_t{1} << (count * 8)) - 1));
        return;
    }
    for (std::size_t column = 0; column < count; ++column) {
        squares[column] |= bits;
    }
}

} // namespace

void markSquares(std::uint8_t* squares, std::size_t count, std::uint8_t bits, std::size_t room) {
    markRun(squares, count, bits, room);
}

template <typename BoxOf>
void BoxesByPlace::index(std::size_t count, BoxOf boxOf) {
    _count = count;
    _area = {};
    for (std::size_t i = 0; i < count; ++i) {
        _area = _area.united(boxOf(i));
    }
    _columns = _area.isEmpty() ? 0 : (_area.right - _area.left + PLACE_SQUARE_PIXELS - 1) / PLACE_SQUARE_PIXELS;
    _rows = _area.isEmpty() ? 0 : (_area.top - _area.bottom + PLACE_SQUARE_PIXELS - 1) / PLACE_SQUARE_PIXELS;
    const auto squares = static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows);
    // Each square's count goes one place on, so that the sums up to it give where its boxes start; then each box is
    // put at its squares' next free places, which ends each start where the next square's boxes begin.
    _starts.assign(squares + 1, 0);
    const auto eachSquareOf = [this](const PixelBox& box, auto each) {
        if (box.isEmpty()) {
            return;
        }
        const int firstColumn = (box.left - _area.left) / PLACE_SQUARE_PIXELS;
        const int lastColumn = (box.right - 1 - _area.left) / PLACE_SQUARE_PIXELS;
        for (int row = (box.bottom - _area.bottom) / PLACE_SQUARE_PIXELS;
             row <= (box.top - 1 - _area.bottom) / PLACE_SQUARE_PIXELS; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                each(static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) +
                     static_cast<std::size_t>(column));
            }
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        eachSquareOf(boxOf(i), [this](std::size_t square) { ++_starts[square + 1]; });
    }
    for (std::size_t square = 1; square <= squares; ++square) {
        _starts[square] += _starts[square - 1];
    }
    _entries.resize(_starts[squares]);
    for (std::size_t i = 0; i < count; ++i) {
        eachSquareOf(boxOf(i),
                     [this, i](std::size_t square) { _entries[_starts[square]++] = static_cast<std::uint32_t>(i); });
    }
    for (std::size_t square = squares; square > 0; --square) {
        _starts[square] = _starts[square - 1];
    }
    _starts[0] = 0;
    _indexed = true;
}

template <typename Visit>
void BoxesByPlace::eachMeeting(const PixelBox& part, std::vector<std::uint64_t>& scratch, Visit visit) const {
    const PixelBox inside = part.intersected(_area);
    if (inside.isEmpty()) {
        return;
    }
    const int firstColumn = (inside.left - _area.left) / PLACE_SQUARE_PIXELS;
    const int lastColumn = (inside.right - 1 - _area.left) / PLACE_SQUARE_PIXELS;
    const int firstRow = (inside.bottom - _area.bottom) / PLACE_SQUARE_PIXELS;
    const int lastRow = (inside.top - 1 - _area.bottom) / PLACE_SQUARE_PIXELS;
    const auto squareAt = [this](int row, int column) {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) + static_cast<std::size_t>(column);
    };
    // A square's boxes lie in their order already; those of several are gathered as bits, each once.
    if (firstColumn == lastColumn && firstRow == lastRow) {
        const std::size_t square = squareAt(firstRow, firstColumn);
        for (std::size_t entry = _starts[square]; entry < _starts[square + 1]; ++entry) {
            visit(static_cast<std::size_t>(_entries[entry]));
        }
        return;
    }
    scratch.assign((_count + 63) / 64, 0);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const std::size_t square = squareAt(row, column);
            for (std::size_t entry = _starts[square]; entry < _starts[square + 1]; ++entry) {
                const std::uint32_t i = _entries[entry];
                scratch[i / 64] |= std::uint64_t{1} << (i % 64);
            }
        }
    }
    for (std::size_t word = 0; word < scratch.size(); ++word) {
        for (std::uint64_t bits = scratch[word]; bits != 0; bits &= bits - 1) {
            visit(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
        }
    }
}

void ScreenDamage::beginFrame(int width, int height) {
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        _forgotten = true;
    }
    _currentCount = 0;
}

ScreenDamage::Operation& ScreenDamage::nextOperation() {
    // The records and their storage are kept from frame to frame, so that recording allocates nothing once warm.
    if (_currentCount == _current.size()) {
        _current.emplace_back();
    }
    return _current[_currentCount++];
}

void ScreenDamage::recordClear(const Color& color) {
    Operation& operation = nextOperation();
    operation.isClear = true;
    operation.kind = CLEAR_KIND;
    operation.clearColor = color;
    operation.material = {};
    operation.vertices.clear();
    operation.indices.clear();
    operation.placedCorners.clear();
    operation.placedAsThere = false;
    operation.hiddenCount = 0;
    operation.boxesFound = {};
    operation.stripCoversFound = false;
    operation.clearHidden = false;
    operation.coveredAfter = {};
    operation.cornersComparedWith = NO_RANK;
    operation.changesCut.clear();
    operation.bounds = screen();
}

void ScreenDamage::recordDraw(const Material& material, const Matrix4& projection, const PixelBox& viewport,
                              std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) {
    Operation& operation = nextOperation();
    operation.isClear = false;
    operation.kind = kindOf(material, viewport);
    operation.clearHidden = false;
    operation.coveredAfter = {};
    operation.material = material;
    const Texture* texture = material.texture.get();
    operation.textureRevision = texture ? texture->revision() : 0;
    operation.wrap = texture ? texture->wrap() : TextureWrap::Clamp;
    operation.filter = texture ? texture->filter() : TextureFilter::Bilinear;
    operation.projection = projection;
    operation.viewport = viewport;
    operation.vertices.assign(vertices.begin(), vertices.end());
    operation.indices.assign(indices.begin(), indices.end());
    operation.hiddenCount = 0;
    operation.boxesFound = {};
    operation.stripCoversFound = false;
    operation.pairChangesFound = false;
    operation.pairBlocks.clear();
    operation.pairsByPlace.forget();
    operation.pairReadings.clear();
    operation.triangleBoxes.clear();
    operation.changesCut.clear();
    operation.nextChangeCut = 0;
    // Most draws are paired with the draw in their place of the last frame, and most of those are made of the same
    // corners: compared now, while the corners given are in the nearer caches, and placed as that draw's were.
    const std::size_t rank = _currentCount - 1;
    const Operation* inPlace = rank < _previousCount && !_previous[rank].isClear ? &_previous[rank] : nullptr;
    operation.cornersComparedWith = inPlace ? rank : NO_RANK;
    operation.cornersSameThere =
        inPlace && sameCornerBits(inPlace->vertices, vertices) && std::ranges::equal(inPlace->indices, indices);
    const PixelBox within = viewport.intersected(screen());
    operation.boundsWithin = within;
    operation.boundsTight = _tightBoxes;
    if (operation.cornersSameThere && inPlace->projection == projection && inPlace->viewport == viewport &&
        inPlace->boundsWithin == within && inPlace->boundsTight == _tightBoxes) {
        operation.placedCorners.assign(inPlace->placedCorners.begin(), inPlace->placedCorners.end());
        operation.bounds = inPlace->bounds;
        operation.placedAsThere = true;
    } else {
        operation.placedAsThere = false;
        operation.placedCorners.resize(vertices.size());
        BoxBuilder box;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            operation.placedCorners[i] = placed(vertices[i], projection, viewport);
            box.add(operation.placedCorners[i]);
        }
        // A disposed texture draws nothing, but it still differs from what was drawn in its place.
        operation.bounds = box.build(within, _tightBoxes);
    }
    // Placed only for a frame that looks for moves, as few do.
    operation.onGrid.clear();
}

void ScreenDamage::placeOnGrid(Operation& operation, bool thisFrame) const {
    if (!_movesPicture || operation.isClear || operation.onGrid.size() == operation.vertices.size()) {
        return;
    }
    // Placed as the draw in its place was, to the bit, it lies on the grid where that one does: most of a pan's
    // interface stands still.
    if (thisFrame && operation.placedAsThere && operation.cornersComparedWith < _previousCount) {
        const Operation& there = _previous[operation.cornersComparedWith];
        if (there.onGrid.size() == operation.vertices.size()) {
            operation.onGrid.assign(there.onGrid.begin(), there.onGrid.end());
            return;
        }
    }
    // As the processor's rasteriser places them.
    const auto snapped = [](float pixels) {
        return roundedHalfAway(std::clamp(pixels, -FAR_GRID_PIXELS, FAR_GRID_PIXELS) * GRID_STEPS) / GRID_STEPS;
    };
    operation.onGrid.resize(operation.vertices.size());
    for (std::size_t i = 0; i < operation.vertices.size(); ++i) {
        const Vector2 point = operation.placedCorners[i];
        operation.onGrid[i] = {snapped(point.x), snapped(point.y)};
    }
}

bool ScreenDamage::shows(const Texture* texture) const {
    return std::ranges::any_of(operations(),
                               [texture](const Operation& operation) { return operation.material.texture == texture; });
}

std::span<const PixelBox> ScreenDamage::finishFrame() {
    try {
        compareWithLastFrame();
    } catch (...) {
        // Left partway, this frame's records are half found, and the last frame's may have lent it the copies of
        // what covered their draws, which the next frame would write over: it is compared with neither.
        _forgotten = true;
        _previousCount = 0;
        _lastFrameCoversGathered = false;
        throw;
    }
    _lastMoveOffset.reset();
    if (!_moves.empty()) {
        _lastMoveOffset = std::pair{_moves.front().dx, _moves.front().dy};
    }
    _lastFoundHidden = _findsHidden;
    std::swap(_current, _previous);
    std::swap(_coverCopies, _lastCoverCopies);
    _lastFrameCoversGathered = false;
    std::swap(_stripCovers, _lastStripCovers);
    std::swap(_stripParts, _lastStripParts);
    _stripCovers.clear();
    _stripParts.clear();
    _stripsAskedOf = nullptr;
    _previousCount = std::exchange(_currentCount, 0);
    // The frame before last is done with, and its records wait for reuse. They let go of their pictures now: one
    // beyond the draws of every later frame would hold its picture as long as the device lives, across games.
    for (Operation& stale : _current) {
        stale.material.texture = nullptr;
    }
    return _boxes;
}

void ScreenDamage::compareWithLastFrame() {
    _boxes.clear();
    pairDraws();
    findSameCorners();
    if (_findsHidden) {
        findHidden();
    }
    _moves.clear();
    if (std::exchange(_forgotten, false)) {
        add(screen());
        return;
    }
    _changes.clear();
    _lastChangesAdded.fill(PixelBox{});
    _lastChangesCut.fill(Change{});
    _changesBound = {};
    _boxesChangesLater = _cutsChanges && _boxesOnlyForMoves;
    for (const auto& [before, now] : _steps) {
        if (before == NO_RANK) {
            addEachShown(_current[now]);
        } else if (now == NO_RANK) {
            addEachShown(_previous[before]);
        } else {
            compare(_previous[before], _current[now]);
        }
    }
    // What changed, as it stands, tells only whether the frame looks for moves, which a frame that changed less
    // than half of the screen, in boxes that lie in the one around all that changed, does not.
    if (std::exchange(_boxesChangesLater, false) && mayLookForMoves(_changesBound.area())) {
        _lastChangesAdded.fill(PixelBox{});
        for (const Change& change : _changes) {
            addOnce(change.box);
        }
    }
    // Under a pan nearly every triangle changed, and cutting each costs more than it spares: the moves take the
    // most of it.
    if (_cutsChanges && !looksForMoves()) {
        cutChanges();
    }
    planMoves();
}

void ScreenDamage::pairDraws() {
    _steps.clear();
    for (std::size_t i = 0; i < _currentCount; ++i) {
        _current[i].rankBefore = NO_RANK;
    }
    const std::size_t common = std::min(_currentCount, _previousCount);
    if (!_pairsAlike) {
        pairInPlace(0, 0, common);
        pairByKind(common, _previousCount - common, common, _currentCount - common);
        return;
    }
    // Most frames draw the same kinds in the same order as the last one, and are paired in place.
    std::size_t first = 0;
    while (first < common && _previous[first].kind == _current[first].kind) {
        ++first;
    }
    std::size_t last = 0;
    while (last < common - first &&
           _previous[_previousCount - 1 - last].kind == _current[_currentCount - 1 - last].kind) {
        ++last;
    }
    if (first + last < _previousCount || first + last < _currentCount) {
        first -= std::min(first, PAIRING_MARGIN);
        last -= std::min(last, PAIRING_MARGIN);
    }
    pairInPlace(0, 0, first);
    pairByKind(first, _previousCount - first - last, first, _currentCount - first - last);
    pairInPlace(_previousCount - last, _currentCount - last, last);
}

void ScreenDamage::pairInPlace(std::size_t before, std::size_t now, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        _steps.push_back({before + i, now + i});
        _current[now + i].rankBefore = before + i;
    }
}

void ScreenDamage::pairByKind(std::size_t before, std::size_t beforeCount, std::size_t now, std::size_t nowCount) {
    const std::size_t common = std::min(beforeCount, nowCount);
    const auto alone = [this](std::size_t beforeFrom, std::size_t beforeTo, std::size_t nowFrom, std::size_t nowTo) {
        for (std::size_t i = beforeFrom; i < beforeTo; ++i) {
            _steps.push_back({i, NO_RANK});
        }
        for (std::size_t i = nowFrom; i < nowTo; ++i) {
            _steps.push_back({NO_RANK, i});
        }
    };
    if (!_pairsAlike || common == 0 || (beforeCount + 1) * (nowCount + 1) > MOST_PAIRING_CELLS) {
        pairInPlace(before, now, common);
        alone(before + common, before + beforeCount, now + common, now + nowCount);
        return;
    }
    // The best score of the draws from `i` of the last frame and from `j` of this one, each from the start given, as
    // in the longest common run of lines of two texts.
    const std::size_t columns = nowCount + 1;
    _pairScores.assign((beforeCount + 1) * columns, 0);
    const auto score = [&](std::size_t i, std::size_t j) -> std::int32_t& { return _pairScores[i * columns + j]; };
    const auto pairScore = [&](std::size_t i, std::size_t j) {
        const Operation& then = _previous[before + i];
        const Operation& fresh = _current[now + j];
        if (then.kind != fresh.kind) {
            return std::int32_t{-1};
        }
        const std::size_t a = then.indices.size() / 3;
        const std::size_t b = fresh.indices.size() / 3;
        const std::size_t apart = std::min(a > b ? a - b : b - a, MOST_TRIANGLES_APART);
        return PAIR_SCORE + (then.bounds == fresh.bounds ? SAME_PLACE_SCORE : 0) +
               static_cast<std::int32_t>(MOST_TRIANGLES_APART - apart);
    };
    for (std::size_t i = beforeCount; i-- > 0;) {
        for (std::size_t j = nowCount; j-- > 0;) {
            std::int32_t best = std::max(score(i + 1, j), score(i, j + 1));
            if (const std::int32_t paired = pairScore(i, j); paired >= 0) {
                best = std::max(best, paired + score(i + 1, j + 1));
            }
            score(i, j) = best;
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < beforeCount && j < nowCount) {
        if (const std::int32_t paired = pairScore(i, j); paired >= 0 && score(i, j) == paired + score(i + 1, j + 1)) {
            pairInPlace(before + i, now + j, 1);
            ++i;
            ++j;
        } else if (score(i, j) == score(i + 1, j)) {
            alone(before + i, before + i + 1, 0, 0);
            ++i;
        } else {
            alone(0, 0, now + j, now + j + 1);
            ++j;
        }
    }
    alone(before + i, before + beforeCount, now + j, now + nowCount);
}

void ScreenDamage::findSameCorners() {
    for (std::size_t i = 0; i < _currentCount; ++i) {
        Operation& operation = _current[i];
        const Operation* before = operation.rankBefore != NO_RANK ? &_previous[operation.rankBefore] : nullptr;
        operation.sameStateAsBefore = before && sameState(*before, operation);
        const auto sameCorners = [&] {
            if (operation.rankBefore == operation.cornersComparedWith) {
                return operation.cornersSameThere;
            }
            return sameCornerBits(before->vertices, operation.vertices) && before->indices == operation.indices;
        };
        operation.sameCornersAsBefore = operation.sameStateAsBefore && !operation.isClear && sameCorners();
        // The same indices into as many corners as before name corners as they did.
        operation.indicesInRange = operation.sameCornersAsBefore
                                       ? before->indicesInRange
                                       : std::ranges::all_of(operation.indices, [&operation](std::uint32_t index) {
                                             return index < operation.vertices.size();
                                         });
    }
}

void ScreenDamage::compare(const Operation& before, const Operation& now) {
    if (!now.sameStateAsBefore) {
        addEachShown(before);
        addEachShown(now);
        return;
    }
    // Each triangle is made of the same corners in both.
    if (now.isClear || (now.sameCornersAsBefore && now.indicesInRange)) {
        return;
    }
    // Two triangles made of the same corners cover the same pixels the same way.
    const auto sameTriangle = [&before, &now](std::size_t oldFirst, std::size_t freshFirst) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const std::uint32_t old = before.indices[oldFirst + corner];
            const std::uint32_t fresh = now.indices[freshFirst + corner];
            if (old >= before.vertices.size() || fresh >= now.vertices.size() ||
                !(before.vertices[old] == now.vertices[fresh])) {
                return false;
            }
        }
        return true;
    };
    const std::size_t beforeEnd = before.indices.size() / 3 * 3;
    const std::size_t nowEnd = now.indices.size() / 3 * 3;
    const std::size_t common = std::min(beforeEnd, nowEnd);
    // The triangles are compared in their places from the first. Where one draw holds more, those from the last of
    // each that are made of the same corners are taken as the same too, and those between are compared in their
    // places from the first: each triangle taken as the same keeps its place in the order against every other one
    // taken so, and the rest count as changed, so a pixel that none of the rest reaches sees the same fragments in the
    // same order.
    std::size_t head = 0;
    std::size_t tail = 0;
    if (_alignsTriangles && beforeEnd != nowEnd) {
        while (head < common && sameTriangle(head, head)) {
            head += 3;
        }
        while (tail < common - head && sameTriangle(beforeEnd - 3 - tail, nowEnd - 3 - tail)) {
            tail += 3;
        }
    }
    for (std::size_t first = head; first < common - tail; first += 3) {
        if (!sameTriangle(first, first)) {
            addTriangle(before, first);
            addTriangle(now, first);
        }
    }
    // The processor's device fills two triangles that follow each other as one upright rectangle where they make
    // one, which may differ by a bit from filling each alone. Where the ends meet, the shorter draw sets the last
    // triangle compared in place beside the first from the last, which the longer one holds apart, as the two halves
    // of a rectangle with a quad put between them: where their boxes overlap, as two halves' do, both count as changed.
    const std::size_t meet = common - tail;
    if (tail > 0 && meet > 0) {
        const Operation& shorter = beforeEnd < nowEnd ? before : now;
        const std::optional<PixelBox> last = triangleBox(shorter, meet - 3);
        const std::optional<PixelBox> next = triangleBox(shorter, meet);
        if (!last || !next || last->intersects(*next)) {
            addTriangle(before, meet - 3);
            addTriangle(now, meet - 3);
            addTriangle(before, beforeEnd - tail);
            addTriangle(now, nowEnd - tail);
        }
    }
    for (std::size_t first = common - tail; first < beforeEnd - tail; first += 3) {
        addTriangle(before, first);
    }
    for (std::size_t first = common - tail; first < nowEnd - tail; first += 3) {
        addTriangle(now, first);
    }
}

void ScreenDamage::addShown(const Operation& operation) {
    if (operation.clearHidden) {
        return;
    }
    if (operation.hiddenCount == 0) {
        addChange(nullptr, operation.bounds);
        return;
    }
    for (std::size_t first = 0; first + 3 <= operation.indices.size(); first += 3) {
        addTriangle(operation, first);
    }
}

void ScreenDamage::addEachShown(const Operation& operation) {
    if (!_eachTriangle || operation.isClear) {
        addShown(operation);
        return;
    }
    for (std::size_t first = 0; first + 3 <= operation.indices.size(); first += 3) {
        addTriangle(operation, first);
    }
}

void ScreenDamage::findHidden() {
    const std::size_t columns = (static_cast<std::size_t>(_width) + TILE_PIXELS - 1) / TILE_PIXELS;
    const std::size_t rows = (static_cast<std::size_t>(_height) + TILE_PIXELS - 1) / TILE_PIXELS;
    _coveredWordsPerRow = (columns + WORD_BITS - 1) / WORD_BITS;
    _covered.assign(_coveredWordsPerRow * rows, 0);
    _anyCovered = false;
    _coverGrew = false;
    _coverCopyCount = 0;
    _lastCopiesSearched = 0;
    _comparedBefore = nullptr;
    _comparedNow = nullptr;
    _stripCovers.clear();
    _stripParts.clear();
    // The last frame's place whose draw lay under just the covers that the draws after this one make: true of its
    // last draw while nothing is covered, and of the draw below each paired one that covers what it did then.
    std::size_t coversAsAt =
        _keepsCovers && _lastFoundHidden && !_forgotten && _previousCount > 0 ? _previousCount - 1 : NO_RANK;
    for (std::size_t i = _currentCount; i-- > 0;) {
        Operation& operation = _current[i];
        operation.coveredAfter = _anyCovered ? coverCopy(coversAsAt) : std::span<const std::uint64_t>{};
        const std::size_t rank = operation.rankBefore;
        _coversFoundSame = rank != NO_RANK && rank == coversAsAt;
        if (operation.isClear) {
            operation.clearHidden = isCovered(screen());
            cover(screen());
        } else {
            findHiddenIn(operation, operation.sameStateAsBefore ? &_previous[rank] : nullptr,
                         operation.sameStateAsBefore && rank > 0 ? &_previous[rank - 1] : nullptr);
            if (_coversInStrips && _cutsChanges) {
                findStripCovers(operation, operation.sameStateAsBefore ? &_previous[rank] : nullptr, i);
            }
        }
        coversAsAt = coversAsAtBelow(operation, _keepsCovers && _coversFoundSame ? rank : coversAsAt);
    }
}

std::size_t ScreenDamage::coversAsAtBelow(const Operation& operation, std::size_t coversAsAt) const {
    if (coversAsAt == NO_RANK) {
        return NO_RANK;
    }
    const bool coversNothing = !operation.isClear && std::ranges::all_of(operation.opaqueBoxes, &PixelBox::isEmpty);
    if (operation.rankBefore != coversAsAt) {
        return operation.rankBefore == NO_RANK && coversNothing ? coversAsAt : NO_RANK;
    }
    const Operation& before = _previous[coversAsAt];
    const bool coversAlike =
        operation.isClear
            ? before.isClear
            : !before.isClear && (coversNothing ? std::ranges::all_of(before.opaqueBoxes, &PixelBox::isEmpty)
                                                : operation.opaqueBoxes == before.opaqueBoxes);
    return coversAlike && coversAsAt > 0 ? coversAsAt - 1 : NO_RANK;
}

std::span<const std::uint64_t> ScreenDamage::coverCopy(std::size_t coversAsAt) {
    if (!_coverGrew && _coverCopyCount > 0) {
        return _coverCopies[_coverCopyCount - 1];
    }
    if (_coverCopyCount == _coverCopies.size()) {
        _coverCopies.emplace_back();
    }
    _coverGrew = false;
    std::vector<std::uint64_t>& copy = _coverCopies[_coverCopyCount++];
    // The same covers as the last frame's draw there, whose copy is taken over rather than made again: its frame's
    // draws still read it through this frame, and its storage lives on with this frame's copies.
    const std::span<const std::uint64_t> then =
        coversAsAt != NO_RANK ? _previous[coversAsAt].coveredAfter : std::span<const std::uint64_t>{};
    if (then.size() == _covered.size()) {
        for (; _lastCopiesSearched < _lastCoverCopies.size(); ++_lastCopiesSearched) {
            if (_lastCoverCopies[_lastCopiesSearched].data() == then.data()) {
                copy.swap(_lastCoverCopies[_lastCopiesSearched]);
                return copy;
            }
        }
    }
    copy.assign(_covered.begin(), _covered.end());
    return copy;
}

bool ScreenDamage::sameCovers(const Operation& before, const Operation& now) {
    const std::span<const std::uint64_t> then = before.coveredAfter;
    const std::span<const std::uint64_t> covered = now.coveredAfter;
    if (then.size() != covered.size()) {
        return false;
    }
    if (then.empty()) {
        return true;
    }
    if (then.data() != _comparedBefore || covered.data() != _comparedNow) {
        _comparedBefore = then.data();
        _comparedNow = covered.data();
        _comparedSame = std::ranges::equal(then, covered);
    }
    return _comparedSame;
}

void ScreenDamage::findHiddenIn(Operation& operation, const Operation* alike, const Operation* alikeBelow) {
    const std::size_t triangles = operation.indices.size() / 3;
    operation.hidden.assign(triangles, false);
    operation.hiddenCount = 0;
    const Texture* texture = operation.material.texture.get();
    const bool mayCover =
        operation.material.replacesWhereOpaque(_colorMatrixCovers) && (!texture || !texture->isDisposed());
    const Operation::BoxesFound found{.found = true,
                                      .texelsKnown = !texture || texture->opaqueTexels().width() > 0,
                                      .colorMatrixCovers = _colorMatrixCovers};
    if (alike && alike->boxesFound != found) {
        alike = nullptr;
    }
    operation.boxesFound = found;
    const bool sameCorners = alike && operation.sameCornersAsBefore;
    // Made just the same way under just the same covers as in the last frame, it hides and covers what it did then.
    _coversFoundSame =
        _coversFoundSame || (sameCorners && alike->hidden.size() == triangles && sameCovers(*alike, operation));
    if (sameCorners && alike->hidden.size() == triangles && _coversFoundSame) {
        takeUpHidden(operation, *alike, alikeBelow);
        return;
    }
    if (sameCorners) {
        operation.opaqueBoxes.assign(alike->opaqueBoxes.begin(), alike->opaqueBoxes.end());
    } else {
        operation.opaqueBoxes.clear();
        const PixelBox drawable = operation.viewport.intersected(screen());
        for (std::size_t pair = 0; mayCover && pair < triangles / 2; ++pair) {
            // A pair drawn just as in the last frame covers what it covered then: most of a batch stands still.
            const std::optional<PixelBox> box = alike && samePair(*alike, operation, pair * 6)
                                                    ? alike->opaqueBoxOf(pair)
                                                    : opaqueRectangle(operation, pair * 6, drawable, _opaqueRanges);
            if (box && operation.opaqueBoxes.empty()) {
                operation.opaqueBoxes.resize(triangles / 2);
            }
            if (box) {
                operation.opaqueBoxes[pair] = *box;
            }
        }
    }
    // Backwards, so that what a draw hides is known when its turn comes; a quad's two triangles do not overlap. The
    // two halves of an upright rectangle lie in one box, which is looked up once while nothing was covered between.
    bool asked = false;
    PixelBox lastAsked;
    bool lastCovered = false;
    // Kept for the other searches of the frame, which ask for them too.
    const bool keepsBoxes = operation.indicesInRange;
    // Made of the same corners in the same place, its triangles touch the pixels that they did.
    const bool boxesAsBefore = keepsBoxes && sameCorners && alike->triangleBoxes.size() == triangles &&
                               alike->triangleBoxesTight == _tightBoxes && alike->bounds == operation.bounds;
    if (boxesAsBefore) {
        operation.triangleBoxes.assign(alike->triangleBoxes.begin(), alike->triangleBoxes.end());
    } else {
        operation.triangleBoxes.resize(keepsBoxes ? triangles : 0);
    }
    operation.triangleBoxesTight = _tightBoxes;
    for (std::size_t triangle = triangles; triangle-- > 0;) {
        BoxBuilder box;
        bool valid = true;
        for (std::size_t corner = triangle * 3; !boxesAsBefore && corner < triangle * 3 + 3; ++corner) {
            const std::uint32_t index = operation.indices[corner];
            valid = valid && index < operation.vertices.size();
            if (valid) {
                box.add(operation.placedCorners[index]);
            }
        }
        if (valid) {
            const PixelBox pixels =
                boxesAsBefore ? operation.triangleBoxes[triangle] : box.build(operation.bounds, _tightBoxes);
            if (keepsBoxes) {
                operation.triangleBoxes[triangle] = pixels;
            }
            if (!asked || lastAsked != pixels) {
                asked = true;
                lastAsked = pixels;
                lastCovered = isCovered(pixels);
            }
            if (lastCovered) {
                operation.hidden[triangle] = true;
                ++operation.hiddenCount;
            }
        }
        if (triangle % 2 == 0 && triangle / 2 < operation.opaqueBoxes.size() &&
            !operation.opaqueBoxes[triangle / 2].isEmpty()) {
            cover(operation.opaqueBoxes[triangle / 2]);
            asked = false;
        }
    }
    if (operation.hiddenCount > 0) {
        operation.shownIndices.clear();
        for (std::size_t triangle = 0; triangle < triangles; ++triangle) {
            if (!operation.hidden[triangle]) {
                operation.shownIndices.insert(
                    operation.shownIndices.end(), operation.indices.begin() + static_cast<std::ptrdiff_t>(triangle * 3),
                    operation.indices.begin() + static_cast<std::ptrdiff_t>(triangle * 3 + 3));
            }
        }
    }
    // What each pair may change, as far as the last frame found it, holds again for a draw made just the same way.
    if (sameCorners && alike->pairChangesFound && alike->hidden == operation.hidden) {
        takeUpPairs(operation, *alike);
    }
}

void ScreenDamage::takeUpPairs(Operation& operation, const Operation& alike) {
    // Moved rather than copied: the last frame's draw is not asked again once the frame is compared, and one that is
    // finds its own again, as it is left knowing none.
    operation.pairChanges.swap(alike.pairChanges);
    operation.pairChangesFound = true;
    alike.pairChangesFound = false;
    operation.pairBlocks.swap(alike.pairBlocks);
    alike.pairBlocks.clear();
    std::swap(operation.pairsByPlace, alike.pairsByPlace);
    alike.pairsByPlace.forget();
    operation.pairReadings.swap(alike.pairReadings);
    alike.pairReadings.clear();
}

void ScreenDamage::takeUpHidden(Operation& operation, const Operation& alike, const Operation* alikeBelow) {
    operation.opaqueBoxes.assign(alike.opaqueBoxes.begin(), alike.opaqueBoxes.end());
    operation.hidden.assign(alike.hidden.begin(), alike.hidden.end());
    operation.hiddenCount = alike.hiddenCount;
    operation.shownIndices.assign(alike.shownIndices.begin(), alike.shownIndices.end());
    // Under the covers that it lay under in the last frame, and covering what it covered then, it leaves what the
    // last frame's draw below it lay under: taken whole where that costs less than covering each of its boxes, as
    // for a batch of many opaque pieces.
    if (alikeBelow && alikeBelow->coveredAfter.size() == _covered.size() &&
        coverCost(operation.opaqueBoxes) > _covered.size()) {
        coverAsBefore(alikeBelow->coveredAfter);
    } else {
        for (const PixelBox& box : operation.opaqueBoxes) {
            if (!box.isEmpty()) {
                cover(box);
            }
        }
    }
    if (alike.pairChangesFound) {
        takeUpPairs(operation, alike);
    }
}

std::size_t ScreenDamage::coverCost(std::span<const PixelBox> boxes) const {
    // A call's own work, and a word for each row of tiles of each word that a box reaches.
    constexpr std::size_t WORDS_A_CALL = 8;
    std::size_t words = 0;
    for (const PixelBox& box : boxes) {
        if (!box.isEmpty()) {
            const auto rows = static_cast<std::size_t>((box.top - box.bottom) / TILE_PIXELS + 1);
            const auto across = static_cast<std::size_t>((box.right - box.left) / (TILE_PIXELS * WORD_BITS) + 2);
            words += WORDS_A_CALL + rows * across;
        }
    }
    return words;
}

void ScreenDamage::coverAsBefore(std::span<const std::uint64_t> covered) {
    // Gathered without a branch, so that the loop runs as a copy does: it takes a whole screen's tiles.
    std::uint64_t grown = 0;
    for (std::size_t word = 0; word < _covered.size(); ++word) {
        grown |= covered[word] & ~_covered[word];
        _covered[word] = covered[word];
    }
    _coverGrew = _coverGrew || grown != 0;
    _anyCovered = true;
}

bool ScreenDamage::isCovered(const PixelBox& box) const {
    if (box.isEmpty()) {
        return true;
    }
    const int firstColumn = box.left / TILE_PIXELS;
    const int lastColumn = (box.right - 1) / TILE_PIXELS;
    const int firstRow = box.bottom / TILE_PIXELS;
    const int lastRow = (box.top - 1) / TILE_PIXELS;
    const TilesOfWords tiles(firstColumn, lastColumn);
    if (tiles.firstWord() == tiles.lastWord()) {
        // Most triangles lie within a word's tiles: a word a row.
        const std::uint64_t wanted = tiles.of(tiles.firstWord());
        const std::uint64_t* word =
            _covered.data() + static_cast<std::size_t>(firstRow) * _coveredWordsPerRow + tiles.firstWord();
        for (int row = firstRow; row <= lastRow; ++row, word += _coveredWordsPerRow) {
            if ((*word & wanted) != wanted) {
                return false;
            }
        }
        return true;
    }
    for (int row = firstRow; row <= lastRow; ++row) {
        const std::uint64_t* words = &_covered[static_cast<std::size_t>(row) * _coveredWordsPerRow];
        for (int word = tiles.firstWord(); word <= tiles.lastWord(); ++word) {
            const std::uint64_t wanted = tiles.of(word);
            if ((words[word] & wanted) != wanted) {
                return false;
            }
        }
    }
    return true;
}

void ScreenDamage::cover(const PixelBox& box) {
    // Only tiles that the box covers whole, but a tile that the screen's edge cuts is whole once what shows is.
    const int columns = (_width + TILE_PIXELS - 1) / TILE_PIXELS;
    const int rows = (_height + TILE_PIXELS - 1) / TILE_PIXELS;
    const int firstColumn = (box.left + TILE_PIXELS - 1) / TILE_PIXELS;
    const int lastColumn = box.right >= _width ? columns - 1 : box.right / TILE_PIXELS - 1;
    const int firstRow = (box.bottom + TILE_PIXELS - 1) / TILE_PIXELS;
    const int lastRow = box.top >= _height ? rows - 1 : box.top / TILE_PIXELS - 1;
    if (firstColumn > lastColumn || firstRow > lastRow) {
        return;
    }
    _anyCovered = true;
    const TilesOfWords covered(firstColumn, lastColumn);
    // Held apart from the members, which the tiles' words could overlap as far as the compiler knows.
    std::uint64_t* const rowsOfWords = _covered.data();
    const std::size_t wordsPerRow = _coveredWordsPerRow;
    std::uint64_t grown = 0;
    if (covered.firstWord() == covered.lastWord()) {
        // Most boxes lie within a word's tiles: a word a row, under one mask.
        const std::uint64_t tiles = covered.of(covered.firstWord());
        std::uint64_t* word = rowsOfWords + static_cast<std::size_t>(firstRow) * wordsPerRow + covered.firstWord();
        for (int row = firstRow; row <= lastRow; ++row, word += wordsPerRow) {
            grown |= tiles & ~*word;
            *word |= tiles;
        }
        _coverGrew = _coverGrew || grown != 0;
        return;
    }
    for (int row = firstRow; row <= lastRow; ++row) {
        std::uint64_t* words = rowsOfWords + static_cast<std::size_t>(row) * wordsPerRow;
        for (int word = covered.firstWord(); word <= covered.lastWord(); ++word) {
            const std::uint64_t tiles = covered.of(word);
            grown |= tiles & ~words[word];
            words[word] |= tiles;
        }
    }
    _coverGrew = _coverGrew || grown != 0;
}

PixelBox ScreenDamage::shownPart(const Operation& operation, const PixelBox& box) const {
    const PixelBox reached = box.intersected(operation.bounds);
    if (reached.isEmpty() || operation.coveredAfter.size() != _covered.size()) {
        return reached;
    }
    const int firstColumn = reached.left / TILE_PIXELS;
    const int lastColumn = (reached.right - 1) / TILE_PIXELS;
    const int firstRow = reached.bottom / TILE_PIXELS;
    const int lastRow = (reached.top - 1) / TILE_PIXELS;
    const TilesOfWords columns(firstColumn, lastColumn);
    if (columns.firstWord() == columns.lastWord()) {
        return shownInOneWord(operation.coveredAfter.data(), _coveredWordsPerRow, reached, columns.firstWord(),
                              columns.of(columns.firstWord()));
    }
    int shownLeft = std::numeric_limits<int>::max();
    int shownRight = -1;
    // Widens the columns shown across the tiles of a row that show; whether any do.
    const auto spanRow = [&](int row) {
        const std::uint64_t* words = &operation.coveredAfter[static_cast<std::size_t>(row) * _coveredWordsPerRow];
        bool any = false;
        for (int word = columns.firstWord(); word <= columns.lastWord(); ++word) {
            const std::uint64_t shown = ~words[word] & columns.of(word);
            if (shown != 0) {
                shownLeft = std::min(shownLeft, word * WORD_BITS + std::countr_zero(shown));
                shownRight = std::max(shownRight, word * WORD_BITS + WORD_BITS - 1 - std::countl_zero(shown));
                any = true;
            }
        }
        return any;
    };
    int shownBottom = firstRow;
    while (shownBottom <= lastRow && !spanRow(shownBottom)) {
        ++shownBottom;
    }
    if (shownBottom > lastRow) {
        return {};
    }
    int shownTop = lastRow;
    while (shownTop > shownBottom && !spanRow(shownTop)) {
        --shownTop;
    }
    // The rows between can only widen it, and not past the box's own columns.
    for (int row = shownBottom + 1; row < shownTop && (shownLeft > firstColumn || shownRight < lastColumn); ++row) {
        spanRow(row);
    }
    const PixelBox tiles{shownLeft * TILE_PIXELS, shownBottom * TILE_PIXELS, (shownRight + 1) * TILE_PIXELS,
                         (shownTop + 1) * TILE_PIXELS};
    return tiles.intersected(reached);
}

bool ScreenDamage::keptTriangleBoxes(const Operation& operation) const {
    return !operation.isClear && operation.triangleBoxes.size() == operation.indices.size() / 3 &&
           operation.triangleBoxesTight == _tightBoxes;
}

std::vector<ScreenDamage::Operation::PairChange>& ScreenDamage::pairsOf(const Operation& operation) const {
    const std::size_t triangles = operation.indices.size() / 3;
    const auto reachOf = [&](std::size_t triangle) {
        if (operation.hiddenCount > 0 && operation.hidden[triangle]) {
            return PixelBox{};
        }
        return triangleBox(operation, 3 * triangle).value_or(operation.bounds);
    };
    // What each pair reaches is found once a frame, and what its clear texels take from that only when a box asks.
    std::vector<Operation::PairChange>& pairs = operation.pairChanges;
    if (!operation.pairChangesFound) {
        pairs.clear();
        for (std::size_t first = 0; first < triangles; first += 2) {
            const PixelBox reached = first + 1 < triangles ? reachOf(first).united(reachOf(first + 1)) : reachOf(first);
            pairs.push_back({.reached = reached, .cut = first + 1 >= triangles});
        }
        operation.pairChangesFound = true;
        operation.pairBlocks.clear();
        operation.pairsByPlace.forget();
    }
    // Cut since, a pair only reaches less, so the boxes around them still hold what they reach, and the squares of
    // the screen that it was found in.
    if (operation.pairBlocks.empty() && !pairs.empty()) {
        findBlocks(operation.pairBlocks, pairs.size(), [&pairs](std::size_t pair) { return pairs[pair].reached; });
    }
    if (!operation.pairsByPlace.isIndexed() && pairs.size() >= LEAST_PAIRS_BY_PLACE) {
        operation.pairsByPlace.index(pairs.size(), [&pairs](std::size_t pair) { return pairs[pair].reached; });
    }
    return pairs;
}

void ScreenDamage::reachingTriangles(const Operation& operation, const PixelBox& part, std::size_t atLeast,
                                     std::vector<std::uint32_t>& into) const {
    into.clear();
    const std::vector<Operation::PairChange>& pairs = pairsOf(operation);
    const std::size_t triangles = operation.indices.size() / 3;
    const auto shownOf = [&](std::size_t pair) {
        std::size_t shown = 0;
        for (std::size_t triangle = 2 * pair; triangle < std::min(2 * pair + 2, triangles); ++triangle) {
            shown += operation.hiddenCount > 0 && operation.hidden[triangle] ? 0 : 1;
        }
        return shown;
    };
    const std::vector<PixelBox>& blocks = operation.pairBlocks;
    // The first pair of the next run of pairs from `pair` that may meet the part, or `pair` itself inside a run.
    const auto nextMeeting = [&](std::size_t pair) {
        while (pair < pairs.size() && pair % PAIRS_A_BLOCK == 0 && !mayMeet(blocks[pair / PAIRS_A_BLOCK], part)) {
            pair += PAIRS_A_BLOCK;
        }
        return pair;
    };
    const auto addShownOf = [&](std::size_t pair) {
        for (std::size_t triangle = 2 * pair; triangle < std::min(2 * pair + 2, triangles); ++triangle) {
            if (operation.hiddenCount > 0 && operation.hidden[triangle]) {
                continue;
            }
            const std::uint32_t* corners = operation.indices.data() + 3 * triangle;
            into.push_back(corners[0]);
            into.push_back(corners[1]);
            into.push_back(corners[2]);
        }
    };
    // With nothing to make up, the pairs that reach are all there is to give: one walk finds them. A part of no
    // pixels lies in no square, yet the pairs' boxes across its line are asked whether they meet it as they stand.
    if (atLeast == 0 && operation.pairsByPlace.isIndexed() && !part.isEmpty() && !reachesAcrossTheCorner(part)) {
        operation.pairsByPlace.eachMeeting(part, _meeting, [&](std::size_t pair) {
            if (pairs[pair].reached.intersects(part)) {
                addShownOf(pair);
            }
        });
        return;
    }
    if (atLeast == 0) {
        for (std::size_t pair = nextMeeting(0); pair < pairs.size(); pair = nextMeeting(pair + 1)) {
            if (pairs[pair].reached.intersects(part)) {
                addShownOf(pair);
            }
        }
        return;
    }
    std::size_t reaching = 0;
    for (std::size_t pair = nextMeeting(0); pair < pairs.size(); pair = nextMeeting(pair + 1)) {
        reaching += pairs[pair].reached.intersects(part) ? shownOf(pair) : 0;
    }
    if (reaching == 0) {
        return;
    }
    // The first others that reach the screen make up the number.
    std::size_t others = atLeast > reaching ? atLeast - reaching : 0;
    for (std::size_t pair = others == 0 ? nextMeeting(0) : 0; pair < pairs.size();
         pair = others == 0 ? nextMeeting(pair + 1) : pair + 1) {
        const bool reaches = pairs[pair].reached.intersects(part);
        if (!reaches && (others == 0 || pairs[pair].reached.isEmpty())) {
            continue;
        }
        if (!reaches) {
            others -= std::min(others, shownOf(pair));
        }
        addShownOf(pair);
    }
}

PixelBox ScreenDamage::changingPart(const Operation& operation, const PixelBox& box, bool onlyShown) const {
    using enum BlendFactor;
    const Material& material = operation.material;
    // Under this blend a texel whose alpha is 0, through the plain shader or a matrix that keeps the alpha, leaves
    // the pixel as it was.
    if (!_cutsClear || operation.isClear || box.isEmpty() || !material.texture || material.sourceBlend != SrcAlpha ||
        material.destinationBlend != OneMinusSrcAlpha || !(material.shader == Shader::Unlit || material.keepsAlpha())) {
        return box;
    }
    std::vector<Operation::PairChange>& pairs = pairsOf(operation);
    std::vector<Operation::PairReading>& readings = operation.pairReadings;
    if (readings.size() != pairs.size()) {
        readings.assign(pairs.size(), {});
    }
    PixelBox changing;
    // Widens `changing` by what the pair changes within the box; whether that is all of the box.
    const auto addPair = [&](std::size_t pair) {
        PixelBox part = pairs[pair].reached.intersected(box);
        if (part.isEmpty() || changing.united(part) == changing) {
            return false;
        }
        if (!pairs[pair].cut) {
            const std::optional<Operation::PairReading> reading = readingOf(operation, pair * 6);
            const std::optional<PixelBox> visible =
                reading ? visibleRectangle(operation, *reading, _visibleRanges) : std::optional<PixelBox>();
            if (visible) {
                pairs[pair].reached = pairs[pair].reached.intersected(*visible);
                pairs[pair].visibleKnown = true;
                part = pairs[pair].reached.intersected(box);
                readings[pair] = *reading;
            }
            pairs[pair].cut = true;
        }
        // Cut further, a piece only takes less, so one that adds nothing as it is is not looked at.
        if (part.isEmpty() || changing.united(part) == changing) {
            return false;
        }
        if (_cutsEachPiece && pairs[pair].visibleKnown && part != pairs[pair].reached) {
            // Cut in an earlier frame, a pair drawn just the same way reads as it did, found once a frame.
            if (!readings[pair].known) {
                readings[pair] = readingOf(operation, pair * 6).value_or(Operation::PairReading{});
            }
            const std::optional<PixelBox> visible =
                readings[pair].known ? visibleRectangle(operation, readings[pair], _visibleRanges, &part)
                                     : std::optional<PixelBox>();
            if (visible) {
                part = *visible;
            }
        }
        if (_cutsEachPiece && onlyShown && !part.isEmpty()) {
            part = shownPart(operation, part);
        }
        if (part.isEmpty() || changing.united(part) == changing) {
            return false;
        }
        changing = changing.united(part);
        return changing == box;
    };
    if (operation.pairsByPlace.isIndexed()) {
        bool whole = false;
        operation.pairsByPlace.eachMeeting(box, _meeting, [&](std::size_t pair) { whole = whole || addPair(pair); });
        return changing;
    }
    const std::vector<PixelBox>& blocks = operation.pairBlocks;
    for (std::size_t pair = 0; pair < pairs.size(); ++pair) {
        // A run of pairs whose box adds nothing within the box holds no pair that does.
        if (pair % PAIRS_A_BLOCK == 0) {
            const PixelBox within = blocks[pair / PAIRS_A_BLOCK].intersected(box);
            if (within.isEmpty() || changing.united(within) == changing) {
                pair += PAIRS_A_BLOCK - 1;
                continue;
            }
        }
        if (addPair(pair)) {
            break;
        }
    }
    return changing;
}

void ScreenDamage::findCoversWithin(const PixelBox& box) {
    // Most pieces of a draw cover nothing, so the boxes walk only those that do.
    if (!_lastFrameCoversGathered) {
        _lastFrameCovers.clear();
        const std::span<const Operation> operations = lastFrame();
        for (std::size_t rank = 0; rank < operations.size(); ++rank) {
            for (const PixelBox& opaque : operations[rank].opaqueBoxes) {
                if (!opaque.isEmpty()) {
                    _lastFrameCovers.push_back({.rank = rank, .box = opaque});
                }
            }
        }
        _lastFrameCoversByPlace.index(_lastFrameCovers.size(),
                                      [this](std::size_t cover) { return _lastFrameCovers[cover].box; });
        _lastFrameCoversGathered = true;
        _coversWithinFound = false;
    }
    // A box drawn again from a copy of what lies below it asks twice, for the draws below the copy and above it.
    if (_coversWithinFound && _coversAskedWithin == box) {
        return;
    }
    _coversWithinFound = true;
    _coversAskedWithin = box;
    _coversWithin.clear();
    _lastFrameCoversByPlace.eachMeeting(box, _meeting, [this, &box](std::size_t i) {
        const Cover& cover = _lastFrameCovers[i];
        if (const PixelBox inside = cover.box.intersected(box); !inside.isEmpty()) {
            _coversWithin.push_back({.rank = cover.rank, .box = inside});
        }
    });
}

PixelBox ScreenDamage::largestCoverAfter(std::size_t rank, const PixelBox& part) const {
    // What one opaque pixel paints is all that shows there, whatever lies below; and the last of the draws that paint
    // a pixel so is drawn there, as nothing after it hides it.
    PixelBox largest;
    for (const Cover& cover : _coversWithin) {
        if (cover.rank <= rank) {
            continue;
        }
        if (const PixelBox inside = cover.box.intersected(part); inside.area() > largest.area()) {
            largest = inside;
        }
    }
    return largest;
}

std::size_t ScreenDamage::around(const PixelBox& piece, const PixelBox& hole, std::array<PixelBox, 4>& parts) {
    const PixelBox inside = hole.intersected(piece);
    if (inside.isEmpty()) {
        parts[0] = piece;
        return piece.isEmpty() ? 0 : 1;
    }
    std::size_t count = 0;
    for (const PixelBox& part : {PixelBox{piece.left, piece.bottom, piece.right, inside.bottom},
                                 PixelBox{piece.left, inside.top, piece.right, piece.top},
                                 PixelBox{piece.left, inside.bottom, inside.left, inside.top},
                                 PixelBox{inside.right, inside.bottom, piece.right, inside.top}}) {
        if (!part.isEmpty()) {
            parts.at(count++) = part;
        }
    }
    return count;
}

bool ScreenDamage::looksForMoves() const {
    long long changed = 0;
    for (const PixelBox& box : _boxes) {
        changed += box.area();
    }
    return mayLookForMoves(changed);
}

bool ScreenDamage::mayLookForMoves(long long changedPixels) const {
    // Only a frame that changed much of the screen is worth the search, as under a pan: not one in which a train
    // moves on by a pixel.
    return _movesPicture && changedPixels * LEAST_CHANGED_SHARE_DIVISOR >= screen().area();
}

void ScreenDamage::planMoves() {
    if (!looksForMoves()) {
        return;
    }
    // The last frame's draws may have been placed when it looked for moves too; they are placed first, so that this
    // frame's draws placed as they were can take their places over.
    for (std::size_t i = 0; i < _previousCount; ++i) {
        placeOnGrid(_previous[i], false);
    }
    for (std::size_t i = 0; i < _currentCount; ++i) {
        placeOnGrid(_current[i], true);
    }
    findOffsets();
    if (_offsets.empty()) {
        return;
    }
    _changed.assign(_boxes.begin(), _boxes.end());
    long long changed = 0;
    for (const PixelBox& box : _changed) {
        changed += box.area();
    }
    // The first try is by the first offsets; each after it by one of the candidates after them alone.
    const std::size_t first = _offsets.size();
    const std::size_t tries = std::min(MOST_OFFSETS_TRIED, _offsetCandidates.size() - first + 1);
    const auto offsetsOf = [this, first](std::size_t attempt) {
        if (attempt == 0) {
            _offsets.assign(_offsetCandidates.begin(), _offsetCandidates.begin() + static_cast<std::ptrdiff_t>(first));
        } else {
            _offsets.assign(1, _offsetCandidates[first - 1 + attempt]);
        }
    };
    std::size_t best = 0;
    long long leastRedrawn = 0;
    for (std::size_t attempt = 0; attempt < tries; ++attempt) {
        offsetsOf(attempt);
        const long long redrawn = planMovesByOffsets();
        if (4 * redrawn <= 3 * changed) {
            return;
        }
        if (attempt == 0 || redrawn < leastRedrawn) {
            best = attempt;
            leastRedrawn = redrawn;
        }
    }
    if (best + 1 != tries) {
        offsetsOf(best);
        planMovesByOffsets();
    }
}

long long ScreenDamage::planMovesByOffsets() {
    _moves.clear();
    _boxes.clear();
    _tileColumns = (_width + MOVE_TILE_PIXELS - 1) / MOVE_TILE_PIXELS;
    _tileRows = (_height + MOVE_TILE_PIXELS - 1) / MOVE_TILE_PIXELS;
    _moveTiles.assign(static_cast<std::size_t>(_tileColumns) * static_cast<std::size_t>(_tileRows), 0);
    _lastMarked = {};
    _lastBuilt = {};
    markChanges();
    // A changed square is moved by the first offset under which nothing else changed in it, or drawn again.
    const auto choiceOf = [this](int column, int row) -> int {
        const std::uint8_t tile = _moveTiles[static_cast<std::size_t>(row) * _tileColumns + column];
        if ((tile & CHANGED_TILE) == 0) {
            return -1;
        }
        for (std::size_t i = 0; i < _offsets.size(); ++i) {
            if ((tile & (1U << i)) == 0) {
                return static_cast<int>(i);
            }
        }
        return static_cast<int>(_offsets.size());
    };
    // What is left to draw again after a move lies scattered, around what moved otherwise: fewer boxes around it
    // would take in much of what moved.
    _mostBoxes = MOST_BOXES_AFTER_MOVES;
    // A run to draw again that lies over one of the row below, as wide, grows it upwards: each box is then added once,
    // not once a row, and each add may join boxes in pairs.
    _openRuns.clear();
    _grownRuns.clear();
    for (int row = 0; row < _tileRows; ++row) {
        const std::size_t belowEnd = _openRuns.size();
        // Squares marked alike are chosen alike, and most runs are of squares marked alike.
        const std::uint8_t* tiles = &_moveTiles[static_cast<std::size_t>(row) * _tileColumns];
        for (int column = 0; column < _tileColumns;) {
            const int choice = choiceOf(column, row);
            int end = column + 1;
            while (end < _tileColumns && (tiles[end] == tiles[column] || choiceOf(end, row) == choice)) {
                ++end;
            }
            const PixelBox run = PixelBox{column * MOVE_TILE_PIXELS, row * MOVE_TILE_PIXELS, end * MOVE_TILE_PIXELS,
                                          (row + 1) * MOVE_TILE_PIXELS}
                                     .intersected(screen());
            if (choice == static_cast<int>(_offsets.size())) {
                growOrOpen(run, belowEnd);
            } else if (choice >= 0) {
                const Offset& offset = _offsets[static_cast<std::size_t>(choice)];
                _moves.push_back({.dx = offset.dx, .dy = offset.dy, .box = run});
            }
            column = end;
        }
        // The runs of the row below that no run of this row grew are done.
        for (std::size_t i = 0; i < belowEnd; ++i) {
            if (_openRuns[i].top <= row * MOVE_TILE_PIXELS) {
                _grownRuns.push_back(_openRuns[i]);
            }
        }
        std::erase_if(_openRuns, [row](const PixelBox& run) { return run.top <= row * MOVE_TILE_PIXELS; });
    }
    _grownRuns.insert(_grownRuns.end(), _openRuns.begin(), _openRuns.end());
    long long redrawn = 0;
    for (const PixelBox& run : _grownRuns) {
        redrawn += run.area();
    }
    if (_grownRuns.size() > MOST_RUNS_IN_MANY_BOXES) {
        _mostBoxes = MOST_BOXES_AFTER_SCATTERED_MOVES;
    }
    // No two runs overlap, so until the boxes are joined each run is a box of its own as it stands.
    const std::size_t apart = _addsRunsApart ? std::min(_grownRuns.size(), _mostBoxes) : 0;
    _boxes.assign(_grownRuns.begin(), _grownRuns.begin() + static_cast<std::ptrdiff_t>(apart));
    for (std::size_t run = apart; run < _grownRuns.size(); ++run) {
        add(_grownRuns[run]);
    }
    _mostBoxes = MOST_BOXES;
    if (_moves.empty()) {
        _boxes.assign(_changed.begin(), _changed.end());
        redrawn = 0;
        for (const PixelBox& box : _changed) {
            redrawn += box.area();
        }
    }
    return redrawn;
}

void ScreenDamage::growOrOpen(const PixelBox& run, std::size_t belowEnd) {
    for (std::size_t i = 0; i < belowEnd; ++i) {
        PixelBox& below = _openRuns[i];
        if (below.left == run.left && below.right == run.right && below.top == run.bottom) {
            below.top = run.top;
            return;
        }
    }
    _openRuns.push_back(run);
}

void ScreenDamage::findOffsets() {
    _offsets.clear();
    _keptMatches.clear();
    _keptFirstMoves.clear();
    _keptMatchesOfSteps.assign(_steps.size(), {NO_RANK, NO_RANK});
    for (std::size_t step = 0; step < _steps.size(); ++step) {
        const auto [rankBefore, rankNow] = _steps[step];
        if (rankBefore == NO_RANK || rankNow == NO_RANK) {
            continue;
        }
        const Operation& before = _previous[rankBefore];
        const Operation& now = _current[rankNow];
        if (before.isClear || now.isClear || now.sameCornersAsBefore ||
            before.onGrid.size() != before.vertices.size() || now.onGrid.size() != now.vertices.size()) {
            continue;
        }
        // One triangle of each piece tells where the piece went.
        matchPieces(before, now, now.material.texture ? 6 : 3);
        keepMatchedPieces(step);
        FirstMove* const firstMoves =
            _matchesPiecesOnce ? _keptFirstMoves.data() + _keptMatchesOfSteps[step].first : nullptr;
        for (std::size_t match = 0; match < _matchedPieces.size(); ++match) {
            const auto [old, fresh] = _matchedPieces[match];
            const Vector2 from = before.onGrid[before.indices[old]];
            const Vector2 to = now.onGrid[now.indices[fresh]];
            const float dx = to.x - from.x;
            const float dy = to.y - from.y;
            if ((dx == 0 && dy == 0) || dx != std::floor(dx) || dy != std::floor(dy) ||
                std::abs(dx) >= static_cast<float>(_width) || std::abs(dy) >= static_cast<float>(_height)) {
                continue;
            }
            const bool moved = movedTriangle(before, old, now, fresh, dx, dy);
            if (firstMoves) {
                firstMoves[match] = moved ? FirstMove::Moved : FirstMove::NotMoved;
            }
            if (!moved) {
                continue;
            }
            BoxBuilder box;
            for (std::size_t corner = fresh; corner < fresh + 3; ++corner) {
                box.add(now.onGrid[now.indices[corner]]);
            }
            const long long pixels = box.build(screen()).area();
            const auto offset = std::ranges::find_if(_offsets, [&](const Offset& seen) {
                return seen.dx == static_cast<int>(dx) && seen.dy == static_cast<int>(dy);
            });
            if (offset != _offsets.end()) {
                offset->weight += pixels;
            } else if (_offsets.size() < MOST_OFFSETS_SEEN) {
                _offsets.push_back({.dx = static_cast<int>(dx), .dy = static_cast<int>(dy), .weight = pixels});
            }
        }
    }
    std::ranges::sort(_offsets, [](const Offset& a, const Offset& b) {
        return std::tie(b.weight, a.dx, a.dy) < std::tie(a.weight, b.dx, b.dy);
    });
    const long long least = screen().area() / LEAST_MOVED_SHARE_DIVISOR;
    std::erase_if(_offsets, [least](const Offset& offset) { return offset.weight < least; });
    // Under a pan the nearest planes step alike from frame to frame. A plane that they mostly cover may step a pixel
    // less than they do in one frame and outweigh them then, though a move by its step would leave most of what
    // changed to draw again: the offset by which the last frame moved is tried first.
    if (_lastMoveOffset) {
        const auto last = std::ranges::find_if(
            _offsets, [this](const Offset& offset) { return std::pair{offset.dx, offset.dy} == *_lastMoveOffset; });
        if (last != _offsets.end()) {
            std::rotate(_offsets.begin(), last, last + 1);
        }
    }
    _offsetCandidates.assign(_offsets.begin(), _offsets.end());
    if (_offsets.size() > MOST_OFFSETS) {
        _offsets.resize(MOST_OFFSETS);
    }
}

void ScreenDamage::markChanges() {
    const auto everyOffset = static_cast<std::uint8_t>((1U << _offsets.size()) - 1);
    const auto all = static_cast<std::uint8_t>(CHANGED_TILE | everyOffset);
    // What comes into view under each offset.
    for (std::size_t i = 0; i < _offsets.size(); ++i) {
        std::array<PixelBox, 4> strips{};
        const PixelBox kept = screen().intersected(shifted(screen(), _offsets[i].dx, _offsets[i].dy));
        for (std::size_t strip = 0; strip < around(screen(), kept, strips); ++strip) {
            markTiles(strips.at(strip), static_cast<std::uint8_t>(1U << i));
        }
    }
    for (std::size_t step = 0; step < _steps.size(); ++step) {
        const auto [rankBefore, rankNow] = _steps[step];
        const Operation* before = rankBefore != NO_RANK ? &_previous[rankBefore] : nullptr;
        const Operation* now = rankNow != NO_RANK ? &_current[rankNow] : nullptr;
        if (before && now && (before->isClear || now->isClear)) {
            // A clear fills the whole screen, moved or not.
            if (!(before->isClear && now->isClear && before->clearColor == now->clearColor)) {
                markTiles(screen(), all);
            }
            continue;
        }
        if (!before || !now || now->isClear || !sameMaterial(*before, *now) || before->viewport != now->viewport ||
            before->onGrid.size() != before->vertices.size() || now->onGrid.size() != now->vertices.size()) {
            for (const Operation* operation : {before, now}) {
                if (operation && operation->isClear && !operation->clearHidden) {
                    markTiles(screen(), all);
                } else if (operation && !operation->isClear) {
                    for (std::size_t first = 0; first + 3 <= operation->indices.size(); first += 3) {
                        markTriangle(*operation, first, all, operation == before);
                    }
                }
            }
            continue;
        }
        markChangedTriangles(*before, *now, step);
        markViewportEdges(now->viewport.intersected(screen()));
    }
}

void ScreenDamage::markViewportEdges(const PixelBox& viewport) {
    if (viewport == screen()) {
        return;
    }
    // A draw shows only within its viewport, which stays where it is as what it draws moves: moved by an offset, the
    // picture would bring in what lay outside the viewport, and carry out what the draw no longer shows.
    for (std::size_t i = 0; i < _offsets.size(); ++i) {
        const PixelBox moved = shifted(viewport, _offsets[i].dx, _offsets[i].dy);
        const PixelBox kept = viewport.intersected(moved);
        std::array<PixelBox, 4> strips{};
        for (const PixelBox& side : {viewport, moved}) {
            for (std::size_t strip = 0; strip < around(side, kept, strips); ++strip) {
                markTiles(strips.at(strip), static_cast<std::uint8_t>(1U << i));
            }
        }
    }
}

void ScreenDamage::markChangedTriangles(const Operation& before, const Operation& now, std::size_t step) {
    const auto all = static_cast<std::uint8_t>(CHANGED_TILE | ((1U << _offsets.size()) - 1));
    const bool textured = now.material.texture != nullptr;
    // A textured triangle moves alike only as half of a rectangle that both frames fill row by row; in place, any
    // triangle made of the same corners covers the same pixels the same way.
    const std::size_t indicesAPiece = textured ? 6 : 3;
    const auto markPiece = [&](const Operation& operation, std::size_t first, std::uint8_t bits) {
        for (std::size_t triangle = first; triangle < first + indicesAPiece; triangle += 3) {
            markTriangle(operation, triangle, bits, &operation == &before);
        }
    };
    // Pieces matched keep their order in both draws, so a pixel that only they reach sees the same fragments in the
    // same order, moved or not; the pieces between them are in only one of the two, and change what they reach.
    std::size_t nextOld = 0;
    std::size_t nextFresh = 0;
    // A draw that stands still, as the interface does under a pan, matches each of its pieces with itself, and each
    // stands where it stood: the search for matches and the comparison of every corner would find only that.
    if (standsStill(before, now)) {
        const std::size_t pieces = now.indices.size() / indicesAPiece * indicesAPiece;
        if (CHANGED_TILE != all) {
            const auto moved = static_cast<std::uint8_t>(all & ~CHANGED_TILE);
            for (std::size_t first = 0; first < pieces; first += indicesAPiece) {
                markPiece(before, first, moved);
                markPiece(now, first, moved);
            }
        }
        nextOld = pieces;
        nextFresh = pieces;
    }
    const std::span<const std::pair<std::size_t, std::size_t>> matched =
        nextOld == 0 ? matchedPiecesOf(before, now, indicesAPiece, step)
                     : std::span<const std::pair<std::size_t, std::size_t>>{};
    const FirstMove* const firstMoves = firstMovesOf(step);
    for (std::size_t match = 0; match < matched.size(); ++match) {
        const auto [old, fresh] = matched[match];
        for (; nextOld < old; nextOld += indicesAPiece) {
            markPiece(before, nextOld, all);
        }
        for (; nextFresh < fresh; nextFresh += indicesAPiece) {
            markPiece(now, nextFresh, all);
        }
        const FirstMove firstMove = firstMoves ? firstMoves[match] : FirstMove::NotLookedAt;
        if (const std::uint8_t alike = alikeBits(before, old, now, fresh, textured, firstMove); alike != all) {
            markPiece(before, old, static_cast<std::uint8_t>(all & ~alike));
            markPiece(now, fresh, static_cast<std::uint8_t>(all & ~alike));
        }
        nextOld = old + indicesAPiece;
        nextFresh = fresh + indicesAPiece;
    }
    for (; nextOld + 3 <= before.indices.size(); nextOld += 3) {
        markTriangle(before, nextOld, all, true);
    }
    for (; nextFresh + 3 <= now.indices.size(); nextFresh += 3) {
        markTriangle(now, nextFresh, all, false);
    }
}

std::uint8_t ScreenDamage::alikeBits(const Operation& before, std::size_t old, const Operation& now, std::size_t fresh,
                                     bool textured, FirstMove firstMove) const {
    // Its first corner tells by how much it may have moved: by one offset at most, or none.
    const std::uint32_t oldCorner = before.indices[old];
    const std::uint32_t freshCorner = now.indices[fresh];
    if (oldCorner >= before.onGrid.size() || freshCorner >= now.onGrid.size()) {
        return 0;
    }
    const float dx = now.onGrid[freshCorner].x - before.onGrid[oldCorner].x;
    const float dy = now.onGrid[freshCorner].y - before.onGrid[oldCorner].y;
    if (dx == 0 && dy == 0) {
        const bool still = movedTriangle(before, old, now, fresh, 0, 0) &&
                           (!textured || movedTriangle(before, old + 3, now, fresh + 3, 0, 0));
        return still ? CHANGED_TILE : 0;
    }
    for (std::size_t i = 0; i < _offsets.size(); ++i) {
        if (dx != static_cast<float>(_offsets[i].dx) || dy != static_cast<float>(_offsets[i].dy)) {
            continue;
        }
        const bool firstMoved = firstMove == FirstMove::NotLookedAt ? movedTriangle(before, old, now, fresh, dx, dy)
                                                                    : firstMove == FirstMove::Moved;
        const bool moved =
            firstMoved &&
            (!textured || (movedTriangle(before, old + 3, now, fresh + 3, dx, dy) && fillsAsRectangle(now, fresh)));
        return moved ? static_cast<std::uint8_t>(1U << i) : 0;
    }
    return 0;
}

void ScreenDamage::keepMatchedPieces(std::size_t step) {
    if (!_matchesPiecesOnce) {
        return;
    }
    const std::size_t begin = _keptMatches.size();
    _keptMatches.insert(_keptMatches.end(), _matchedPieces.begin(), _matchedPieces.end());
    _keptFirstMoves.resize(_keptMatches.size(), FirstMove::NotLookedAt);
    _keptMatchesOfSteps[step] = {begin, _keptMatches.size()};
}

std::span<const std::pair<std::size_t, std::size_t>> ScreenDamage::matchedPiecesOf(const Operation& before,
                                                                                   const Operation& now,
                                                                                   std::size_t indicesAPiece,
                                                                                   std::size_t step) {
    // The offsets were found from the same two draws, matched the same way, unchanged since.
    if (_matchesPiecesOnce && step < _keptMatchesOfSteps.size()) {
        if (const auto [begin, end] = _keptMatchesOfSteps[step]; begin != NO_RANK) {
            return std::span(_keptMatches).subspan(begin, end - begin);
        }
    }
    matchPieces(before, now, indicesAPiece);
    return _matchedPieces;
}

const ScreenDamage::FirstMove* ScreenDamage::firstMovesOf(std::size_t step) const {
    if (!_matchesPiecesOnce || step >= _keptMatchesOfSteps.size() || _keptMatchesOfSteps[step].first == NO_RANK) {
        return nullptr;
    }
    return _keptFirstMoves.data() + _keptMatchesOfSteps[step].first;
}

void ScreenDamage::matchPieces(const Operation& before, const Operation& now, std::size_t step) {
    _matchedPieces.clear();
    const std::size_t oldCount = before.indices.size() / step;
    const std::size_t freshCount = now.indices.size() / step;
    std::size_t old = 0;
    std::size_t fresh = 0;
    while (old < oldCount && fresh < freshCount) {
        if (samePiece(before, old * step, now, fresh * step, step)) {
            _matchedPieces.emplace_back(old * step, fresh * step);
            ++old;
            ++fresh;
            continue;
        }
        // The nearest piece ahead in either draw that the other's next piece is: those before it in that draw
        // are in it alone.
        bool found = false;
        for (std::size_t skipped = 1; skipped <= MOST_PIECES_SKIPPED && !found; ++skipped) {
            if (old + skipped < oldCount && samePiece(before, (old + skipped) * step, now, fresh * step, step)) {
                old += skipped;
                found = true;
            } else if (fresh + skipped < freshCount &&
                       samePiece(before, old * step, now, (fresh + skipped) * step, step)) {
                fresh += skipped;
                found = true;
            }
        }
        if (!found) {
            ++old;
            ++fresh;
        }
    }
}

void ScreenDamage::markTriangle(const Operation& operation, std::size_t firstIndex, std::uint8_t bits, bool lastFrame) {
    if (operation.hiddenCount > 0 && operation.hidden[firstIndex / 3]) {
        return;
    }
    const std::uint32_t* corners = operation.indices.data() + firstIndex;
    const std::size_t placed = operation.onGrid.size();
    PixelBox box = operation.bounds;
    if (corners[0] < placed && corners[1] < placed && corners[2] < placed) {
        BoxBuilder builder;
        builder.add(operation.onGrid[corners[0]]);
        builder.add(operation.onGrid[corners[1]]);
        builder.add(operation.onGrid[corners[2]]);
        // The two halves of an upright rectangle lie in the same box: the second marks what the first did, and needs
        // its box built no more than it needs it marked.
        BuiltBox& built = _lastBuilt[lastFrame ? 1 : 0];
        if (built.operation != &operation || built.extents != builder.extents()) {
            built = {.operation = &operation,
                     .extents = builder.extents(),
                     .box = builder.build(operation.bounds, _tightBoxes)};
        }
        box = built.box;
    }
    if (box.isEmpty()) {
        return;
    }
    MarkedTriangle& marked = _lastMarked[lastFrame ? 1 : 0];
    const MarkedTriangle now{.operation = &operation, .box = box, .bits = bits};
    if (marked == now) {
        return;
    }
    marked = now;
    if (!lastFrame) {
        markShownTiles(operation, box, bits);
        return;
    }
    if ((bits & CHANGED_TILE) != 0) {
        markShownTiles(operation, box, CHANGED_TILE);
    }
    const auto everyOffset = static_cast<std::uint8_t>((1U << _offsets.size()) - 1);
    if ((bits & everyOffset) == 0) {
        return;
    }
    // What the last frame showed shows moved by each offset where the picture is taken from it so.
    findShownRuns(operation, box);
    for (std::size_t i = 0; i < _offsets.size(); ++i) {
        const auto bit = static_cast<std::uint8_t>(1U << i);
        if ((bits & bit) == 0) {
            continue;
        }
        for (const PixelBox& run : _shownRuns) {
            markTiles(shifted(run, _offsets[i].dx, _offsets[i].dy), bit);
        }
    }
}

void ScreenDamage::markShownTiles(const Operation& operation, const PixelBox& box, std::uint8_t bits) {
    static_assert(MOVE_TILE_PIXELS == 2 * TILE_PIXELS);
    if (operation.coveredAfter.empty() || operation.coveredAfter.size() != _covered.size() ||
        box.area() <= LEAST_CUT_PIXELS) {
        markTiles(box, bits);
        return;
    }
    // A square shows some of the box where one of the tiles of the box that it holds shows, two rows of two.
    const int firstColumn = box.left / TILE_PIXELS;
    const int lastColumn = (box.right - 1) / TILE_PIXELS;
    const int firstRow = box.bottom / TILE_PIXELS;
    const int lastRow = (box.top - 1) / TILE_PIXELS;
    const TilesOfWords tiles(firstColumn, lastColumn);
    constexpr std::uint64_t EVEN_TILES = 0x5555555555555555;
    // Held apart from the members: the squares are bytes, which the compiler must take to overlap anything.
    const std::uint64_t* const covered = operation.coveredAfter.data();
    const std::size_t wordsPerRow = _coveredWordsPerRow;
    std::uint8_t* const squaresOfRows = _moveTiles.data();
    const auto tileColumns = static_cast<std::size_t>(_tileColumns);
    const std::uint64_t* lower = covered + static_cast<std::size_t>(firstRow) * wordsPerRow;
    std::uint8_t* squares = squaresOfRows + static_cast<std::size_t>(firstRow / 2) * tileColumns;
    // From an odd row, the pair that it ends; then a pair of rows at a time, a row of squares.
    for (int row = firstRow; row <= lastRow; squares += tileColumns) {
        const std::uint64_t* upper = row % 2 == 0 && row < lastRow ? lower + wordsPerRow : lower;
        for (int word = tiles.firstWord(); word <= tiles.lastWord(); ++word) {
            const std::uint64_t shown = ~(lower[word] & upper[word]) & tiles.of(word);
            // Both tiles of a pair where either shows, so that runs of pairs are runs of squares.
            std::uint64_t pairs = (shown | (shown >> 1)) & EVEN_TILES;
            pairs |= pairs << 1;
            while (pairs != 0) {
                const auto from = static_cast<unsigned>(std::countr_zero(pairs));
                const auto tilesOfRun = static_cast<unsigned>(std::countr_one(pairs >> from));
                const std::size_t column = static_cast<std::size_t>(word) * (WORD_BITS / 2) + from / 2;
                markRun(squares + column, tilesOfRun / 2, bits, tileColumns - column);
                // Adding its lowest bit carries through the lowest run and clears it.
                pairs &= pairs + (pairs & (~pairs + 1));
            }
        }
        const int next = row / 2 * 2 + 2;
        lower += static_cast<std::size_t>(next - row) * wordsPerRow;
        row = next;
    }
}

void ScreenDamage::findShownRuns(const Operation& operation, const PixelBox& box) {
    // Only where it shows in its own frame: what opaque draws after it hide, it changes nothing of, as the sky
    // behind the hills, which stands still as the hills pan.
    _shownRuns.clear();
    // A small one is marked whole: finding what shows of it would cost more than it spares.
    if (operation.coveredAfter.empty() || operation.coveredAfter.size() != _covered.size() ||
        box.area() <= LEAST_CUT_PIXELS) {
        _shownRuns.push_back(box);
        return;
    }
    const int firstColumn = box.left / TILE_PIXELS;
    const int lastColumn = (box.right - 1) / TILE_PIXELS;
    const TilesOfWords tiles(firstColumn, lastColumn);
    const std::uint64_t* below = nullptr;
    // The runs of the row below, which a row whose tiles show alike grows upwards instead of adding its own.
    std::size_t belowFirst = 0;
    for (int row = box.bottom / TILE_PIXELS; row <= (box.top - 1) / TILE_PIXELS; ++row) {
        const std::uint64_t* words = &operation.coveredAfter[static_cast<std::size_t>(row) * _coveredWordsPerRow];
        const int rowTop = std::min((row + 1) * TILE_PIXELS, box.top);
        bool alike = below != nullptr;
        for (int word = tiles.firstWord(); word <= tiles.lastWord() && alike; ++word) {
            alike = ((words[word] ^ below[word]) & tiles.of(word)) == 0;
        }
        below = words;
        if (alike) {
            for (std::size_t i = belowFirst; i < _shownRuns.size(); ++i) {
                _shownRuns[i].top = rowTop;
            }
            continue;
        }
        belowFirst = _shownRuns.size();
        // Runs of tiles alike, a word at a time.
        const auto runFrom = [&](int column, bool covered) {
            while (column <= lastColumn) {
                const int bit = column % WORD_BITS;
                const std::uint64_t word = (covered ? ~words[column / WORD_BITS] : words[column / WORD_BITS]) >> bit;
                const int alikeTiles = std::min(std::countr_zero(word), WORD_BITS - bit);
                column += alikeTiles;
                if (alikeTiles < WORD_BITS - bit) {
                    break;
                }
            }
            return std::min(column, lastColumn + 1);
        };
        for (int column = firstColumn; column <= lastColumn;) {
            const int shownFrom = runFrom(column, true);
            if (shownFrom > lastColumn) {
                break;
            }
            const int shownTo = runFrom(shownFrom, false);
            _shownRuns.push_back(
                PixelBox{shownFrom * TILE_PIXELS, row * TILE_PIXELS, shownTo * TILE_PIXELS, (row + 1) * TILE_PIXELS}
                    .intersected(box));
            column = shownTo;
        }
    }
}

void ScreenDamage::markTiles(const PixelBox& box, std::uint8_t bit) {
    const PixelBox inside = box.intersected(screen());
    if (inside.isEmpty()) {
        return;
    }
    const auto tileColumns = static_cast<std::size_t>(_tileColumns);
    const auto firstColumn = static_cast<std::size_t>(inside.left / MOVE_TILE_PIXELS);
    const auto count = static_cast<std::size_t>((inside.right - 1) / MOVE_TILE_PIXELS) - firstColumn + 1;
    const int lastRow = (inside.top - 1) / MOVE_TILE_PIXELS;
    std::uint8_t* squares = _moveTiles.data() + firstColumn;
    for (int row = inside.bottom / MOVE_TILE_PIXELS; row <= lastRow; ++row) {
        markRun(squares + static_cast<std::size_t>(row) * tileColumns, count, bit, tileColumns - firstColumn);
    }
}

void ScreenDamage::addTriangle(const Operation& operation, std::size_t firstIndex) {
    if (operation.hiddenCount > 0 && operation.hidden[firstIndex / 3]) {
        return;
    }
    if (const std::optional<PixelBox> box = triangleBox(operation, firstIndex)) {
        addChange(&operation, *box);
    } else {
        addChange(nullptr, operation.bounds);
    }
}

std::optional<PixelBox> ScreenDamage::triangleBox(const Operation& operation, std::size_t firstIndex) const {
    if (keptTriangleBoxes(operation)) {
        return operation.triangleBoxes[firstIndex / 3];
    }
    BoxBuilder box;
    for (std::size_t corner = firstIndex; corner < firstIndex + 3; ++corner) {
        const std::uint32_t index = operation.indices[corner];
        if (index >= operation.vertices.size()) {
            return std::nullopt;
        }
        box.add(operation.placedCorners[index]);
    }
    return box.build(operation.bounds, _tightBoxes);
}

void ScreenDamage::addOnce(const PixelBox& box) {
    // The boxes only grow as they are added to and joined, so a box added again adds nothing: the two halves of an
    // upright rectangle come one after the other, in each of the two frames compared.
    if (std::ranges::find(_lastChangesAdded, box) == _lastChangesAdded.end()) {
        add(box);
        _lastChangesAdded[_nextChangeKept] = box;
        _nextChangeKept = (_nextChangeKept + 1) % _lastChangesAdded.size();
    }
}

void ScreenDamage::addChange(const Operation* triangleOf, const PixelBox& box) {
    if (_boxesChangesLater) {
        _changesBound = _changesBound.united(box);
    } else {
        addOnce(box);
    }
    if (!_cutsChanges) {
        return;
    }
    // A triangle's box of the same draw is cut as it was, to a part that the first one added: the two halves of an
    // upright rectangle come one after the other, or between the halves of the other frame's.
    const Change change{triangleOf, box};
    if (_cutsChangesOnce && triangleOf) {
        if (std::ranges::find(_lastChangesCut, change) != _lastChangesCut.end()) {
            return;
        }
        _lastChangesCut[_nextChangeCut] = change;
        _nextChangeCut = (_nextChangeCut + 1) % _lastChangesCut.size();
    }
    _changes.push_back(change);
}

void ScreenDamage::cutChanges() {
    _boxes.clear();
    for (const auto& [operation, box] : _changes) {
        add(operation ? cutChange(*operation, box) : box);
    }
}

ScreenDamage::Operation::CutsUnder ScreenDamage::cutsUnder(const Operation& operation) const {
    const auto bit = [](bool on, int place) { return static_cast<std::uint8_t>(on ? 1U << place : 0U); };
    Operation::CutsUnder under{.savings = static_cast<std::uint8_t>(bit(_findsHidden, 0) | bit(_cutsClear, 1) |
                                                                    bit(_cutsEachPiece, 2) | bit(_coversInStrips, 3) |
                                                                    bit(_tightBoxes, 4))};
    if (const Texture* texture = operation.material.texture.get()) {
        const OpaqueTexels& texels = texture->opaqueTexels();
        under.revision = texture->revision();
        under.texelsId = texels.id();
        under.textureWidth = texture->width();
        under.textureHeight = texture->height();
        under.texelsWidth = texels.width();
        under.allOpaque = texels.all();
        under.knowsClear = texels.knowsClear();
    }
    return under;
}

PixelBox ScreenDamage::cutChange(const Operation& operation, const PixelBox& box) {
    // A draw of the last frame whose changes were cut in its own frame asks again of boxes cut then, mostly in the
    // same order: its frame's draws, covers and strips are as they were, so only its picture and the savings can
    // change the answer.
    const bool thisFrame = isOneOf(operations(), operation);
    const Operation::CutsUnder under = cutsUnder(operation);
    if (!thisFrame && !operation.changesCut.empty() && operation.changesCutUnder == under) {
        const std::vector<Operation::ChangeCut>& cuts = operation.changesCut;
        const std::size_t end = std::min(cuts.size(), operation.nextChangeCut + MOST_CUTS_LOOKED_AT);
        for (std::size_t i = operation.nextChangeCut; i < end; ++i) {
            if (cuts[i].box == box) {
                operation.nextChangeCut = i + 1;
                return cuts[i].cut;
            }
        }
    }
    // What the draws after it paint opaque in its own frame shows nothing of it there, in that frame; where it reads
    // only wholly clear texels it leaves each pixel as it was. So a pixel outside both frames' parts comes out as it
    // was, unless another draw changed there, which counts that pixel itself.
    // A picture given new pixels since the draw was made no longer tells which texels it read then.
    const PixelBox shown = _findsHidden ? shownPart(operation, box) : box;
    const Texture* texture = operation.material.texture.get();
    const bool texelsAsDrawn = !texture || texture->revision() == operation.textureRevision;
    const PixelBox changing = texelsAsDrawn ? changingPart(operation, shown, _findsHidden) : shown;
    const PixelBox cut = _coversInStrips && _findsHidden ? shownPastStrips(operation, changing) : changing;
    if (thisFrame) {
        if (operation.changesCut.empty()) {
            operation.changesCutUnder = under;
        }
        operation.changesCut.push_back({.box = box, .cut = cut});
    }
    return cut;
}

void ScreenDamage::findStripCovers(Operation& operation, const Operation* alike, std::size_t rank) {
    // A piece whose largest opaque rectangle leaves less than this of what it reaches hides little more in strips.
    constexpr long long LEAST_LEFT_OUT_PIXELS = 4096;
    operation.stripCoversFound = true;
    // Most draws paint nothing opaque, and a draw made just as in the last frame had none then either.
    if (operation.opaqueBoxes.empty()) {
        operation.stripCovers.clear();
        return;
    }
    // The last frame's draw in place counts only if its own frame found its covers, as this one's boxes were found.
    if (alike && (!alike->stripCoversFound || alike->boxesFound != operation.boxesFound)) {
        alike = nullptr;
    }
    const auto takeUpParts = [this](Operation::StripCover& cover, const Operation::StripCover& before) {
        const auto from = static_cast<std::ptrdiff_t>(before.partsBegin);
        const auto to = static_cast<std::ptrdiff_t>(before.partsEnd);
        cover.partsBegin = _stripParts.size();
        _stripParts.insert(_stripParts.end(), _lastStripParts.begin() + from, _lastStripParts.begin() + to);
        cover.partsEnd = _stripParts.size();
        cover.partsFound = true;
    };
    // A draw made just as in the last frame paints what it painted then, strip by strip: the mountains stand still.
    if (alike && operation.sameCornersAsBefore) {
        operation.stripCovers.assign(alike->stripCovers.begin(), alike->stripCovers.end());
        for (Operation::StripCover& cover : operation.stripCovers) {
            cover.stoodStill = true;
            if (cover.partsFound) {
                takeUpParts(cover, cover);
            }
        }
    } else {
        operation.stripCovers.clear();
        std::size_t alikeCover = 0;
        for (std::size_t pair = 0; operation.material.texture && pair < operation.opaqueBoxes.size(); ++pair) {
            const PixelBox& opaque = operation.opaqueBoxes[pair];
            if (opaque.isEmpty()) {
                continue;
            }
            // It has an opaque box, so each of its corners is one of the draw's.
            BoxBuilder builder;
            for (std::size_t corner = 6 * pair; corner < 6 * pair + 6; ++corner) {
                builder.add(operation.placedCorners[operation.indices[corner]]);
            }
            const PixelBox reached = builder.build(operation.bounds, _tightBoxes);
            if (reached.area() - opaque.area() < LEAST_LEFT_OUT_PIXELS) {
                continue;
            }
            Operation::StripCover& cover = operation.stripCovers.emplace_back();
            cover.pair = pair;
            cover.reached = reached;
            cover.stoodStill = alike && samePair(*alike, operation, pair * 6);
            if (!cover.stoodStill) {
                continue;
            }
            // The pair made just so in the last frame's draw keeps the parts found for it then.
            const std::vector<Operation::StripCover>& before = alike->stripCovers;
            while (alikeCover < before.size() && before[alikeCover].pair < pair) {
                ++alikeCover;
            }
            if (alikeCover < before.size() && before[alikeCover].pair == pair && before[alikeCover].partsFound &&
                before[alikeCover].reached == reached) {
                takeUpParts(cover, before[alikeCover]);
            }
        }
    }
    for (std::size_t index = 0; index < operation.stripCovers.size(); ++index) {
        _stripCovers.push_back(
            {.rank = rank, .operation = &operation, .index = index, .cover = operation.stripCovers[index]});
    }
}

PixelBox ScreenDamage::shownPastStrips(const Operation& operation, const PixelBox& box) {
    if (box.area() < LEAST_STRIPS_CUT_PIXELS) {
        return box;
    }
    if (_stripsAskedOf == &operation && _stripsAskedWithin == box) {
        return _stripsAnswer;
    }
    const bool thisFrame = isOneOf(operations(), operation);
    const std::span<const Operation> operations =
        thisFrame ? std::span<const Operation>(_current.data(), _currentCount) : lastFrame();
    const auto rank = static_cast<std::size_t>(&operation - operations.data());
    std::vector<PixelBox>& parts = thisFrame ? _stripParts : _lastStripParts;
    // From the frame's last draw down to the one after this one. The box shrinks only by an edge painted all along,
    // and the two edges through a corner pixel that shows both stay: so it stays whole where two corners across from
    // each other show, as for most changes under pieces opaque in places.
    const std::array<std::pair<int, int>, 4> corners{
        {{box.left, box.bottom}, {box.right - 1, box.top - 1}, {box.left, box.top - 1}, {box.right - 1, box.bottom}}};
    unsigned painted = 0;
    _stripsMet.clear();
    for (StripCoverAt& at : thisFrame ? _stripCovers : _lastStripCovers) {
        if (at.rank <= rank) {
            break;
        }
        Operation::StripCover& cover = at.cover;
        if (!cover.reached.intersects(box) || (!cover.partsFound && !cover.stoodStill)) {
            continue;
        }
        if (!cover.partsFound) {
            findStrips(*at.operation, cover, parts);
            at.operation->stripCovers[at.index] = cover;
        }
        if (cover.partsBegin == cover.partsEnd) {
            continue;
        }
        _stripsMet.push_back(&at);
        for (std::size_t part = cover.partsBegin; part < cover.partsEnd; ++part) {
            const PixelBox& held = parts[part];
            for (std::size_t corner = 0; corner < corners.size(); ++corner) {
                const auto [x, y] = corners.at(corner);
                if (held.left <= x && x < held.right && held.bottom <= y && y < held.top) {
                    painted |= 1U << corner;
                }
            }
        }
    }
    PixelBox shown = box;
    if ((painted & 0b0011U) != 0 && (painted & 0b1100U) != 0) {
        _stripsInside.clear();
        for (const StripCoverAt* met : _stripsMet) {
            for (std::size_t part = met->cover.partsBegin; part < met->cover.partsEnd; ++part) {
                if (const PixelBox inside = parts[part].intersected(box); !inside.isEmpty()) {
                    _stripsInside.push_back(inside);
                }
            }
        }
        shown = outsideStripParts(box);
    }
    _stripsAskedOf = &operation;
    _stripsAskedWithin = box;
    _stripsAnswer = shown;
    return shown;
}

PixelBox ScreenDamage::outsideStripParts(const PixelBox& box) {
    const std::vector<PixelBox>& parts = _stripsInside;
    // Which parts hold a column changes only at a part's side, so the columns between two sides next to each other
    // show alike: from the first row that no part holds going up to the last going down.
    _stripEdges.clear();
    _stripEdges.push_back(box.left);
    _stripEdges.push_back(box.right);
    for (const PixelBox& part : parts) {
        _stripEdges.push_back(part.left);
        _stripEdges.push_back(part.right);
    }
    std::ranges::sort(_stripEdges);
    _stripEdges.erase(std::unique(_stripEdges.begin(), _stripEdges.end()), _stripEdges.end());
    std::ranges::sort(_stripsInside, {}, &PixelBox::left);
    PixelBox shown{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                   std::numeric_limits<int>::min()};
    bool anyShown = false;
    std::size_t begun = 0;
    _stripsAcross.clear();
    for (std::size_t edge = 0; edge + 1 < _stripEdges.size(); ++edge) {
        const int from = _stripEdges[edge];
        const int to = _stripEdges[edge + 1];
        // The parts across these columns: those begun, less those ended.
        std::erase_if(_stripsAcross, [from](const PixelBox& part) { return part.right <= from; });
        for (; begun < parts.size() && parts[begun].left <= from; ++begun) {
            if (parts[begun].right > from) {
                _stripsAcross.push_back(parts[begun]);
            }
        }
        int lowest = box.bottom;
        for (bool grew = true; grew && lowest < box.top;) {
            grew = false;
            for (const PixelBox& part : _stripsAcross) {
                if (part.bottom <= lowest && part.top > lowest) {
                    lowest = part.top;
                    grew = true;
                }
            }
        }
        if (lowest >= box.top) {
            continue;
        }
        int highest = box.top;
        for (bool grew = true; grew;) {
            grew = false;
            for (const PixelBox& part : _stripsAcross) {
                if (part.top >= highest && part.bottom < highest) {
                    highest = part.bottom;
                    grew = true;
                }
            }
        }
        anyShown = true;
        shown = {std::min(shown.left, from), std::min(shown.bottom, lowest), std::max(shown.right, to),
                 std::max(shown.top, highest)};
    }
    return anyShown ? shown : PixelBox{};
}

void ScreenDamage::findStrips(const Operation& operation, Operation::StripCover& cover, std::vector<PixelBox>& parts) {
    // The pieces of a picture this many pixels wide on the screen are looked at in strips this wide.
    constexpr float STRIP_PIXELS = 4;
    constexpr int MOST_STRIPS = 64;
    // A strip of fewer texels than this leaves little that its bilinear samples read alone.
    constexpr int LEAST_STRIP_TEXELS = 4;
    cover.partsFound = true;
    cover.partsBegin = parts.size();
    cover.partsEnd = parts.size();
    const Texture* texture = operation.material.texture.get();
    // A picture given new pixels since the draw was made no longer tells which texels it read then.
    if (!texture || texture->isDisposed() || texture->revision() != operation.textureRevision) {
        return;
    }
    const std::optional<UprightQuad> quad = uprightQuadOf(operation, cover.pair * 6);
    if (!quad || !quad->picturesUpright()) {
        return;
    }
    const TexelRange read = texelsReadBy(*quad, *texture, operation.wrap);
    const int strips = std::clamp(std::min(static_cast<int>((quad->right - quad->left) / STRIP_PIXELS),
                                           (read.right - read.left + 1) / LEAST_STRIP_TEXELS),
                                  1, MOST_STRIPS);
    const PixelBox drawable = operation.viewport.intersected(screen());
    const PixelBox& largest = operation.opaqueBoxes[cover.pair];
    parts.push_back(largest);
    long long beyondLargest = 0;
    for (const TexelRange& range : _opaqueRanges.findInStrips(texture->opaqueTexels(), read, strips)) {
        const std::optional<PixelBox> part = quad->pixelsReadingOnly(*texture, range, drawable);
        if (!part) {
            continue;
        }
        beyondLargest += part->area() - part->intersected(largest).area();
        // Strips side by side as tall as each other are one part, as where a piece is opaque in a rectangle.
        PixelBox& last = parts.back();
        if (parts.size() > cover.partsBegin + 1 && last.bottom == part->bottom && last.top == part->top &&
            part->left <= last.right) {
            last.right = std::max(last.right, part->right);
        } else {
            parts.push_back(*part);
        }
    }
    // What the largest rectangle alone paints is in the covered tiles already; strips that add little beyond it are
    // not worth asking about.
    constexpr long long LEAST_BEYOND_LARGEST_PIXELS = 2048;
    if (beyondLargest < LEAST_BEYOND_LARGEST_PIXELS) {
        parts.resize(cover.partsBegin);
    }
    cover.partsEnd = parts.size();
}

void ScreenDamage::addTo(std::vector<PixelBox>& boxes, const PixelBox& box) {
    if (box.isEmpty()) {
        return;
    }
    // A box that one of them holds whole adds nothing, as most triangles' boxes under a pan do once the boxes have
    // grown; unless they are too many, which the loop below joins.
    const auto holds = [&box](const PixelBox& held) {
        return held.left <= box.left && held.bottom <= box.bottom && box.right <= held.right && box.top <= held.top;
    };
    if (boxes.size() <= _mostBoxes && std::ranges::any_of(boxes, holds)) {
        return;
    }
    // Only the parts that no box holds yet are added, so that no two overlap and no pixel is drawn twice; joining
    // overlapping boxes into one around both would draw again much that did not change.
    _pieces.clear();
    _pieces.push_back(box);
    for (const PixelBox& held : boxes) {
        for (std::size_t i = 0; i < _pieces.size();) {
            if (!_pieces[i].intersects(held)) {
                ++i;
                continue;
            }
            const PixelBox piece = _pieces[i];
            _pieces[i] = _pieces.back();
            _pieces.pop_back();
            addOutside(piece, held);
        }
    }
    boxes.insert(boxes.end(), _pieces.begin(), _pieces.end());
    while (boxes.size() > _mostBoxes) {
        joinClosestPair(boxes);
    }
}

void ScreenDamage::addOutside(const PixelBox& piece, const PixelBox& held) {
    if (held.bottom > piece.bottom) {
        _pieces.push_back({piece.left, piece.bottom, piece.right, held.bottom});
    }
    if (held.top < piece.top) {
        _pieces.push_back({piece.left, held.top, piece.right, piece.top});
    }
    const int bottom = std::max(piece.bottom, held.bottom);
    const int top = std::min(piece.top, held.top);
    if (held.left > piece.left) {
        _pieces.push_back({piece.left, bottom, held.left, top});
    }
    if (held.right < piece.right) {
        _pieces.push_back({held.right, bottom, piece.right, top});
    }
}

void ScreenDamage::joinClosestPair(std::vector<PixelBox>& boxes) {
    _areas.resize(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        _areas[i] = boxes[i].area();
    }
    std::size_t first = 0;
    std::size_t second = 1;
    long long leastGrowth = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const PixelBox box = boxes[i];
        const long long area = _areas[i];
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const long long growth = box.united(boxes[j]).area() - area - _areas[j];
            if (growth < leastGrowth) {
                leastGrowth = growth;
                first = i;
                second = j;
            }
        }
    }
    PixelBox joined = boxes[first].united(boxes[second]);
    boxes[second] = boxes.back();
    boxes.pop_back();
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(first));
    // The box around both may reach others, which it takes in, so that the boxes get fewer.
    for (std::size_t i = 0; i < boxes.size();) {
        if (boxes[i].intersects(joined)) {
            joined = joined.united(boxes[i]);
            boxes[i] = boxes.back();
            boxes.pop_back();
            i = 0;
        } else {
            ++i;
        }
    }
    boxes.push_back(joined);
}

PixelBox viewportPixels(const Rect& viewport) {
    const auto rounded = [](float value) {
        return std::isnan(value) ? 0.0 : std::clamp(std::round(static_cast<double>(value)), -FAR, FAR);
    };
    const auto edge = [](double value) { return static_cast<int>(std::min(value, FAR)); };
    const double left = rounded(viewport.x);
    const double bottom = rounded(viewport.y);
    return {edge(left), edge(bottom), edge(left + std::max(rounded(viewport.width), 0.0)),
            edge(bottom + std::max(rounded(viewport.height), 0.0))};
}

} // namespace duzeva::host
