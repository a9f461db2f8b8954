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
#include <optional>
#include <tuple>
#include <type_traits>

namespace duzeva::host {

namespace {

/// The rectangle with the coordinates across, or up, read as GL's renderer reads none, where they step by more than a
/// float holds from one pixel to the next. Those then step by nothing.
[[gnu::cold, gnu::noinline]] Rasteriser::Upright readingNone(const Sampler& sampler, Rasteriser::Upright upright,
                                                             bool noneAcross, bool noneUp) {
    if (noneAcross) {
        upright.uLeft = upright.uRight = readInsteadOfNone(sampler, sampler.width);
    }
    if (noneUp) {
        upright.vBottom = upright.vTop = readInsteadOfNone(sampler, sampler.height);
    }
    return upright;
}

/// Which lanes of a comparison's four hold true, a bit each from the first.
[[gnu::always_inline]] inline unsigned lanesOf(const Ints4& truths) {
#if defined(__SSE2__)
    return static_cast<unsigned>(_mm_movemask_ps(__builtin_bit_cast(__m128, truths)));
#else
    return (truths[0] != 0 ? 1U : 0U) | (truths[1] != 0 ? 2U : 0U) | (truths[2] != 0 ? 4U : 0U) |
           (truths[3] != 0 ? 8U : 0U);
#endif
}

/// The corners of a rectangle, a bit each, that three of them leave out, where each is a bit for the right and one
/// for the top: a single one where the three are different.
[[gnu::always_inline]] inline unsigned unseenBy(unsigned first, unsigned second, unsigned third) {
    return ~(1U << first | 1U << second | 1U << third) & 0xFU;
}

/// Texels a pixel, both ways, from which an upright picture keeps its samples under any shader: a row of its pixels
/// mixes two rows of texels each at least this much wider than the row of colours kept.
constexpr float SHRUNK_TEXELS_A_PIXEL = 1.5F;
/// The same for a picture drawn a little under its size, as the zoomed-in station's scenery at 1.25: each row of its
/// pixels still reads two rows of texels 1.2 times its width or more, and in a wide atlas of rails and platform edges
/// most of those lie in wholly clear runs that its kept colours leave out. One drawn at its size keeps nothing, as its
/// rows are read or copied as they lie.
constexpr float SLIGHTLY_SHRUNK_TEXELS_A_PIXEL = 1.2F;

/// Looking for the one texel that an upright rectangle reads costs a texel each, and pays only where many pixels read
/// each texel.
constexpr long long PIXELS_A_TEXEL = 16;

/// Whether an upright rectangle of `pixels`, whose rows read `columns` texel columns, may read one texel alone: the
/// texels looked at are at least those columns, so one drawn near its size is turned away before its rows are found.
[[gnu::always_inline]] inline bool mayReadOneTexel(const Sampler& sampler, int columns, long long pixels) {
    return sampler.wrap == TextureWrap::Clamp && columns * PIXELS_A_TEXEL <= pixels;
}

/// The pixels whose centres lie in [left, right) and [bottom, top) of an upright rectangle: the first centre at or past
/// each edge, as `std::ceil` of the edge less half a pixel finds it, the four at once. Exact for any edge within 2^30
/// of zero, as those of placed corners are.
[[gnu::always_inline]] inline PixelBox centresWithin(const Rasteriser::Upright& upright) {
    static_assert(offsetof(Rasteriser::Upright, right) == offsetof(Rasteriser::Upright, left) + sizeof(float) &&
                  offsetof(Rasteriser::Upright, top) == offsetof(Rasteriser::Upright, left) + 3 * sizeof(float));
    const Floats4 shifted = loadFour(&upright.left) - 0.5F;
    const Ints4 truncated = __builtin_convertvector(shifted, Ints4);
    // A comparison's truth is -1 in its lane: a truncation below its value is raised by one.
    const Ints4 first = truncated - (__builtin_convertvector(truncated, Floats4) < shifted);
    return {first[0], first[2], first[1], first[3]};
}

/// Calls `fill(y, start, end)` for each row of `box` with the columns from `start` to `end`, from the box's left, that
/// the state's row limits leave of its `count`; rows that they leave nothing of are passed over.
template <typename Fill>
[[gnu::always_inline]] inline void eachRowCut(const DrawState& state, const PixelBox& box, int count, Fill fill) {
    for (int y = box.bottom; y < box.top; ++y) {
        int start = 0;
        int end = count;
        if (state.rowLimits) {
            state.rowLimits->cut(y, box.left, start, end);
        }
        if (start < end) {
            fill(y, start, end);
        }
    }
}

} // namespace

struct Rasteriser::RowSampling {
    RowSampling(const DrawState& state, const Blend& blend, const ColumnPlan& plan, bool inPairs,
                const std::array<float, 4>& tint, const ShadedRuns* shaded)
        : blend(blend),
          plan(plan),
          tint(tint),
          inPairs(inPairs),
          putsAsSampled(inPairs && (blend.copies || blend.over)),
          forcedAlpha(state.canvas.writesAlpha ? 0 : ALPHA_MASK),
          over(forcedAlpha, blend.plain ? nullptr : blend.weights.data(), blend.premultiplied),
          how(blend.copies ? nullptr : &over),
          shaded(shaded) {}

    RowSampling(const RowSampling&) = delete;
    RowSampling& operator=(const RowSampling&) = delete;

    const Blend& blend;
    /// Read only where the rows are not sampled by their pairs nor kept: its weights for each channel are set up only
    /// then.
    const ColumnPlan plan;
    const std::array<float, 4>& tint;
    /// Whether each pixel reads a pair of neighbouring texels, found in `_pairs`, in each row of texels.
    const bool inPairs;
    /// Whether each pixel's pair of texels is sampled and put in at once, eight pixels at a time.
    const bool putsAsSampled;
    const std::uint32_t forcedAlpha;
    const Over over;
    /// How the samples go in as they are sampled: copied where null.
    const Over* const how;
    /// How the rows are shaded and blended in, where the draw's are shaded through one shading: null otherwise.
    const ShadedRuns* const shaded;
};

/// How the rows of an upright draw through a colour matrix under one tint are shaded and blended over what lies
/// below, as `blendRow` would shade and blend each of them: settled once for the draw, rather than the tint's and
/// the steps' lanes made again for each row of a wagon or a pulsing locomotive.
struct Rasteriser::ShadedRuns {
    ShadedRuns(const DrawState& state, const std::array<float, 4>& tint, const ChannelSteps* steps)
        : runs(state), shading(runs.matrix, tint.data(), steps, runs.skipsClear) {}

    /// Whether a draw's rows, put in by `blend`, are shaded so.
    static bool take(const DrawState& state, const Blend& blend) {
        return !blend.plain && !blend.tintedOver && RunsOver::take(state, false);
    }

    void put(std::uint32_t* into, const std::uint32_t* texels, int count) const {
        shadeRunAs(into, texels, count, shading, &runs.how);
    }

    const RunsOver runs;
    const SampleShading shading;
};

bool Rasteriser::fillRectangle(const DrawState& state, std::span<const std::uint32_t> indices, std::size_t first) {
    std::array<const Placed*, 6> corners{};
    for (std::size_t i = 0; i < 6; ++i) {
        const std::uint32_t index = indices[first + i];
        if (index >= _corners) {
            return false;
        }
        corners[i] = &_placed[index];
    }
    const std::optional<Upright> upright = uprightOf(corners);
    if (!upright) {
        return false;
    }
    fillUpright(state, *upright);
    return true;
}

std::optional<Rasteriser::Upright> Rasteriser::uprightOf(const std::array<const Placed*, 6>& corners) {
    // Each corner's place and texture coordinates, four floats, and its colour.
    std::array<Floats4, 6> at;
    std::array<Floats4, 6> colors;
#pragma GCC unroll 6
    for (std::size_t i = 0; i < 6; ++i) {
        at[i] = loadFour(corners[i]);
        colors[i] = loadFour(corners[i]->color.data());
    }
    // The least and the most of each, from the first corner on, as `std::min` and `std::max` fold them: a value that
    // is not a number after the first is passed over, and of equal ones the first is kept, to the bit.
    Floats4 least = at[0];
    Floats4 most = at[0];
#pragma GCC unroll 6
    for (std::size_t i = 1; i < 6; ++i) {
        least = at[i] < least ? at[i] : least;
        most = most < at[i] ? at[i] : most;
    }
    const float left = least[0];
    const float bottom = least[1];
    const float right = most[0];
    const float top = most[1];
    if (!(left < right && bottom < top)) {
        return std::nullopt;
    }
    // Which of the rectangle's corners each is at, a bit for the right and one for the top; one on neither edge of a
    // side is caught below, as it does not lie where the corner that it is taken for does.
    std::array<unsigned, 6> cornerOf;
#pragma GCC unroll 6
    for (std::size_t i = 0; i < 6; ++i) {
        cornerOf[i] = lanesOf(at[i] == most) & 3U;
    }
    // Each triangle holds three different corners of the rectangle, and the two leave out opposite ones. Three of the
    // four corners seen leave one unseen, a single bit; counted bits would be a call in the build for any processor.
    const unsigned unseenFirst = unseenBy(cornerOf[0], cornerOf[1], cornerOf[2]);
    const unsigned unseenSecond = unseenBy(cornerOf[3], cornerOf[4], cornerOf[5]);
    if (unseenFirst == 0 || (unseenFirst & (unseenFirst - 1)) != 0 || unseenSecond == 0 ||
        (unseenSecond & (unseenSecond - 1)) != 0 ||
        (std::countr_zero(unseenFirst) ^ std::countr_zero(unseenSecond)) != 3) {
        return std::nullopt;
    }
    // Every corner on a side reads the side's coordinate, that of the last corner there; one that is not a number
    // equals none. Both triangles reach every side, so each side has two corners or more, and every side is set.
    std::array<float, 4> sides;
#pragma GCC unroll 6
    for (std::size_t i = 0; i < 6; ++i) {
        sides[cornerOf[i] & 1U] = at[i][2];
        sides[2 + (cornerOf[i] >> 1U)] = at[i][3];
    }
    const auto [uLeft, uRight, vBottom, vTop] = sides;
    // What each corner of the rectangle must be: its place, and the coordinates of its sides.
    const std::array<Floats4, 4> expected = {Floats4{left, bottom, uLeft, vBottom},
                                             Floats4{right, bottom, uRight, vBottom}, Floats4{left, top, uLeft, vTop},
                                             Floats4{right, top, uRight, vTop}};
    Ints4 agree = (at[0] == expected[cornerOf[0]]) & (colors[0] == colors[0]);
#pragma GCC unroll 6
    for (std::size_t i = 1; i < 6; ++i) {
        agree &= (at[i] == expected[cornerOf[i]]) & (colors[i] == colors[0]);
    }
    if (lanesOf(agree) != 0xFU) {
        return std::nullopt;
    }
    return Upright{left, right, bottom, top, uLeft, uRight, vBottom, vTop, corners[0]->color};
}

void Rasteriser::fillUpright(const DrawState& state, const Upright& upright) {
    const float left = upright.left;
    const float right = upright.right;
    const float bottom = upright.bottom;
    const float top = upright.top;
    const float uLeft = upright.uLeft;
    const float uRight = upright.uRight;
    const float vBottom = upright.vBottom;
    const float vTop = upright.vTop;
    // The colour of every corner, which the rows are shaded under.
    const std::array<float, 4>& color = upright.color;
    const PixelBox box = centresWithin(upright).intersected(state.clip);
    if (box.isEmpty()) {
        return;
    }
    const int count = box.right - box.left;
    const Sampler& sampler = state.sampler;
    const float uPerPixel = (uRight - uLeft) / (right - left);
    const float vPerPixel = (vTop - vBottom) / (top - bottom);
    // Edges' coordinates that are not finite, or that lie too far apart for the rectangle's width or height, step by
    // none across the rows or up the columns. Each step is looked at alone: a sum of two finite ones may not be.
    if (!std::isfinite(uPerPixel) || !std::isfinite(vPerPixel)) {
        fillUpright(state, readingNone(sampler, upright, !std::isfinite(uPerPixel), !std::isfinite(vPerPixel)));
        return;
    }
    const bool textured = sampler.texels != nullptr;
    const bool plainTint = state.shader == Shader::Unlit && color == std::array<float, 4>{255, 255, 255, 255};
    if (!textured) {
        // One colour everywhere: shaded once, for every row.
        holdAtLeast(_texels, static_cast<std::size_t>(count));
        std::fill_n(_texels.begin(), count, OPAQUE_WHITE);
        const std::uint32_t* shaded =
            plainTint ? _texels.data()
                      : shadeSpan(state, _texels.data(), count, &color, nullptr, channelStepsFor(state, color));
        eachRowCut(state, box, count, [&](int y, int start, int end) {
            blendSpan(state, box.left + start, y, end - start, shaded + start);
        });
        return;
    }
    // The texel columns that each pixel column reads, found once for all rows.
    const int columnRoom = roomForReaches(count);
    holdAtLeast(_columns, 2 * static_cast<std::size_t>(columnRoom));
    holdAtLeast(_columnWeights, static_cast<std::size_t>(columnRoom));
    // A clamped bilinear read, as nearly every picture's, finds its columns' plan and pairs as it finds them.
    const bool clampedBilinear = sampler.filter == TextureFilter::Bilinear && sampler.wrap == TextureWrap::Clamp;
    bool paired = false;
    ColumnPlan read;
    if (clampedBilinear) {
        holdAtLeast(_pairs, static_cast<std::size_t>(columnRoom));
        holdAtLeast(_pairWeightsTwice, 2 * static_cast<std::size_t>(columnRoom));
        read = reachPlanAndPairs(sampler.width, uLeft, left, uPerPixel, box.left, count, _columns.data(),
                                 _columnWeights.data(), _pairs.data(), _pairWeightsTwice.data(), paired);
    } else {
        reachesAcross(sampler, uLeft, left, uPerPixel, box.left, count, _columns.data(), _columnWeights.data(),
                      columnRoom);
        read = planOf(_columns.data(), _columnWeights.data(), count, sampler.width);
    }
    const bool consecutive = read.consecutive;
    const bool anyWeight = read.anyWeight;
    const bool oneWeight = read.oneWeight;
    const bool ascending = read.ascending;
    const int leftmost = read.leftmost;
    const int rightmost = read.rightmost;
    // Where the blend changes nothing under a wholly clear texel, each row is cut to the runs of pixels that read
    // any other.
    const bool cutsClear = ascending && sampler.visibleColumns && !state.unblended && keepsClearClear(state) &&
                           state.sourceBlend == BlendFactor::SrcAlpha &&
                           state.destinationBlend == BlendFactor::OneMinusSrcAlpha;
    holdAtLeast(_texels, static_cast<std::size_t>(count));
    const Blend blend = blendOf(state, plainTint, color, true);
    // A picture stretched far over a few texels of one colour, as a patch of an atlas under a panel or the sky, is
    // that colour everywhere: each row is then filled rather than read texel by texel.
    const long long pixels = static_cast<long long>(count) * (box.top - box.bottom);
    if (const std::optional<std::uint32_t> one =
            mayReadOneTexel(sampler, rightmost - leftmost + 1, pixels)
                ? oneTexelOver(state, box, vBottom, bottom, vPerPixel, leftmost, rightmost, pixels)
                : std::nullopt) {
        fillWithOne(state, blend, box, *one, color);
        return;
    }
    holdAtLeast(_mixedRow, static_cast<std::size_t>(sampler.width));
    // A picture through a colour matrix that changes from frame to frame, on samples that do not: those are kept. So
    // are those of a picture drawn well under its size, whose texels, cold after the sleep between frames, take
    // several times the memory of its samples.
    const float leastShrunk = state.keepsSlightlyShrunkSamples ? SLIGHTLY_SHRUNK_TEXELS_A_PIXEL : SHRUNK_TEXELS_A_PIXEL;
    const bool shrunk = state.keepsShrunkSamples &&
                        std::abs(uPerPixel) * static_cast<float>(sampler.width) >= leastShrunk &&
                        std::abs(vPerPixel) * static_cast<float>(sampler.height) >= leastShrunk;
    KeptSamples* kept = nullptr;
    const bool throughMatrix = state.keepsSamples && state.shader == Shader::ColorMatrix;
    if (sampler.texture != 0 && (throughMatrix || shrunk)) {
        const PixelBox placed = centresWithin(upright);
        const PixelBox whole = placed.intersected(state.canvas.box());
        kept = keptSamplesOf(keyOfUprightSamples(state, upright, placed, whole), state, whole, box != whole,
                             !throughMatrix, uLeft, left, uPerPixel);
    }
    // Consecutive columns read a row in order, mixed faster a row at a time, but only by one weight or none: those
    // whose weights change across the row, as a picture drawn a little off its size reads, are sampled by pairs.
    const bool byRows = consecutive && (oneWeight || !anyWeight);
    const bool inPairs = !kept && !byRows &&
                         (clampedBilinear ? paired
                                          : pairColumns(_columns.data(), _columnWeights.data(), count, sampler.width,
                                                        _pairs, _pairWeightsTwice));
    // Where the texels are not sampled by their pairs, each pixel's weight is read four channels at once. A draw
    // whose samples are kept samples its rows by the columns and weights kept with them, and reads none of these.
    if (!kept && !inPairs && !byRows) {
        holdAtLeast(_columnWeightsByChannel, 4 * static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            putForEachChannel(_columnWeightsByChannel.data() + 4 * i, _columnWeights[i]);
        }
    }
    // A row reads two rows of texels, which in a large atlas lie far from those of the row before and seldom in the
    // nearer caches; a picture drawn small reads several texels a pixel. The texels of the rows a little ahead are
    // asked for while a row is drawn: those between its ends, or where its columns lie far apart only the lines that
    // they read, and of those, where rows are cut to them, only the ones that are not wholly clear.
    // Both asking lambdas are inlined: called for every row, their calls and the loads of what they capture cost
    // nearly as much as the asking.
    const bool fetchesSpan = planFetches(read, count, sampler.wrap == TextureWrap::Clamp);
    const auto fetchRow = [&, fetchesSpan](int row) __attribute__((always_inline)) {
        int from = leftmost;
        int to = rightmost;
        if (cutsClear) {
            from = std::max(from, sampler.visibleColumns[2 * row] - 1);
            to = std::min(to, sampler.visibleColumns[2 * row + 1] + 1);
        }
        if (from > to) {
            return;
        }
        const std::uint32_t* texels = sampler.texels + static_cast<std::ptrdiff_t>(row) * sampler.width;
        if (!fetchesSpan) {
            fetchColumnsRead(texels, from, to);
            return;
        }
        fetchLines(texels, from, to);
    };
    // Where each row falls among the texel rows, found for all of them at once as the columns are, a texture's
    // height standing for its width: one at a time, its steps in floats were a wait at every row.
    const int rowCount = box.top - box.bottom;
    const int rowRoom = roomForReaches(rowCount);
    holdAtLeast(_rowTexels, 2 * static_cast<std::size_t>(rowRoom));
    holdAtLeast(_rowWeights, static_cast<std::size_t>(rowRoom));
    Sampler upward = sampler;
    upward.width = sampler.height;
    reachesAcross(upward, vBottom, bottom, vPerPixel, box.bottom, rowCount, _rowTexels.data(), _rowWeights.data(),
                  rowRoom);
    const auto reachUpOf = [&](int y) {
        const auto row = static_cast<std::size_t>(y - box.bottom);
        return Reach{_rowTexels[2 * row], _rowTexels[2 * row + 1], _rowWeights[row]};
    };
    // The rows of texels last asked for: a picture drawn larger than it is reads the same two for several rows of
    // pixels, whose lines are asked for once.
    int fetchedLower = -1;
    int fetchedUpper = -1;
    const auto fetchTexelsOf = [&](int y) __attribute__((always_inline)) {
        if (y >= box.top) {
            return;
        }
        const Reach up = reachUpOf(y);
        if (kept && kept->keeps(static_cast<std::size_t>(y - kept->box.bottom))) {
            // The colours kept since the last frame have left the nearer caches: those are asked for instead.
            kept->fetchRow(static_cast<std::size_t>(y - kept->box.bottom));
            return;
        }
        // A row that falls on one row of texels reads that row alone.
        const int upper = secondTexelRead(up);
        if (up.first != fetchedLower && up.first != fetchedUpper) {
            fetchRow(up.first);
        }
        if (upper != up.first && upper != fetchedLower && upper != fetchedUpper) {
            fetchRow(upper);
        }
        fetchedLower = up.first;
        fetchedUpper = upper;
    };
    std::optional<ShadedRuns> shaded;
    if (ShadedRuns::take(state, blend)) {
        shaded.emplace(state, color, blend.steps);
    }
    // Where a zero sample, of no colour and no alpha, leaves its pixel as it was: blended over it by its alpha or as
    // premultiplied, tinted or not, or shaded by a matrix that keeps clear clear. The kept rows' zeros left out are
    // not read there.
    const bool zerosLeaveAsWas = blend.over || (shaded && shaded->runs.skipsClear);
    const RowSampling rows(
        state, blend,
        {_columns.data(), _columnWeights.data(), _columnWeightsByChannel.data(), consecutive, anyWeight, oneWeight},
        inPairs, color, shaded ? &*shaded : nullptr);
    for (int y = box.bottom; y < box.bottom + TEXEL_ROWS_FETCHED_AHEAD; ++y) {
        fetchTexelsOf(y);
    }
    // Where rows are cut to their texels not wholly clear: the first pixel of the last row cut that reads any, and
    // the first past it that reads none.
    int readsFrom = 0;
    int readsPast = count;
    // The colours of the kept samples' palette shaded for this draw so far, where they are indexed.
    std::size_t shadedColors = 0;
    // Rows whose pairs of texels are sampled and put in at once are gathered, and sampled a batch at a time by one
    // call that makes its constants once, rather than once a row: a sprite's rows are short.
    std::array<SampledRow, SAMPLED_ROWS_AT_ONCE> batch;
    int held = 0;
    for (int y = box.bottom; y < box.top; ++y) {
        fetchTexelsOf(y + TEXEL_ROWS_FETCHED_AHEAD);
        const Reach up = reachUpOf(y);
        int start = 0;
        int end = count;
        // A row kept already holds its runs of samples of no colour and no alpha apart, which leave their pixels as
        // they were, so the texel rows' columns not wholly clear are not read for it.
        const bool keptRow = kept && kept->keeps(static_cast<std::size_t>(y - kept->box.bottom));
        if (cutsClear && !keptRow) {
            const std::int32_t* lower = sampler.visibleColumns + 2 * up.first;
            // A row that falls on one row of texels is cut to that row's alone, as it reads no other.
            const std::int32_t* upper = sampler.visibleColumns + 2 * secondTexelRead(up);
            const std::int32_t first = std::min(lower[0], upper[0]);
            const std::int32_t last = std::max(lower[1], upper[1]);
            if (first > last) {
                continue;
            }
            // The columns step one way across, so the first pixel that reads a column at or past `first`, and the
            // first past those that read none beyond `last`, are found from where the row below found them: the
            // ends of a sprite's rows move little from row to row.
            while (readsFrom > 0 && _columns[2 * readsFrom - 1] >= first) {
                --readsFrom;
            }
            while (readsFrom < count && _columns[2 * readsFrom + 1] < first) {
                ++readsFrom;
            }
            while (readsPast > 0 && _columns[2 * readsPast - 2] > last) {
                --readsPast;
            }
            while (readsPast < count && _columns[2 * readsPast] <= last) {
                ++readsPast;
            }
            start = readsFrom;
            end = std::max(readsFrom, readsPast);
            if (start == end) {
                continue;
            }
        }
        if (state.rowLimits) {
            state.rowLimits->cut(y, box.left, start, end);
            if (start >= end) {
                continue;
            }
        }
        if (kept) {
            // The whole row inside the canvas is sampled, by the same steps, the first time that any of it is drawn.
            const int keptLeft = kept->box.left;
            const auto row = static_cast<std::size_t>(y - kept->box.bottom);
            if (!kept->keeps(row)) {
                const int keptWidth = kept->box.right - keptLeft;
                holdAtLeast(_texels, static_cast<std::size_t>(keptWidth));
                kept->keepRow(row,
                              texelsOfRow(sampler, up, kept->plan, 0, keptWidth, kept->plan.leftmost,
                                          kept->plan.rightmost, _texels.data()),
                              keptWidth, _indexRoom);
            }
            // The samples left out are zeros: a part of them is left as it lies where the draw's shading leaves a
            // pixel under one as it was, and else shaded from zeros.
            std::uint32_t* const into = state.canvas.row(y) + keptLeft;
            if (kept->indexed) {
                // The palette's colours that rows kept since took in are shaded too.
                if (shaded && shadedColors < kept->palette.size()) {
                    holdAtLeast(_shadedPalette, kept->palette.size() + LANES);
                    shadePalette(_shadedPalette.data(), kept->palette.data(), shadedColors, kept->palette.size(),
                                 shaded->shading);
                    shadedColors = kept->palette.size();
                }
                holdAtLeast(_indexRoom, static_cast<std::size_t>(kept->box.right - keptLeft) + LANES);
                kept->eachIndexedPartOf(
                    row, box.left + start - keptLeft, box.left + end - keptLeft, _indexRoom.data(),
                    [&](int first, int past, const std::uint16_t* indices) {
                        if (!indices && zerosLeaveAsWas) {
                            return;
                        }
                        if (shaded && indices) {
                            putShadedByIndex(into + first, indices, past - first, _shadedPalette.data(),
                                             &shaded->runs.how);
                            return;
                        }
                        const std::uint32_t* colors =
                            indices ? colorsOf(*kept, indices, past - first) : zerosFor(past - first);
                        if (shaded) {
                            shaded->put(into + first, colors, past - first);
                        } else {
                            blendRow(state, blend, keptLeft + first, y, past - first, colors, color);
                        }
                    });
                continue;
            }
            kept->eachPartOf(row, box.left + start - keptLeft, box.left + end - keptLeft,
                             [&](int first, int past, const std::uint32_t* colors) {
                                 if (!colors) {
                                     if (zerosLeaveAsWas) {
                                         return;
                                     }
                                     colors = zerosFor(past - first);
                                 }
                                 if (shaded) {
                                     shaded->put(into + first, colors, past - first);
                                 } else {
                                     blendRow(state, blend, keptLeft + first, y, past - first, colors, color);
                                 }
                             });
            continue;
        }
        if (rows.putsAsSampled) {
            const std::uint32_t* lower = sampler.texels + static_cast<std::ptrdiff_t>(up.first) * sampler.width;
            const std::uint32_t* upper =
                up.weight == 0 ? lower : sampler.texels + static_cast<std::ptrdiff_t>(up.second) * sampler.width;
            batch[held++] =
                SampledRow{state.canvas.row(y) + box.left + start, lower, upper, up.weight, start, end - start};
            if (held == static_cast<int>(batch.size())) {
                sampleRowsOf(batch.data(), held, _pairs.data(), _pairWeightsTwice.data(), rows.forcedAlpha, rows.how);
                held = 0;
            }
            continue;
        }
        const std::int32_t* columns = _columns.data() + 2 * start;
        const int from = cutsClear ? columns[0] : leftmost;
        const int to = cutsClear ? columns[2 * (end - start) - 1] : rightmost;
        sampleAndBlend(state, rows, up, box.left, y, start, end, from, to);
    }
    if (held > 0) {
        sampleRowsOf(batch.data(), held, _pairs.data(), _pairWeightsTwice.data(), rows.forcedAlpha, rows.how);
    }
}

[[gnu::always_inline]] inline void Rasteriser::sampleAndBlend(const DrawState& state, const RowSampling& rows,
                                                              const Reach& up, int left, int y, int start, int end,
                                                              int from, int to) {
    const Sampler& sampler = state.sampler;
    const int shown = end - start;
    // The row of texels that this row of pixels reads, mixed between the two rows of texels where it falls: by each
    // pixel's pair where it has them, rather than every texel between its ends mixed first, which a picture drawn
    // smaller reads only a few of.
    const std::uint32_t* texels = _texels.data();
    if (rows.inPairs) {
        const std::uint32_t* lower = sampler.texels + static_cast<std::ptrdiff_t>(up.first) * sampler.width;
        const std::uint32_t* upper =
            up.weight == 0 ? lower : sampler.texels + static_cast<std::ptrdiff_t>(up.second) * sampler.width;
        const SampledRow row{_texels.data(), lower, upper, up.weight, start, shown};
        sampleRowsOf(&row, 1, _pairs.data(), _pairWeightsTwice.data(), 0, nullptr);
    } else {
        texels = texelsOfRow(sampler, up, rows.plan, start, shown, from, to, _texels.data());
    }
    // Put in as `blendRow` would put them, by the way that is settled once for the rectangle rather than for each row.
    std::uint32_t* into = state.canvas.row(y) + left + start;
    if (rows.blend.over) {
        blendOver(into, texels, shown, rows.over);
        return;
    }
    if (rows.blend.copies) {
        putCopies(into, texels, shown, rows.forcedAlpha);
        return;
    }
    if (rows.shaded) {
        rows.shaded->put(into, texels, shown);
        return;
    }
    blendRow(state, rows.blend, left + start, y, shown, texels, rows.tint);
}

void Rasteriser::fillWithOne(const DrawState& state, const Blend& blend, const PixelBox& box, std::uint32_t texel,
                             const std::array<float, 4>& tint) {
    const int count = box.right - box.left;
    const std::uint32_t forcedAlpha = state.canvas.writesAlpha ? 0 : ALPHA_MASK;
    const auto eachRow = [&](auto fill) __attribute__((always_inline)) { eachRowCut(state, box, count, fill); };
    if (blend.copies) {
        eachRow([&](int y, int start, int end) {
            std::fill_n(state.canvas.row(y) + box.left + start, end - start, texel | forcedAlpha);
        });
        return;
    }
    if (blend.over) {
        // Tinted once, it blends as a row of the texel blends under the tint. One that the tint leaves wholly clear is
        // passed over, where the row would be blended in by an alpha of 0: either keeps what lies below.
        const std::uint32_t colour = blend.tintedOver ? tinted(texel, blend.weights.data()) : texel;
        const Over over(forcedAlpha, nullptr, blend.premultiplied);
        eachRow([&](int y, int start, int end) {
            blendColourOver(state.canvas.row(y) + box.left + start, colour, end - start, over);
        });
        return;
    }
    std::fill_n(_texels.begin(), count, texel);
    eachRow([&](int y, int start, int end) {
        blendRow(state, blend, box.left + start, y, end - start, _texels.data(), tint);
    });
}

std::optional<std::uint32_t> Rasteriser::oneTexelOver(const DrawState& state, const PixelBox& box, float vBottom,
                                                      float bottom, float vPerPixel, int leftmost, int rightmost,
                                                      long long pixels) const {
    const Sampler& sampler = state.sampler;
    const auto rowAt = [&](int y) {
        return reachOf(vBottom + (static_cast<float>(y) + 0.5F - bottom) * vPerPixel, sampler.height, sampler);
    };
    const Reach first = rowAt(box.bottom);
    const Reach last = rowAt(box.top - 1);
    const int lowest = std::min({first.first, first.second, last.first, last.second});
    const int highest = std::max({first.first, first.second, last.first, last.second});
    const long long texels = static_cast<long long>(rightmost - leftmost + 1) * (highest - lowest + 1);
    if (texels * PIXELS_A_TEXEL > pixels) {
        return std::nullopt;
    }
    const std::uint32_t one = sampler.texels[static_cast<std::ptrdiff_t>(lowest) * sampler.width + leftmost];
    for (int row = lowest; row <= highest; ++row) {
        const std::uint32_t* texel = sampler.texels + static_cast<std::ptrdiff_t>(row) * sampler.width;
        for (int column = leftmost; column <= rightmost; ++column) {
            if (texel[column] != one) {
                return std::nullopt;
            }
        }
    }
    return one;
}

} // namespace duzeva::host
