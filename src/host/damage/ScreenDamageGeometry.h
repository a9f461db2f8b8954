#pragma once

// The geometry that the damage tracking's steps share: the grid on which corners are placed, the boxes built around
// them, the tiles of the screen's cover, the index of boxes by the squares of the screen they meet, and the
// comparisons of draws that more than one step makes.

#include "host/damage/ScreenDamage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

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
inline Vector2 placed(const Vertex& vertex, const Matrix4& projection, const PixelBox& viewport) {
    const float clipX = projection[0] * vertex.x + projection[4] * vertex.y + projection[12];
    const float clipY = projection[1] * vertex.x + projection[5] * vertex.y + projection[13];
    const auto width = static_cast<float>(viewport.right - viewport.left);
    const auto height = static_cast<float>(viewport.top - viewport.bottom);
    return {static_cast<float>(viewport.left) + (clipX + 1) * 0.5F * width,
            static_cast<float>(viewport.bottom) + (clipY + 1) * 0.5F * height};
}

/// The processor's rasteriser places corners on a grid of this many steps a pixel, no farther than this from the
/// screen's corner.
constexpr float GRID_STEPS = CORNER_GRID_STEPS;
constexpr float FAR_GRID_PIXELS = FARTHEST_CORNER_PIXELS;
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

/// The bits of word `word` of a row of tiles that stand for the columns `first` to `last`, both included.
inline std::uint64_t tilesOfWord(int word, int first, int last) {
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

inline bool sameMaterial(const ScreenDamage::Operation& a, const ScreenDamage::Operation& b) {
    const Material& left = a.material;
    const Material& right = b.material;
    return left.shader == right.shader && left.texture == right.texture && left.sourceBlend == right.sourceBlend &&
           left.destinationBlend == right.destinationBlend &&
           (left.shader != Shader::ColorMatrix || left.colorMatrix == right.colorMatrix) &&
           a.textureRevision == b.textureRevision && a.wrap == b.wrap && a.filter == b.filter;
}

/// Whether two draws' corners are the same to the bit, as the same bits are placed and shaded alike. Compared as bytes,
/// several times faster than float by float, as a frame's still draws hold thousands of corners; a corner at -0 where
/// it lay at 0 only counts as changed.
inline bool sameCornerBits(std::span<const Vertex> a, std::span<const Vertex> b) {
    static_assert(sizeof(Vertex) == 8 * sizeof(float), "a corner has no padding to compare");
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

/// A draw of fewer pairs than this is asked run by run, as finding where each lies would cost more than it spares.
constexpr std::size_t LEAST_PAIRS_BY_PLACE = 4 * ScreenDamage::PAIRS_A_BLOCK;

/// Whether the record is one of the frame's, rather than of the other frame kept beside it.
inline bool isOneOf(std::span<const ScreenDamage::Operation> frame, const ScreenDamage::Operation& operation) {
    const std::less<const ScreenDamage::Operation*> before;
    return !before(&operation, frame.data()) && before(&operation, frame.data() + frame.size());
}

} // namespace

} // namespace duzeva::host
