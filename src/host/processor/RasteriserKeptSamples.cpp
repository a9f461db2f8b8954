#include "host/processor/Rasteriser.h"
#include "host/processor/RasteriserPixels.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>

namespace duzeva::host {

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
