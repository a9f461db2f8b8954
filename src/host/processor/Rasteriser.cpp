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

/// The bytes of a line of the caches: a pair kept for a rectangle spans two.
constexpr std::size_t CACHE_LINE_BYTES = 64;

void Rasteriser::drawKept(const DrawState& state, std::span<const Vertex> vertices,
                          std::span<const std::uint32_t> indices) {
    const KeptStretch kept = keptCornersOf(state, vertices);
    const std::size_t triangles = indices.size() / 3;
    for (std::size_t triangle = 0; triangle < triangles; ++triangle) {
        const std::size_t first = 3 * triangle;
        // A large draw's pairs lie far apart, and a box reaches a few of them: the next one's, read after this pair is
        // filled, waited on memory for most of what finding a pair cost under a pan.
        if (first + 6 < indices.size()) {
            if (const std::uint32_t next = indices[first + 6]; next < kept.count) {
                __builtin_prefetch(kept.pairs + next);
                __builtin_prefetch(reinterpret_cast<const char*>(kept.pairs + next) + CACHE_LINE_BYTES);
                __builtin_prefetch(kept.placedIn + next);
            }
        }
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

} // namespace duzeva::host
