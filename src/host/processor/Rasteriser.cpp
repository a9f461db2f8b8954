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

} // namespace duzeva::host
