#pragma once

// The loops that read texels into rows of pixels: mixed between neighbours, along upright rows or walked across a
// turned triangle's rows.

#include "host/processor/Rasteriser.h"
#include "host/processor/RasteriserBlendLoops.h"
#include "host/processor/RasteriserPixels.h"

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

/// Each texel of `first` mixed with the one in its place in `second`, by `weight` 256ths of the second.
DUZEVA_WIDE_LOOP
inline void mixRows(const std::uint32_t* first, const std::uint32_t* second, int weight, std::uint32_t* into,
                    int count) {
    const auto by = static_cast<std::uint16_t>(weight);
    const auto keep = static_cast<std::uint16_t>(WEIGHT_ONE - weight);
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        Bytes16 a;
        Bytes16 b;
        std::memcpy(&a, first + x, sizeof a);
        std::memcpy(&b, second + x, sizeof b);
        const Words16 mixed =
            (__builtin_convertvector(a, Words16) * keep + __builtin_convertvector(b, Words16) * by + 128) >> 8;
        const Bytes16 out = bytesOf(mixed);
        std::memcpy(into + x, &out, sizeof out);
    }
    for (; x < count; ++x) {
        into[x] = mix(first[x], second[x], static_cast<std::uint32_t>(weight));
    }
}

/// Each pixel's two texels of a row, at `columns` two by two, mixed by its weight, given once for each channel.
DUZEVA_WIDE_LOOP
inline void mixColumns(const std::uint32_t* row, const std::int32_t* columns, const std::uint16_t* weights,
                       std::uint32_t* into, int count) {
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const std::int32_t* at = columns + 2 * x;
        const std::array<std::uint32_t, 4> first = {row[at[0]], row[at[2]], row[at[4]], row[at[6]]};
        const std::array<std::uint32_t, 4> second = {row[at[1]], row[at[3]], row[at[5]], row[at[7]]};
        Bytes16 a;
        Bytes16 b;
        Words16 by;
        std::memcpy(&a, first.data(), sizeof a);
        std::memcpy(&b, second.data(), sizeof b);
        std::memcpy(&by, weights + 4 * x, sizeof by);
        const Words16 mixed = (__builtin_convertvector(a, Words16) * (WEIGHT_ONE - by) +
                               __builtin_convertvector(b, Words16) * by + 128) >>
                              8;
        const Bytes16 out = bytesOf(mixed);
        std::memcpy(into + x, &out, sizeof out);
    }
    for (; x < count; ++x) {
        into[x] = mix(row[columns[2 * x]], row[columns[2 * x + 1]], weights[4 * x]);
    }
}

using Reach = TexelReach;

/// Two neighbouring texels, the first in the low half, in one read.
[[gnu::always_inline]] inline std::uint64_t pairAt(const std::uint32_t* first) {
    std::uint64_t both = 0;
    std::memcpy(&both, first, sizeof both);
    return both;
}

[[gnu::always_inline]] inline Reach reachOf(float coordinate, int size, const Sampler& sampler) {
    const float texel = coordinate * static_cast<float>(size);
    if (sampler.filter == TextureFilter::Point) {
        const int index = wrapped(floorToInt(texel), size, sampler.wrap);
        return {index, index, 0};
    }
    // Clamped before its fraction is taken, as the texel below it is.
    const float shifted = std::clamp(texel - 0.5F, -FAR_TEXELS, FAR_TEXELS);
    const int below = floorToInt(shifted);
    const int weight = static_cast<int>((shifted - static_cast<float>(below)) * WEIGHT_ONE + 0.5F);
    if (weight == WEIGHT_ONE) {
        const int next = wrapped(below + 1, size, sampler.wrap);
        return {next, next, 0};
    }
    return {wrapped(below, size, sampler.wrap), wrapped(below + 1, size, sampler.wrap), weight};
}

/// The second texel that a read at `reach` takes in: its first again where the second has no weight.
[[gnu::always_inline]] inline int secondTexelRead(const Reach& reach) {
    return reach.weight != 0 ? reach.second : reach.first;
}

/// Texel coordinates stepped along a row in fixed point, with this many bits below the point: a row's steps then add
/// up to well under a 256th of a texel of error, and any coordinate within `FIXED_REACH` texels fits.
constexpr int FIXED_BITS = 32;
constexpr double FIXED_ONE = 4294967296.0;
constexpr double FIXED_REACH = 1 << 30;

/// `reachOf` for a coordinate already in texels, in fixed point.
[[gnu::always_inline]] inline Reach reachOfFixed(std::int64_t texel, int size, const Sampler& sampler) {
    constexpr std::int64_t HALF = std::int64_t{1} << (FIXED_BITS - 1);
    constexpr std::int64_t FRACTION = (std::int64_t{1} << FIXED_BITS) - 1;
    constexpr int WEIGHT_SHIFT = FIXED_BITS - 8;
    if (sampler.filter == TextureFilter::Point) {
        const int index = wrapped(static_cast<int>(texel >> FIXED_BITS), size, sampler.wrap);
        return {index, index, 0};
    }
    const std::int64_t shifted = texel - HALF;
    const auto below = static_cast<int>(shifted >> FIXED_BITS);
    const auto weight =
        static_cast<int>(((shifted & FRACTION) + (std::int64_t{1} << (WEIGHT_SHIFT - 1))) >> WEIGHT_SHIFT);
    if (weight == WEIGHT_ONE) {
        const int next = wrapped(below + 1, size, sampler.wrap);
        return {next, next, 0};
    }
    return {wrapped(below, size, sampler.wrap), wrapped(below + 1, size, sampler.wrap), weight};
}

/// The texel that a bilinear or nearest read between these reaches gives.
[[gnu::always_inline]] inline std::uint32_t sampleAt(const Sampler& sampler, const Reach& across, const Reach& up) {
    const std::uint32_t* lower = sampler.texels + static_cast<std::ptrdiff_t>(up.first) * sampler.width;
    const std::uint32_t* upper = sampler.texels + static_cast<std::ptrdiff_t>(up.second) * sampler.width;
    const auto weight = static_cast<std::uint32_t>(across.weight);
    const std::uint32_t below = mix(lower[across.first], lower[across.second], weight);
    const std::uint32_t above = mix(upper[across.first], upper[across.second], weight);
    return mix(below, above, static_cast<std::uint32_t>(up.weight));
}

/// The texture coordinate along a side of `size` texels that reads what GL's renderer reads for one that is not a
/// number: the last texel where it mixes clamped texels, the last and the first halfway where it mixes repeated ones,
/// and where it reads the nearest, the first, or of a repeated side whose size is no power of two, the last.
inline float readInsteadOfNone(const Sampler& sampler, int size) {
    const bool powerOfTwo = size > 0 && (size & (size - 1)) == 0;
    if (sampler.filter == TextureFilter::Bilinear) {
        return sampler.wrap == TextureWrap::Clamp ? 1.0F : 0.0F;
    }
    return sampler.wrap == TextureWrap::Repeat && !powerOfTwo
               ? (static_cast<float>(size) - 0.5F) / static_cast<float>(size)
               : 0.0F;
}

inline std::uint32_t sample(const Sampler& sampler, float u, float v) {
    if (!sampler.texels) {
        return OPAQUE_WHITE;
    }
    return sampleAt(sampler, reachOf(u, sampler.width, sampler), reachOf(v, sampler.height, sampler));
}

/// Four pairs of neighbouring texels of a row, each in one read: the first pair's two texels, then the second's.
[[gnu::always_inline]] inline Pixels8 fourPairsOf(const std::uint32_t* row, const std::int32_t* at) {
    const Pairs4 pairs = {pairAt(row + at[0]), pairAt(row + at[1]), pairAt(row + at[2]), pairAt(row + at[3])};
    return __builtin_bit_cast(Pixels8, pairs);
}

/// The pairs of neighbouring texels of four of eight pixels, `first` and the one after it, then the fifth and sixth
/// from `first`: two such vectors, from pixels 0 and 2, hold in each half the pairs of four pixels in order, whose
/// texels are then taken apart within each half (`texelsOfPairsInHalves`), not across the vectors.
[[gnu::always_inline]] inline Pixels8 pairsInHalvesOf(const std::uint32_t* row, const std::int32_t* at, int first) {
    const Pairs4 pairs = {pairAt(row + at[first]), pairAt(row + at[first + 1]), pairAt(row + at[first + 4]),
                          pairAt(row + at[first + 5])};
    return __builtin_bit_cast(Pixels8, pairs);
}

/// Each channel of `first` mixed with its place in `second`, `weight` 256ths of the way, as `mix` mixes them.
[[gnu::always_inline]] inline Split8 mixSplit(const Split8& first, const Split8& second, const Words16& weight) {
    const Words16 keep = WEIGHT_ONE - weight;
    return {(first.even * keep + second.even * weight + 128) >> 8, (first.odd * keep + second.odd * weight + 128) >> 8};
}

/// The words of the first texels of eight pairs, in their order, from the words of the pairs in `low` and `high`; or,
/// where `SECONDS`, of their second texels. Taken as `Lanes` of a texel each, the two hold the first texels of the
/// pairs at `FIRSTS` and the second texels in the lanes after those.
template <bool SECONDS, typename Lanes, int... FIRSTS>
[[gnu::always_inline]] inline Words16 texelsOfPairsAt(const Words16& low, const Words16& high) {
    static_assert(sizeof...(FIRSTS) == 8);
    return __builtin_bit_cast(Words16,
                              __builtin_shufflevector(__builtin_bit_cast(Lanes, low), __builtin_bit_cast(Lanes, high),
                                                      (FIRSTS + (SECONDS ? 1 : 0))...));
}

/// The words of the first texels of eight pairs, from the words of the pairs four by four; or, where `SECONDS`, of
/// their second texels.
template <bool SECONDS>
[[gnu::always_inline]] inline Words16 texelsOfPairs(const Words16& low, const Words16& high) {
    return texelsOfPairsAt<SECONDS, Pixels8, 0, 2, 4, 6, 8, 10, 12, 14>(low, high);
}

/// The words of the first texels of eight pixels' pairs, in their order, from the words of the pairs as
/// `pairsInHalvesOf` reads them, `low` from pixel 0 and `high` from pixel 2; or, where `SECONDS`, of their second
/// texels. Each half is taken from the same halves of the two, which wider vectors do in one step. Shuffled as floats:
/// the compiler takes an integer vector's lanes from two vectors in two shuffles and a blend.
template <bool SECONDS>
[[gnu::always_inline]] inline Words16 texelsOfPairsInHalves(const Words16& low, const Words16& high) {
    return texelsOfPairsAt<SECONDS, Floats8, 0, 2, 8, 10, 4, 6, 12, 14>(low, high);
}

/// Puts the samples of the lanes that `fresh` marks into the four pixels at `into`, each as one pixel alone goes in:
/// copied with `forcedAlpha` set where `over` is null, or blended as it says, `by` being the tint's weights for four
/// pixels. The other lanes' pixels keep what they hold.
[[gnu::always_inline]] inline void putLanes(std::uint32_t* into, const Bytes16& samples, const Units4& fresh,
                                            std::uint32_t forcedAlpha, const Over* over, const Words16& by) {
    Units4 below;
    std::memcpy(&below, into, sizeof below);
    Units4 out = __builtin_bit_cast(Units4, samples) | forcedAlpha;
    Units4 changed = fresh;
    if (over) {
        Units4 shaded;
        out = blendedFour(below, samples, *over, by, shaded);
        // A source that changes nothing leaves its pixel as it was, its alpha too.
        changed &= static_cast<Units4>((shaded & over->unchanging) != 0);
    }
    out = (out & changed) | (below & ~changed);
    std::memcpy(into, &out, sizeof out);
}

/// Four samples from the pairs of neighbouring texels of four pixels in two rows of texels, `up` 256ths of the way from
/// the lower to the upper, each pair mixed by its weight across, given twice in `weights`, once for each word of the
/// pixel's channels split in halves.
[[gnu::always_inline]] inline Units4 fourSamplesOf(const Pixels8& lowerPairs, const Pixels8& upperPairs,
                                                   const Words16& up, const std::uint16_t* weights) {
    // Each mixed between the rows, then the pair's two texels with each other, the vectors' upper halves a copy of
    // their lower ones.
    const Split8 rowsMixed = mixSplit(splitOf(lowerPairs), splitOf(upperPairs), up);
    // Each pixel's weight is given for its two words: the vectors' upper halves a copy of their lower ones.
    Units4 acrossFour;
    std::memcpy(&acrossFour, weights, sizeof acrossFour);
    const auto across =
        __builtin_bit_cast(Words16, __builtin_shufflevector(acrossFour, acrossFour, 0, 1, 2, 3, 0, 1, 2, 3));
    const Split8 firsts = {texelsOfPairs<false>(rowsMixed.even, rowsMixed.even),
                           texelsOfPairs<false>(rowsMixed.odd, rowsMixed.odd)};
    const Split8 seconds = {texelsOfPairs<true>(rowsMixed.even, rowsMixed.even),
                            texelsOfPairs<true>(rowsMixed.odd, rowsMixed.odd)};
    const Pixels8 mixed = joinedOf(mixSplit(firsts, seconds, across));
    return __builtin_shufflevector(mixed, mixed, 0, 1, 2, 3);
}

/// Samples each pixel of a row between two rows of texels, `upWeight` 256ths of the way from `lower` to `upper`,
/// from the pair of neighbouring texels in each that `pairs` gives, mixed by its weight, given twice;
/// and copies the samples in with `forcedAlpha` set where `over` is null, or blends them in as it says, under its tint
/// given as `by`, its four channels' weights once for each of four pixels: from pixel `x` on, four at a time, then the
/// last few with the four that end the row, or one by one in a row shorter than four. Each pixel's texels are mixed in
/// the same order as they are a row at a time, to the same values.
[[gnu::always_inline]] inline void sampleFoursInto(std::uint32_t* into, const std::uint32_t* lower,
                                                   const std::uint32_t* upper, int upWeight, const std::int32_t* pairs,
                                                   const std::uint16_t* weights, int x, int count,
                                                   std::uint32_t forcedAlpha, const Over* over, const Words16& by) {
    const Words16 up = Words16{} + static_cast<std::uint16_t>(upWeight);
    for (; x + 4 <= count; x += 4) {
        // Each pair in one read of two texels, four pairs at once, split as an eight's are.
        const std::int32_t* at = pairs + x;
        const Pixels8 lowerPairs = fourPairsOf(lower, at);
        const Pixels8 upperPairs = fourPairsOf(upper, at);
        if (over && noneOf(lowerPairs | upperPairs, over->unchanging)) {
            // Where no texel that the four read has a bit that would change a pixel, no mix of them has.
            continue;
        }
        const Units4 samples = fourSamplesOf(lowerPairs, upperPairs, up, weights + 2 * x);
        if (!over) {
            const Units4 out = samples | forcedAlpha;
            std::memcpy(into + x, &out, sizeof out);
        } else {
            std::array<std::uint32_t, 4> sources{};
            std::memcpy(sources.data(), &samples, sizeof samples);
            blendFour(into + x, sources.data(), *over, by);
        }
    }
    if (x < count && count >= 4) {
        // The last few go in with the four pixels that end the row, some of them put in already: each lane is put in
        // as one pixel alone is, and the others keep what they hold.
        const int first = count - 4;
        const std::int32_t* at = pairs + first;
        const Units4 samples = fourSamplesOf(fourPairsOf(lower, at), fourPairsOf(upper, at), up, weights + 2 * first);
        const Ints4 lane = Ints4{0, 1, 2, 3} + first;
        putLanes(into + first, __builtin_bit_cast(Bytes16, samples), __builtin_bit_cast(Units4, lane >= x), forcedAlpha,
                 over, by);
        return;
    }
    for (; x < count; ++x) {
        const auto weight = static_cast<std::uint32_t>(upWeight);
        const std::uint32_t sample = mix(mix(lower[pairs[x]], upper[pairs[x]], weight),
                                         mix(lower[pairs[x] + 1], upper[pairs[x] + 1], weight), weights[2 * x]);
        if (!over) {
            into[x] = sample | forcedAlpha;
        } else {
            blendOne(into + x, sample, *over);
        }
    }
}

/// The tint's weights as the loops that sample rows take them: split for eight pixels, and for four.
struct SamplingTint {
    Split8 eight;
    Words16 four;
};

[[gnu::always_inline]] inline SamplingTint samplingTintOf(const Over* over) {
    const std::uint16_t* tint = over ? over->tint : nullptr;
    SamplingTint lanes{splitTintOf(tint), {}};
    std::memcpy(&lanes.four, tintLanesOf(tint).data(), sizeof lanes.four);
    return lanes;
}

/// Samples and puts in as `sampleFoursInto` does, eight pixels at a time first. Without `TWO_ROWS`, `lower` is a row
/// already mixed between two, or one read alone, and `upper` and `upWeight` are left unread.
template <bool TWO_ROWS>
[[gnu::always_inline]] inline void sampleRowsInto(std::uint32_t* into, const std::uint32_t* lower,
                                                  const std::uint32_t* upper, int upWeight, const std::int32_t* pairs,
                                                  const std::uint16_t* weights, int count, std::uint32_t forcedAlpha,
                                                  const Over* over, const SamplingTint& lanes) {
    const Words16 up = Words16{} + static_cast<std::uint16_t>(upWeight);
    const Split8& tint = lanes.eight;
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const std::int32_t* at = pairs + x;
        const Pixels8 lowerLow = pairsInHalvesOf(lower, at, 0);
        const Pixels8 lowerHigh = pairsInHalvesOf(lower, at, 2);
        Split8 low = splitOf(lowerLow);
        Split8 high = splitOf(lowerHigh);
        if constexpr (TWO_ROWS) {
            const Pixels8 upperLow = pairsInHalvesOf(upper, at, 0);
            const Pixels8 upperHigh = pairsInHalvesOf(upper, at, 2);
            if (over) {
                // Where no texel that the eight read has a bit that would change a pixel, no mix of them has.
                if (noneOf(lowerLow | lowerHigh | upperLow | upperHigh, over->unchanging)) {
                    continue;
                }
            }
            low = mixSplit(low, splitOf(upperLow), up);
            high = mixSplit(high, splitOf(upperHigh), up);
        } else if (over) {
            if (noneOf(lowerLow | lowerHigh, over->unchanging)) {
                continue;
            }
        }
        // Each pixel's weight is given for its two words, as they are mixed.
        Words16 across;
        std::memcpy(&across, weights + 2 * x, sizeof across);
        const Split8 firsts = {texelsOfPairsInHalves<false>(low.even, high.even),
                               texelsOfPairsInHalves<false>(low.odd, high.odd)};
        const Split8 seconds = {texelsOfPairsInHalves<true>(low.even, high.even),
                                texelsOfPairsInHalves<true>(low.odd, high.odd)};
        const Pixels8 samples = joinedOf(mixSplit(firsts, seconds, across));
        if (!over) {
            storeEight(into + x, samples | forcedAlpha);
        } else {
            // The texels were found above to change something.
            blendEight<false>(into + x, samples, *over, tint);
        }
    }
    if constexpr (TWO_ROWS) {
        sampleFoursInto(into, lower, upper, upWeight, pairs, weights, x, count, forcedAlpha, over, lanes.four);
    } else {
        sampleFoursInto(into, lower, lower, 0, pairs, weights, x, count, forcedAlpha, over, lanes.four);
    }
}

/// Samples each pixel of a row between two rows of texels, as `sampleFoursInto` does, eight pixels at a time.
DUZEVA_WIDE_LOOP
inline void sampleInto(std::uint32_t* into, const std::uint32_t* lower, const std::uint32_t* upper, int upWeight,
                       const std::int32_t* pairs, const std::uint16_t* weights, int count, std::uint32_t forcedAlpha,
                       const Over* over) {
    sampleRowsInto<true>(into, lower, upper, upWeight, pairs, weights, count, forcedAlpha, over, samplingTintOf(over));
}

/// Samples each pixel of a row from one row of texels, mixed between two already or read alone, as `sampleInto` does
/// from two.
DUZEVA_WIDE_LOOP
inline void sampleMixedInto(std::uint32_t* into, const std::uint32_t* row, const std::int32_t* pairs,
                            const std::uint16_t* weights, int count, std::uint32_t forcedAlpha, const Over* over) {
    sampleRowsInto<false>(into, row, row, 0, pairs, weights, count, forcedAlpha, over, samplingTintOf(over));
}

/// A row of pixels that an upright rectangle samples: `count` of them into `into`, which is its pixel column `start`
/// and reads the pairs of texels found for that column on, `upWeight` 256ths of the way from `lower` to `upper`, or
/// from `lower` alone where that is 0.
struct SampledRow {
    std::uint32_t* into;
    const std::uint32_t* lower;
    const std::uint32_t* upper;
    int upWeight;
    int start;
    int count;
};

/// Samples each of `rows` as `sampleRowsOf` does, with `over` settled by the caller. A function rather than a lambda:
/// a clang build with the sanitizers fails to link a class of this file made inside a loop compiled twice.
[[gnu::always_inline]] inline void sampleEachRow(const SampledRow* rows, int rowCount, const std::int32_t* pairs,
                                                 const std::uint16_t* weights, std::uint32_t forcedAlpha,
                                                 const Over* over, const SamplingTint& lanes) {
    for (int i = 0; i < rowCount; ++i) {
        const SampledRow& row = rows[i];
        const std::int32_t* at = pairs + row.start;
        const std::uint16_t* by = weights + 2 * static_cast<std::ptrdiff_t>(row.start);
        if (row.upWeight == 0) {
            sampleRowsInto<false>(row.into, row.lower, row.lower, 0, at, by, row.count, forcedAlpha, over, lanes);
        } else {
            sampleRowsInto<true>(row.into, row.lower, row.upper, row.upWeight, at, by, row.count, forcedAlpha, over,
                                 lanes);
        }
    }
}

/// Samples the rows of `rows` one after another, each as `sampleInto` does, or as `sampleMixedInto` does where it
/// falls on one row of texels. The tint and the loops' constants are made once for them all, rather than again for
/// every row of a short sprite.
DUZEVA_WIDE_LOOP
inline void sampleRowsOf(const SampledRow* rows, int rowCount, const std::int32_t* pairs, const std::uint16_t* weights,
                         std::uint32_t forcedAlpha, const Over* over) {
    const SamplingTint lanes = samplingTintOf(over);
    // Copied or blended, settled once for the rows: each way's loops are made apart, without the choice inside.
    if (over) {
        sampleEachRow(rows, rowCount, pairs, weights, forcedAlpha, over, lanes);
    } else {
        sampleEachRow(rows, rowCount, pairs, weights, forcedAlpha, nullptr, lanes);
    }
}

/// Where a row's centres fall on a texture, in texels in fixed point: at the first, and from one to the next.
struct TexelWalk {
    std::int64_t across = 0;
    std::int64_t acrossStep = 0;
    std::int64_t up = 0;
    std::int64_t upStep = 0;
};

/// `std::llround` of a value within the fixed point's reach, without a call of the library.
[[gnu::always_inline]] inline std::int64_t roundedToFixed(double texels) {
    const double value = texels * FIXED_ONE;
    const auto truncated = static_cast<std::int64_t>(value);
    // Exact, as a double's fraction always is. Rounded with no branch: the fraction of each row of a turned triangle
    // falls anywhere, so a branch on it is missed as often as not.
    const double rest = value - static_cast<double>(truncated);
    return truncated + static_cast<std::int64_t>(rest >= 0.5) - static_cast<std::int64_t>(rest <= -0.5);
}

/// What the walks of a triangle's rows share: the texture coordinates' steps from one column to the next, in texels,
/// and how far they go across a canvas of `columns`.
struct RowSteps {
    RowSteps(const Sampler& sampler, double uStep, double vStep, int columns)
        : width(sampler.width),
          height(sampler.height),
          acrossPerColumn(uStep * width),
          upPerColumn(vStep * height),
          acrossOverCanvas(acrossPerColumn * columns),
          upOverCanvas(upPerColumn * columns),
          acrossStep(fixedStep(acrossPerColumn)),
          upStep(fixedStep(upPerColumn)) {}

    /// A step in fixed point, where it fits; none where no row that fits could take it.
    static std::int64_t fixedStep(double texels) { return std::abs(texels) < FIXED_REACH ? roundedToFixed(texels) : 0; }

    double width;
    double height;
    double acrossPerColumn;
    double upPerColumn;
    double acrossOverCanvas;
    double upOverCanvas;
    std::int64_t acrossStep;
    std::int64_t upStep;
};

/// The walk of a row from column `first`, whose texture coordinates are `u` and `v` at the centre of column 0, for a
/// row that surely lies within what the fixed point holds.
[[gnu::always_inline]] inline TexelWalk walkWithin(const RowSteps& steps, double u, double v, int first) {
    TexelWalk walk;
    walk.acrossStep = steps.acrossStep;
    walk.upStep = steps.upStep;
    walk.across = roundedToFixed(u * steps.width) + walk.acrossStep * first;
    walk.up = roundedToFixed(v * steps.height) + walk.upStep * first;
    return walk;
}

/// The walk of a row as `walkWithin` finds it; none where it reaches `reach` texels or more from the texture's corner
/// anywhere across the canvas, by default beyond what the fixed point holds.
[[gnu::always_inline]] inline std::optional<TexelWalk> walkOf(const RowSteps& steps, double u, double v, int first,
                                                              double reach = FIXED_REACH) {
    const auto within = [reach](double start, double overCanvas) {
        return std::abs(start) < reach && std::abs(start + overCanvas) < reach;
    };
    if (!within(u * steps.width, steps.acrossOverCanvas) || !within(v * steps.height, steps.upOverCanvas)) {
        return std::nullopt;
    }
    return walkWithin(steps, u, v, first);
}

/// A clamped bilinear read at `x` and `y` texels in fixed point, each less half a texel: as `reachOfFixed` and
/// `sampleAt` read, without their choices. A weight of a whole texel reads the second texel alone.
[[gnu::always_inline]] inline std::uint32_t sampleClampedAt(const Sampler& sampler, std::int64_t x, std::int64_t y) {
    constexpr std::int64_t FRACTION = (std::int64_t{1} << FIXED_BITS) - 1;
    constexpr int WEIGHT_SHIFT = FIXED_BITS - 8;
    constexpr std::int64_t WEIGHT_ROUNDING = std::int64_t{1} << (WEIGHT_SHIFT - 1);
    const auto left = static_cast<int>(x >> FIXED_BITS);
    const auto below = static_cast<int>(y >> FIXED_BITS);
    const auto acrossWeight = static_cast<std::uint32_t>(((x & FRACTION) + WEIGHT_ROUNDING) >> WEIGHT_SHIFT);
    const auto upWeight = static_cast<std::uint32_t>(((y & FRACTION) + WEIGHT_ROUNDING) >> WEIGHT_SHIFT);
    const int first = std::clamp(left, 0, sampler.width - 1);
    const int second = std::clamp(left + 1, 0, sampler.width - 1);
    const std::ptrdiff_t width = sampler.width;
    const std::uint32_t* lower = sampler.texels + std::clamp(below, 0, sampler.height - 1) * width;
    const std::uint32_t* upper = sampler.texels + std::clamp(below + 1, 0, sampler.height - 1) * width;
    return mix(mix(lower[first], lower[second], acrossWeight), mix(upper[first], upper[second], acrossWeight),
               upWeight);
}

/// How the samples of a row go in: shaded first where `shading` is not null, then copied with `forcedAlpha` set in
/// each where `over` is null, or blended in as it says, as `blendOver` blends them. Settled once for all the rows of
/// a triangle.
struct SamplesPut {
    SamplesPut(std::uint32_t forcedAlpha, const Over* over, const SampleShading* shading = nullptr)
        : forcedAlpha(forcedAlpha), over(over), shading(shading), split(splitTintOf(over ? over->tint : nullptr)) {
        std::memcpy(&by, tintLanesOf(over ? over->tint : nullptr).data(), sizeof by);
    }

    std::uint32_t forcedAlpha;
    const Over* over;
    const SampleShading* shading;
    /// The tint's weights for four pixels, and for eight split as their channels are.
    Words16 by{};
    Split8 split;
};

/// Puts `pixels` samples, at most four, into `into`.
[[gnu::always_inline]] inline void putSamples(std::uint32_t* into, const std::uint32_t* samples, int pixels,
                                              const SamplesPut& put) {
    // Room for four, as the callers give.
    std::array<std::uint32_t, 4> shaded{};
    if (put.shading) {
        Bytes16 four;
        std::memcpy(&four, samples, sizeof four);
        shadeSamples(four, *put.shading);
        std::memcpy(shaded.data(), &four, sizeof four);
        samples = shaded.data();
    }
    if (pixels == 4 && put.over) {
        blendFour(into, samples, *put.over, put.by);
        return;
    }
    for (int k = 0; k < pixels; ++k) {
        if (put.over) {
            blendOne(into + k, samples[k], *put.over);
        } else {
            into[k] = samples[k] | put.forcedAlpha;
        }
    }
}

/// Puts four samples into `into` as `putSamples` does, to the same pixels.
[[gnu::always_inline]] inline void putFourAsRead(std::uint32_t* into, Bytes16 samples, const SamplesPut& put) {
    if (put.shading) {
        const Units4 alphas = __builtin_bit_cast(Units4, samples) & ALPHA_MASK;
        if (put.shading->skipsClear && (alphas[0] | alphas[1] | alphas[2] | alphas[3]) == 0) {
            return;
        }
        shadeSamples(samples, *put.shading);
    }
    const Units4 sources = __builtin_bit_cast(Units4, samples);
    if (!put.over) {
        const Units4 out = sources | put.forcedAlpha;
        std::memcpy(into, &out, sizeof out);
        return;
    }
    if (((sources[0] | sources[1] | sources[2] | sources[3]) & put.over->unchanging) == 0) {
        return;
    }
    Units4 below;
    std::memcpy(&below, into, sizeof below);
    Units4 shaded;
    const Units4 out = blendedFour(below, samples, *put.over, put.by, shaded);
    std::memcpy(into, &out, sizeof out);
}

/// Puts the samples of the lanes that `fresh` marks into the four pixels at `into`, as `putLanes` puts them and as
/// `putSamples` puts each one alone.
[[gnu::always_inline]] inline void putLanesAsRead(std::uint32_t* into, Bytes16 samples, const Units4& fresh,
                                                  const SamplesPut& put) {
    if (put.shading) {
        shadeSamples(samples, *put.shading);
    }
    putLanes(into, samples, fresh, put.forcedAlpha, put.over, put.by);
}

/// The places of four pixels in a row, from `first` on and `step` apart, made in the vector's registers: made lane by
/// lane, they would be stored apart and read back whole, and the read would wait for the stores.
/// Given in `into`, as a wide vector cannot be returned from a function that the baseline build also makes.
[[gnu::always_inline]] inline void fourPlaces(Longs4& into, std::int64_t first, std::int64_t step) {
    using Longs2 = std::int64_t __attribute__((vector_size(16)));
    const Longs2 low = Longs2{0, step} + first;
    const Longs2 high = low + 2 * step;
    into = __builtin_shufflevector(low, high, 0, 1, 2, 3);
}

/// Four bilinear reads of the texels at `at` and their neighbours to the right and above, all inside the texture, by
/// their weights in 256ths.
[[gnu::always_inline]] inline Bytes16 mixFourInside(const Sampler& sampler, const Ints4& at, const Units4& acrossWeight,
                                                    const Units4& upWeight) {
    using Bytes32 = std::uint8_t __attribute__((vector_size(32)));
    using Pairs4 = std::uint64_t __attribute__((vector_size(32)));
    const std::ptrdiff_t width = sampler.width;
    const std::uint32_t* texels = sampler.texels;
    const Pairs4 lowerPairs = {pairAt(texels + at[0]), pairAt(texels + at[1]), pairAt(texels + at[2]),
                               pairAt(texels + at[3])};
    const Pairs4 upperPairs = {pairAt(texels + at[0] + width), pairAt(texels + at[1] + width),
                               pairAt(texels + at[2] + width), pairAt(texels + at[3] + width)};
    const auto lower = __builtin_bit_cast(Bytes32, lowerPairs);
    const auto upper = __builtin_bit_cast(Bytes32, upperPairs);
    const Words16 lowerFirst = __builtin_convertvector(
        __builtin_shufflevector(lower, lower, 0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27), Words16);
    const Words16 lowerSecond = __builtin_convertvector(
        __builtin_shufflevector(lower, lower, 4, 5, 6, 7, 12, 13, 14, 15, 20, 21, 22, 23, 28, 29, 30, 31), Words16);
    const Words16 upperFirst = __builtin_convertvector(
        __builtin_shufflevector(upper, upper, 0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27), Words16);
    const Words16 upperSecond = __builtin_convertvector(
        __builtin_shufflevector(upper, upper, 4, 5, 6, 7, 12, 13, 14, 15, 20, 21, 22, 23, 28, 29, 30, 31), Words16);
    // Each pixel's weights in its four channels.
    const auto acrossWords = __builtin_bit_cast(Words8, acrossWeight);
    const auto upWords = __builtin_bit_cast(Words8, upWeight);
    const Words16 byAcross =
        __builtin_shufflevector(acrossWords, acrossWords, 0, 0, 0, 0, 2, 2, 2, 2, 4, 4, 4, 4, 6, 6, 6, 6);
    const Words16 byUp = __builtin_shufflevector(upWords, upWords, 0, 0, 0, 0, 2, 2, 2, 2, 4, 4, 4, 4, 6, 6, 6, 6);
    const Words16 lowerMixed = (lowerFirst * (WEIGHT_ONE - byAcross) + lowerSecond * byAcross + 128) >> 8;
    const Words16 upperMixed = (upperFirst * (WEIGHT_ONE - byAcross) + upperSecond * byAcross + 128) >> 8;
    const Words16 mixed = (lowerMixed * (WEIGHT_ONE - byUp) + upperMixed * byUp + 128) >> 8;
    return bytesOf(mixed);
}

/// Weights in 256ths from fractions of 32 bits, each rounded: 256 where it rounds up to a whole texel.
template <typename Fractions>
[[gnu::always_inline]] inline Fractions weightsOf(const Fractions& fractions) {
    constexpr int WEIGHT_SHIFT = FIXED_BITS - 8;
    return (fractions >> WEIGHT_SHIFT) + ((fractions >> (WEIGHT_SHIFT - 1)) & 1);
}

/// Four clamped bilinear reads at `xs` and `ys` texels in fixed point, each less half a texel, as `sampleClampedAt`
/// reads them: each pair of neighbouring texels in one read where all of them lie inside the texture, as they surely
/// do unless `mayReachOut`.
[[gnu::always_inline]] inline Bytes16 sampleFourClamped(const Sampler& sampler, const Longs4& xs, const Longs4& ys,
                                                        bool mayReachOut) {
    // The whole part of each lane's place is in its upper word, the fraction in its lower one.
    const auto xWords = __builtin_bit_cast(Ints8, xs);
    const auto yWords = __builtin_bit_cast(Ints8, ys);
    const Ints4 left = __builtin_shufflevector(xWords, xWords, 1, 3, 5, 7);
    const Ints4 below = __builtin_shufflevector(yWords, yWords, 1, 3, 5, 7);
    const Ints4 outside = (__builtin_bit_cast(Units4, left) >= static_cast<std::uint32_t>(sampler.width - 1)) |
                          (__builtin_bit_cast(Units4, below) >= static_cast<std::uint32_t>(sampler.height - 1));
    if (mayReachOut && (outside[0] | outside[1] | outside[2] | outside[3]) != 0) {
        const Units4 each = {sampleClampedAt(sampler, xs[0], ys[0]), sampleClampedAt(sampler, xs[1], ys[1]),
                             sampleClampedAt(sampler, xs[2], ys[2]), sampleClampedAt(sampler, xs[3], ys[3])};
        return __builtin_bit_cast(Bytes16, each);
    }
    const Ints4 xFraction = __builtin_shufflevector(xWords, xWords, 0, 2, 4, 6);
    const Ints4 yFraction = __builtin_shufflevector(yWords, yWords, 0, 2, 4, 6);
    return mixFourInside(sampler, below * sampler.width + left, weightsOf(__builtin_bit_cast(Units4, xFraction)),
                         weightsOf(__builtin_bit_cast(Units4, yFraction)));
}

/// The places of eight pixels along one side of a texture, in texels in fixed point, each less half a texel: their
/// whole parts and their fractions in lanes of 32 bits.
struct EightAlong {
    Ints8 whole;
    Pixels8 fraction;
};

/// The places of eight pixels whose places of 64 bits are the four of `low` and then the four of `high`.
[[gnu::always_inline]] inline void eightAlongOf(EightAlong& into, const Longs4& low, const Longs4& high) {
    const auto lowWords = __builtin_bit_cast(Ints8, low);
    const auto highWords = __builtin_bit_cast(Ints8, high);
    into.whole = __builtin_shufflevector(lowWords, highWords, 1, 3, 5, 7, 9, 11, 13, 15);
    into.fraction =
        __builtin_bit_cast(Pixels8, __builtin_shufflevector(lowWords, highWords, 0, 2, 4, 6, 8, 10, 12, 14));
}

/// A fraction of a texel with its top bit flipped: so flipped, one that passed a whole texel as it stepped on is
/// found by one compare of signed lanes, which the vectors have, rather than of unsigned ones, which they lack.
constexpr std::uint32_t FRACTION_FLIP = 0x80000000U;

/// Eight places along a walk, each less half a texel, as the reads of an eight take them: the first texel that each
/// lane reads, counted row by row from the texture's first, and each lane's fractions across and up, flipped. Eight
/// pixels on, the fractions step, and the texels by the steps' whole parts and by the fractions' carries: a texel
/// across, a row up. So an eight's texels need no product of their rows and the texture's width, and its places
/// step in as few lanes as they are read.
struct EightPlaces {
    Pixels8 texel;
    Pixels8 across;
    Pixels8 up;
    std::uint32_t texelStep;
    std::uint32_t acrossStep;
    std::uint32_t upStep;
    std::uint32_t width;
};

/// The places of eight pixels at the places `across` and `up` of a texture `width` texels wide, each stepped on by
/// `acrossStep` and `upStep` a pixel.
[[gnu::always_inline]] inline void eightPlacesOf(EightPlaces& into, const EightAlong& across, const EightAlong& up,
                                                 int width, std::int64_t acrossStep, std::int64_t upStep) {
    const auto wide = static_cast<std::uint32_t>(width);
    // Eight steps, their whole parts and their fractions. Where a row's eights are stepped its reads lie inside the
    // texture, so that the whole parts fit; they are made in unsigned words all the same, as the places made for a
    // row's one eight are never stepped.
    const auto eightOf = [](std::int64_t step) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(step) * 8);
    };
    const auto wholeOf = [](std::int64_t places) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(places >> FIXED_BITS));
    };
    into.texel = __builtin_bit_cast(Pixels8, up.whole) * wide + __builtin_bit_cast(Pixels8, across.whole);
    into.across = across.fraction ^ FRACTION_FLIP;
    into.up = up.fraction ^ FRACTION_FLIP;
    into.texelStep = wholeOf(eightOf(upStep)) * wide + wholeOf(eightOf(acrossStep));
    into.acrossStep = static_cast<std::uint32_t>(eightOf(acrossStep));
    into.upStep = static_cast<std::uint32_t>(eightOf(upStep));
    into.width = wide;
}

/// The places eight pixels on.
[[gnu::always_inline]] inline void stepEight(EightPlaces& places) {
    const Pixels8 across = places.across + places.acrossStep;
    const Pixels8 up = places.up + places.upStep;
    // Each lane that carried holds all ones.
    const auto carriedAcross =
        __builtin_bit_cast(Pixels8, __builtin_bit_cast(Ints8, across) < __builtin_bit_cast(Ints8, places.across));
    const auto carriedUp =
        __builtin_bit_cast(Pixels8, __builtin_bit_cast(Ints8, up) < __builtin_bit_cast(Ints8, places.up));
    places.texel = places.texel + places.texelStep - carriedAcross + (carriedUp & places.width);
    places.across = across;
    places.up = up;
}

/// The places of eight pixels a row's first eight, from that of the row's first, on the steps of a triangle's walks,
/// as `EightPlaces` holds them, the fractions unflipped: found once for all of its rows. A row's first eight take the
/// whole parts and the fraction of its first place added, and the carries of the fractions' sums, with no places of
/// 64 bits made for each row.
struct EightOffsets {
    EightPlaces places;
};

/// The whole part of a place in texels in fixed point, in an unsigned word.
[[gnu::always_inline]] inline std::uint32_t wholeTexelsOf(std::int64_t place) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(place >> FIXED_BITS));
}

/// The offsets of eight pixels along walks stepped by `acrossStep` and `upStep` a pixel on a texture `width` texels
/// wide.
[[gnu::always_inline]] inline void eightOffsetsOf(EightOffsets& into, std::int64_t acrossStep, std::int64_t upStep,
                                                  int width) {
    const auto wide = static_cast<std::uint32_t>(width);
    // Made in unsigned words, as they are made for every triangle but taken only where a row's eights all read inside
    // the texture, where they fit.
    std::array<std::uint32_t, 8> texel{};
    std::array<std::uint32_t, 8> across{};
    std::array<std::uint32_t, 8> up{};
    for (std::size_t k = 0; k < texel.size(); ++k) {
        const auto acrossOffset = static_cast<std::int64_t>(static_cast<std::uint64_t>(acrossStep) * k);
        const auto upOffset = static_cast<std::int64_t>(static_cast<std::uint64_t>(upStep) * k);
        texel[k] = wholeTexelsOf(upOffset) * wide + wholeTexelsOf(acrossOffset);
        across[k] = static_cast<std::uint32_t>(acrossOffset);
        up[k] = static_cast<std::uint32_t>(upOffset);
    }
    std::memcpy(&into.places.texel, texel.data(), sizeof into.places.texel);
    std::memcpy(&into.places.across, across.data(), sizeof into.places.across);
    std::memcpy(&into.places.up, up.data(), sizeof into.places.up);
    const auto eight = [](std::int64_t step) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(step) * 8);
    };
    into.places.texelStep = wholeTexelsOf(eight(upStep)) * wide + wholeTexelsOf(eight(acrossStep));
    into.places.acrossStep = static_cast<std::uint32_t>(eight(acrossStep));
    into.places.upStep = static_cast<std::uint32_t>(eight(upStep));
    into.places.width = wide;
}

/// The places of eight pixels in a row, from `x` and `y` on, each less half a texel, at `offsets` from there.
[[gnu::always_inline]] inline void eightPlacesFrom(EightPlaces& into, const EightOffsets& offsets, std::int64_t x,
                                                   std::int64_t y) {
    const std::uint32_t acrossFirst = static_cast<std::uint32_t>(x) ^ FRACTION_FLIP;
    const std::uint32_t upFirst = static_cast<std::uint32_t>(y) ^ FRACTION_FLIP;
    into = offsets.places;
    into.across += acrossFirst;
    into.up += upFirst;
    // A lane whose fraction passed a whole texel as the offset's was added reads from a texel on, or a row up: found,
    // flipped, as `stepEight` finds it.
    const auto carriedAcross =
        __builtin_bit_cast(Pixels8, __builtin_bit_cast(Ints8, into.across) < static_cast<std::int32_t>(acrossFirst));
    const auto carriedUp =
        __builtin_bit_cast(Pixels8, __builtin_bit_cast(Ints8, into.up) < static_cast<std::int32_t>(upFirst));
    const std::uint32_t first = wholeTexelsOf(y) * into.width + wholeTexelsOf(x);
    into.texel = into.texel + first - carriedAcross + (carriedUp & into.width);
}

/// The pairs of neighbouring texels of eight pixels from the places `at` of `row`, each pair in one read: pixels 0, 1,
/// 4 and 5 into `low` and 2, 3, 6 and 7 into `high`, so that each half of the vectors holds the pairs of four pixels
/// in order. The places lie inside the texture, so none is below zero.
[[gnu::always_inline]] inline void eightPairsAt(Pixels8& low, Pixels8& high, const std::uint32_t* row,
                                                const Pixels8& at) {
    low = __builtin_bit_cast(
        Pixels8, Pairs4{pairAt(row + at[0]), pairAt(row + at[1]), pairAt(row + at[4]), pairAt(row + at[5])});
    high = __builtin_bit_cast(
        Pixels8, Pairs4{pairAt(row + at[2]), pairAt(row + at[3]), pairAt(row + at[6]), pairAt(row + at[7])});
}

/// Each pixel's two texels of eight pairs of neighbours, as `eightPairsAt` gives them, mixed with `weight` 256ths of
/// the second as `mix` mixes them, each channel a word in its pixel's place; the texels are taken apart within each
/// half of the vectors.
[[gnu::always_inline]] inline Split8 mixPairs(const Pixels8& low, const Pixels8& high, const Words16& weight) {
    const Pixels8 firsts = __builtin_shufflevector(low, high, 0, 2, 8, 10, 4, 6, 12, 14);
    const Pixels8 seconds = __builtin_shufflevector(low, high, 1, 3, 9, 11, 5, 7, 13, 15);
    return mixSplit(splitOf(firsts), splitOf(seconds), weight);
}

/// Eight weights in 256ths from fractions of 32 bits flipped, as `weightsOf` rounds them, each given for both words
/// of its pixel's lane.
[[gnu::always_inline]] inline Words16 bothWordsOfFlipped(const Pixels8& flipped) {
    constexpr int WEIGHT_SHIFT = FIXED_BITS - 8;
    // Shifted as signed, a flipped fraction gives its top nine bits less 256; with 257 added and halved, its weight.
    const Pixels8 nine =
        __builtin_bit_cast(Pixels8, __builtin_bit_cast(Ints8, flipped) >> (WEIGHT_SHIFT - 1)) + (WEIGHT_ONE + 1);
    return __builtin_bit_cast(Words16, nine | nine << 16) >> 1;
}

/// Eight clamped bilinear reads at `places`, all of whose reads lie inside the texture, to the values that
/// `sampleFourClamped` gives: each pair of neighbouring texels in one read, mixed a channel a word in its pixel's
/// place, as an upright row's eight are, with no widening of bytes to words and back.
[[gnu::always_inline]] inline void sampleEightInside(Pixels8& into, const Sampler& sampler, const EightPlaces& places) {
    const std::uint32_t* lower = sampler.texels;
    const std::uint32_t* upper = sampler.texels + sampler.width;
    const Words16 across = bothWordsOfFlipped(places.across);
    Pixels8 low;
    Pixels8 high;
    eightPairsAt(low, high, lower, places.texel);
    const Split8 below = mixPairs(low, high, across);
    eightPairsAt(low, high, upper, places.texel);
    const Split8 above = mixPairs(low, high, across);
    into = joinedOf(mixSplit(below, above, bothWordsOfFlipped(places.up)));
}

/// Puts eight samples into `into` as `putFourAsRead` puts each four, to the same pixels.
[[gnu::always_inline]] inline void putEightAsRead(std::uint32_t* into, Pixels8 samples, const SamplesPut& put) {
    if (put.shading) {
        if (put.shading->skipsClear && noneOf(samples, ALPHA_MASK)) {
            return;
        }
        shadeSamples(samples, *put.shading);
    }
    if (!put.over) {
        storeEight(into, samples | put.forcedAlpha);
        return;
    }
    if (!put.shading && !put.over->tint) {
        blendEight(into, samples, *put.over, put.split);
        return;
    }
    // Under a tint or a colour matrix, as the smoke's puffs are drawn, a turned row crosses their soft rims and
    // middles: hardly an eight is wholly clear or wholly opaque, so each is blended with no choice between them, to
    // the same pixels.
    storeEight(into, blendedEight(tintedEight(samples, *put.over, put.split), loadEight(into), *put.over));
}

/// Eight places along a walk from `start`, stepped by `step`, of the pixels from `first` on of a span of `count`, each
/// lane past the span's ends at the place of the pixel of the span nearest to it.
[[gnu::always_inline]] inline void eightPlacesWithin(EightAlong& into, std::int64_t start, std::int64_t step, int first,
                                                     int count) {
    Longs4 low;
    Longs4 high;
    fourPlaces(low, first, 1);
    fourPlaces(high, first + 4, 1);
    low = low > 0 ? low : 0;
    low = low < count - 1 ? low : count - 1;
    high = high > 0 ? high : 0;
    high = high < count - 1 ? high : count - 1;
    eightAlongOf(into, start + low * step, start + high * step);
}

/// Samples the eight pixels from `first` on of a span of `count` along a walk whose reads all lie inside the texture,
/// from `x` and `y` texels each less half a texel, and puts in those from `from` to the span's end, each as
/// `putFourAsRead` puts it; the other lanes' pixels keep what they hold.
[[gnu::always_inline]] inline void putEightLanesAsRead(std::uint32_t* into, const Sampler& sampler, std::int64_t x,
                                                       std::int64_t y, const TexelWalk& walk,
                                                       const EightOffsets& offsets, int first, int from, int count,
                                                       const SamplesPut& put) {
    EightPlaces places;
    if (first >= 0 && first + 8 <= count) {
        // Every lane lies on the span, so none is moved to its end: the places as the span's eights step them, with no
        // products of 64 bits, which the vectors lack.
        eightPlacesFrom(places, offsets, x + first * walk.acrossStep, y + first * walk.upStep);
    } else {
        EightAlong across;
        EightAlong up;
        eightPlacesWithin(across, x, walk.acrossStep, first, count);
        eightPlacesWithin(up, y, walk.upStep, first, count);
        eightPlacesOf(places, across, up, sampler.width, walk.acrossStep, walk.upStep);
    }
    Pixels8 samples;
    sampleEightInside(samples, sampler, places);
    if (put.shading) {
        shadeSamples(samples, *put.shading);
    }
    const Ints8 lane = Ints8{0, 1, 2, 3, 4, 5, 6, 7} + first;
    const auto fresh = __builtin_bit_cast(Pixels8, (lane >= from) & (lane < count));
    const Pixels8 below = loadEight(into);
    const Pixels8 out = put.over ? blendedEight(tintedEight(samples, *put.over, put.split), below, *put.over)
                                 : samples | put.forcedAlpha;
    storeEight(into, (out & fresh) | (below & ~fresh));
}

/// Samples the eight pixels at `places` along a walk whose reads all lie inside the texture, and puts in the first
/// `lanes` of them as `putFourAsRead` puts each; the other lanes' pixels keep what they hold.
[[gnu::always_inline]] inline void putFirstLanesAsRead(std::uint32_t* into, const Sampler& sampler,
                                                       const EightPlaces& places, int lanes, const SamplesPut& put) {
    Pixels8 samples;
    sampleEightInside(samples, sampler, places);
    if (put.shading) {
        shadeSamples(samples, *put.shading);
    }
    const auto fresh = __builtin_bit_cast(Pixels8, Ints8{0, 1, 2, 3, 4, 5, 6, 7} < lanes);
    const Pixels8 below = loadEight(into);
    const Pixels8 out = put.over ? blendedEight(tintedEight(samples, *put.over, put.split), below, *put.over)
                                 : samples | put.forcedAlpha;
    storeEight(into, (out & fresh) | (below & ~fresh));
}

/// Samples and puts the whole eights of a row's pixels from `i` on, as `putEightAsRead` puts them, at `places`,
/// which are stepped on past them: along a walk whose reads all lie inside the texture. Gives where the eights end.
[[gnu::always_inline]] inline int walkEightsInside(std::uint32_t* into, const Sampler& texture, EightPlaces& places,
                                                   int i, int count, const SamplesPut& put) {
    for (; i + 8 <= count; i += 8) {
        Pixels8 samples;
        sampleEightInside(samples, texture, places);
        putEightAsRead(into + i, samples, put);
        stepEight(places);
    }
    return i;
}

/// Whether `count` reads from `place` texels in fixed point, each less half a texel, stepped by `step`, all lie with
/// their next neighbours inside a side of `size` texels: as they go straight, where the first and the last do.
[[gnu::always_inline]] inline bool staysInside(std::int64_t place, std::int64_t step, int count, int size) {
    // Below zero, a texel read is taken as one far past the side.
    const auto inside = [size](std::int64_t at) {
        return static_cast<std::uint64_t>(at >> FIXED_BITS) < static_cast<std::uint64_t>(size - 1);
    };
    return inside(place) && inside(place + step * (count - 1));
}

/// How many pixels of a row lie before a span and after it, which a put of four or eight may read and write back as
/// they were.
struct RowRoom {
    int before = 0;
    int after = 0;
};

/// Samples `count` pixels along a walk and puts them into `into` as `put` says, each read with every choice of
/// `reachOfFixed` and `sampleAt`: the way of any read but a clamped bilinear one.
[[gnu::always_inline]] inline void walkEachInto(std::uint32_t* into, const Sampler& sampler, const TexelWalk& walk,
                                                int count, const SamplesPut& put) {
    std::array<std::uint32_t, 4> samples{};
    std::int64_t across = walk.across;
    std::int64_t up = walk.up;
    for (int i = 0; i < count; i += 4) {
        const int pixels = std::min(4, count - i);
        for (int k = 0; k < pixels; ++k) {
            samples[k] = sampleAt(sampler, reachOfFixed(across, sampler.width, sampler),
                                  reachOfFixed(up, sampler.height, sampler));
            across += walk.acrossStep;
            up += walk.upStep;
        }
        putSamples(into + i, samples.data(), pixels, put);
    }
}

/// Samples `count` pixels along a walk through a clamped bilinear read of `texture` and puts them into `into` as `put`
/// says: the texels that `reachOfFixed` and `sampleAt` read, eight or four pixels at a time and put in as `blendOver`
/// puts them, with no row of samples between. The last few pixels go in as eight or four too, from those that end the
/// span or, in a span shorter than that, those of the row around it that `room` allows; the pixels beyond the span
/// keep what they hold. `texture` is the caller's copy, so that the canvas's writes are not taken to change it.
[[gnu::always_inline]] inline void walkClampedInto(std::uint32_t* into, const Sampler& texture, const TexelWalk& walk,
                                                   const EightOffsets& offsets, int count, const SamplesPut& put,
                                                   RowRoom room) {
    constexpr std::int64_t HALF = std::int64_t{1} << (FIXED_BITS - 1);
    std::array<std::uint32_t, 4> samples{};
    // Each lane's place less half a texel: its whole part is the first texel that it reads, and its fraction the
    // weight of the second.
    const std::int64_t x = walk.across - HALF;
    const std::int64_t y = walk.up - HALF;
    // Where the walk goes on inside the texture to the end of the row's last eight, and the row has room for that
    // eight, the last few pixels go in as its first lanes: those past the span read texels beyond it, and put nothing.
    const int eights = (count + 7) & ~7;
    if (eights - count <= room.after && staysInside(x, walk.acrossStep, eights, texture.width) &&
        staysInside(y, walk.upStep, eights, texture.height)) {
        EightPlaces places;
        eightPlacesFrom(places, offsets, x, y);
        const int i = walkEightsInside(into, texture, places, 0, count, put);
        if (i < count) {
            putFirstLanesAsRead(into + i, texture, places, count - i, put);
        }
        return;
    }
    Longs4 xs;
    Longs4 ys;
    fourPlaces(xs, x, walk.acrossStep);
    fourPlaces(ys, y, walk.upStep);
    const bool mayReachOut =
        !staysInside(x, walk.acrossStep, count, texture.width) || !staysInside(y, walk.upStep, count, texture.height);
    int i = 0;
    // Made twice, once with the check of each four reads and once without it, as the check is settled for the row.
    const auto walkFours = [&](auto checked) __attribute__((always_inline)) {
        for (; i + 4 <= count; i += 4) {
            putFourAsRead(into + i, sampleFourClamped(texture, xs, ys, checked), put);
            // Four steps fit the fixed point only on a canvas of four columns or more, whose row walks stay within
            // its reach, and so only where four pixels are walked at all.
            xs += 4 * walk.acrossStep;
            ys += 4 * walk.upStep;
        }
    };
    if (mayReachOut) {
        walkFours(std::true_type{});
    } else {
        // Eight at a time first, their places stepped in lanes of 32 bits, then the fours from where they end.
        if (count >= 8) {
            EightPlaces places;
            eightPlacesFrom(places, offsets, x, y);
            i = walkEightsInside(into, texture, places, i, count, put);
            fourPlaces(xs, x + i * walk.acrossStep, walk.acrossStep);
            fourPlaces(ys, y + i * walk.upStep, walk.upStep);
        }
        // Five to seven pixels left go in as one eight rather than as a four and a part of another, as most rows of a
        // small turned sprite, a locomotive's wheel, are that short: the span's last eight, or eight of the row
        // around a shorter span.
        if (count - i > 4) {
            const int first = i > 0 ? count - 8 : std::min(0, count + room.after - 8);
            if (first >= -room.before) {
                putEightLanesAsRead(into + first, texture, x, y, walk, offsets, first, i, count, put);
                return;
            }
        }
        walkFours(std::false_type{});
    }
    if (i == count) {
        return;
    }
    // The four pixels that the last few go in with, from `first` on the span.
    const int first = i > 0 ? count - 4 : std::min(0, count + room.after - 4);
    const Ints4 lane = Ints4{0, 1, 2, 3} + first;
    const Units4 fresh = __builtin_bit_cast(Units4, (lane >= i) & (lane < count));
    if (i > 0) {
        // The span's last four pixels, some of them put in already.
        const std::int64_t back = first - i;
        putLanesAsRead(into + first,
                       sampleFourClamped(texture, xs + back * walk.acrossStep, ys + back * walk.upStep, mayReachOut),
                       fresh, put);
        return;
    }
    if (first >= -room.before) {
        // Each lane reads as the pixel of the span nearest to it, which lies inside the texture where the span does.
        Longs4 at;
        fourPlaces(at, first, 1);
        at = at > 0 ? at : 0;
        at = at < count - 1 ? at : count - 1;
        putLanesAsRead(into + first,
                       sampleFourClamped(texture, x + at * walk.acrossStep, y + at * walk.upStep, mayReachOut), fresh,
                       put);
        return;
    }
    // The lanes past the row's end read the first one's texels, which lie inside the texture where its do.
    for (std::size_t k = static_cast<std::size_t>(count - i); k < 4; ++k) {
        xs[k] = xs[0];
        ys[k] = ys[0];
    }
    const Bytes16 last = sampleFourClamped(texture, xs, ys, mayReachOut);
    std::memcpy(samples.data(), &last, sizeof last);
    putSamples(into + i, samples.data(), count - i, put);
}

/// Calls `walk` with `put`, or with a copy of it known to shade nothing, so that the loops made for puts that do not
/// shade never ask whether they do.
template <typename Walk>
[[gnu::always_inline]] inline void withShadingSettled(const SamplesPut& put, const Walk& walk) {
    if (put.shading) {
        walk(put);
        return;
    }
    SamplesPut unshaded = put;
    unshaded.shading = nullptr;
    walk(unshaded);
}

/// Samples `count` pixels along a walk and puts them into `into` as `put` says: as `walkClampedInto` does for a
/// clamped bilinear read, and as `walkEachInto` does for any other.
DUZEVA_WIDE_LOOP
inline void sampleWalkInto(std::uint32_t* into, const Sampler& sampler, const TexelWalk& walk, int count,
                           const SamplesPut& put, RowRoom room) {
    if (sampler.filter != TextureFilter::Bilinear || sampler.wrap != TextureWrap::Clamp) {
        walkEachInto(into, sampler, walk, count, put);
        return;
    }
    const Sampler texture = sampler;
    EightOffsets offsets;
    eightOffsetsOf(offsets, walk.acrossStep, walk.upStep, texture.width);
    withShadingSettled(put, [&](const SamplesPut& settled) __attribute__((always_inline)) {
        walkClampedInto(into, texture, walk, offsets, count, settled, room);
    });
}

/// A row of a triangle to sample along its walk and put in as it is read: `count` pixels into `into`, with `room` in
/// its row around them.
struct WalkedRow {
    std::uint32_t* into;
    TexelWalk walk;
    int count;
    RowRoom room;
};

/// Samples and puts in each of `rows`, all of one triangle, as `sampleWalkInto` does. The read's choice, the call and
/// the offsets of the eights' places are made once for them all, rather than again for every row of a small turned
/// sprite.
DUZEVA_WIDEST_LOOP
inline void sampleWalksInto(const WalkedRow* rows, int rowCount, const Sampler& sampler, const SamplesPut& put) {
    if (sampler.filter != TextureFilter::Bilinear || sampler.wrap != TextureWrap::Clamp) {
        for (int i = 0; i < rowCount; ++i) {
            walkEachInto(rows[i].into, sampler, rows[i].walk, rows[i].count, put);
        }
        return;
    }
    if (rowCount == 0) {
        return;
    }
    const Sampler texture = sampler;
    // A triangle's rows all step alike.
    EightOffsets offsets;
    eightOffsetsOf(offsets, rows[0].walk.acrossStep, rows[0].walk.upStep, texture.width);
    withShadingSettled(put, [&](const SamplesPut& settled) __attribute__((always_inline)) {
        for (int i = 0; i < rowCount; ++i) {
            const WalkedRow& row = rows[i];
            walkClampedInto(row.into, texture, row.walk, offsets, row.count, settled, row.room);
        }
    });
}

} // namespace

} // namespace duzeva::host
