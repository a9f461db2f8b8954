#pragma once

// The vector lanes, pixel arithmetic and cache fetches that every part of the rasteriser shares.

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
constexpr int SUBPIXELS = CORNER_GRID_STEPS;
constexpr float SUBPIXELS_F = CORNER_GRID_STEPS;
/// Farther than any canvas reaches, in pixels, so that the products of the edge functions fit in 64 bits.
constexpr float FAR_PIXELS = FARTHEST_CORNER_PIXELS;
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

inline Four load(const std::uint32_t* four) {
    Bytes16 bytes;
    std::memcpy(&bytes, four, sizeof bytes);
    const Bytes8 low = __builtin_shufflevector(bytes, bytes, 0, 1, 2, 3, 4, 5, 6, 7);
    const Bytes8 high = __builtin_shufflevector(bytes, bytes, 8, 9, 10, 11, 12, 13, 14, 15);
    return {__builtin_convertvector(low, Words8), __builtin_convertvector(high, Words8)};
}

/// Stores four pixels whose channels are at most 255, with `alphaMask` set in each.
inline void store(const Four& pixels, std::uint32_t* four, const Bytes16& alphaMask) {
    const Bytes16 bytes = bytesOf(pixels.low, pixels.high) | alphaMask;
    std::memcpy(four, &bytes, sizeof bytes);
}

inline Bytes16 alphaMaskOf(std::uint32_t forcedAlpha) {
    const std::uint8_t alpha = forcedAlpha ? 0xFF : 0;
    return Bytes16{0, 0, 0, alpha, 0, 0, 0, alpha, 0, 0, 0, alpha, 0, 0, 0, alpha};
}

/// x / 255, rounded, for x up to 255 * 255.
inline Words8 divide255(Words8 x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline int divide255(int x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline int channel(std::uint32_t pixel, int index) {
    return static_cast<int>((pixel >> (8 * index)) & 0xFFU);
}

inline std::uint32_t pack(const std::array<int, 4>& channels) {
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
inline std::int64_t floorOf(std::int64_t dividend, std::int64_t divisor) {
    const std::int64_t quotient = dividend / divisor;
    return quotient * divisor > dividend ? quotient - 1 : quotient;
}

inline std::int64_t ceilingOf(std::int64_t dividend, std::int64_t divisor) {
    return -floorOf(-dividend, divisor);
}

/// Two texels mixed, with `weight` 256ths of the second.
inline std::uint32_t mix(std::uint32_t first, std::uint32_t second, std::uint32_t weight) {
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

// A loop that gains from the widest vectors' instructions is compiled a third time, for the processors that have them.
// Its vectors stay of eight pixels: it gains their shuffles of two vectors at once, their three-way logic and their
// masks, which a turned row's eight pixels, each reading its own texels, take many of. A loop is marked so only where
// that was timed faster: shading through a matrix took longer. A build that defines it as `DUZEVA_WIDE_LOOP`, or
// empty, leaves that copy out, so that the others can be tested on a processor that would choose it.
#ifndef DUZEVA_WIDEST_LOOP
#define DUZEVA_WIDEST_LOOP __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#endif

using Words16 = std::uint16_t __attribute__((vector_size(32)));

/// Four pixels from their channels a word each, each at most 255, as `bytesOf` packs two halves.
[[gnu::always_inline]] inline Bytes16 bytesOf(const Words16& words) {
    return bytesOf(__builtin_shufflevector(words, words, 0, 1, 2, 3, 4, 5, 6, 7),
                   __builtin_shufflevector(words, words, 8, 9, 10, 11, 12, 13, 14, 15));
}

/// Puts a weight in four places, one for each channel of a pixel, at once.
inline void putForEachChannel(std::uint16_t* into, int weight) {
    // In one write: four writes of a half word each would be read back slowly as one word.
    constexpr std::uint64_t EACH_CHANNEL = 0x0001000100010001ULL;
    const std::uint64_t four = static_cast<std::uint64_t>(weight) * EACH_CHANNEL;
    std::memcpy(into, &four, sizeof four);
}

/// Puts a weight in two places at once, one for each word of a pixel's channels split in halves, as the loops that
/// sample by pairs of texels weigh them.
inline void putForBothWords(std::uint16_t* into, int weight) {
    const auto both = static_cast<std::uint32_t>(weight) * 0x00010001U;
    std::memcpy(into, &both, sizeof both);
}

using Units4 = std::uint32_t __attribute__((vector_size(16)));
using Ints4 = std::int32_t __attribute__((vector_size(16)));

using Longs4 = std::int64_t __attribute__((vector_size(32)));
using Ints8 = std::int32_t __attribute__((vector_size(32)));

using Floats4 = float __attribute__((vector_size(16)));

/// The first four floats at `four`.
inline Floats4 loadFour(const void* four) {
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

/// `roundedHalfAway` of each of four, to the bit: those within 2^30 of zero truncated and stepped, the rest left as
/// they are.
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

[[gnu::always_inline]] inline void Rasteriser::KeptSamples::fetchRow(std::size_t row) const {
    if (row < rows.size() && rows[row] != NOT_KEPT) {
        // The lines of a row of indexed samples are counted as those of colours.
        const auto* at = indexed ? reinterpret_cast<const std::uint32_t*>(indices.data() + (rows[row] >> 8))
                                 : colors.data() + (rows[row] >> 8);
        fetchLines(at, 0, static_cast<int>(rows[row] & 0xFFU) * PIXELS_A_LINE - 1);
    }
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

} // namespace duzeva::host
