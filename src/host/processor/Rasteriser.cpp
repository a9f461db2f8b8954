#include "host/processor/Rasteriser.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <optional>
#include <tuple>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace duzeva::host {

namespace {

/// Corners lie on a grid of this many places to a pixel's side, as on the GL device's renderer.
constexpr int SUBPIXELS = 256;
constexpr float SUBPIXELS_F = 256;
/// Farther than any canvas reaches, in pixels, so that the products of the edge functions fit in 64 bits.
constexpr float FAR_PIXELS = 1 << 20;
/// Farther than any texture is read, in texels: a coordinate beyond it, where a float holds no fraction, is read there.
constexpr float FAR_TEXELS = FAR_PIXELS * 64;
constexpr std::uint32_t ALPHA_MASK = 0xFF000000U;
constexpr std::uint32_t OPAQUE_WHITE = 0xFFFFFFFFU;
/// A texel's weight in a bilinear read is in 256ths.
constexpr int WEIGHT_ONE = 256;

/// Four pixels, a byte a channel; and two, a word a channel, to multiply: as wide as the processor's vectors always
/// are.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));
using Words8 = std::uint16_t __attribute__((vector_size(16)));

/// Four pixels from their channels a word each, the first two pixels in `low`, where each word is at most 255: packed
/// into bytes in one instruction, where a conversion would mask each word first, as the compiler cannot see that they
/// fit. Widening stays a conversion: a shuffle with zeros would be one instruction fewer in the wider loops, but the
/// baseline's loops, whose vectors are half as wide, would take such a shuffle apart byte by byte.
[[gnu::always_inline]] inline Bytes16 bytesOf(const Words8& low, const Words8& high) {
#if defined(__SSE2__)
    return __builtin_bit_cast(Bytes16,
                              _mm_packus_epi16(__builtin_bit_cast(__m128i, low), __builtin_bit_cast(__m128i, high)));
#else
    return __builtin_shufflevector(__builtin_convertvector(low, Bytes8), __builtin_convertvector(high, Bytes8), 0, 1, 2,
                                   3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
#endif
}

/// Four pixels a word a channel, as two halves.
struct Four {
    Words8 low;
    Words8 high;
};

Four load(const std::uint32_t* four) {
    Bytes16 bytes;
    std::memcpy(&bytes, four, sizeof bytes);
    const Bytes8 low = __builtin_shufflevector(bytes, bytes, 0, 1, 2, 3, 4, 5, 6, 7);
    const Bytes8 high = __builtin_shufflevector(bytes, bytes, 8, 9, 10, 11, 12, 13, 14, 15);
    return {__builtin_convertvector(low, Words8), __builtin_convertvector(high, Words8)};
}

/// Stores four pixels whose channels are at most 255, with `alphaMask` set in each.
void store(const Four& pixels, std::uint32_t* four, const Bytes16& alphaMask) {
    const Bytes16 bytes = bytesOf(pixels.low, pixels.high) | alphaMask;
    std::memcpy(four, &bytes, sizeof bytes);
}

Bytes16 alphaMaskOf(std::uint32_t forcedAlpha) {
    const std::uint8_t alpha = forcedAlpha ? 0xFF : 0;
    return Bytes16{0, 0, 0, alpha, 0, 0, 0, alpha, 0, 0, 0, alpha, 0, 0, 0, alpha};
}

/// x / 255, rounded, for x up to 255 * 255.
Words8 divide255(Words8 x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

int divide255(int x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

int channel(std::uint32_t pixel, int index) {
    return static_cast<int>((pixel >> (8 * index)) & 0xFFU);
}

std::uint32_t pack(const std::array<int, 4>& channels) {
    return static_cast<std::uint32_t>(channels[0]) | static_cast<std::uint32_t>(channels[1]) << 8 |
           static_cast<std::uint32_t>(channels[2]) << 16 | static_cast<std::uint32_t>(channels[3]) << 24;
}

/// The texel index that `index` reads under the wrap.
[[gnu::always_inline]] inline int wrapped(int index, int size, TextureWrap wrap) {
    if (wrap == TextureWrap::Repeat) {
        const int rest = index % size;
        return rest < 0 ? rest + size : rest;
    }
    return std::clamp(index, 0, size - 1);
}

[[gnu::always_inline]] inline int floorToInt(float value) {
    // Without a call of the library's floor, which the processor's baseline instructions lack.
    const float clamped = std::clamp(value, -FAR_TEXELS, FAR_TEXELS);
    const auto truncated = static_cast<int>(clamped);
    return static_cast<float>(truncated) > clamped ? truncated - 1 : truncated;
}

/// The quotient rounded down, and up, for a divisor above zero.
std::int64_t floorOf(std::int64_t dividend, std::int64_t divisor) {
    const std::int64_t quotient = dividend / divisor;
    return quotient * divisor > dividend ? quotient - 1 : quotient;
}

std::int64_t ceilingOf(std::int64_t dividend, std::int64_t divisor) {
    return -floorOf(-dividend, divisor);
}

/// Two texels mixed, with `weight` 256ths of the second.
std::uint32_t mix(std::uint32_t first, std::uint32_t second, std::uint32_t weight) {
    constexpr std::uint32_t EVEN = 0x00FF00FFU;
    constexpr std::uint32_t ROUNDING = 0x00800080U;
    const std::uint32_t keep = WEIGHT_ONE - weight;
    const std::uint32_t even = ((first & EVEN) * keep + (second & EVEN) * weight + ROUNDING) >> 8 & EVEN;
    const std::uint32_t odd = (((first >> 8) & EVEN) * keep + ((second >> 8) & EVEN) * weight + ROUNDING) & ~EVEN;
    return even | odd;
}

// The loops that each pixel goes through are compiled twice: for the processors' baseline, and for those with wider
// vectors, which take four pixels at once in one instruction where the baseline takes two. Their four pixels stay
// inside each loop's body: passed between functions, the wider vectors would need the wider processor. A build that
// defines it empty makes the baseline's loops alone, so that they can be tested on a processor with wider vectors.
#ifndef DUZEVA_WIDE_LOOP
#define DUZEVA_WIDE_LOOP __attribute__((target_clones("avx2", "default")))
#endif

using Words16 = std::uint16_t __attribute__((vector_size(32)));

/// Four pixels from their channels a word each, each at most 255, as `bytesOf` packs two halves.
[[gnu::always_inline]] inline Bytes16 bytesOf(const Words16& words) {
    return bytesOf(__builtin_shufflevector(words, words, 0, 1, 2, 3, 4, 5, 6, 7),
                   __builtin_shufflevector(words, words, 8, 9, 10, 11, 12, 13, 14, 15));
}

/// Each texel of `first` mixed with the one in its place in `second`, by `weight` 256ths of the second.
DUZEVA_WIDE_LOOP
void mixRows(const std::uint32_t* first, const std::uint32_t* second, int weight, std::uint32_t* into, int count) {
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
void mixColumns(const std::uint32_t* row, const std::int32_t* columns, const std::uint16_t* weights,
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

/// Puts a weight in four places, one for each channel of a pixel, at once.
void putForEachChannel(std::uint16_t* into, int weight) {
    // In one write: four writes of a half word each would be read back slowly as one word.
    constexpr std::uint64_t EACH_CHANNEL = 0x0001000100010001ULL;
    const std::uint64_t four = static_cast<std::uint64_t>(weight) * EACH_CHANNEL;
    std::memcpy(into, &four, sizeof four);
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
float readInsteadOfNone(const Sampler& sampler, int size) {
    const bool powerOfTwo = size > 0 && (size & (size - 1)) == 0;
    if (sampler.filter == TextureFilter::Bilinear) {
        return sampler.wrap == TextureWrap::Clamp ? 1.0F : 0.0F;
    }
    return sampler.wrap == TextureWrap::Repeat && !powerOfTwo
               ? (static_cast<float>(size) - 0.5F) / static_cast<float>(size)
               : 0.0F;
}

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

std::uint32_t sample(const Sampler& sampler, float u, float v) {
    if (!sampler.texels) {
        return OPAQUE_WHITE;
    }
    return sampleAt(sampler, reachOf(u, sampler.width, sampler), reachOf(v, sampler.height, sampler));
}

/// A blend factor's weight for one channel, 0 to 255.
int factorOf(BlendFactor factor, std::uint32_t source, std::uint32_t destination, int index) {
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

using Units4 = std::uint32_t __attribute__((vector_size(16)));
using Ints4 = std::int32_t __attribute__((vector_size(16)));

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

/// The tint's weights for four pixels, or none where null.
std::array<std::uint16_t, 16> tintLanesOf(const std::uint16_t* tint) {
    std::array<std::uint16_t, 16> lanes{};
    for (std::size_t i = 0; tint && i < lanes.size(); ++i) {
        lanes[i] = tint[i % 4];
    }
    return lanes;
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
    Split8 split{};
    for (int i = 0; tint && i < 16; i += 2) {
        split.even[i] = tint[0];
        split.even[i + 1] = tint[2];
        split.odd[i] = tint[1];
        split.odd[i + 1] = tint[3];
    }
    return split;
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
        blended.even = source.even + divide255(under.even * left);
        blended.odd = source.odd + divide255(under.odd * left);
        blended.even = (blended.even | static_cast<Words16>(blended.even > 255)) & 255;
        blended.odd = (blended.odd | static_cast<Words16>(blended.odd > 255)) & 255;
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
void blendOver(std::uint32_t* into, const std::uint32_t* from, int count, const Over& over) {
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

/// Four pairs of neighbouring texels of a row, each in one read: the first pair's two texels, then the second's.
[[gnu::always_inline]] inline Pixels8 fourPairsOf(const std::uint32_t* row, const std::int32_t* at) {
    const Pairs4 pairs = {pairAt(row + at[0]), pairAt(row + at[1]), pairAt(row + at[2]), pairAt(row + at[3])};
    return __builtin_bit_cast(Pixels8, pairs);
}

/// Each channel of `first` mixed with its place in `second`, `weight` 256ths of the way, as `mix` mixes them.
[[gnu::always_inline]] inline Split8 mixSplit(const Split8& first, const Split8& second, const Words16& weight) {
    const Words16 keep = WEIGHT_ONE - weight;
    return {(first.even * keep + second.even * weight + 128) >> 8, (first.odd * keep + second.odd * weight + 128) >> 8};
}

/// The words of the first texels of eight pairs, from the words of the pairs four by four; or, where `SECONDS`, of
/// their second texels.
template <bool SECONDS>
[[gnu::always_inline]] inline Words16 texelsOfPairs(const Words16& low, const Words16& high) {
    const auto lowLanes = __builtin_bit_cast(Pixels8, low);
    const auto highLanes = __builtin_bit_cast(Pixels8, high);
    if constexpr (SECONDS) {
        return __builtin_bit_cast(Words16, __builtin_shufflevector(lowLanes, highLanes, 1, 3, 5, 7, 9, 11, 13, 15));
    } else {
        return __builtin_bit_cast(Words16, __builtin_shufflevector(lowLanes, highLanes, 0, 2, 4, 6, 8, 10, 12, 14));
    }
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
/// the lower to the upper, each pair mixed by its weight across, given once for each channel in `weights`.
[[gnu::always_inline]] inline Units4 fourSamplesOf(const Pixels8& lowerPairs, const Pixels8& upperPairs,
                                                   const Words16& up, const std::uint16_t* weights) {
    // Each mixed between the rows, then the pair's two texels with each other, the vectors' upper halves a copy of
    // their lower ones.
    const Split8 rowsMixed = mixSplit(splitOf(lowerPairs), splitOf(upperPairs), up);
    Words16 acrossByChannel;
    std::memcpy(&acrossByChannel, weights, sizeof acrossByChannel);
    // Each pixel's weight is given once for each channel: two of the four are taken, for its two words.
    const auto acrossLanes = __builtin_bit_cast(Pixels8, acrossByChannel);
    const auto across =
        __builtin_bit_cast(Words16, __builtin_shufflevector(acrossLanes, acrossLanes, 0, 2, 4, 6, 0, 2, 4, 6));
    const Split8 firsts = {texelsOfPairs<false>(rowsMixed.even, rowsMixed.even),
                           texelsOfPairs<false>(rowsMixed.odd, rowsMixed.odd)};
    const Split8 seconds = {texelsOfPairs<true>(rowsMixed.even, rowsMixed.even),
                            texelsOfPairs<true>(rowsMixed.odd, rowsMixed.odd)};
    const Pixels8 mixed = joinedOf(mixSplit(firsts, seconds, across));
    return __builtin_shufflevector(mixed, mixed, 0, 1, 2, 3);
}

/// Samples each pixel of a row between two rows of texels, `upWeight` 256ths of the way from `lower` to `upper`,
/// from the pair of neighbouring texels in each that `pairs` gives, mixed by its weight, given once for each channel;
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
        const Units4 samples = fourSamplesOf(lowerPairs, upperPairs, up, weights + 4 * x);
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
        const Units4 samples = fourSamplesOf(fourPairsOf(lower, at), fourPairsOf(upper, at), up, weights + 4 * first);
        const Ints4 lane = Ints4{0, 1, 2, 3} + first;
        putLanes(into + first, __builtin_bit_cast(Bytes16, samples), __builtin_bit_cast(Units4, lane >= x), forcedAlpha,
                 over, by);
        return;
    }
    for (; x < count; ++x) {
        const auto weight = static_cast<std::uint32_t>(upWeight);
        const std::uint32_t sample = mix(mix(lower[pairs[x]], upper[pairs[x]], weight),
                                         mix(lower[pairs[x] + 1], upper[pairs[x] + 1], weight), weights[4 * x]);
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
        const Pixels8 lowerLow = fourPairsOf(lower, at);
        const Pixels8 lowerHigh = fourPairsOf(lower, at + 4);
        Split8 low = splitOf(lowerLow);
        Split8 high = splitOf(lowerHigh);
        if constexpr (TWO_ROWS) {
            const Pixels8 upperLow = fourPairsOf(upper, at);
            const Pixels8 upperHigh = fourPairsOf(upper, at + 4);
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
        // Each pixel's weight is given once for each channel: two of the four are taken, for its two words.
        Words16 acrossLow;
        Words16 acrossHigh;
        std::memcpy(&acrossLow, weights + 4 * x, sizeof acrossLow);
        std::memcpy(&acrossHigh, weights + 4 * x + 16, sizeof acrossHigh);
        const Words16 across = __builtin_bit_cast(
            Words16, __builtin_shufflevector(__builtin_bit_cast(Pixels8, acrossLow),
                                             __builtin_bit_cast(Pixels8, acrossHigh), 0, 2, 4, 6, 8, 10, 12, 14));
        const Split8 firsts = {texelsOfPairs<false>(low.even, high.even), texelsOfPairs<false>(low.odd, high.odd)};
        const Split8 seconds = {texelsOfPairs<true>(low.even, high.even), texelsOfPairs<true>(low.odd, high.odd)};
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
void sampleInto(std::uint32_t* into, const std::uint32_t* lower, const std::uint32_t* upper, int upWeight,
                const std::int32_t* pairs, const std::uint16_t* weights, int count, std::uint32_t forcedAlpha,
                const Over* over) {
    sampleRowsInto<true>(into, lower, upper, upWeight, pairs, weights, count, forcedAlpha, over, samplingTintOf(over));
}

/// Samples each pixel of a row from one row of texels, mixed between two already or read alone, as `sampleInto` does
/// from two.
DUZEVA_WIDE_LOOP
void sampleMixedInto(std::uint32_t* into, const std::uint32_t* row, const std::int32_t* pairs,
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
        const std::uint16_t* by = weights + 4 * static_cast<std::ptrdiff_t>(row.start);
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
void sampleRowsOf(const SampledRow* rows, int rowCount, const std::int32_t* pairs, const std::uint16_t* weights,
                  std::uint32_t forcedAlpha, const Over* over) {
    const SamplingTint lanes = samplingTintOf(over);
    // Copied or blended, settled once for the rows: each way's loops are made apart, without the choice inside.
    if (over) {
        sampleEachRow(rows, rowCount, pairs, weights, forcedAlpha, over, lanes);
    } else {
        sampleEachRow(rows, rowCount, pairs, weights, forcedAlpha, nullptr, lanes);
    }
}

/// Copies pixels with `forcedAlpha` set in each: eight at once, as the compiler would not on its own for fear that the
/// two overlap.
DUZEVA_WIDE_LOOP
void copyPixels(std::uint32_t* into, const std::uint32_t* from, int count, std::uint32_t forcedAlpha) {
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
void putCopies(std::uint32_t* into, const std::uint32_t* from, int count, std::uint32_t forcedAlpha) {
    if (forcedAlpha == 0) {
        std::memcpy(into, from, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
        return;
    }
    copyPixels(into, from, count, forcedAlpha);
}

/// Where a row's centres fall on a texture, in texels in fixed point: at the first, and from one to the next.
struct TexelWalk {
    std::int64_t across = 0;
    std::int64_t acrossStep = 0;
    std::int64_t up = 0;
    std::int64_t upStep = 0;
};

} // namespace

std::uint16_t tintWeightOf(float channel) {
    const float clamped = std::clamp(channel, 0.0F, 255.0F);
    // As the library's rounding turns a value that is not a number into a weight of 0.
    if (!(clamped >= 0)) {
        return 0;
    }
    const auto whole = static_cast<int>(clamped);
    // Exact, as the fraction of a float under 256 always is.
    return static_cast<std::uint16_t>(clamped - static_cast<float>(whole) >= 0.5F ? whole + 1 : whole);
}

namespace {

/// `std::llround` of a value within the fixed point's reach, without a call of the library.
[[gnu::always_inline]] inline std::int64_t roundedToFixed(double texels) {
    const double value = texels * FIXED_ONE;
    const auto truncated = static_cast<std::int64_t>(value);
    // Exact, as a double's fraction always is.
    const double rest = value - static_cast<double>(truncated);
    return rest >= 0.5 ? truncated + 1 : rest <= -0.5 ? truncated - 1 : truncated;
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

/// How the samples of a row go in: copied with `forcedAlpha` set in each where `over` is null, or blended in as it
/// says, as `blendOver` blends them. Settled once for all the rows of a triangle.
struct SamplesPut {
    SamplesPut(std::uint32_t forcedAlpha, const Over* over)
        : forcedAlpha(forcedAlpha), over(over), split(splitTintOf(over ? over->tint : nullptr)) {
        std::memcpy(&by, tintLanesOf(over ? over->tint : nullptr).data(), sizeof by);
    }

    std::uint32_t forcedAlpha;
    const Over* over;
    /// The tint's weights for four pixels, and for eight split as their channels are.
    Words16 by{};
    Split8 split;
};

/// Puts `pixels` samples, at most four, into `into`.
[[gnu::always_inline]] inline void putSamples(std::uint32_t* into, const std::uint32_t* samples, int pixels,
                                              const SamplesPut& put) {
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
[[gnu::always_inline]] inline void putFourAsRead(std::uint32_t* into, const Bytes16& samples, const SamplesPut& put) {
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
[[gnu::always_inline]] inline void putLanesAsRead(std::uint32_t* into, const Bytes16& samples, const Units4& fresh,
                                                  const SamplesPut& put) {
    putLanes(into, samples, fresh, put.forcedAlpha, put.over, put.by);
}

using Longs4 = std::int64_t __attribute__((vector_size(32)));
using Ints8 = std::int32_t __attribute__((vector_size(32)));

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

/// Eight places along a walk, in texels in fixed point, each less half a texel: their whole parts and their fractions
/// in lanes of 32 bits, which step with the fractions' carries to what the places of 64 bits step to.
struct EightPlaces {
    Ints8 whole;
    Pixels8 fraction;
    std::int32_t wholeStep;
    std::uint32_t fractionStep;
};

/// The places of eight pixels in a row, from `first` on and `step` apart.
[[gnu::always_inline]] inline void eightPlaces(EightPlaces& into, std::int64_t first, std::int64_t step) {
    Longs4 low;
    Longs4 high;
    fourPlaces(low, first, step);
    fourPlaces(high, first + 4 * step, step);
    const auto lowWords = __builtin_bit_cast(Ints8, low);
    const auto highWords = __builtin_bit_cast(Ints8, high);
    into.whole = __builtin_shufflevector(lowWords, highWords, 1, 3, 5, 7, 9, 11, 13, 15);
    into.fraction =
        __builtin_bit_cast(Pixels8, __builtin_shufflevector(lowWords, highWords, 0, 2, 4, 6, 8, 10, 12, 14));
    into.wholeStep = static_cast<std::int32_t>((8 * step) >> FIXED_BITS);
    into.fractionStep = static_cast<std::uint32_t>(8 * step);
}

/// The places eight pixels on.
[[gnu::always_inline]] inline void stepEight(EightPlaces& places) {
    const Pixels8 next = places.fraction + places.fractionStep;
    // Each lane that carried holds -1.
    const Ints8 carried = next < places.fraction;
    places.whole = places.whole + places.wholeStep - carried;
    places.fraction = next;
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

/// Eight weights of up to a whole texel, each given for both words of its pixel's lane.
[[gnu::always_inline]] inline Words16 bothWordsOf(const Pixels8& weights) {
    return __builtin_bit_cast(Words16, weights | weights << 16);
}

/// Eight clamped bilinear reads along a walk whose reads all lie inside the texture, to the values that
/// `sampleFourClamped` gives: each pair of neighbouring texels in one read, mixed a channel a word in its pixel's
/// place, as an upright row's eight are, with no widening of bytes to words and back.
[[gnu::always_inline]] inline void sampleEightInside(Pixels8& into, const Sampler& sampler, const EightPlaces& xs,
                                                     const EightPlaces& ys) {
    const auto at = __builtin_bit_cast(Pixels8, ys.whole * sampler.width + xs.whole);
    const std::uint32_t* lower = sampler.texels;
    const std::uint32_t* upper = sampler.texels + sampler.width;
    const Words16 across = bothWordsOf(weightsOf(xs.fraction));
    Pixels8 low;
    Pixels8 high;
    eightPairsAt(low, high, lower, at);
    const Split8 below = mixPairs(low, high, across);
    eightPairsAt(low, high, upper, at);
    const Split8 above = mixPairs(low, high, across);
    into = joinedOf(mixSplit(below, above, bothWordsOf(weightsOf(ys.fraction))));
}

/// Puts eight samples into `into` as `putFourAsRead` puts each four, to the same pixels.
[[gnu::always_inline]] inline void putEightAsRead(std::uint32_t* into, const Pixels8& samples, const SamplesPut& put) {
    if (!put.over) {
        storeEight(into, samples | put.forcedAlpha);
        return;
    }
    blendEight(into, samples, *put.over, put.split);
}

/// Eight places along a walk from `start`, stepped by `step`, of the pixels from `first` on of a span of `count`, each
/// lane past the span's ends at the place of the pixel of the span nearest to it.
[[gnu::always_inline]] inline void eightPlacesWithin(EightPlaces& into, std::int64_t start, std::int64_t step,
                                                     int first, int count) {
    Longs4 low;
    Longs4 high;
    fourPlaces(low, first, 1);
    fourPlaces(high, first + 4, 1);
    low = low > 0 ? low : 0;
    low = low < count - 1 ? low : count - 1;
    high = high > 0 ? high : 0;
    high = high < count - 1 ? high : count - 1;
    low = start + low * step;
    high = start + high * step;
    const auto lowWords = __builtin_bit_cast(Ints8, low);
    const auto highWords = __builtin_bit_cast(Ints8, high);
    into.whole = __builtin_shufflevector(lowWords, highWords, 1, 3, 5, 7, 9, 11, 13, 15);
    into.fraction =
        __builtin_bit_cast(Pixels8, __builtin_shufflevector(lowWords, highWords, 0, 2, 4, 6, 8, 10, 12, 14));
}

/// Samples the eight pixels from `first` on of a span of `count` along a walk whose reads all lie inside the texture,
/// from `x` and `y` texels each less half a texel, and puts in those from `from` to the span's end, each as
/// `putFourAsRead` puts it; the other lanes' pixels keep what they hold.
[[gnu::always_inline]] inline void putEightLanesAsRead(std::uint32_t* into, const Sampler& sampler, std::int64_t x,
                                                       std::int64_t y, const TexelWalk& walk, int first, int from,
                                                       int count, const SamplesPut& put) {
    EightPlaces across;
    EightPlaces up;
    eightPlacesWithin(across, x, walk.acrossStep, first, count);
    eightPlacesWithin(up, y, walk.upStep, first, count);
    Pixels8 samples;
    sampleEightInside(samples, sampler, across, up);
    const Ints8 lane = Ints8{0, 1, 2, 3, 4, 5, 6, 7} + first;
    const auto fresh = __builtin_bit_cast(Pixels8, (lane >= from) & (lane < count));
    const Pixels8 below = loadEight(into);
    const Pixels8 out = put.over ? blendedEight(tintedEight(samples, *put.over, put.split), below, *put.over)
                                 : samples | put.forcedAlpha;
    storeEight(into, (out & fresh) | (below & ~fresh));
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
                                                   int count, const SamplesPut& put, RowRoom room) {
    constexpr std::int64_t HALF = std::int64_t{1} << (FIXED_BITS - 1);
    std::array<std::uint32_t, 4> samples{};
    // Each lane's place less half a texel: its whole part is the first texel that it reads, and its fraction the
    // weight of the second.
    const std::int64_t x = walk.across - HALF;
    const std::int64_t y = walk.up - HALF;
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
            EightPlaces across;
            EightPlaces up;
            eightPlaces(across, x, walk.acrossStep);
            eightPlaces(up, y, walk.upStep);
            for (; i + 8 <= count; i += 8) {
                Pixels8 samples;
                sampleEightInside(samples, texture, across, up);
                putEightAsRead(into + i, samples, put);
                stepEight(across);
                stepEight(up);
            }
            fourPlaces(xs, x + i * walk.acrossStep, walk.acrossStep);
            fourPlaces(ys, y + i * walk.upStep, walk.upStep);
        }
        // Five to seven pixels left go in as one eight rather than as a four and a part of another, as most rows of a
        // small turned sprite, a locomotive's wheel, are that short: the span's last eight, or eight of the row
        // around a shorter span.
        if (count - i > 4) {
            const int first = i > 0 ? count - 8 : std::min(0, count + room.after - 8);
            if (first >= -room.before) {
                putEightLanesAsRead(into + first, texture, x, y, walk, first, i, count, put);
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

/// Samples `count` pixels along a walk and puts them into `into` as `put` says: as `walkClampedInto` does for a
/// clamped bilinear read, and as `walkEachInto` does for any other.
DUZEVA_WIDE_LOOP
void sampleWalkInto(std::uint32_t* into, const Sampler& sampler, const TexelWalk& walk, int count,
                    const SamplesPut& put, RowRoom room) {
    if (sampler.filter != TextureFilter::Bilinear || sampler.wrap != TextureWrap::Clamp) {
        walkEachInto(into, sampler, walk, count, put);
        return;
    }
    const Sampler texture = sampler;
    walkClampedInto(into, texture, walk, count, put, room);
}

/// A row of a triangle to sample along its walk and put in as it is read: `count` pixels into `into`, with `room` in
/// its row around them.
struct WalkedRow {
    std::uint32_t* into;
    TexelWalk walk;
    int count;
    RowRoom room;
};

/// Samples and puts in each of `rows` as `sampleWalkInto` does. The read's choice and the call are made once for them
/// all, rather than again for every row of a small turned sprite.
DUZEVA_WIDE_LOOP
void sampleWalksInto(const WalkedRow* rows, int rowCount, const Sampler& sampler, const SamplesPut& put) {
    if (sampler.filter != TextureFilter::Bilinear || sampler.wrap != TextureWrap::Clamp) {
        for (int i = 0; i < rowCount; ++i) {
            walkEachInto(rows[i].into, sampler, rows[i].walk, rows[i].count, put);
        }
        return;
    }
    const Sampler texture = sampler;
    for (int i = 0; i < rowCount; ++i) {
        const WalkedRow& row = rows[i];
        walkClampedInto(row.into, texture, row.walk, row.count, put, row.room);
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
[[gnu::always_inline]] inline void shadeEightOf(Pixels8& out, const std::uint32_t* texels, const float* matrix,
                                                const Channels8& weights) {
    Pixels8 pixels;
    std::memcpy(&pixels, texels, sizeof pixels);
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
};

/// Puts `steps` into every lane of `lanes`.
[[gnu::always_inline]] inline void putInLanes(StepLanes& lanes, const ChannelSteps& steps) {
    for (std::size_t i = 0; i < 4; ++i) {
        lanes.scale[i] = Pixels8{} + steps.scale[i];
        lanes.offset[i] = Pixels8{} + steps.offset[i];
    }
}

/// Shades eight texels by the whole-number steps of each channel, to what `shadeEightOf` gives them through the
/// matrix and tint that the steps were found for. Each channel's steps keep it inside its byte.
[[gnu::always_inline]] inline void shadeEightInSteps(Pixels8& out, const std::uint32_t* texels,
                                                     const StepLanes& steps) {
    Pixels8 pixels;
    std::memcpy(&pixels, texels, sizeof pixels);
    const Pixels8 red = ((pixels & 0xFFU) * steps.scale[0] + steps.offset[0]) >> STEP_FRACTION_BITS;
    const Pixels8 green = (((pixels >> 8) & 0xFFU) * steps.scale[1] + steps.offset[1]) >> STEP_FRACTION_BITS;
    const Pixels8 blue = (((pixels >> 16) & 0xFFU) * steps.scale[2] + steps.offset[2]) >> STEP_FRACTION_BITS;
    const Pixels8 alpha = ((pixels >> 24) * steps.scale[3] + steps.offset[3]) >> STEP_FRACTION_BITS;
    out = red | green << 8 | blue << 16 | alpha << 24;
}

/// Shades eight texels by the steps where they are given, else through the matrix under the tint's weights.
[[gnu::always_inline]] inline void shadeEightBy(Pixels8& out, const std::uint32_t* texels, const float* matrix,
                                                const Channels8& weights, const StepLanes* steps) {
    if (steps) {
        shadeEightInSteps(out, texels, *steps);
    } else {
        shadeEightOf(out, texels, matrix, weights);
    }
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
bool keepsClearClear(const DrawState& state) {
    const std::array<float, 20>& rows = state.colorMatrix;
    return state.shader == Shader::Unlit || (rows[15] == 0 && rows[16] == 0 && rows[17] == 0 && !(rows[19] > 0));
}

/// Shades `count` texels through `matrix` where it is not null, under the tint's weights: for each pixel, in runs of
/// `stride` for red, green, blue and alpha, or the same four for all where `stride` is 0; or, where `steps` is not
/// null, by those, which give the same. Puts them into `into` as they are where `over` is null, or blends them over
/// what lies there as it says; where `skipsClear`, eight wholly clear texels, which that blend would leave out, are
/// not shaded.
DUZEVA_WIDE_LOOP
void shadeRun(std::uint32_t* into, const std::uint32_t* texels, int count, const float* matrix, const float* weights,
              std::size_t stride, const Over* over, bool skipsClear, const ChannelSteps* steps) {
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
    const StepLanes* const inSteps = steps ? &stepLanes : nullptr;
    // The shaded sources are blended under no tint of their own, straight from the vector they are shaded in.
    const Split8 untinted{};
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

/// The tint of each of `count` pixels, stepped from one to the next as a row is walked, into `scratch` in runs of
/// red, green, blue and alpha as long as the runs of eight that are shaded at once; gives their length.
std::size_t stepTint(std::array<float, 4> tint, const std::array<float, 4>& step, int count,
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
void shadeRunUnderTint(std::uint32_t* into, const std::uint32_t* texels, int count, const float* matrix,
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

/// The steps by which a colour matrix that weighs each channel by itself alone, under one tint, shades each channel;
/// none for another matrix, or where no steps give every one of a channel's 256 values as the floats do, as where the
/// shading clamps some of them.
std::optional<ChannelSteps> channelStepsOf(const std::array<float, 20>& matrix, const std::array<float, 4>& tint) {
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::size_t column = 0; column < 4; ++column) {
            if (column != row && matrix[5 * row + column] != 0) {
                return std::nullopt;
            }
        }
    }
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
    ChannelSteps steps;
    for (std::size_t channel = 0; channel < 4; ++channel) {
        const auto byteOf = [&](std::size_t value) {
            return static_cast<std::int64_t>((shaded[value] >> (8 * channel)) & 0xFFU);
        };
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
                highest = std::min(highest, (byteOf(value) + 1) * STEP_ONE - 1 - at);
            }
            if (scale >= 0 && lowest <= highest) {
                steps.scale[channel] = static_cast<std::uint32_t>(scale);
                steps.offset[channel] = static_cast<std::uint32_t>(lowest + (highest - lowest) / 2);
                found = true;
            }
        }
        if (!found) {
            return std::nullopt;
        }
    }
    return steps;
}

void blendAny(std::uint32_t* into, const std::uint32_t* from, int count, std::uint32_t forcedAlpha,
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

} // namespace

void shadeInFloats(std::uint32_t* into, const std::uint32_t* texels, int count, const float* matrix,
                   std::array<float, 4> tint, const std::array<float, 4>* tintStep, std::vector<float>& scratch) {
    shadeRunUnderTint(into, texels, count, matrix, tint, tintStep, scratch, nullptr, false);
}

void blendRowOver(std::uint32_t* into, const std::uint32_t* from, int count, const RowPut& put) {
    blendOver(into, from, count, Over(put.forcedAlpha, put.tint, put.premultiplied));
}

void sampleRowOfPairs(std::uint32_t* into, const std::uint32_t* lower, const std::uint32_t* upper, int upWeight,
                      const std::int32_t* pairs, const std::uint16_t* weights, int count, const RowPut& put) {
    const Over over(put.forcedAlpha, put.tint, put.premultiplied);
    const Over* how = put.copies ? nullptr : &over;
    if (!upper) {
        sampleMixedInto(into, lower, pairs, weights, count, put.forcedAlpha, how);
        return;
    }
    sampleInto(into, lower, upper, upWeight, pairs, weights, count, put.forcedAlpha, how);
}

void Rasteriser::clear(const Canvas& canvas, const PixelBox& box, std::uint32_t color) {
    const PixelBox inside = box.intersected(canvas.box());
    if (inside.isEmpty()) {
        return;
    }
    if (!canvas.writesAlpha) {
        color |= ALPHA_MASK;
    }
    for (int y = inside.bottom; y < inside.top; ++y) {
        std::fill_n(canvas.row(y) + inside.left, inside.right - inside.left, color);
    }
}

float roundedHalfAway(float value) {
    // Past 2^23 every float is whole; the limit keeps the truncation inside an int.
    constexpr float WHOLE_FROM = 1 << 30;
    if (!(std::fabs(value) < WHOLE_FROM)) {
        return value;
    }
    auto whole = static_cast<float>(static_cast<std::int32_t>(value));
    // Exact, as a float and its truncation lie within one of each other.
    const float part = value - whole;
    if (part >= 0.5F) {
        whole += 1;
    } else if (part <= -0.5F) {
        whole -= 1;
    }
    // A value just below zero rounds to zero below it.
    return std::copysign(whole, value);
}

Rasteriser::Placing Rasteriser::placingOf(const DrawState& state) {
    const Matrix4& p = state.projection;
    return {{p[0], p[1], 0, 0},
            {p[4], p[5], 0, 0},
            {p[12], p[13], 0, 0},
            {static_cast<float>(state.viewport.left), static_cast<float>(state.viewport.bottom), 0, 0},
            {static_cast<float>(state.viewport.right - state.viewport.left),
             static_cast<float>(state.viewport.top - state.viewport.bottom), 0, 0},
            state.swapsRedAndBlue};
}

namespace {

using Floats4 = float __attribute__((vector_size(16)));

/// The first four floats at `four`.
Floats4 loadFour(const void* four) {
    Floats4 loaded;
    std::memcpy(&loaded, four, sizeof loaded);
    return loaded;
}

// A vertex and a placed corner are read and written four floats at a time: a place and texture coordinates, then a
// colour.
static_assert(std::is_standard_layout_v<Vertex> && offsetof(Vertex, color) == sizeof(Floats4));
static_assert(std::is_standard_layout_v<Rasteriser::Placed> && offsetof(Rasteriser::Placed, color) == sizeof(Floats4));

/// Four lanes of one value, as a constant that is loaded whole rather than spread from one lane each time.
constexpr Floats4 fourOf(float value) {
    return Floats4{value, value, value, value};
}

/// `roundedHalfAway` of each of four, by the same steps.
[[gnu::always_inline]] inline Floats4 roundedHalfAwayFour(const Floats4& value) {
    constexpr std::int32_t SIGN = std::numeric_limits<std::int32_t>::min();
    constexpr Ints4 SIGNS = {SIGN, SIGN, SIGN, SIGN};
    const Ints4 bits = __builtin_bit_cast(Ints4, value);
    const Ints4 inReach = __builtin_bit_cast(Floats4, bits & ~SIGNS) < fourOf(1 << 30);
    // Only those within reach are truncated, as a conversion of any other leaves the int's range.
    const Floats4 near = __builtin_bit_cast(Floats4, __builtin_bit_cast(Ints4, value) & inReach);
    Floats4 whole = __builtin_convertvector(__builtin_convertvector(near, Ints4), Floats4);
    const Floats4 part = near - whole;
    whole = part >= fourOf(0.5F) ? whole + fourOf(1) : part <= fourOf(-0.5F) ? whole - fourOf(1) : whole;
    const Ints4 signed_ = (__builtin_bit_cast(Ints4, whole) & ~SIGNS) | (bits & SIGNS);
    return inReach != 0 ? __builtin_bit_cast(Floats4, signed_) : value;
}

} // namespace

void Rasteriser::place(const Placing& placing, const Vertex& vertex, Placed& placed) {
    // Both axes at once, each by the steps and in the order of the one alone, so that the places are those to the bit.
    const Floats4 corner = loadFour(&vertex);
    const Floats4 x = __builtin_shufflevector(corner, corner, 0, 0, 0, 0);
    const Floats4 y = __builtin_shufflevector(corner, corner, 1, 1, 1, 1);
    const Floats4 clip =
        loadFour(placing.byX.data()) * x + loadFour(placing.byY.data()) * y + loadFour(placing.offset.data());
    Floats4 pixels =
        loadFour(placing.origin.data()) + (clip + fourOf(1)) * fourOf(0.5F) * loadFour(placing.size.data());
    // Clamped as `std::clamp` clamps, which leaves a value that is not a number as it is.
    pixels = pixels < fourOf(-FAR_PIXELS) ? fourOf(-FAR_PIXELS) : pixels;
    pixels = fourOf(FAR_PIXELS) < pixels ? fourOf(FAR_PIXELS) : pixels;
    const Floats4 snapped = roundedHalfAwayFour(pixels * fourOf(SUBPIXELS_F)) / fourOf(SUBPIXELS_F);
    const Floats4 at = __builtin_shufflevector(snapped, corner, 0, 1, 6, 7);
    std::memcpy(static_cast<void*>(&placed), &at, sizeof at);
    const Floats4 color = loadFour(&vertex.color) * fourOf(255);
    const Floats4 ordered = placing.swapsRedAndBlue ? __builtin_shufflevector(color, color, 2, 1, 0, 3) : color;
    std::memcpy(placed.color.data(), &ordered, sizeof ordered);
}

void Rasteriser::draw(const DrawState& state, std::span<const Vertex> vertices,
                      std::span<const std::uint32_t> indices) {
    if (state.clip.isEmpty() || state.viewport.isEmpty()) {
        return;
    }
    if (state.keptCorners != 0) {
        drawKept(state, vertices, indices);
        return;
    }
    // The corners' buffers only grow: each corner that a triangle reads is placed first, so a large draw after a small
    // one, as where a box is drawn again with a few triangles of a draw, fills no corner that it does not place.
    _corners = vertices.size();
    if (_placed.size() < _corners) {
        _placed.resize(_corners);
    }
    const Placing placing = placingOf(state);
    if (indices.size() >= vertices.size()) {
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            place(placing, vertices[i], _placed[i]);
        }
    } else {
        // A few triangles of a large draw, as where it is drawn again in a small box: only their corners.
        // A corner left from an earlier draw holds an older count than this one's.
        if (_placedIn.size() < _corners) {
            _placedIn.resize(_corners, 0);
        }
        ++_placing;
        for (const std::uint32_t index : indices) {
            if (index < vertices.size() && _placedIn[index] != _placing) {
                _placedIn[index] = _placing;
                place(placing, vertices[index], _placed[index]);
            }
        }
    }
    const std::size_t triangles = indices.size() / 3;
    for (std::size_t triangle = 0; triangle < triangles; ++triangle) {
        const std::size_t first = 3 * triangle;
        if (triangle + 1 < triangles && fillRectangle(state, indices, first)) {
            ++triangle;
            continue;
        }
        const std::uint32_t a = indices[first];
        const std::uint32_t b = indices[first + 1];
        const std::uint32_t c = indices[first + 2];
        if (a >= _corners || b >= _corners || c >= _corners) {
            continue;
        }
        fillAnyTriangle(state, _placed[a], _placed[b], _placed[c]);
    }
}

std::size_t Rasteriser::keptCornersHeld() const {
    return _keptPlaced.capacity();
}

Rasteriser::KeptStretch Rasteriser::keptCornersOf(const DrawState& state, std::span<const Vertex> vertices) {
    const std::size_t slot = state.keptCorners - 1;
    if (_keptCorners.size() <= slot) {
        _keptCorners.resize(slot + 1);
    }
    KeptCorners& kept = _keptCorners[slot];
    if (kept.round != _keptCornersRound || kept.vertices != vertices.data() || kept.count != vertices.size() ||
        std::memcmp(kept.projection.data(), state.projection.data(), sizeof kept.projection) != 0 ||
        kept.viewport != state.viewport || kept.swapsRedAndBlue != state.swapsRedAndBlue) {
        kept.vertices = vertices.data();
        kept.count = vertices.size();
        kept.projection = state.projection;
        kept.viewport = state.viewport;
        kept.swapsRedAndBlue = state.swapsRedAndBlue;
        kept.placing = placingOf(state);
        // A new stamp leaves every corner and pair that its stretch of the room holds unkept. A stretch taken in an
        // earlier round may be another draw's now.
        kept.stamp = ++_keptCornersStamp;
        if (kept.round != _keptCornersRound || kept.room < kept.count) {
            kept.first = _keptTaken;
            kept.room = kept.count;
            _keptTaken += kept.count;
            if (_keptPlaced.size() < _keptTaken) {
                _keptPlaced.resize(_keptTaken);
                _keptPlacedIn.resize(_keptTaken, 0);
                _keptPairs.resize(_keptTaken);
            }
        }
        kept.round = _keptCornersRound;
    }
    return {kept.count,
            kept.stamp,
            &kept.placing,
            _keptPlaced.data() + kept.first,
            _keptPlacedIn.data() + kept.first,
            _keptPairs.data() + kept.first};
}

const Rasteriser::KeptCorners::Pair& Rasteriser::keptPairOf(const KeptStretch& kept, std::span<const Vertex> vertices,
                                                            std::span<const std::uint32_t> indices, std::size_t first) {
    static const KeptCorners::Pair NONE;
    const std::uint32_t lead = indices[first];
    if (lead >= kept.count) {
        return NONE;
    }
    KeptCorners::Pair& pair = kept.pairs[lead];
    const std::array<std::uint32_t, 5> others = {indices[first + 1], indices[first + 2], indices[first + 3],
                                                 indices[first + 4], indices[first + 5]};
    if (pair.stamp == kept.stamp && pair.others == others) {
        return pair;
    }
    std::array<const Placed*, 6> corners{};
    for (std::size_t i = 0; i < 6; ++i) {
        const std::uint32_t index = indices[first + i];
        if (index >= kept.count) {
            return NONE;
        }
        if (kept.placedIn[index] != kept.stamp) {
            kept.placedIn[index] = kept.stamp;
            place(*kept.placing, vertices[index], kept.placed[index]);
        }
        corners[i] = &kept.placed[index];
    }
    const std::optional<Upright> upright = uprightOf(corners);
    pair.stamp = kept.stamp;
    pair.others = others;
    pair.upright = upright.has_value();
    if (upright) {
        pair.found = *upright;
    }
    return pair;
}

void Rasteriser::drawKept(const DrawState& state, std::span<const Vertex> vertices,
                          std::span<const std::uint32_t> indices) {
    const KeptStretch kept = keptCornersOf(state, vertices);
    const std::size_t triangles = indices.size() / 3;
    for (std::size_t triangle = 0; triangle < triangles; ++triangle) {
        const std::size_t first = 3 * triangle;
        if (triangle + 1 < triangles) {
            if (const KeptCorners::Pair& pair = keptPairOf(kept, vertices, indices, first); pair.upright) {
                fillUpright(state, pair.found);
                ++triangle;
                continue;
            }
        }
        const std::array<std::uint32_t, 3> corners = {indices[first], indices[first + 1], indices[first + 2]};
        if (corners[0] >= kept.count || corners[1] >= kept.count || corners[2] >= kept.count) {
            continue;
        }
        for (const std::uint32_t index : corners) {
            if (kept.placedIn[index] != kept.stamp) {
                kept.placedIn[index] = kept.stamp;
                place(*kept.placing, vertices[index], kept.placed[index]);
            }
        }
        fillAnyTriangle(state, kept.placed[corners[0]], kept.placed[corners[1]], kept.placed[corners[2]]);
    }
}

namespace {

/// Eight pixel columns' first and second texel columns, and the second's weight, a lane each.
struct EightColumns {
    Ints8 firsts;
    Ints8 seconds;
    Ints8 weights;
};

/// Where the eight pixel columns from column `from` of a clamped bilinear read fall, put in `into`: each lane takes
/// the steps of `reachOf` in its order, in floats, so that it comes out to the bit as a column alone.
[[gnu::always_inline]] inline void clampedReachesOf(int size, float uLeft, float left, float uPerPixel, int from,
                                                    EightColumns& into) {
    const Ints8 lanes = {0, 1, 2, 3, 4, 5, 6, 7};
    const Ints8 lastTexel = Ints8{} + (size - 1);
    const Floats8 far = Floats8{} + FAR_TEXELS;
    const Floats8 column = __builtin_convertvector(lanes + from, Floats8);
    const Floats8 u = uLeft + (column + 0.5F - left) * uPerPixel;
    const Floats8 texel = u * static_cast<float>(size);
    // Clamped as `std::clamp` clamps, which leaves a value that is not a number as it is.
    Floats8 shifted = texel - 0.5F;
    shifted = shifted < -far ? -far : shifted;
    shifted = far < shifted ? far : shifted;
    const Ints8 truncated = __builtin_convertvector(shifted, Ints8);
    const Ints8 below = __builtin_convertvector(truncated, Floats8) > shifted ? truncated - 1 : truncated;
    const Ints8 weight =
        __builtin_convertvector((shifted - __builtin_convertvector(below, Floats8)) * WEIGHT_ONE + 0.5F, Ints8);
    const Ints8 firstTexel = below < 0 ? 0 : below > lastTexel ? lastTexel : below;
    const Ints8 next = below + 1;
    into.seconds = next < 0 ? 0 : next > lastTexel ? lastTexel : next;
    // A weight that rounds up to a whole texel reads the second texel alone.
    const Ints8 whole = weight == WEIGHT_ONE;
    into.firsts = whole ? into.seconds : firstTexel;
    into.weights = whole ? 0 : weight;
}

/// Stores the eight columns of `eight` as the eight from column `i` of `columns`, two by two, and their weights.
[[gnu::always_inline]] inline void storeColumns(const EightColumns& eight, int i, std::int32_t* columns,
                                                std::uint16_t* weights) {
    const Ints8 low = __builtin_shufflevector(eight.firsts, eight.seconds, 0, 8, 1, 9, 2, 10, 3, 11);
    const Ints8 high = __builtin_shufflevector(eight.firsts, eight.seconds, 4, 12, 5, 13, 6, 14, 7, 15);
    std::memcpy(columns + 2 * i, &low, sizeof low);
    std::memcpy(columns + 2 * i + LANES, &high, sizeof high);
    const Words8 narrow = __builtin_convertvector(eight.weights, Words8);
    std::memcpy(weights + i, &narrow, sizeof narrow);
}

/// `reachesAcross` for a clamped bilinear read, eight columns at a time, each as a column alone.
DUZEVA_WIDE_LOOP
int reachesAcrossClamped(int size, float uLeft, float left, float uPerPixel, int first, int count,
                         std::int32_t* columns, std::uint16_t* weights) {
    int i = 0;
    for (; i + LANES <= count; i += LANES) {
        EightColumns eight;
        clampedReachesOf(size, uLeft, left, uPerPixel, first + i, eight);
        storeColumns(eight, i, columns, weights);
    }
    return i;
}

} // namespace

int roomForReaches(int count) {
    return (count + LANES - 1) / LANES * LANES;
}

void reachesAcross(const Sampler& sampler, float uLeft, float left, float uPerPixel, int first, int count,
                   std::int32_t* columns, std::uint16_t* weights, int room) {
    int i = 0;
    if (sampler.filter == TextureFilter::Bilinear && sampler.wrap == TextureWrap::Clamp) {
        // Each lane finds its own column alone, so those past the last are found as they would be in a longer row.
        const int found = room >= roomForReaches(count) ? roomForReaches(count) : count;
        if (found >= LANES) {
            i = std::min(count,
                         reachesAcrossClamped(sampler.width, uLeft, left, uPerPixel, first, found, columns, weights));
        }
    }
    for (; i < count; ++i) {
        const float u = uLeft + (static_cast<float>(first + i) + 0.5F - left) * uPerPixel;
        const Reach reach = reachOf(u, sampler.width, sampler);
        columns[2 * i] = reach.first;
        columns[2 * i + 1] = reach.second;
        weights[i] = static_cast<std::uint16_t>(reach.weight);
    }
}

/// Asks for the cache line that holds `pixel` without waiting for it; it never faults, wherever `pixel` points.
/// Written out, as g++ drops the built-in prefetch from a lambda that does nothing else, such as those that ask for
/// the rows ahead below.
inline void fetchLine(const std::uint32_t* pixel) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" ::"m"(*pixel));
#else
    __builtin_prefetch(pixel);
#endif
}

/// Pixels, or texels, in a cache line.
constexpr int PIXELS_A_LINE = 16;

/// The cache line that holds `pixel`, counted from the start of memory.
inline std::uintptr_t lineOf(const std::uint32_t* pixel) {
    return reinterpret_cast<std::uintptr_t>(pixel) / (PIXELS_A_LINE * sizeof(std::uint32_t));
}

/// Asks for every line that holds the pixels, or texels, of `row` from column `first` to `last`: two lines a turn, as
/// the loop's own steps cost as much as the asking.
inline void fetchLines(const std::uint32_t* row, int first, int last) {
    int x = first;
    for (; x + PIXELS_A_LINE < last; x += 2 * PIXELS_A_LINE) {
        fetchLine(row + x);
        fetchLine(row + x + PIXELS_A_LINE);
    }
    if (x < last) {
        fetchLine(row + x);
    }
    fetchLine(row + last);
}

/// Makes `buffer` hold at least `count` elements. It never shrinks, so as rectangles of other widths and pictures of
/// other sizes take turns, what it holds past a small one's needs is not filled again for the next large one.
template <typename T>
[[gnu::always_inline]] inline void holdAtLeast(std::vector<T>& buffer, std::size_t count) {
    if (buffer.size() < count) [[unlikely]] {
        buffer.resize(count);
    }
}

/// How many rows ahead of the one reached an upright rectangle asks for the lines of the texels that it reads.
constexpr int TEXEL_ROWS_FETCHED_AHEAD = 2;
/// The most rows of an upright rectangle, or of a turned triangle, sampled by one call: a sprite's rows are short, so
/// the call and what it settles are made once for them all, and an upright rectangle's lines of texels, asked for as
/// its rows are gathered, stay inside the nearest cache until they are sampled.
constexpr std::size_t SAMPLED_ROWS_AT_ONCE = 16;

struct Rasteriser::RowSampling {
    RowSampling(const DrawState& state, const Blend& blend, const ColumnPlan& plan, bool inPairs,
                const std::array<float, 4>& tint)
        : blend(blend),
          plan(plan),
          tint(tint),
          inPairs(inPairs),
          putsAsSampled(inPairs && (blend.copies || blend.over)),
          forcedAlpha(state.canvas.writesAlpha ? 0 : ALPHA_MASK),
          over(forcedAlpha, blend.plain ? nullptr : blend.weights.data(), blend.premultiplied),
          how(blend.copies ? nullptr : &over) {}

    RowSampling(const RowSampling&) = delete;
    RowSampling& operator=(const RowSampling&) = delete;

    const Blend& blend;
    /// Read only where the rows are not sampled by their pairs: its weights for each channel are set up only then.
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

namespace {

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

} // namespace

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

namespace {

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

} // namespace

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
        for (int y = box.bottom; y < box.top; ++y) {
            blendSpan(state, box.left, y, count, shaded);
        }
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
        holdAtLeast(_pairWeightsByChannel, 4 * static_cast<std::size_t>(columnRoom));
        read = reachPlanAndPairs(sampler.width, uLeft, left, uPerPixel, box.left, count, _columns.data(),
                                 _columnWeights.data(), _pairs.data(), _pairWeightsByChannel.data(), paired);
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
        std::fill_n(_texels.begin(), count, *one);
        for (int y = box.bottom; y < box.top; ++y) {
            blendRow(state, blend, box.left, y, count, _texels.data(), color);
        }
        return;
    }
    holdAtLeast(_mixedRow, static_cast<std::size_t>(sampler.width));
    // A picture through a colour matrix that changes from frame to frame, on samples that do not: those are kept.
    KeptSamples* kept = nullptr;
    if (state.keepsSamples && sampler.texture != 0 && state.shader == Shader::ColorMatrix) {
        const KeptSamples::Key key =
            keyOfSamples(state, {left, right, bottom, top, uLeft, uRight, vBottom, vTop}, false);
        const PixelBox whole = centresWithin(upright).intersected(state.canvas.box());
        kept = keptSamplesOf(key, state, whole, box != whole, uLeft, left, uPerPixel);
    }
    const bool inPairs = !kept && !consecutive &&
                         (clampedBilinear ? paired
                                          : pairColumns(_columns.data(), _columnWeights.data(), count, sampler.width,
                                                        _pairs, _pairWeightsByChannel));
    // Where the texels are not sampled by their pairs, each pixel's weight is read four channels at once.
    if (!inPairs && !(consecutive && (oneWeight || !anyWeight))) {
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
        if (kept && kept->rowKept[static_cast<std::size_t>(y - kept->box.bottom)]) {
            // The colours kept since the last frame have left the nearer caches: those are asked for instead.
            fetchLines(kept->colorsOfRow(y), box.left - kept->box.left, box.right - 1 - kept->box.left);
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
    const RowSampling rows(
        state, blend,
        {_columns.data(), _columnWeights.data(), _columnWeightsByChannel.data(), consecutive, anyWeight, oneWeight},
        inPairs, color);
    for (int y = box.bottom; y < box.bottom + TEXEL_ROWS_FETCHED_AHEAD; ++y) {
        fetchTexelsOf(y);
    }
    // Where rows are cut to their texels not wholly clear: the first pixel of the last row cut that reads any, and
    // the first past it that reads none.
    int readsFrom = 0;
    int readsPast = count;
    // Rows whose pairs of texels are sampled and put in at once are gathered, and sampled a batch at a time by one
    // call that makes its constants once, rather than once a row: a sprite's rows are short.
    std::array<SampledRow, SAMPLED_ROWS_AT_ONCE> batch;
    int held = 0;
    for (int y = box.bottom; y < box.top; ++y) {
        fetchTexelsOf(y + TEXEL_ROWS_FETCHED_AHEAD);
        const Reach up = reachUpOf(y);
        int start = 0;
        int end = count;
        if (cutsClear) {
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
        if (kept) {
            // The whole row inside the canvas is sampled, by the same steps, the first time that any of it is drawn.
            const int keptWidth = kept->box.right - kept->box.left;
            const auto row = static_cast<std::size_t>(y - kept->box.bottom);
            std::uint32_t* colors = kept->colorsOfRow(y);
            if (!kept->rowKept[row]) {
                const std::uint32_t* sampled = texelsOfRow(sampler, up, kept->plan, 0, keptWidth, kept->plan.leftmost,
                                                           kept->plan.rightmost, colors);
                if (sampled != colors) {
                    std::copy_n(sampled, keptWidth, colors);
                }
                kept->rowKept[row] = true;
            }
            blendRow(state, blend, box.left + start, y, end - start, colors + (box.left + start - kept->box.left),
                     color);
            continue;
        }
        if (rows.putsAsSampled) {
            const std::uint32_t* lower = sampler.texels + static_cast<std::ptrdiff_t>(up.first) * sampler.width;
            const std::uint32_t* upper =
                up.weight == 0 ? lower : sampler.texels + static_cast<std::ptrdiff_t>(up.second) * sampler.width;
            batch[held++] =
                SampledRow{state.canvas.row(y) + box.left + start, lower, upper, up.weight, start, end - start};
            if (held == static_cast<int>(batch.size())) {
                sampleRowsOf(batch.data(), held, _pairs.data(), _pairWeightsByChannel.data(), rows.forcedAlpha,
                             rows.how);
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
        sampleRowsOf(batch.data(), held, _pairs.data(), _pairWeightsByChannel.data(), rows.forcedAlpha, rows.how);
    }
}

namespace {

/// The eight pixel columns from column `i`, taken apart from their pairs; given in `into`, as a wide vector cannot
/// be returned from a function that the baseline build also makes.
[[gnu::always_inline]] inline void eightColumnsAt(const std::int32_t* columns, const std::uint16_t* weights, int i,
                                                  EightColumns& into) {
    Ints8 low;
    Ints8 high;
    std::memcpy(&low, columns + 2 * i, sizeof low);
    std::memcpy(&high, columns + 2 * i + LANES, sizeof high);
    Words8 narrow;
    std::memcpy(&narrow, weights + i, sizeof narrow);
    into.weights = __builtin_convertvector(narrow, Ints8);
    into.firsts = __builtin_shufflevector(low, high, 0, 2, 4, 6, 8, 10, 12, 14);
    into.seconds = __builtin_shufflevector(low, high, 1, 3, 5, 7, 9, 11, 13, 15);
}

/// What `planOf` finds of a row's pixel columns weighed eight at a time, the lanes' findings folded into one.
struct PlanLanes {
    bool anyWeight = false;
    bool oneWeight = true;
    bool consecutive = true;
    bool ascending = true;
    std::int32_t leftmost = 0;
    std::int32_t rightmost = 0;
};

/// Whether every lane of a comparison's eight holds true.
[[gnu::always_inline]] inline bool allOf(const Ints8& truths) {
    return noneOf(__builtin_bit_cast(Pixels8, ~truths), ~0U);
}

/// The least of eight lanes, or where `MOST` the most: each half folded over the other, three times.
template <bool MOST>
[[gnu::always_inline]] inline std::int32_t foldedOf(const Ints8& eight) {
    Ints8 lanes = eight;
    Ints8 other = __builtin_shufflevector(lanes, lanes, 4, 5, 6, 7, 0, 1, 2, 3);
    lanes = MOST ? (lanes > other ? lanes : other) : (lanes < other ? lanes : other);
    other = __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1, 6, 7, 4, 5);
    lanes = MOST ? (lanes > other ? lanes : other) : (lanes < other ? lanes : other);
    other = __builtin_shufflevector(lanes, lanes, 1, 0, 3, 2, 5, 4, 7, 6);
    lanes = MOST ? (lanes > other ? lanes : other) : (lanes < other ? lanes : other);
    return lanes[0];
}

/// What a row's pixel columns weighed eight at a time have shown so far, lane by lane, for `planOf` and for
/// `reachPlanAndPairs`, which pairs them too: each lane compares a column with the one before it, as the loop of one
/// does.
struct WeighedLanes {
    Ints8 anyWeight;
    Ints8 oneWeight;
    Ints8 consecutive;
    Ints8 ascending;
    Ints8 leftmost;
    Ints8 rightmost;
    Ints8 anyApart;
    Ints8 firstWeight;
    /// The first texel column that each lane would read where the columns are consecutive.
    Ints8 expected;
    Ints8 lastFirsts;
    Ints8 lastSeconds;
};

/// Lanes that have weighed no column yet, of a row whose first column reads from `firstColumn` and `secondColumn`
/// by `firstWeight`, on a texture `width` across.
[[gnu::always_inline]] inline void startWeighing(WeighedLanes& lanes, int firstColumn, int secondColumn,
                                                 int firstWeight, int width) {
    const Ints8 steps = {0, 1, 2, 3, 4, 5, 6, 7};
    const Ints8 every = Ints8{} == 0;
    lanes.anyWeight = Ints8{};
    lanes.rightmost = Ints8{};
    lanes.anyApart = Ints8{};
    lanes.oneWeight = every;
    lanes.consecutive = every;
    lanes.ascending = every;
    lanes.leftmost = Ints8{} + width;
    lanes.firstWeight = Ints8{} + firstWeight;
    // The first column is compared with itself, as the loop of one does not compare it.
    lanes.lastFirsts = Ints8{} + firstColumn;
    lanes.lastSeconds = Ints8{} + secondColumn;
    lanes.expected = lanes.lastFirsts + steps;
}

/// Weighs the eight pixel columns of `eight`, the eight from column `i`, into `lanes`, with `pairsApart` the lanes
/// that read two texels that are not neighbours; where `LAST`, only those before `count`.
template <bool LAST>
[[gnu::always_inline]] inline void weighEight(const EightColumns& eight, const Ints8& pairsApart, int i, int count,
                                              WeighedLanes& lanes) {
    const auto& [firsts, seconds, weight] = eight;
    const Ints8 firstsBefore = __builtin_shufflevector(lanes.lastFirsts, firsts, 7, 8, 9, 10, 11, 12, 13, 14);
    const Ints8 secondsBefore = __builtin_shufflevector(lanes.lastSeconds, seconds, 7, 8, 9, 10, 11, 12, 13, 14);
    const Ints8 least = firsts < seconds ? firsts : seconds;
    const Ints8 most = firsts > seconds ? firsts : seconds;
    Ints8 weighed = weight != 0;
    Ints8 alike = weight == lanes.firstWeight;
    Ints8 inOrder = (firsts == lanes.expected) & ((weight == 0) | (seconds == firsts + 1));
    Ints8 ascends = (seconds >= firsts) & (firsts >= firstsBefore) & (seconds >= secondsBefore);
    Ints8 apart = pairsApart;
    Ints8 lesser = least < lanes.leftmost;
    Ints8 greater = most > lanes.rightmost;
    if constexpr (LAST) {
        const Ints8 steps = {0, 1, 2, 3, 4, 5, 6, 7};
        const Ints8 shown = (steps + i) < count;
        weighed &= shown;
        alike |= ~shown;
        inOrder |= ~shown;
        ascends |= ~shown;
        apart &= shown;
        lesser &= shown;
        greater &= shown;
    }
    lanes.anyWeight |= weighed;
    lanes.oneWeight &= alike;
    lanes.consecutive &= inOrder;
    lanes.ascending &= ascends;
    lanes.anyApart |= apart;
    lanes.leftmost = lesser != 0 ? least : lanes.leftmost;
    lanes.rightmost = greater != 0 ? most : lanes.rightmost;
    lanes.lastFirsts = firsts;
    lanes.lastSeconds = seconds;
    lanes.expected += LANES;
}

/// The plan that the lanes have weighed, folded in the vectors: lane by lane, out of them, it cost the caller over
/// half as much as the weighing.
[[gnu::always_inline]] inline PlanLanes planOfLanes(const WeighedLanes& lanes) {
    return {!noneOf(__builtin_bit_cast(Pixels8, lanes.anyWeight), ~0U),
            allOf(lanes.oneWeight),
            allOf(lanes.consecutive),
            allOf(lanes.ascending),
            foldedOf<false>(lanes.leftmost),
            foldedOf<true>(lanes.rightmost)};
}

/// The first `count` pixel columns, eight at a time, as `planOf` weighs them one by one; the number weighed, the
/// columns past it left to weigh alone.
DUZEVA_WIDE_LOOP
int planLanesOf(const std::int32_t* columns, const std::uint16_t* weights, int count, int width, PlanLanes& lanes) {
    WeighedLanes weighed;
    startWeighing(weighed, count > 0 ? columns[0] : 0, count > 0 ? columns[1] : 0, count > 0 ? weights[0] : 0, width);
    int i = 0;
    for (; i + LANES <= count; i += LANES) {
        EightColumns eight;
        eightColumnsAt(columns, weights, i, eight);
        weighEight<false>(eight, Ints8{}, i, count, weighed);
    }
    lanes = planOfLanes(weighed);
    return i;
}

/// Takes what the lanes found into `plan`, whose leftmost column is the texture's width until then.
void takeLanes(Rasteriser::ColumnPlan& plan, const PlanLanes& lanes) {
    plan.anyWeight = lanes.anyWeight;
    plan.oneWeight = lanes.oneWeight;
    plan.consecutive = lanes.consecutive;
    plan.ascending = lanes.ascending;
    plan.leftmost = std::min(plan.leftmost, static_cast<int>(lanes.leftmost));
    plan.rightmost = std::max(plan.rightmost, static_cast<int>(lanes.rightmost));
}

} // namespace

Rasteriser::ColumnPlan Rasteriser::planOf(const std::int32_t* columns, const std::uint16_t* weights, int count,
                                          int width) {
    ColumnPlan plan{.columns = columns, .weights = weights, .leftmost = width};
    // Fewer than eight are weighed one by one alone.
    PlanLanes lanes;
    const int weighed = count < LANES ? 0 : planLanesOf(columns, weights, count, width, lanes);
    if (weighed > 0) {
        takeLanes(plan, lanes);
    }
    for (int i = weighed; i < count; ++i) {
        const Reach reach{columns[2 * i], columns[2 * i + 1], weights[i]};
        plan.anyWeight |= reach.weight != 0;
        plan.oneWeight &= reach.weight == weights[0];
        plan.consecutive &= reach.first == columns[0] + i && (reach.weight == 0 || reach.second == reach.first + 1);
        plan.leftmost = std::min({plan.leftmost, reach.first, reach.second});
        plan.rightmost = std::max({plan.rightmost, reach.first, reach.second});
        plan.ascending &= reach.second >= reach.first &&
                          (i == 0 || (reach.first >= columns[2 * i - 2] && reach.second >= columns[2 * i - 1]));
    }
    return plan;
}

bool Rasteriser::planFetches(const ColumnPlan& plan, int count, bool clamped) {
    // Texel columns a line's width apart, from the leftmost read: a stretch lies across one or two lines.
    const int firstStretch = plan.leftmost / PIXELS_A_LINE;
    const int stretches = plan.rightmost / PIXELS_A_LINE - firstStretch + 1;
    // Clamped, the columns step evenly one way across: where a step is at most a stretch, they read nearly every
    // stretch between their ends.
    if (stretches <= 2 || (clamped && plan.rightmost - plan.leftmost <= PIXELS_A_LINE * (count - 1))) {
        return true;
    }
    // The first and the last column read in each stretch, which between them reach every line that it reads.
    _stretchReads.assign(2 * static_cast<std::size_t>(stretches), -1);
    int read = 0;
    for (int i = 0; i < 2 * count; ++i) {
        const int column = plan.columns[i];
        const auto stretch = static_cast<std::size_t>(column / PIXELS_A_LINE - firstStretch);
        std::int32_t& first = _stretchReads[2 * stretch];
        std::int32_t& last = _stretchReads[2 * stretch + 1];
        if (last < 0) {
            first = column;
            last = column;
            ++read;
        } else {
            first = std::min(first, column);
            last = std::max(last, column);
        }
    }
    // Where the columns read fill most of the span, asking for it whole costs least.
    if (5 * read >= 4 * stretches) {
        return true;
    }
    _fetchedColumns.clear();
    for (std::size_t stretch = 0; stretch < _stretchReads.size(); stretch += 2) {
        if (_stretchReads[stretch + 1] >= 0) {
            _fetchedColumns.push_back(_stretchReads[stretch]);
            if (_stretchReads[stretch + 1] != _stretchReads[stretch]) {
                _fetchedColumns.push_back(_stretchReads[stretch + 1]);
            }
        }
    }
    return false;
}

[[gnu::noinline]] void Rasteriser::fetchColumnsRead(const std::uint32_t* row, int from, int to) {
    std::uintptr_t lastLine = 0;
    for (auto column = std::ranges::lower_bound(_fetchedColumns, from);
         column != _fetchedColumns.end() && *column <= to; ++column) {
        const std::uint32_t* texel = row + *column;
        const std::uintptr_t line = lineOf(texel);
        if (line != lastLine) {
            fetchLine(texel);
            ++_texelLinesFetchedApart;
            lastLine = line;
        }
    }
}

namespace {

/// Puts the eight pixel columns of `eight` as the eight from column `i` of `pairs` and `weightsByChannel`, each as
/// `pairColumns` puts one; `apart` holds the lanes that read two texels that are not neighbours, whose pairs hold
/// nothing.
[[gnu::always_inline]] inline void pairEight(const EightColumns& eight, int width, int i, std::int32_t* pairs,
                                             std::uint16_t* weightsByChannel, Ints8& apart) {
    const auto& [firsts, seconds, weight] = eight;
    const Ints8 alone = (seconds == firsts) | (weight == 0);
    apart = ~alone & (seconds != firsts + 1);
    const Ints8 atEnd = firsts + 1 >= width;
    const Ints8 paired = (alone & atEnd) != 0 ? firsts - 1 : firsts;
    const Ints8 given = alone != 0 ? (atEnd != 0 ? Ints8{} + WEIGHT_ONE : Ints8{}) : weight;
    std::memcpy(pairs + i, &paired, sizeof paired);
    const Words8 each = __builtin_convertvector(given, Words8);
    const Words16 lowFour = __builtin_shufflevector(each, each, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
    const Words16 highFour = __builtin_shufflevector(each, each, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
    std::memcpy(weightsByChannel + 4 * i, &lowFour, sizeof lowFour);
    std::memcpy(weightsByChannel + 4 * i + 16, &highFour, sizeof highFour);
}

/// Pairs the first `count` pixel columns eight at a time, as `pairColumns` pairs them one by one; the number paired,
/// the columns past it left to pair alone, or -1 where a pixel of them reads two texels that are not neighbours.
DUZEVA_WIDE_LOOP
int pairEightsOf(const std::int32_t* columns, const std::uint16_t* weights, int count, int width, std::int32_t* pairs,
                 std::uint16_t* weightsByChannel) {
    int i = 0;
    for (; i + LANES <= count; i += LANES) {
        EightColumns eight;
        eightColumnsAt(columns, weights, i, eight);
        Ints8 apart;
        pairEight(eight, width, i, pairs, weightsByChannel, apart);
        if (!noneOf(__builtin_bit_cast(Pixels8, apart), ~0U)) {
            return -1;
        }
    }
    return i;
}

} // namespace

bool Rasteriser::pairColumns(const std::int32_t* columns, const std::uint16_t* weights, int count, int width,
                             std::vector<std::int32_t>& pairs, std::vector<std::uint16_t>& weightsByChannel) {
    // Where a pixel reads one texel alone (at an edge under the clamp, or nearest), its pair is that texel and the
    // next, which is given no weight; at the last column the one before and that texel, which is given all of it. The
    // mix is then the texel alone to the bit, so a neighbour read in a sprite of an atlas never shows, and no pair
    // reaches past the row.
    if (width < 2) {
        return false;
    }
    holdAtLeast(pairs, static_cast<std::size_t>(count));
    holdAtLeast(weightsByChannel, 4 * static_cast<std::size_t>(count));
    // Fewer than eight are paired one by one alone.
    const int paired =
        count < LANES ? 0 : pairEightsOf(columns, weights, count, width, pairs.data(), weightsByChannel.data());
    if (paired < 0) {
        return false;
    }
    for (int i = paired; i < count; ++i) {
        const int first = columns[2 * i];
        const int second = columns[2 * i + 1];
        const int weight = weights[i];
        const bool alone = second == first || weight == 0;
        if (!alone && second != first + 1) {
            return false;
        }
        const bool atEnd = first + 1 >= width;
        pairs[static_cast<std::size_t>(i)] = alone && atEnd ? first - 1 : first;
        putForEachChannel(weightsByChannel.data() + 4 * i, !alone ? weight : atEnd ? WEIGHT_ONE : 0);
    }
    return true;
}

namespace {

/// Stores, pairs and weighs into `lanes` the eight columns of `eight`, the eight from column `i` of
/// `reachPlanAndPairEights`; where `LAST`, weighed only before `count`, as the last eight may reach past it.
template <bool LAST>
[[gnu::always_inline]] inline void takeEight(const EightColumns& eight, int size, int i, int count,
                                             std::int32_t* columns, std::uint16_t* weights, std::int32_t* pairs,
                                             std::uint16_t* weightsByChannel, WeighedLanes& lanes) {
    storeColumns(eight, i, columns, weights);
    Ints8 apart;
    pairEight(eight, size, i, pairs, weightsByChannel, apart);
    weighEight<LAST>(eight, apart, i, count, lanes);
}

/// `reachesAcrossClamped`, `planLanesOf` and `pairEightsOf` in one loop, each lane as each of those finds it; lanes
/// from `count` on are found and stored too but leave the plan and the pairing alone. Sets `apart` where a pixel of
/// the first `count` reads two texels that are not neighbours.
DUZEVA_WIDE_LOOP
void reachPlanAndPairEights(int size, float uLeft, float left, float uPerPixel, int first, int count,
                            std::int32_t* columns, std::uint16_t* weights, std::int32_t* pairs,
                            std::uint16_t* weightsByChannel, PlanLanes& found, bool& apart) {
    EightColumns eight;
    clampedReachesOf(size, uLeft, left, uPerPixel, first, eight);
    WeighedLanes lanes;
    startWeighing(lanes, eight.firsts[0], eight.seconds[0], eight.weights[0], size);
    // Every eight but the last lies wholly before `count`.
    const int last = (count - 1) / LANES * LANES;
    if (last == 0) {
        takeEight<true>(eight, size, 0, count, columns, weights, pairs, weightsByChannel, lanes);
    } else {
        takeEight<false>(eight, size, 0, count, columns, weights, pairs, weightsByChannel, lanes);
        for (int i = LANES; i < last; i += LANES) {
            clampedReachesOf(size, uLeft, left, uPerPixel, first + i, eight);
            takeEight<false>(eight, size, i, count, columns, weights, pairs, weightsByChannel, lanes);
        }
        clampedReachesOf(size, uLeft, left, uPerPixel, first + last, eight);
        takeEight<true>(eight, size, last, count, columns, weights, pairs, weightsByChannel, lanes);
    }
    found = planOfLanes(lanes);
    apart = !noneOf(__builtin_bit_cast(Pixels8, lanes.anyApart), ~0U);
}

} // namespace

Rasteriser::ColumnPlan Rasteriser::reachPlanAndPairs(int width, float uLeft, float left, float uPerPixel, int first,
                                                     int count, std::int32_t* columns, std::uint16_t* weights,
                                                     std::int32_t* pairs, std::uint16_t* weightsByChannel,
                                                     bool& paired) {
    ColumnPlan plan{.columns = columns, .weights = weights, .leftmost = width};
    paired = false;
    if (count <= 0) {
        return plan;
    }
    PlanLanes lanes;
    bool apart = false;
    reachPlanAndPairEights(width, uLeft, left, uPerPixel, first, count, columns, weights, pairs, weightsByChannel,
                           lanes, apart);
    takeLanes(plan, lanes);
    // A pair reaches the texel after its first, so a row of one texel has none.
    paired = width >= 2 && !apart;
    return plan;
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
        sampleRowsOf(&row, 1, _pairs.data(), _pairWeightsByChannel.data(), 0, nullptr);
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
    blendRow(state, rows.blend, left + start, y, shown, texels, rows.tint);
}

const std::uint32_t* Rasteriser::texelsOfRow(const Sampler& sampler, const Reach& up, const ColumnPlan& plan, int start,
                                             int count, int from, int to, std::uint32_t* into) {
    const std::uint32_t* row = sampler.texels + static_cast<std::ptrdiff_t>(up.first) * sampler.width;
    if (up.weight != 0) {
        const std::uint32_t* above = sampler.texels + static_cast<std::ptrdiff_t>(up.second) * sampler.width;
        mixRows(row + from, above + from, up.weight, _mixedRow.data() + from, to - from + 1);
        row = _mixedRow.data();
    }
    // Consecutive texels are mixed faster a row at a time, as they are read in order.
    const std::int32_t* columns = plan.columns + 2 * start;
    if (plan.consecutive && !plan.anyWeight) {
        return row + columns[0];
    }
    if (plan.consecutive && plan.oneWeight) {
        mixRows(row + columns[0], row + columns[0] + 1, plan.weights[0], into, count);
        return into;
    }
    mixColumns(row, columns, plan.weightsByChannel + 4 * start, into, count);
    return into;
}

/// The most room that the samples of one draw take, and those of all of them together, with the texel columns that a
/// rectangle reads or the spans of a triangle's rows: a few megabytes.
constexpr long long MOST_KEPT_BYTES_A_DRAW = 1024 * 1024;
constexpr long long MOST_KEPT_BYTES = 4 * 1024 * 1024;
/// The most draws, rectangles and triangles, whose samples are kept or looked out for.
constexpr std::size_t MOST_KEPT_DRAWS = 1024;
/// Frames that kept samples stay unused before they are let go; `_lastUsedIn` counts those and the current one.
constexpr std::uint64_t FRAMES_KEPT_UNUSED = 2;

void Rasteriser::beginFrame() {
    ++_frame;
    const std::size_t counted = _lastUsedIn.size();
    _lastUsedIn[_frame % counted] = 0;
    // Idle, every draw kept was used in the last two frames, and looking through the table would let none go.
    std::size_t usedLately = 0;
    for (std::uint64_t back = 1; back <= std::min(_frame, FRAMES_KEPT_UNUSED); ++back) {
        usedLately += _lastUsedIn[(_frame - back) % counted];
    }
    if (usedLately == _keptSamples.size()) {
        return;
    }
    letGoOfSamplesUnusedSince(_frame - std::min(_frame, FRAMES_KEPT_UNUSED));
}

void Rasteriser::letGoOfSamplesUnusedSince(std::uint64_t frame) {
    for (auto kept = _keptSamples.begin(); kept != _keptSamples.end();) {
        const auto next = std::next(kept);
        if (kept->second->lastUsed < frame) {
            KeptTable::node_type spare = _keptSamples.extract(kept);
            // What it kept goes back to the heap: only the entry itself is taken up again.
            *spare.mapped() = KeptSamples{};
            if (_keptSamples.size() + _spareSamples.size() < MOST_KEPT_DRAWS) {
                _spareSamples.push_back(std::move(spare));
            }
        }
        kept = next;
    }
    _keptBytes = 0;
    _lastUsedIn.fill(0);
    for (const auto& [key, kept] : _keptSamples) {
        _keptBytes += kept->bytes();
        if (_frame - kept->lastUsed < _lastUsedIn.size()) {
            ++_lastUsedIn[kept->lastUsed % _lastUsedIn.size()];
        }
    }
}

std::size_t Rasteriser::KeptSamples::KeyHash::operator()(const Key& key) const {
    std::size_t hash = 0;
    const auto add = [&](auto part) { hash = (hash ^ std::hash<decltype(part)>{}(part)) * 0x100000001B3ULL; };
    add(key.canvas);
    add(key.texels);
    add(key.texture);
    add(key.revision);
    // By their bits, where the library's hash of a float hashes its bytes one by one: that was most of what a draw's
    // first sighting cost. Both zeros compare equal, so they hash alike.
    for (const float corner : key.corners) {
        add(corner == 0 ? 0U : std::bit_cast<std::uint32_t>(corner));
    }
    return hash;
}

long long Rasteriser::KeptSamples::bytesOf(int width, int height, bool triangle) {
    const auto columns = static_cast<long long>(width);
    const auto rows = static_cast<long long>(height);
    const long long plan = triangle
                               ? rows * static_cast<long long>(2 * sizeof(std::int32_t))
                               : columns * static_cast<long long>(2 * sizeof(std::int32_t) + 5 * sizeof(std::uint16_t));
    return columns * rows * static_cast<long long>(sizeof(std::uint32_t)) + plan + (rows + 7) / 8;
}

long long Rasteriser::KeptSamples::bytes() const {
    return !colors ? 0 : bytesOf(box.right - box.left, box.top - box.bottom, triangle);
}

Rasteriser::KeptSamples::Key Rasteriser::keyOfSamples(const DrawState& state, const std::array<float, 12>& corners,
                                                      bool triangle) {
    const Sampler& sampler = state.sampler;
    return {state.canvas.bottomRow,
            state.canvas.width,
            state.canvas.height,
            sampler.texels,
            sampler.texture,
            sampler.revision,
            sampler.width,
            sampler.height,
            sampler.wrap,
            sampler.filter,
            corners,
            triangle};
}

Rasteriser::KeptSamples* Rasteriser::lookUpSamples(const KeptSamples::Key& key, const PixelBox& box) {
    const auto found = _keptSamples.find(key);
    if (found == _keptSamples.end()) {
        // Draws made outside frames are never let go by `beginFrame`: what they leave is bounded here. Once looked
        // through in a frame, every draw left has been used in it, so looking again before the next would free none;
        // a frame of more draws than are kept, as under a pan, would look through them all at each draw not kept.
        if (_keptSamples.size() >= MOST_KEPT_DRAWS && _frameLetGoFull != _frame) {
            letGoOfSamplesUnusedSince(_frame);
            _frameLetGoFull = _frame;
        }
        if (_keptSamples.size() < MOST_KEPT_DRAWS) {
            KeptSamples* seen = nullptr;
            if (_spareSamples.empty()) {
                seen = _keptSamples.emplace(key, std::make_unique<KeptSamples>()).first->second.get();
            } else {
                KeptTable::node_type spare = std::move(_spareSamples.back());
                _spareSamples.pop_back();
                spare.key() = key;
                seen = _keptSamples.insert(std::move(spare)).position->second.get();
            }
            seen->box = box;
            seen->lastUsed = _frame;
            seen->firstSeen = _frame;
            ++_lastUsedIn[_frame % _lastUsedIn.size()];
        }
        return nullptr;
    }
    KeptSamples& kept = *found->second;
    if (kept.lastUsed != _frame) {
        if (_frame - kept.lastUsed < _lastUsedIn.size()) {
            --_lastUsedIn[kept.lastUsed % _lastUsedIn.size()];
        }
        ++_lastUsedIn[_frame % _lastUsedIn.size()];
        kept.lastUsed = _frame;
    }
    return &kept;
}

Rasteriser::KeptSamples* Rasteriser::keptSamplesOf(const KeptSamples::Key& key, const DrawState& state,
                                                   const PixelBox& box, bool cut, float uLeft, float left,
                                                   float uPerPixel) {
    KeptSamples* const found = lookUpSamples(key, box);
    if (!found || found->colors) {
        return found;
    }
    // A draw cut by a box in the frame that first made it is made box by box, as every draw that moves is under a
    // pan: its boxes do not overlap, so its samples would be taken whole for rows that no later box reads.
    if (cut && found->firstSeen == _frame) {
        return nullptr;
    }
    KeptSamples& samples = *found;
    const int width = box.right - box.left;
    const long long pixels = static_cast<long long>(width) * (box.top - box.bottom);
    const long long bytes = KeptSamples::bytesOf(width, box.top - box.bottom);
    if (bytes > MOST_KEPT_BYTES_A_DRAW || _keptBytes + bytes > MOST_KEPT_BYTES) {
        return nullptr;
    }
    samples.columns.resize(2 * static_cast<std::size_t>(width));
    samples.weights.resize(static_cast<std::size_t>(width));
    samples.weightsByChannel.resize(4 * static_cast<std::size_t>(width));
    reachesAcross(state.sampler, uLeft, left, uPerPixel, box.left, width, samples.columns.data(),
                  samples.weights.data());
    samples.plan = planOf(samples.columns.data(), samples.weights.data(), width, state.sampler.width);
    for (int i = 0; i < width; ++i) {
        putForEachChannel(samples.weightsByChannel.data() + 4 * i, samples.weights[i]);
    }
    samples.plan.weightsByChannel = samples.weightsByChannel.data();
    samples.colors = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(pixels));
    samples.rowKept.assign(static_cast<std::size_t>(box.top - box.bottom), false);
    _keptBytes += bytes;
    return &samples;
}

Rasteriser::KeptSamples* Rasteriser::keptTriangleSamplesOf(const KeptSamples::Key& key, const PixelBox& box) {
    KeptSamples* const found = lookUpSamples(key, box);
    if (!found || found->colors) {
        return found;
    }
    if (found->firstSeen == _frame) {
        return nullptr;
    }
    const int width = box.right - box.left;
    const int height = box.top - box.bottom;
    const long long bytes = KeptSamples::bytesOf(width, height, true);
    if (bytes > MOST_KEPT_BYTES_A_DRAW || _keptBytes + bytes > MOST_KEPT_BYTES) {
        return nullptr;
    }
    found->triangle = true;
    found->colors = std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(width) *
                                                                    static_cast<std::size_t>(height));
    found->rowKept.assign(static_cast<std::size_t>(height), false);
    found->spans.assign(2 * static_cast<std::size_t>(height), 0);
    _keptBytes += bytes;
    return found;
}

/// How many rows ahead of the one drawn a triangle asks for the canvas's lines.
constexpr int ROWS_FETCHED_AHEAD = 16;
/// The widest box whose rows are asked for line by line.
constexpr int MOST_PIXELS_FETCHED = 256;
/// The most lines of texels that a triangle asks for before it reads them: those of a sprite of some 100 by 100.
constexpr long long MOST_TEXEL_LINES_FETCHED = 1024;

namespace {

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

} // namespace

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
    const bool putAsRead = onePass && oneColor && state.sampler.texels && (blend.copies || blend.over);
    const std::uint32_t forcedAlpha = state.canvas.writesAlpha ? 0 : ALPHA_MASK;
    const Over over(forcedAlpha, blend.plain ? nullptr : blend.weights.data(), blend.premultiplied);
    const SamplesPut put(forcedAlpha, blend.copies ? nullptr : &over);
    // Under one colour that the blend does not take in itself, each row's texels are shaded and blended in as
    // `blendRow` would, through what is settled here once.
    const bool runsOver = oneColor && !blend.plain && !blend.tintedOver && RunsOver::take(state, false);
    const RunsOver runs(state);
    // Where each edge crosses a row, as a quotient and a remainder of its function at the centre of the row's column
    // 0 by its change from one column to the next: stepped from one row to the next with no division. As the edges'
    // rises sum to nothing, one edge bounds a row's columns from below, one from above, and the third from either
    // side or, lying along the rows, bounds the rows instead; a crossing that no edge fills never binds.
    struct Crossing {
        Fixed quotient = Fixed{1} << 40;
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
    Crossing fromBelow;
    Crossing fromAbove;
    Crossing third;
    bool thirdFromBelow = false;
    int rowsFrom = box.bottom;
    int rowsTo = box.top;
    const auto atRowsCentre = [&](const Edge& edge, int y) {
        return edge.at(SUBPIXELS / 2, static_cast<Fixed>(y) * SUBPIXELS + SUBPIXELS / 2);
    };
    for (const Edge& edge : edges) {
        // An edge along the rows keeps those whose centres lie on its inner side; it is not of no length, as the
        // triangle's area is not nothing.
        if (onePass && edge.dy == 0) {
            const Fixed perRow = edge.dx * SUBPIXELS;
            const Fixed atZero = atRowsCentre(edge, box.bottom);
            const Fixed rows = perRow > 0 ? ceilingOf(-atZero, perRow) : floorOf(atZero, -perRow) + 1;
            const auto row = static_cast<int>(std::clamp<Fixed>(box.bottom + rows, box.bottom, box.top));
            (perRow > 0 ? rowsFrom : rowsTo) = row;
        }
    }
    bool belowTaken = false;
    bool aboveTaken = false;
    for (const Edge& edge : edges) {
        if (!onePass || edge.dy == 0) {
            continue;
        }
        const Fixed atZero = atRowsCentre(edge, rowsFrom);
        const Fixed perRow = edge.dx * SUBPIXELS;
        const Fixed perPixel = -edge.dy * SUBPIXELS;
        bool& taken = perPixel > 0 ? belowTaken : aboveTaken;
        Crossing& crossing = taken ? third : perPixel > 0 ? fromBelow : fromAbove;
        thirdFromBelow = thirdFromBelow || (taken && perPixel > 0);
        taken = true;
        crossing.divisor = std::abs(perPixel);
        crossing.quotient = floorOf(atZero, crossing.divisor);
        crossing.remainder = atZero - crossing.quotient * crossing.divisor;
        crossing.quotientStep = floorOf(perRow, crossing.divisor);
        crossing.remainderStep = perRow - crossing.quotientStep * crossing.divisor;
    }
    const Sampler& sampler = state.sampler;
    const RowSteps steps(sampler, uPlane[0], vPlane[0], state.canvas.width);
    // A turned picture through a colour matrix that changes from frame to frame, as a waiting locomotive's wheels and
    // rods, on samples that do not: those are kept, each row whole inside the canvas, so that any box finds its part.
    KeptSamples* kept = nullptr;
    if (state.keepsTurnedSamples && sampler.texels && sampler.texture != 0 && state.shader == Shader::ColorMatrix) {
        const KeptSamples::Key key =
            keyOfSamples(state, {p0.x, p0.y, p0.u, p0.v, p1.x, p1.y, p1.u, p1.v, p2.x, p2.y, p2.u, p2.v}, true);
        kept = keptTriangleSamplesOf(key, around.intersected(state.canvas.box()));
    }
    // The kept samples of `count` columns of row `y` from column `x`, the whole row sampled the first time that any of
    // it is drawn; null where the row's kept columns do not hold them.
    const auto keptPartOf = [&](int y, int x, int count, double u, double v) -> const std::uint32_t* {
        const auto row = static_cast<std::size_t>(y - kept->box.bottom);
        std::uint32_t* colors = kept->colorsOfRow(y);
        if (!kept->rowKept[row]) {
            const auto [first, past] = spanOf(y, kept->box.left, kept->box.right);
            kept->spans[2 * row] = static_cast<std::int32_t>(first);
            kept->spans[2 * row + 1] = static_cast<std::int32_t>(std::max(first, past));
            if (first < past) {
                const auto count = static_cast<int>(past - first);
                holdAtLeast(_texels, static_cast<std::size_t>(count));
                sampleRow(sampler, u, uPlane[0], v, vPlane[0], static_cast<int>(first), count, state.canvas.width,
                          onePass);
                std::copy_n(_texels.begin(), count, colors + (first - kept->box.left));
            }
            kept->rowKept[row] = true;
        }
        if (x < kept->spans[2 * row] || x + count > kept->spans[2 * row + 1]) {
            return nullptr;
        }
        return colors + (x - kept->box.left);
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
        // So are the colours kept for the row since the last frame, as they have left the nearer caches.
        if (!kept || !kept->rowKept[static_cast<std::size_t>(y - kept->box.bottom)]) {
            return;
        }
        const auto keptRow = static_cast<std::size_t>(y - kept->box.bottom);
        const int first = std::max(kept->spans[2 * keptRow], box.left);
        const int past = std::min(kept->spans[2 * keptRow + 1], box.right);
        if (first < past) {
            fetchLines(kept->colorsOfRow(y), first - kept->box.left, past - 1 - kept->box.left);
        }
    };
    if (sampler.texels && !kept) {
        fetchTexelsOfTriangle(sampler, {p0.u, p1.u, p2.u}, {p0.v, p1.v, p2.v}, {p0.u, uPlane[0], uPlane[1], p0.x, p0.y},
                              {p0.v, vPlane[0], vPlane[1], p0.x, p0.y}, box);
    }
    // From the centre of each row's column 0, so that each pixel reads as it does wherever the row is cut; summed in
    // the order of each row's own sum.
    const double fromColumnZero = 0.5 - p0.x;
    const double uAtColumnZero = p0.u + uPlane[0] * fromColumnZero;
    const double vAtColumnZero = p0.v + vPlane[0] * fromColumnZero;
    // The rows' walks lie between those of the first row and the last, so where both lie well within what the fixed
    // point holds, each row's does, whatever its sum rounds.
    const auto rowWithin = [&](int y) {
        const double dy = y + 0.5 - p0.y;
        return walkOf(steps, uAtColumnZero + uPlane[1] * dy, vAtColumnZero + vPlane[1] * dy, 0, FIXED_REACH / 2)
            .has_value();
    };
    const bool rowsWithin = putAsRead && rowsFrom < rowsTo && rowWithin(rowsFrom) && rowWithin(rowsTo - 1);
    for (int y = rowsFrom; y < rowsFrom + ROWS_FETCHED_AHEAD; ++y) {
        prefetchRow(y);
    }
    // Rows sampled and put in as they are read are gathered, and a batch put in by one call: a small sprite's rows
    // are short, and each is a row of the canvas of its own, untouched by any other.
    std::array<WalkedRow, SAMPLED_ROWS_AT_ONCE> walked;
    int held = 0;
    for (int y = rowsFrom; y < rowsTo; ++y) {
        prefetchRow(y + ROWS_FETCHED_AHEAD);
        // Each edge keeps the centres on its inner side: a bound on the row's columns, from below or from above.
        Fixed start = box.left;
        Fixed end = box.right;
        if (onePass) {
            start = std::max(start, -fromBelow.quotient);
            end = std::min(end, fromAbove.quotient + 1);
            if (thirdFromBelow) {
                start = std::max(start, -third.quotient);
            } else {
                end = std::min(end, third.quotient + 1);
            }
            fromBelow.step();
            fromAbove.step();
            third.step();
        } else {
            std::tie(start, end) = spanOf(y, start, end);
        }
        if (start >= end) {
            continue;
        }
        const auto count = static_cast<int>(end - start);
        const auto x = static_cast<int>(start);
        const double dy = y + 0.5 - p0.y;
        const double u = uAtColumnZero + uPlane[1] * dy;
        const double v = vAtColumnZero + vPlane[1] * dy;
        if (putAsRead) {
            const std::optional<TexelWalk> walk = rowsWithin ? walkWithin(steps, u, v, x) : walkOf(steps, u, v, x);
            if (walk) {
                walked[held++] = {state.canvas.row(y) + x, *walk, count, {x, state.canvas.width - x - count}};
                if (held == static_cast<int>(walked.size())) {
                    sampleWalksInto(walked.data(), held, sampler, put);
                    held = 0;
                }
                continue;
            }
        }
        const std::uint32_t* texels = kept ? keptPartOf(y, x, count, u, v) : nullptr;
        if (!texels) {
            sampleRow(sampler, u, uPlane[0], v, vPlane[0], x, count, state.canvas.width, onePass);
            texels = _texels.data();
        }
        const double dx = static_cast<double>(start) + 0.5 - p0.x;
        std::array<float, 4> tint = p0.color;
        std::array<float, 4> step{};
        if (!oneColor) {
            for (std::size_t i = 0; i < 4; ++i) {
                tint[i] = static_cast<float>(p0.color[i] + colorPlanes[i][0] * dx + colorPlanes[i][1] * dy);
                step[i] = static_cast<float>(colorPlanes[i][0]);
            }
        }
        if (runsOver) {
            shadeRun(state.canvas.row(y) + x, texels, count, runs.matrix, tint.data(), 0, &runs.how, runs.skipsClear,
                     blend.steps);
        } else if (oneColor) {
            blendRow(state, blend, x, y, count, texels, tint);
        } else {
            shadeAndBlend(state, x, y, count, texels, tint, &step, nullptr);
        }
    }
    if (held > 0) {
        sampleWalksInto(walked.data(), held, sampler, put);
    }
}

void Rasteriser::sampleRow(const Sampler& sampler, double u, double uStep, double v, double vStep, int first, int count,
                           int columns, bool inOnePass) {
    if (!sampler.texels) {
        std::fill_n(_texels.begin(), count, OPAQUE_WHITE);
        return;
    }
    const std::optional<TexelWalk> walk = walkOf(RowSteps(sampler, uStep, vStep, columns), u, v, first);
    if (!walk) {
        // Far beyond the texture, as under a wrap that repeats it very many times: each centre on its own.
        for (int i = 0; i < count; ++i) {
            const double column = first + i;
            _texels[i] =
                sample(sampler, static_cast<float>(u + uStep * column), static_cast<float>(v + vStep * column));
        }
        return;
    }
    if (inOnePass) {
        sampleWalkInto(_texels.data(), sampler, *walk, count, SamplesPut(0, nullptr),
                       {0, static_cast<int>(_texels.size()) - count});
        return;
    }
    // Each centre with every choice of its read made anew: slower, and what the reads four at a time must match.
    std::int64_t across = walk->across;
    std::int64_t up = walk->up;
    for (int i = 0; i < count; ++i) {
        _texels[i] =
            sampleAt(sampler, reachOfFixed(across, sampler.width, sampler), reachOfFixed(up, sampler.height, sampler));
        across += walk->acrossStep;
        up += walk->upStep;
    }
}

/// The matrices and tints whose steps are kept: a frame's pulses are of a few colours.
constexpr std::size_t MOST_STEPS_FOUND = 8;

const ChannelSteps* Rasteriser::channelStepsFor(const DrawState& state, const std::array<float, 4>& tint) {
    if (!state.matrixInSteps || state.shader != Shader::ColorMatrix) {
        return nullptr;
    }
    // Compared bit by bit, so that a matrix that is not a number finds its own; each row of a draw asks, so the one
    // found last is looked at first.
    const auto same = [&](const StepsFound& found) {
        return std::memcmp(found.matrix.data(), state.colorMatrix.data(), sizeof found.matrix) == 0 &&
               std::memcmp(found.tint.data(), tint.data(), sizeof found.tint) == 0;
    };
    const auto stepsOf = [](const StepsFound& found) { return found.steps ? &*found.steps : nullptr; };
    if (_lastStepsFound < _stepsFound.size() && same(_stepsFound[_lastStepsFound])) {
        return stepsOf(_stepsFound[_lastStepsFound]);
    }
    for (std::size_t i = 0; i < _stepsFound.size(); ++i) {
        if (same(_stepsFound[i])) {
            _lastStepsFound = i;
            return stepsOf(_stepsFound[i]);
        }
    }
    StepsFound found{state.colorMatrix, tint, channelStepsOf(state.colorMatrix, tint)};
    if (_stepsFound.size() < MOST_STEPS_FOUND) {
        _lastStepsFound = _stepsFound.size();
        _stepsFound.push_back(found);
    } else {
        _lastStepsFound = _oldestStepsFound;
        _oldestStepsFound = (_oldestStepsFound + 1) % MOST_STEPS_FOUND;
        _stepsFound[_lastStepsFound] = found;
    }
    return stepsOf(_stepsFound[_lastStepsFound]);
}

const std::uint32_t* Rasteriser::shadeSpan(const DrawState& state, const std::uint32_t* texels, int count,
                                           const std::array<float, 4>* tint, const std::array<float, 4>* tintStep,
                                           const ChannelSteps* steps) {
    _shaded.resize(static_cast<std::size_t>(count));
    std::array<float, 4> color = *tint;
    if (state.shader == Shader::Unlit && !tintStep) {
        std::array<std::uint16_t, 4> weights{};
        for (std::size_t i = 0; i < 4; ++i) {
            weights[i] = tintWeightOf(color[i]);
        }
        const Words8 by = {weights[0], weights[1], weights[2], weights[3],
                           weights[0], weights[1], weights[2], weights[3]};
        int x = 0;
        for (; x + 4 <= count; x += 4) {
            const Four texel = load(texels + x);
            store({divide255(texel.low * by), divide255(texel.high * by)}, _shaded.data() + x, Bytes16{});
        }
        for (; x < count; ++x) {
            _shaded[x] = tinted(texels[x], weights.data());
        }
        return _shaded.data();
    }
    const float* matrix = state.shader == Shader::ColorMatrix ? state.colorMatrix.data() : nullptr;
    shadeRunUnderTint(_shaded.data(), texels, count, matrix, color, tintStep, _tintWeights, nullptr, false,
                      tintStep ? nullptr : steps);
    return _shaded.data();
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

Rasteriser::Blend Rasteriser::blendOf(const DrawState& state, bool plainTint, const std::array<float, 4>& tint,
                                      bool oneTint) {
    using enum BlendFactor;
    Blend blend;
    blend.plain = plainTint;
    const bool normal = state.sourceBlend == SrcAlpha && state.destinationBlend == OneMinusSrcAlpha;
    blend.premultiplied = state.sourceBlend == One && state.destinationBlend == OneMinusSrcAlpha;
    blend.tintedOver =
        !plainTint && state.shader == Shader::Unlit && !state.unblended && (normal || blend.premultiplied);
    blend.copies = plainTint && (state.unblended || (state.sourceBlend == One && state.destinationBlend == Zero));
    blend.over = !blend.copies && (blend.tintedOver || (plainTint && (normal || blend.premultiplied)));
    for (std::size_t i = 0; blend.tintedOver && i < 4; ++i) {
        blend.weights[i] = tintWeightOf(tint[i]);
    }
    // Each row would look them up again, matrix and tint compared whole; a tint stepped across each row takes none.
    blend.steps = oneTint ? channelStepsFor(state, tint) : nullptr;
    return blend;
}

void Rasteriser::blendRow(const DrawState& state, const Blend& blend, int x, int y, int count,
                          const std::uint32_t* texels, const std::array<float, 4>& tint) {
    if (blend.plain) {
        blendSpan(state, x, y, count, texels);
    } else if (blend.tintedOver) {
        const std::uint32_t forcedAlpha = state.canvas.writesAlpha ? 0 : ALPHA_MASK;
        blendOver(state.canvas.row(y) + x, texels, count, Over(forcedAlpha, blend.weights.data(), blend.premultiplied));
    } else {
        shadeAndBlend(state, x, y, count, texels, tint, nullptr, blend.steps);
    }
}

void Rasteriser::shadeAndBlend(const DrawState& state, int x, int y, int count, const std::uint32_t* texels,
                               const std::array<float, 4>& tint, const std::array<float, 4>* tintStep,
                               const ChannelSteps* steps) {
    if (!RunsOver::take(state, tintStep != nullptr)) {
        blendSpan(state, x, y, count, shadeSpan(state, texels, count, &tint, tintStep, steps));
        return;
    }
    // Each run of pixels blended as soon as it is shaded, while it is at hand.
    const RunsOver runs(state);
    shadeRunUnderTint(state.canvas.row(y) + x, texels, count, runs.matrix, tint, tintStep, _tintWeights, &runs.how,
                      runs.skipsClear, tintStep ? nullptr : steps);
}

void Rasteriser::blendSpan(const DrawState& state, int x, int y, int count, const std::uint32_t* source) {
    using enum BlendFactor;
    std::uint32_t* into = state.canvas.row(y) + x;
    const std::uint32_t forcedAlpha = state.canvas.writesAlpha ? 0 : ALPHA_MASK;
    const BlendFactor from = state.sourceBlend;
    const BlendFactor to = state.destinationBlend;
    if (state.unblended || (from == One && to == Zero)) {
        putCopies(into, source, count, forcedAlpha);
        return;
    }
    if (from == SrcAlpha && to == OneMinusSrcAlpha) {
        blendOver(into, source, count, Over(forcedAlpha, nullptr, false));
        return;
    }
    if (from == One && to == OneMinusSrcAlpha) {
        blendOver(into, source, count, Over(forcedAlpha, nullptr, true));
        return;
    }
    blendAny(into, source, count, forcedAlpha, from, to);
}

} // namespace duzeva::host
