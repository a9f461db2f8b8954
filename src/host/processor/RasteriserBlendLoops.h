#pragma once

// The loops that blend, tint and shade rows of pixels, shared by the rasteriser's upright rows and its triangles.

#include "host/processor/Rasteriser.h"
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

/// A blend factor's weight for one channel, 0 to 255.
inline int factorOf(BlendFactor factor, std::uint32_t source, std::uint32_t destination, int index) {
    using enum BlendFactor;
    constexpr int ALPHA = 3;
    switch (factor) {
    case Zero:
        return 0;
    case One:
        return 255;
    case DstColor:
        return channel(destination, index);
    case SrcColor:
        return channel(source, index);
    case OneMinusDstColor:
        return 255 - channel(destination, index);
    case SrcAlpha:
        return channel(source, ALPHA);
    case OneMinusSrcColor:
        return 255 - channel(source, index);
    case DstAlpha:
        return channel(destination, ALPHA);
    case OneMinusDstAlpha:
        return 255 - channel(destination, ALPHA);
    case SrcAlphaSaturate:
        return index == ALPHA ? 255 : std::min(channel(source, ALPHA), 255 - channel(destination, ALPHA));
    case OneMinusSrcAlpha:
        return 255 - channel(source, ALPHA);
    }
    return 0;
}

/// One pixel, a word a channel: the four channels of a pixel at once, in the baseline's vectors.
using Words4 = std::uint16_t __attribute__((vector_size(8)));
using Bytes4 = std::uint8_t __attribute__((vector_size(4)));

[[gnu::always_inline]] inline Words4 wordsOf(std::uint32_t pixel) {
    return __builtin_convertvector(std::bit_cast<Bytes4>(pixel), Words4);
}

/// The pixel of channels that are at most 255.
[[gnu::always_inline]] inline std::uint32_t pixelOf(Words4 channels) {
    return std::bit_cast<std::uint32_t>(__builtin_convertvector(channels, Bytes4));
}

/// x / 255, rounded, for x up to 255 * 255, in each channel.
[[gnu::always_inline]] inline Words4 divide255(Words4 x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

/// A texel under the tint's weights, one a channel, or as it is without them.
[[gnu::always_inline]] inline std::uint32_t tinted(std::uint32_t texel, const std::uint16_t* tint) {
    if (!tint) {
        return texel;
    }
    Words4 weights;
    std::memcpy(&weights, tint, sizeof weights);
    return pixelOf(divide255(wordsOf(texel) * weights));
}

/// How sources go over what lies below: the source's colour taken by its alpha for straight alpha, or as it is where
/// `premultiplied`, under the weights of the channels in `tint`, or none where null.
struct Over {
    explicit Over(std::uint32_t forcedAlpha, const std::uint16_t* tint, bool premultiplied)
        : forcedAlpha(forcedAlpha),
          alphaMask(alphaMaskOf(forcedAlpha)),
          tint(tint),
          // A source that changes nothing: clear, or for premultiplied alpha clear and black.
          unchanging(premultiplied ? ~std::uint32_t{0} : ALPHA_MASK),
          // Under a tint that keeps an opaque texel opaque, the blend takes the tinted texel alone.
          opaqueTint(tint && tint[3] == 255),
          premultiplied(premultiplied) {}

    std::uint32_t forcedAlpha;
    Bytes16 alphaMask;
    const std::uint16_t* tint;
    std::uint32_t unchanging;
    bool opaqueTint;
    bool premultiplied;
};

/// Four samples blended over the four pixels `below` by the whole blend, which gives an opaque source as it is and a
/// clear one's pixel as it was, with `alphaMask` set in each: with no choice between them, as a row walked across a
/// sprite turns from clear to soft to opaque too often for the choices to be foreseen, and what `blendFour` gives
/// where it finds none to make. Gives the shaded sources too, in `shaded`.
[[gnu::always_inline]] inline Units4 blendedFour(const Units4& below, const Bytes16& samples, const Over& over,
                                                 const Words16& by, Units4& shaded) {
    using Words = Words16;
    Words source = __builtin_convertvector(samples, Words);
    if (over.tint) {
        source = source * by + 128;
        source = (source + (source >> 8)) >> 8;
    }
    shaded = __builtin_bit_cast(Units4, bytesOf(source));
    const Words alpha = __builtin_shufflevector(source, source, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    const Words destination = __builtin_convertvector(__builtin_bit_cast(Bytes16, below), Words);
    Words blended;
    if (over.premultiplied) {
        Words kept = destination * (255 - alpha) + 128;
        kept = (kept + (kept >> 8)) >> 8;
        blended = source + kept;
        blended = (blended | static_cast<Words>(blended > 255)) & 255;
    } else {
        blended = source * alpha + destination * (255 - alpha) + 128;
        blended = (blended + (blended >> 8)) >> 8;
    }
    return __builtin_bit_cast(Units4, bytesOf(blended) | over.alphaMask);
}

/// Blends four sources over four pixels; `by` is the tint's weights for four pixels.
[[gnu::always_inline]] inline void blendFour(std::uint32_t* into, const std::uint32_t* from, const Over& over,
                                             const Words16& by) {
    using Words = Words16;
    const std::uint32_t alphas = (from[0] & from[1] & from[2] & from[3]) >> 24;
    if (alphas == 0xFF && !over.tint) {
        for (int i = 0; i < 4; ++i) {
            into[i] = from[i] | over.forcedAlpha;
        }
        return;
    }
    if (alphas == 0xFF && over.opaqueTint) {
        Bytes16 sourceBytes;
        std::memcpy(&sourceBytes, from, sizeof sourceBytes);
        Words source = __builtin_convertvector(sourceBytes, Words) * by + 128;
        source = (source + (source >> 8)) >> 8;
        const Bytes16 out = bytesOf(source) | over.alphaMask;
        std::memcpy(into, &out, sizeof out);
        return;
    }
    if (((from[0] | from[1] | from[2] | from[3]) & over.unchanging) == 0) {
        return;
    }
    Bytes16 sources;
    Units4 below;
    std::memcpy(&sources, from, sizeof sources);
    std::memcpy(&below, into, sizeof below);
    Units4 shaded;
    const Units4 out = blendedFour(below, sources, over, by, shaded);
    std::memcpy(into, &out, sizeof out);
}

/// Blends one source over one pixel, as `blendFour` does.
[[gnu::always_inline]] inline void blendOne(std::uint32_t* into, std::uint32_t from, const Over& over) {
    const std::uint32_t source = tinted(from, over.tint);
    if ((source & over.unchanging) == 0) {
        return;
    }
    const Words4 from4 = wordsOf(source);
    const auto alpha = static_cast<std::uint16_t>(source >> 24);
    const Words4 kept = wordsOf(*into) * static_cast<std::uint16_t>(255 - alpha);
    Words4 out;
    if (over.premultiplied) {
        out = from4 + divide255(kept);
        out = out > 255 ? 255 : out;
    } else {
        out = divide255(from4 * alpha + kept);
    }
    *into = pixelOf(out) | over.forcedAlpha;
}

/// The tint's four weights, one a channel, or none where null.
[[gnu::always_inline]] inline Words4 tintWeightsOf(const std::uint16_t* tint) {
    Words4 weights{};
    if (tint) {
        std::memcpy(&weights, tint, sizeof weights);
    }
    return weights;
}

/// The tint's weights for four pixels, or none where null: spread by one shuffle, not lane by lane, as every
/// triangle and rectangle drawn under a blend sets them up.
inline std::array<std::uint16_t, 16> tintLanesOf(const std::uint16_t* tint) {
    const Words4 weights = tintWeightsOf(tint);
    return std::bit_cast<std::array<std::uint16_t, 16>>(
        __builtin_shufflevector(weights, weights, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3));
}

using Pixels8 = std::uint32_t __attribute__((vector_size(32)));
/// Eight texels as four pairs of neighbours, each pair read as one word.
using Pairs4 = std::uint64_t __attribute__((vector_size(32)));

// The helpers that take or give eight pixels in one vector are all always inlined into the loops compiled for each
// processor, so how such a vector would be passed between functions never matters.
#pragma GCC diagnostic ignored "-Wpsabi"

/// Eight pixels with a word to each channel: red and blue, the even bytes, in one vector, and green and alpha in the
/// other. Each channel stays in its pixel's place, so that taking pixels apart and putting them back needs no shuffle
/// across the vector.
struct Split8 {
    Words16 even;
    Words16 odd;
};

[[gnu::always_inline]] inline Split8 splitOf(const Pixels8& pixels) {
    constexpr std::uint32_t EVEN_BYTES = 0x00FF00FFU;
    return {__builtin_bit_cast(Words16, pixels & EVEN_BYTES), __builtin_bit_cast(Words16, (pixels >> 8) & EVEN_BYTES)};
}

/// The pixels of split channels that are each at most 255.
[[gnu::always_inline]] inline Pixels8 joinedOf(const Split8& split) {
    return __builtin_bit_cast(Pixels8, split.even) | __builtin_bit_cast(Pixels8, split.odd) << 8;
}

[[gnu::always_inline]] inline Pixels8 loadEight(const std::uint32_t* eight) {
    Pixels8 pixels;
    std::memcpy(&pixels, eight, sizeof pixels);
    return pixels;
}

[[gnu::always_inline]] inline void storeEight(std::uint32_t* eight, const Pixels8& pixels) {
    std::memcpy(eight, &pixels, sizeof pixels);
}

/// x / 255, rounded, for x up to 255 * 255, in each word.
[[gnu::always_inline]] inline Words16 divide255(Words16 x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

/// The tint's weights for eight pixels split as their channels are, or none where null.
[[gnu::always_inline]] inline Split8 splitTintOf(const std::uint16_t* tint) {
    const Words4 weights = tintWeightsOf(tint);
    return {__builtin_shufflevector(weights, weights, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2),
            __builtin_shufflevector(weights, weights, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3)};
}

/// The bytes of eight pixels, the first four's with the last four's by `both`, that equal `value`, a bit each, from
/// the first byte: so a test of eight pixels ends in one mask, not in their lanes taken out one by one.
template <typename Both>
[[gnu::always_inline]] inline unsigned bytesEqualTo(const Pixels8& pixels, Both both, std::uint8_t value) {
    const Units4 halves =
        both(__builtin_shufflevector(pixels, pixels, 0, 1, 2, 3), __builtin_shufflevector(pixels, pixels, 4, 5, 6, 7));
#if defined(__SSE2__)
    const auto bytes = __builtin_bit_cast(__m128i, halves);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(value)))));
#else
    const auto bytes = __builtin_bit_cast(Bytes16, halves);
    unsigned equal = 0;
    for (int i = 0; i < 16; ++i) {
        equal |= static_cast<unsigned>(bytes[i] == value) << i;
    }
    return equal;
#endif
}

/// Whether no pixel of eight has any of the bits of `mask`.
[[gnu::always_inline]] inline bool noneOf(const Pixels8& pixels, std::uint32_t mask) {
    const auto either = [](const Units4& a, const Units4& b) { return a | b; };
    return bytesEqualTo(pixels & mask, either, 0) == 0xFFFF;
}

/// Whether each of eight pixels is opaque.
[[gnu::always_inline]] inline bool allOpaque(const Pixels8& pixels) {
    constexpr unsigned ALPHA_BYTES = 0x8888;
    const auto both = [](const Units4& a, const Units4& b) { return a & b; };
    return (bytesEqualTo(pixels, both, 0xFF) & ALPHA_BYTES) == ALPHA_BYTES;
}

/// Eight sources split into their channels, under the tint's weights `by`, split as the pixels are, where there is one.
[[gnu::always_inline]] inline Split8 tintedEight(const Pixels8& from, const Over& over, const Split8& by) {
    Split8 source = splitOf(from);
    if (over.tint) {
        source.even = divide255(source.even * by.even);
        source.odd = divide255(source.odd * by.odd);
    }
    return source;
}

/// Eight premultiplied sources, split, over the eight pixels `under` by what their alpha leaves of them, `left`: each
/// channel saturated at 255.
[[gnu::always_inline]] inline Split8 premultipliedOverEight(const Split8& source, const Split8& under,
                                                            const Words16& left) {
    Split8 blended;
    blended.even = source.even + divide255(under.even * left);
    blended.odd = source.odd + divide255(under.odd * left);
    blended.even = (blended.even | static_cast<Words16>(blended.even > 255)) & 255;
    blended.odd = (blended.odd | static_cast<Words16>(blended.odd > 255)) & 255;
    return blended;
}

/// Eight sources, tinted and split, blended over the eight pixels `below` by the whole blend, with no choice between
/// them: an opaque source comes out as it is, and one that changes nothing as the pixel was, where the pixel's alpha is
/// kept or opaque.
[[gnu::always_inline]] inline Pixels8 blendedEight(const Split8& source, const Pixels8& below, const Over& over) {
    const Words16 alpha =
        __builtin_shufflevector(source.odd, source.odd, 1, 1, 3, 3, 5, 5, 7, 7, 9, 9, 11, 11, 13, 13, 15, 15);
    const Words16 left = 255 - alpha;
    const Split8 under = splitOf(below);
    Split8 blended;
    if (over.premultiplied) {
        blended = premultipliedOverEight(source, under, left);
    } else {
        blended.even = divide255(source.even * alpha + under.even * left);
        blended.odd = divide255(source.odd * alpha + under.odd * left);
    }
    return joinedOf(blended) | over.forcedAlpha;
}

/// Blends eight sources over eight pixels to the values that `blendFour` gives each four of them; `by` is the tint's
/// weights split as the pixels are. The screen, which keeps no alpha, is opaque throughout, so a source that changes
/// nothing leaves its pixel as it was whether it is skipped or blended. Where `SKIPS_UNCHANGING` is false, eight such
/// sources are blended too, as where the texels that they were sampled from were found to change something, which
/// their samples nearly always do.
template <bool SKIPS_UNCHANGING = true>
[[gnu::always_inline]] inline void blendEight(std::uint32_t* into, const Pixels8& from, const Over& over,
                                              const Split8& by) {
    const bool opaque = allOpaque(from);
    if (opaque && !over.tint) {
        storeEight(into, from | over.forcedAlpha);
        return;
    }
    if (SKIPS_UNCHANGING && noneOf(from, over.unchanging)) {
        return;
    }
    const Split8 source = tintedEight(from, over, by);
    if (opaque && over.tint && over.opaqueTint) {
        storeEight(into, joinedOf(source) | over.forcedAlpha);
        return;
    }
    storeEight(into, blendedEight(source, loadEight(into), over));
}

/// The source over the destination, which keeps what the source's alpha leaves of it.
DUZEVA_WIDE_LOOP
inline void blendOver(std::uint32_t* into, const std::uint32_t* from, int count, const Over& over) {
    const Split8 split = splitTintOf(over.tint);
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        // Read here, not by `loadEight`: the compiler refuses a vector of eight returned straight into the baseline's
        // copy of this loop.
        Pixels8 sources;
        std::memcpy(&sources, from + x, sizeof sources);
        blendEight(into + x, sources, over, split);
    }
    Words16 by;
    std::memcpy(&by, tintLanesOf(over.tint).data(), sizeof by);
    for (; x + 4 <= count; x += 4) {
        blendFour(into + x, from + x, over, by);
    }
    for (; x < count; ++x) {
        blendOne(into + x, from[x], over);
    }
}

/// One colour split into its channels, `source`, and for straight alpha their products with its alpha, `share`,
/// blended over eight pixels by what its alpha leaves of them, `left`.
[[gnu::always_inline]] inline void blendColourEight(std::uint32_t* into, const Split8& source, const Split8& share,
                                                    const Words16& left, const Over& over) {
    const Split8 under = splitOf(loadEight(into));
    Split8 blended;
    if (over.premultiplied) {
        blended = premultipliedOverEight(source, under, left);
    } else {
        blended.even = divide255(share.even + under.even * left);
        blended.odd = divide255(share.odd + under.odd * left);
    }
    storeEight(into, joinedOf(blended) | over.forcedAlpha);
}

/// One colour, tinted already, blended over `count` pixels as `blendOver` blends a row of it under no tint: its
/// channels, and for straight alpha their products with its alpha, are made once for the row, not again for each eight.
DUZEVA_WIDE_LOOP
inline void blendColourOver(std::uint32_t* into, std::uint32_t colour, int count, const Over& over) {
    if ((colour & over.unchanging) == 0) {
        return;
    }
    if (colour >> 24 == 0xFF) {
        std::fill_n(into, count, colour | over.forcedAlpha);
        return;
    }
    const Split8 source = splitOf(Pixels8{} + colour);
    const auto alpha = static_cast<std::uint16_t>(colour >> 24);
    const Words16 left = Words16{} + static_cast<std::uint16_t>(255 - alpha);
    // For straight alpha, each channel times the colour's alpha, which `divide255` rounds with what lies below.
    const Split8 share = {source.even * alpha, source.odd * alpha};
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        blendColourEight(into + x, source, share, left, over);
    }
    for (; x < count; ++x) {
        blendOne(into + x, colour, over);
    }
}

/// Pixels shaded in floats at once, a vector for each channel.
constexpr int LANES = 8;
using Floats8 = float __attribute__((vector_size(32)));
/// A channel's byte on 0 to 1, and a tint's weight on 0 to 255 as a share of one.
constexpr float ONE_255TH = 1.0F / 255;

/// A channel clamped to 0 to 1, where one that is not a number becomes 0: the same pixel in the end as clamping it
/// alone, which leaves it as it is until it is rounded to 0.
[[gnu::always_inline]] inline void clampToOne(Floats8& value) {
    value = value > 0 ? value : 0;
    value = value < 1 ? value : 1;
}

/// Four channels of eight pixels, a vector each.
struct Channels8 {
    Floats8 red;
    Floats8 green;
    Floats8 blue;
    Floats8 alpha;
};

/// One channel of eight pixels, on 0 to 1.
[[gnu::always_inline]] inline void takeChannel(Floats8& into, const Pixels8& pixels, int shift) {
    into = __builtin_convertvector(__builtin_convertvector((pixels >> shift) & 0xFFU, Ints8), Floats8) * ONE_255TH;
}

/// One row of the colour matrix over eight pixels, clamped to 0 to 1.
[[gnu::always_inline]] inline void mixThrough(Floats8& into, const Channels8& texel, const float* row) {
    into = texel.red * row[0] + texel.green * row[1] + texel.blue * row[2] + texel.alpha * row[3] + row[4];
    clampToOne(into);
}

/// One channel of eight pixels under its weights on 0 to 255, clamped, rounded and put in its byte.
[[gnu::always_inline]] inline void putWeighed(Pixels8& into, const Floats8& channel, const Floats8& weights,
                                              int shift) {
    Floats8 shaded = channel * weights * ONE_255TH;
    clampToOne(shaded);
    // Rounded by adding a half, as no channel is below zero; a channel that is not a number comes out as 0.
    const Ints8 rounded = __builtin_convertvector(shaded * 255 + 0.5F, Ints8);
    into |= (__builtin_convertvector(rounded, Pixels8) & 0xFFU) << shift;
}

/// Shades eight texels through `matrix` where it is not null (four rows of five, the last of each an offset on 0 to
/// 1), then under the tint's weights on 0 to 255. Every pixel takes the same steps in the same order in its own lane,
/// so that it comes out to the bit as it would alone.
/// Given in `out`, as a wide vector cannot be returned from a function that the baseline build also makes.
[[gnu::always_inline]] inline void shadeEightOf(Pixels8& out, const Pixels8& pixels, const float* matrix,
                                                const Channels8& weights) {
    Channels8 texel;
    takeChannel(texel.red, pixels, 0);
    takeChannel(texel.green, pixels, 8);
    takeChannel(texel.blue, pixels, 16);
    takeChannel(texel.alpha, pixels, 24);
    if (matrix) {
        Channels8 mixed;
        mixThrough(mixed.red, texel, matrix);
        mixThrough(mixed.green, texel, matrix + 5);
        mixThrough(mixed.blue, texel, matrix + 10);
        mixThrough(mixed.alpha, texel, matrix + 15);
        texel = mixed;
    }
    out = Pixels8{};
    putWeighed(out, texel.red, weights.red, 0);
    putWeighed(out, texel.green, weights.green, 8);
    putWeighed(out, texel.blue, weights.blue, 16);
    putWeighed(out, texel.alpha, weights.alpha, 24);
}

/// Shades the eight texels at `texels` as `shadeEightOf` does.
[[gnu::always_inline]] inline void shadeEightOf(Pixels8& out, const std::uint32_t* texels, const float* matrix,
                                                const Channels8& weights) {
    Pixels8 pixels;
    std::memcpy(&pixels, texels, sizeof pixels);
    shadeEightOf(out, pixels, matrix, weights);
}

/// Shades eight texels as `shadeEightOf` does, into `into`.
[[gnu::always_inline]] inline void shadeEight(std::uint32_t* into, const std::uint32_t* texels, const float* matrix,
                                              const Channels8& weights) {
    Pixels8 out;
    shadeEightOf(out, texels, matrix, weights);
    std::memcpy(into, &out, sizeof out);
}

/// The bits of a step's scale and offset below its whole: enough that a scale's error over 255 values stays far
/// under the smallest gap between a shaded value and the edge of its byte, and few enough that no product overflows.
constexpr std::uint32_t STEP_FRACTION_BITS = 22;
constexpr std::int64_t STEP_ONE = std::int64_t{1} << STEP_FRACTION_BITS;

/// The steps of each channel in every lane, made once for a run: a loop would read them again for each eight pixels,
/// as the pixels that it writes might be them.
struct StepLanes {
    std::array<Pixels8, 4> scale;
    std::array<Pixels8, 4> offset;
    bool clamps;
};

/// Puts `steps` into every lane of `lanes`.
[[gnu::always_inline]] inline void putInLanes(StepLanes& lanes, const ChannelSteps& steps) {
    for (std::size_t i = 0; i < 4; ++i) {
        lanes.scale[i] = Pixels8{} + steps.scale[i];
        lanes.offset[i] = Pixels8{} + steps.offset[i];
    }
    lanes.clamps = steps.clamps;
}

/// One channel of eight texels, each in its lane's lowest byte, by its steps, and at most 255 where `clamps`.
[[gnu::always_inline]] inline void stepChannel(Pixels8& channel, const Pixels8& scale, const Pixels8& offset,
                                               bool clamps) {
    channel = (channel * scale + offset) >> STEP_FRACTION_BITS;
    if (clamps) {
        channel = channel < 255 ? channel : 255;
    }
}

/// Shades eight texels by the whole-number steps of each channel, to what `shadeEightOf` gives them through the
/// matrix and tint that the steps were found for. Each channel's steps keep it inside its byte, or clamp it there.
[[gnu::always_inline]] inline void shadeEightInSteps(Pixels8& out, const Pixels8& pixels, const StepLanes& steps) {
    Pixels8 red = pixels & 0xFFU;
    Pixels8 green = (pixels >> 8) & 0xFFU;
    Pixels8 blue = (pixels >> 16) & 0xFFU;
    Pixels8 alpha = pixels >> 24;
    stepChannel(red, steps.scale[0], steps.offset[0], steps.clamps);
    stepChannel(green, steps.scale[1], steps.offset[1], steps.clamps);
    stepChannel(blue, steps.scale[2], steps.offset[2], steps.clamps);
    stepChannel(alpha, steps.scale[3], steps.offset[3], steps.clamps);
    out = red | green << 8 | blue << 16 | alpha << 24;
}

/// Shades the eight texels at `texels` as `shadeEightInSteps` does.
[[gnu::always_inline]] inline void shadeEightInSteps(Pixels8& out, const std::uint32_t* texels,
                                                     const StepLanes& steps) {
    Pixels8 pixels;
    std::memcpy(&pixels, texels, sizeof pixels);
    shadeEightInSteps(out, pixels, steps);
}

/// Shades eight texels by the steps where they are given, else through the matrix under the tint's weights.
template <typename Texels>
[[gnu::always_inline]] inline void shadeEightBy(Pixels8& out, const Texels& texels, const float* matrix,
                                                const Channels8& weights, const StepLanes* steps) {
    if (steps) {
        shadeEightInSteps(out, texels, *steps);
    } else {
        shadeEightOf(out, texels, matrix, weights);
    }
}

/// How samples are shaded on their way in, each as `shadeRun` shades a texel through a colour matrix under one tint:
/// by the matrix's steps where they were found, else in floats.
struct SampleShading {
    SampleShading(const float* matrix, const float* tint, const ChannelSteps* steps, bool skipsClear)
        : matrix(matrix),
          weights{Floats8{} + tint[0], Floats8{} + tint[1], Floats8{} + tint[2], Floats8{} + tint[3]},
          inSteps(steps != nullptr),
          skipsClear(skipsClear) {
        if (steps) {
            putInLanes(this->steps, *steps);
        }
    }

    const float* matrix;
    Channels8 weights;
    /// Set only where `inSteps`.
    StepLanes steps;
    bool inSteps;
    /// Whether wholly clear samples, which the blend leaves out once shaded, are left out unshaded.
    bool skipsClear;
};

/// Eight samples shaded as `shading` says.
[[gnu::always_inline]] inline void shadeSamples(Pixels8& samples, const SampleShading& shading) {
    Pixels8 out;
    shadeEightBy(out, samples, shading.matrix, shading.weights, shading.inSteps ? &shading.steps : nullptr);
    samples = out;
}

/// Four samples shaded as `shading` says, in the lower lanes of eight.
[[gnu::always_inline]] inline void shadeSamples(Bytes16& samples, const SampleShading& shading) {
    const auto four = __builtin_bit_cast(Units4, samples);
    Pixels8 eight = __builtin_shufflevector(four, four, 0, 1, 2, 3, 0, 1, 2, 3);
    shadeSamples(eight, shading);
    samples = __builtin_bit_cast(Bytes16, __builtin_shufflevector(eight, eight, 0, 1, 2, 3));
}

/// Copies `count` pixels, fewer than eight, in pieces of fixed sizes: a copy of any length would be a call of its own
/// for each short run.
[[gnu::always_inline]] inline void copyFewer(std::uint32_t* into, const std::uint32_t* from, std::size_t count) {
    std::size_t at = 0;
    if ((count & 4U) != 0) {
        std::memcpy(into, from, 4 * sizeof *from);
        at = 4;
    }
    if ((count & 2U) != 0) {
        std::memcpy(into + at, from + at, 2 * sizeof *from);
        at += 2;
    }
    if ((count & 1U) != 0) {
        into[at] = from[at];
    }
}

/// Whether none of eight texels has any alpha.
[[gnu::always_inline]] inline bool eightClear(const std::uint32_t* texels) {
    constexpr std::uint64_t ALPHAS = 0xFF000000FF000000ULL;
    std::array<std::uint64_t, 4> pairs{};
    std::memcpy(pairs.data(), texels, sizeof pairs);
    return ((pairs[0] | pairs[1] | pairs[2] | pairs[3]) & ALPHAS) == 0;
}

/// Whether the draw's shader gives a texel whose alpha is 0 an alpha of 0, whatever its colour and tint: the plain
/// shader, or a colour matrix whose alpha row weighs no colour and adds no alpha.
inline bool keepsClearClear(const DrawState& state) {
    const std::array<float, 20>& rows = state.colorMatrix;
    return state.shader == Shader::Unlit || (rows[15] == 0 && rows[16] == 0 && rows[17] == 0 && !(rows[19] > 0));
}

/// Puts eight shaded sources in at `into`: as they are where `over` is null, else blended over what lies there.
[[gnu::always_inline]] inline void putEight(std::uint32_t* into, const Pixels8& sources, const Over* over,
                                            const Split8& untinted) {
    if (!over) {
        std::memcpy(into, &sources, sizeof sources);
    } else {
        blendEight(into, sources, *over, untinted);
    }
}

/// The eight pixels that a run's last eight `last` leaves from `into` on, over the pixels as they lie there before the
/// run, to be written once the eights before them are.
[[gnu::always_inline]] inline std::array<std::uint32_t, LANES>
endingEight(const std::uint32_t* into, const Pixels8& last, const Over* over, const Split8& untinted) {
    std::array<std::uint32_t, LANES> ending{};
    if (over) {
        std::memcpy(ending.data(), into, sizeof ending);
        blendEight(ending.data(), last, *over, untinted);
    } else {
        std::memcpy(ending.data(), &last, sizeof last);
    }
    return ending;
}

/// Shades `count` texels through `matrix` where it is not null, under the weights that `tintAt` gives for the eight
/// pixels from each place on, or by `steps` where they are given, and puts them in as `shadeRun` says.
template <typename TintAt>
[[gnu::always_inline]] inline void shadeRunBy(std::uint32_t* into, const std::uint32_t* texels, int count,
                                              const float* matrix, const TintAt& tintAt, const Over* over,
                                              bool skipsClear, const StepLanes* inSteps) {
    // The shaded sources are blended under no tint of their own, straight from the vector they are shaded in.
    const Split8 untinted{};
    // A run of more than eight ends in the eight that reach its last pixel, shaded and put in over the pixels as they
    // lay before the run, and written once the eights before them are: each pixel comes from its own texel and the
    // pixel below it alone, so those that the last whole eight put in too come out the same. That costs a few more
    // lanes shaded, and none of the copies of the last few to and from room for eight.
    if (count > LANES && count % LANES != 0) {
        const int lastAt = count - LANES;
        Pixels8 last;
        shadeEightBy(last, texels + lastAt, matrix, tintAt(lastAt), inSteps);
        const std::array<std::uint32_t, LANES> ending = endingEight(into + lastAt, last, over, untinted);
        for (int x = 0; x + LANES <= count; x += LANES) {
            Pixels8 sources;
            if (over && skipsClear && eightClear(texels + x)) {
                continue;
            }
            shadeEightBy(sources, texels + x, matrix, tintAt(x), inSteps);
            putEight(into + x, sources, over, untinted);
        }
        std::memcpy(into + lastAt, ending.data(), sizeof ending);
        return;
    }
    std::array<std::uint32_t, LANES> shaded{};
    int x = 0;
    for (; x + LANES <= count; x += LANES) {
        if (!over) {
            Pixels8 out;
            shadeEightBy(out, texels + x, matrix, tintAt(x), inSteps);
            std::memcpy(into + x, &out, sizeof out);
            continue;
        }
        if (skipsClear && eightClear(texels + x)) {
            continue;
        }
        Pixels8 sources;
        shadeEightBy(sources, texels + x, matrix, tintAt(x), inSteps);
        blendEight(into + x, sources, *over, untinted);
    }
    if (x == count) {
        return;
    }
    // The last few through the same steps, from room for eight.
    const auto left = static_cast<std::size_t>(count - x);
    copyFewer(shaded.data(), texels + x, left);
    Pixels8 last;
    shadeEightBy(last, shaded.data(), matrix, tintAt(x), inSteps);
    if (!over) {
        std::memcpy(shaded.data(), &last, sizeof last);
        copyFewer(into + x, shaded.data(), left);
        return;
    }
    // Blended eight at once over a copy of the pixels below, as the runs of eight before them are; the lanes past the
    // run's end only choose among ways of blending that each give every lane the same.
    std::array<std::uint32_t, LANES> below{};
    copyFewer(below.data(), into + x, left);
    blendEight(below.data(), last, *over, untinted);
    copyFewer(into + x, below.data(), left);
}

/// Shades `count` texels through `matrix` where it is not null, under the tint's weights: for each pixel, in runs of
/// `stride` for red, green, blue and alpha, or the same four for all where `stride` is 0; or, where `steps` is not
/// null, by those, which give the same. Puts them into `into` as they are where `over` is null, or blends them over
/// what lies there as it says; where `skipsClear`, eight wholly clear texels, which that blend would leave out, are
/// not shaded.
DUZEVA_WIDE_LOOP
inline void shadeRun(std::uint32_t* into, const std::uint32_t* texels, int count, const float* matrix,
                     const float* weights, std::size_t stride, const Over* over, bool skipsClear,
                     const ChannelSteps* steps) {
    Channels8 tint{Floats8{} + weights[0], Floats8{} + weights[1], Floats8{} + weights[2], Floats8{} + weights[3]};
    const auto tintAt = [&](int x) -> const Channels8& {
        if (stride != 0) {
            const float* at = weights + x;
            std::memcpy(&tint.red, at, sizeof tint.red);
            std::memcpy(&tint.green, at + stride, sizeof tint.green);
            std::memcpy(&tint.blue, at + 2 * stride, sizeof tint.blue);
            std::memcpy(&tint.alpha, at + 3 * stride, sizeof tint.alpha);
        }
        return tint;
    };
    // Left unset without steps, as clearing them cost each run more than its steps: read only with them.
    StepLanes stepLanes;
    if (steps) {
        putInLanes(stepLanes, *steps);
    }
    shadeRunBy(into, texels, count, matrix, tintAt, over, skipsClear, steps ? &stepLanes : nullptr);
}

/// Shades and puts in `count` texels under one tint as `shadeRun` does, as `shading` says: its lanes made once for all
/// the runs of a triangle, rather than again for each of its rows, which through a wheel are a few pixels long.
DUZEVA_WIDE_LOOP
inline void shadeRunAs(std::uint32_t* into, const std::uint32_t* texels, int count, const SampleShading& shading,
                       const Over* over) {
    // Copied, so that the loop need not read them again after each eight it writes, which might be them.
    const Channels8 weights = shading.weights;
    const auto tintAt = [&](int) -> const Channels8& { return weights; };
    if (!shading.inSteps) {
        shadeRunBy(into, texels, count, shading.matrix, tintAt, over, shading.skipsClear, nullptr);
        return;
    }
    const StepLanes steps = shading.steps;
    shadeRunBy(into, texels, count, shading.matrix, tintAt, over, shading.skipsClear, &steps);
}

/// Shades the colours of a kept palette from `from` to `count` as `shading` says, each into its place in `into`, which
/// holds room up to a whole eight past them: each lane of an eight is shaded from its own colour alone, so a pixel
/// given the shaded colour of its sample comes out as `shadeRunAs` shades it.
DUZEVA_WIDE_LOOP
inline void shadePalette(std::uint32_t* into, const std::uint32_t* colors, std::size_t from, std::size_t count,
                         const SampleShading& shading) {
    std::size_t x = from;
    for (; x + LANES <= count; x += LANES) {
        Pixels8 eight;
        std::memcpy(&eight, colors + x, sizeof eight);
        shadeSamples(eight, shading);
        std::memcpy(into + x, &eight, sizeof eight);
    }
    if (x < count) {
        std::array<std::uint32_t, LANES> last{};
        copyFewer(last.data(), colors + x, count - x);
        Pixels8 eight;
        std::memcpy(&eight, last.data(), sizeof eight);
        shadeSamples(eight, shading);
        std::memcpy(into + x, &eight, sizeof eight);
    }
}

/// Eight colours of `shaded` at the places that `indices` gives. Two thirds of the eights of a waiting locomotive's
/// upright parts are of one colour, whose one place is found at once.
[[gnu::always_inline]] inline void gatherEight(Pixels8& out, const std::uint16_t* indices,
                                               const std::uint32_t* shaded) {
    std::array<std::uint64_t, 2> halves{};
    std::memcpy(halves.data(), indices, sizeof halves);
    const std::uint64_t first = halves[0] & 0xFFFFU;
    if (halves[0] == halves[1] && halves[0] == first * 0x0001000100010001ULL) {
        out = Pixels8{} + shaded[first];
        return;
    }
    std::array<std::uint16_t, LANES> at{};
    std::memcpy(at.data(), indices, sizeof at);
    for (std::size_t i = 0; i < LANES; ++i) {
        out[i] = shaded[at[i]];
    }
}

/// Puts in `count` pixels of kept samples given as their places in a palette shaded as `shadePalette` shades it, as
/// `shadeRunAs` puts in those samples shaded: each as it is where `over` is null, else blended over what lies there,
/// the run's last few as the eight that reach its last pixel, over the pixels as they lay before the run.
/// Its loops are `shadeRunBy`'s, apart, with the same steps to put an eight in: one loop for both, each eight made by a
/// call passed in, made the shaded runs dearer.
DUZEVA_WIDE_LOOP
inline void putShadedByIndex(std::uint32_t* into, const std::uint16_t* indices, int count, const std::uint32_t* shaded,
                             const Over* over) {
    const Split8 untinted{};
    if (count > LANES && count % LANES != 0) {
        const int lastAt = count - LANES;
        Pixels8 last;
        gatherEight(last, indices + lastAt, shaded);
        const std::array<std::uint32_t, LANES> ending = endingEight(into + lastAt, last, over, untinted);
        for (int x = 0; x + LANES <= count; x += LANES) {
            Pixels8 sources;
            gatherEight(sources, indices + x, shaded);
            putEight(into + x, sources, over, untinted);
        }
        std::memcpy(into + lastAt, ending.data(), sizeof ending);
        return;
    }
    int x = 0;
    for (; x + LANES <= count; x += LANES) {
        Pixels8 sources;
        gatherEight(sources, indices + x, shaded);
        putEight(into + x, sources, over, untinted);
    }
    if (x == count) {
        return;
    }
    // The last few from room for eight, the lanes past the run's end given the palette's first colour.
    const auto left = static_cast<std::size_t>(count - x);
    std::array<std::uint16_t, LANES> few{};
    std::memcpy(few.data(), indices + x, left * sizeof(std::uint16_t));
    Pixels8 last;
    gatherEight(last, few.data(), shaded);
    std::array<std::uint32_t, LANES> below{};
    if (!over) {
        std::memcpy(below.data(), &last, sizeof last);
        copyFewer(into + x, below.data(), left);
        return;
    }
    copyFewer(below.data(), into + x, left);
    blendEight(below.data(), last, *over, untinted);
    copyFewer(into + x, below.data(), left);
}

/// The tint of each of `count` pixels, stepped from one to the next as a row is walked, into `scratch` in runs of
/// red, green, blue and alpha as long as the runs of eight that are shaded at once; gives their length.
inline std::size_t stepTint(std::array<float, 4> tint, const std::array<float, 4>& step, int count,
                            std::vector<float>& scratch) {
    const std::size_t rounded = (static_cast<std::size_t>(count) + LANES - 1) / LANES * LANES;
    scratch.resize(4 * rounded);
    for (std::size_t x = 0; x < rounded; ++x) {
        for (std::size_t i = 0; i < 4; ++i) {
            scratch[i * rounded + x] = tint[i];
            tint[i] += step[i];
        }
    }
    return rounded;
}

/// Shades and puts in as `shadeRun` does, under a tint that starts at `tint` and, where `tintStep` is not null, steps
/// by it from one pixel to the next, stepped in `scratch`.
inline void shadeRunUnderTint(std::uint32_t* into, const std::uint32_t* texels, int count, const float* matrix,
                              const std::array<float, 4>& tint, const std::array<float, 4>* tintStep,
                              std::vector<float>& scratch, const Over* over, bool skipsClear,
                              const ChannelSteps* steps = nullptr) {
    if (!tintStep) {
        shadeRun(into, texels, count, matrix, tint.data(), 0, over, skipsClear, steps);
        return;
    }
    const std::size_t stride = stepTint(tint, *tintStep, count, scratch);
    shadeRun(into, texels, count, matrix, scratch.data(), stride, over, skipsClear, nullptr);
}

/// How a draw's shaded runs of texels are blended over what lies below as they are shaded, where its blend and
/// shader take them so: settled once for all the rows of a rectangle or a triangle.
struct RunsOver {
    explicit RunsOver(const DrawState& state)
        : how(state.canvas.writesAlpha ? 0 : ALPHA_MASK, nullptr, state.sourceBlend == BlendFactor::One),
          matrix(state.shader == Shader::ColorMatrix ? state.colorMatrix.data() : nullptr),
          // Straight alpha leaves a pixel as it was under a source with no alpha; premultiplied only under a black one.
          skipsClear(state.sourceBlend == BlendFactor::SrcAlpha && keepsClearClear(state)) {}

    /// Whether a draw's runs go in so: blended over what lies below by straight or premultiplied alpha, and shaded
    /// by more than a tint that stays the same across them, which the blend takes in itself.
    static bool take(const DrawState& state, bool tintSteps) {
        using enum BlendFactor;
        const bool over = !state.unblended && state.destinationBlend == OneMinusSrcAlpha &&
                          (state.sourceBlend == SrcAlpha || state.sourceBlend == One);
        return over && (state.shader != Shader::Unlit || tintSteps);
    }

    Over how;
    const float* matrix;
    bool skipsClear;
};

/// Finds the steps of `channelStepsOf` for a matrix that weighs each channel by itself alone, into `steps`; false where
/// there are none. Made for wider vectors too, which take the search's 64 bits in a third of the instructions: pulses
/// that change from frame to frame, and smoke fading under them, ask for new steps every frame.
DUZEVA_WIDE_LOOP
inline bool findChannelSteps(const std::array<float, 20>& matrix, const std::array<float, 4>& tint,
                             ChannelSteps& steps) {
    // What the floats give each value: a texel of that value in every channel, each channel shaded from its own.
    std::array<std::uint32_t, 256> shaded{};
    const Channels8 weights{Floats8{} + tint[0], Floats8{} + tint[1], Floats8{} + tint[2], Floats8{} + tint[3]};
    for (std::uint32_t value = 0; value < shaded.size(); value += LANES) {
        std::array<std::uint32_t, LANES> grey{};
        for (std::uint32_t i = 0; i < LANES; ++i) {
            grey[i] = (value + i) * 0x01010101U;
        }
        shadeEight(shaded.data() + value, grey.data(), matrix.data(), weights);
    }
    for (std::size_t channel = 0; channel < 4; ++channel) {
        const auto byteOf = [&](std::size_t value) {
            return static_cast<std::int64_t>((shaded[value] >> (8 * channel)) & 0xFFU);
        };
        // The byte past each value's, where it must stay below; a value that the floats clamp to 255 may step past
        // it, to be clamped too, and is given a byte so far above that it never binds.
        constexpr std::int64_t NEVER_BINDS = 1024;
        std::array<std::int64_t, 256> past{};
        for (std::size_t value = 0; value < past.size(); ++value) {
            past[value] = byteOf(value) < 255 ? byteOf(value) + 1 : NEVER_BINDS;
        }
        // Near the scale that the unclamped sum gives, with the offset anywhere that keeps every value in its byte.
        const double weight = static_cast<double>(matrix[6 * channel]) * tint[channel] / 255;
        const double guess = std::isfinite(weight) ? std::clamp(weight, 0.0, 2.0) * static_cast<double>(STEP_ONE) : 0;
        bool found = false;
        for (std::int64_t scale = std::llround(guess) - 2; !found && scale <= std::llround(guess) + 2; ++scale) {
            std::int64_t lowest = 0;
            std::int64_t highest = STEP_ONE * 256;
            for (std::size_t value = 0; value < shaded.size(); ++value) {
                const std::int64_t at = static_cast<std::int64_t>(value) * scale;
                lowest = std::max(lowest, byteOf(value) * STEP_ONE - at);
                highest = std::min(highest, past[value] * STEP_ONE - 1 - at);
            }
            if (scale >= 0 && lowest <= highest) {
                steps.scale[channel] = static_cast<std::uint32_t>(scale);
                steps.offset[channel] = static_cast<std::uint32_t>(lowest + (highest - lowest) / 2);
                steps.clamps = steps.clamps || 255 * scale + steps.offset[channel] >= 256 * STEP_ONE;
                found = true;
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

/// The steps by which a colour matrix that weighs each channel by itself alone, under one tint, shades each channel;
/// none for another matrix, or where no steps give every one of a channel's 256 values as the floats do, as where the
/// shading clamps some of them to 0.
inline std::optional<ChannelSteps> channelStepsOf(const std::array<float, 20>& matrix,
                                                  const std::array<float, 4>& tint) {
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::size_t column = 0; column < 4; ++column) {
            if (column != row && matrix[5 * row + column] != 0) {
                return std::nullopt;
            }
        }
    }
    ChannelSteps steps;
    if (!findChannelSteps(matrix, tint, steps)) {
        return std::nullopt;
    }
    return steps;
}

inline void blendAny(std::uint32_t* into, const std::uint32_t* from, int count, std::uint32_t forcedAlpha,
                     BlendFactor sourceFactor, BlendFactor destinationFactor) {
    for (int x = 0; x < count; ++x) {
        const std::uint32_t source = from[x];
        const std::uint32_t destination = into[x];
        std::array<int, 4> out{};
        for (int i = 0; i < 4; ++i) {
            out[i] = std::min(
                255, divide255(channel(source, i) * factorOf(sourceFactor, source, destination, i)) +
                         divide255(channel(destination, i) * factorOf(destinationFactor, source, destination, i)));
        }
        into[x] = pack(out) | forcedAlpha;
    }
}

/// Copies pixels with `forcedAlpha` set in each: eight at once, as the compiler would not on its own for fear that the
/// two overlap.
DUZEVA_WIDE_LOOP
inline void copyPixels(std::uint32_t* into, const std::uint32_t* from, int count, std::uint32_t forcedAlpha) {
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        Pixels8 pixels;
        std::memcpy(&pixels, from + x, sizeof pixels);
        pixels |= forcedAlpha;
        std::memcpy(into + x, &pixels, sizeof pixels);
    }
    for (; x < count; ++x) {
        into[x] = from[x] | forcedAlpha;
    }
}

/// Copies pixels as `copyPixels` does, as they are where no alpha is forced.
inline void putCopies(std::uint32_t* into, const std::uint32_t* from, int count, std::uint32_t forcedAlpha) {
    if (forcedAlpha == 0) {
        std::memcpy(into, from, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
        return;
    }
    copyPixels(into, from, count, forcedAlpha);
}

} // namespace

} // namespace duzeva::host
