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
#include <optional>
#include <utility>

namespace duzeva::host {

/// The most room that the samples of one draw take, and those of all of them together, with the texel columns that a
/// rectangle reads or the spans of a triangle's rows: a few megabytes. The zoomed-in station keeps some 1 MB idle and
/// panning, 1.9 MB at 1920x1080; zoomed out, its many wagons drawn small would take all that is spared.
constexpr long long MOST_KEPT_BYTES_A_DRAW = 1024 * 1024;
static_assert(MOST_KEPT_BYTES_A_DRAW / sizeof(std::uint32_t) < (1 << 24), "a kept row's place is counted in 24 bits");
constexpr long long MOST_KEPT_BYTES = 3 * 1024 * 1024;
/// Of that, the most that pictures drawn well under their size keep, not through a colour matrix: the zoomed-out
/// station's wagons would otherwise take it all while its pans move them.
constexpr long long MOST_SHRUNK_KEPT_BYTES = 1024 * 1024;
/// The most draws, rectangles and triangles, whose samples are kept or looked out for.
constexpr std::size_t MOST_KEPT_DRAWS = 1024;
/// How far from the canvas's corner, in pixels, an upright rectangle's samples are kept by its place within a pixel:
/// corners on the grid of 256ths of a pixel, less their first pixel, are exact there in floats, and the columns and
/// rows then read the same texels wherever it lies.
constexpr int MOVED_SAMPLES_REACH = 1 << 14;
/// Frames that kept samples stay unused before they are let go; `_lastUsedIn` counts those and the current one.
constexpr std::uint64_t FRAMES_KEPT_UNUSED = 2;

/// The most draws noted as seen once, and the slots that hold them: a table at most three quarters full, counting those
/// taken out, so that a search along it soon meets an empty slot.
constexpr std::size_t MOST_NOTED_DRAWS = 1024;
constexpr int NOTED_SLOT_BITS = 11;
constexpr std::size_t NOTED_SLOTS = std::size_t{1} << NOTED_SLOT_BITS;
constexpr std::size_t MOST_NOTED_SLOTS_HELD = NOTED_SLOTS / 4 * 3;
/// A noted slot's lowest bits, which hold the frame that saw its draw, modulo four: a draw is noted for three frames.
constexpr std::uint64_t NOTED_FRAME_BITS = 3;
constexpr std::uint64_t NO_DRAW = 0;
constexpr std::uint64_t TAKEN_OUT = 1;

namespace {

/// The slot where the search for a noted hash begins: by its high bits, spread by Fibonacci's multiplier, as the
/// keys' hash leaves its low bits to the last parts that it adds.
std::size_t firstSlotOf(std::uint64_t noted) {
    return static_cast<std::size_t>((noted * 0x9E3779B97F4A7C15ULL) >> (64 - NOTED_SLOT_BITS));
}

/// A kept row's place: its first word, or half word, and the lines that its `units` take from there, at most 255.
std::uint32_t placeOf(std::uint32_t at, std::uint32_t units, std::uint32_t unitsALine = PIXELS_A_LINE) {
    const std::uint32_t lines = (units + unitsALine - 1) / unitsALine;
    return at << 8 | std::min(lines, std::uint32_t{0xFF});
}

/// Half words in a cache line.
constexpr std::uint32_t INDICES_A_LINE = 2 * PIXELS_A_LINE;

/// The most colours that the samples of a draw kept as indices take: the six parts of a waiting locomotive that are
/// drawn upright hold 225 to 517 each, each of its turned parts under 210. The palette is shaded once for each draw
/// made, so one of many more colours would cost more than shading its pixels.
constexpr std::size_t MOST_KEPT_COLORS = 1024;
/// The samples for each colour of the palette at least: a colour and its slots take at most eight bytes, no more than
/// the samples' half words spare of the colours' room, so that indexed samples never take more room than colours.
constexpr long long SAMPLES_A_KEPT_COLOR = 4;

/// The slot where the search for `color` begins among `count`, a power of two.
std::size_t firstSlotOfColor(std::uint32_t color, std::size_t count) {
    return static_cast<std::size_t>((std::uint64_t{color} * 0x9E3779B97F4A7C15ULL) >> 40) & (count - 1);
}

/// `box` counted from the first pixel of `from`.
PixelBox countedFrom(const PixelBox& box, const PixelBox& from) {
    return {box.left - from.left, box.bottom - from.bottom, box.right - from.left, box.top - from.bottom};
}

/// A key's hash as its slot holds it, without the frame's bits, and never as an empty slot or one taken out.
std::uint64_t notedHashOf(std::size_t hash) {
    const std::uint64_t high = hash & ~NOTED_FRAME_BITS;
    return high == 0 ? NOTED_FRAME_BITS + 1 : high;
}

/// The frame that noted a slot's draw, told by the slot's lowest bits: `frame`, the frame now, or one of the three
/// before it.
std::uint64_t frameThatNoted(std::uint64_t held, std::uint64_t frame) {
    return frame - ((frame - held) & NOTED_FRAME_BITS);
}

} // namespace

void Rasteriser::beginFrame() {
    ++_frame;
    // Draws noted three frames ago and seen by neither frame since are forgotten, as entries unused for that long are
    // let go; those noted later stay.
    if (_noted.notedIn[_frame % _noted.notedIn.size()] > 0) {
        forgetNotedBefore(_frame - std::min(_frame, FRAMES_KEPT_UNUSED));
    }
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

std::optional<std::uint64_t> Rasteriser::seenBefore(std::size_t hash) {
    NotedDraws& noted = _noted;
    if (noted.slots.empty()) {
        noted.slots.assign(NOTED_SLOTS, NO_DRAW);
        noted.kept.reserve(MOST_NOTED_DRAWS);
        noted.held.reserve(MOST_NOTED_SLOTS_HELD);
    }
    if (noted.count + noted.takenOut >= MOST_NOTED_SLOTS_HELD) {
        forgetNotedBefore(_frame - std::min(_frame, FRAMES_KEPT_UNUSED));
    }
    const std::uint64_t sought = notedHashOf(hash);
    std::size_t free = NOTED_SLOTS;
    std::size_t slot = firstSlotOf(sought);
    for (;; slot = (slot + 1) % NOTED_SLOTS) {
        const std::uint64_t held = noted.slots[slot];
        if ((held & ~NOTED_FRAME_BITS) == sought) {
            // Noted at most two frames ago: the frame's bits tell which.
            return frameThatNoted(held, _frame);
        }
        if (held == NO_DRAW) {
            break;
        }
        if (held == TAKEN_OUT && free == NOTED_SLOTS) {
            free = slot;
        }
    }
    if (noted.count >= MOST_NOTED_DRAWS) {
        return std::nullopt;
    }
    if (free == NOTED_SLOTS) {
        free = slot;
        noted.held.push_back(static_cast<std::uint32_t>(free));
    } else {
        --noted.takenOut;
    }
    noted.slots[free] = sought | (_frame & NOTED_FRAME_BITS);
    ++noted.count;
    ++noted.notedIn[_frame % noted.notedIn.size()];
    return std::nullopt;
}

void Rasteriser::stopNoting(std::size_t hash) {
    NotedDraws& noted = _noted;
    const std::uint64_t sought = notedHashOf(hash);
    for (std::size_t slot = firstSlotOf(sought); noted.slots[slot] != NO_DRAW; slot = (slot + 1) % NOTED_SLOTS) {
        const std::uint64_t held = noted.slots[slot];
        if ((held & ~NOTED_FRAME_BITS) == sought) {
            const std::uint64_t seen = frameThatNoted(held, _frame);
            --noted.notedIn[seen % noted.notedIn.size()];
            noted.slots[slot] = TAKEN_OUT;
            --noted.count;
            ++noted.takenOut;
            return;
        }
    }
}

void Rasteriser::forgetNotedBefore(std::uint64_t frame) {
    NotedDraws& noted = _noted;
    // Only the slots that hold a draw or were taken out are emptied: idle, a few dozen of the table's thousands, whose
    // walk would read all of its lines, cold after the sleep before the frame.
    noted.kept.clear();
    for (const std::uint32_t slot : noted.held) {
        const std::uint64_t held = std::exchange(noted.slots[slot], NO_DRAW);
        if (held != NO_DRAW && held != TAKEN_OUT && frameThatNoted(held, _frame) >= frame) {
            noted.kept.push_back(held);
        }
    }
    noted.held.clear();
    noted.count = 0;
    noted.takenOut = 0;
    noted.notedIn.fill(0);
    for (const std::uint64_t held : noted.kept) {
        std::size_t slot = firstSlotOf(held & ~NOTED_FRAME_BITS);
        while (noted.slots[slot] != NO_DRAW) {
            slot = (slot + 1) % NOTED_SLOTS;
        }
        noted.slots[slot] = held;
        noted.held.push_back(static_cast<std::uint32_t>(slot));
        ++noted.count;
        ++noted.notedIn[frameThatNoted(held, _frame) % noted.notedIn.size()];
    }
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
    _keptShrunkBytes = 0;
    _lastUsedIn.fill(0);
    for (const auto& [key, kept] : _keptSamples) {
        _keptBytes += kept->bytes();
        _keptShrunkBytes += kept->shrunk ? kept->bytes() : 0;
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
    const long long plan =
        triangle ? 0 : columns * static_cast<long long>(2 * sizeof(std::int32_t) + 5 * sizeof(std::uint16_t));
    // Each row's room for its colours and three words of columns, and its place.
    return (columns + 3) * rows * static_cast<long long>(sizeof(std::uint32_t)) +
           rows * static_cast<long long>(sizeof(std::uint32_t)) + plan;
}

long long Rasteriser::KeptSamples::bytes() const {
    return rows.empty() ? 0 : bytesOf(box.right - box.left, box.top - box.bottom, triangle);
}

template <typename KeepPiece>
void Rasteriser::KeptSamples::eachPieceOf(const std::uint32_t* samples, int count, const KeepPiece& keepPiece) {
    // The pieces between the runs of zeros left out: at the ends any, inside only long ones.
    int first = 0;
    while (first < count && samples[first] == 0) {
        ++first;
    }
    int past = count;
    while (past > first && samples[past - 1] == 0) {
        --past;
    }
    // Every run of that many zeros inside holds one of the samples that lie that far apart from the first: only
    // those are looked at, and the runs that they fall in sought either way.
    int from = first;
    for (int probe = first; probe < past; probe += LEAST_ZEROS_LEFT_OUT) {
        if (samples[probe] != 0) {
            continue;
        }
        int zerosFrom = probe;
        while (zerosFrom > from && samples[zerosFrom - 1] == 0) {
            --zerosFrom;
        }
        // The last sample is not a zero.
        int zerosPast = probe + 1;
        while (samples[zerosPast] == 0) {
            ++zerosPast;
        }
        if (zerosPast - zerosFrom >= LEAST_ZEROS_LEFT_OUT) {
            keepPiece(from, zerosFrom);
            from = zerosPast;
        }
        // The next probe past this run.
        while (probe + LEAST_ZEROS_LEFT_OUT < zerosPast) {
            probe += LEAST_ZEROS_LEFT_OUT;
        }
    }
    if (from < past) {
        keepPiece(from, past);
    }
}

void Rasteriser::KeptSamples::keepIndexed(long long samples, int width) {
    const long long most = std::min(static_cast<long long>(MOST_KEPT_COLORS), samples / SAMPLES_A_KEPT_COLOR);
    // A run's length is counted below `REPEATS`: no run of a row is then cut in two.
    if (width >= REPEATS || most < 2) {
        return;
    }
    indexed = true;
    mostColors = static_cast<std::size_t>(most);
    palette.reserve(mostColors);
    palette.assign(1, 0);
    // Two slots a colour, a power of two of them: rounded down, so that with the palette they take no more than the
    // eight bytes a colour that the samples' half words spare. More than there are colours, so one is always empty;
    // at most half full where the colours that it may hold are a power of two, as a large picture's are.
    paletteSlots.assign(std::bit_floor(2 * mostColors), 0);
}

bool Rasteriser::KeptSamples::indexColors(std::uint16_t* into, const std::uint32_t* samples, int count) {
    const std::size_t slots = paletteSlots.size();
    // A picture's colours lie side by side in runs: the last one found is tried first.
    std::uint32_t last = 0;
    std::uint16_t lastIndex = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t color = samples[i];
        if (color == last) {
            into[i] = lastIndex;
            continue;
        }
        std::size_t slot = firstSlotOfColor(color, slots);
        for (;; slot = (slot + 1) & (slots - 1)) {
            const std::uint16_t held = paletteSlots[slot];
            if (held == 0) {
                if (palette.size() >= mostColors) {
                    return false;
                }
                palette.push_back(color);
                paletteSlots[slot] = static_cast<std::uint16_t>(palette.size());
                break;
            }
            if (palette[held - 1U] == color) {
                break;
            }
        }
        last = color;
        lastIndex = static_cast<std::uint16_t>(paletteSlots[slot] - 1U);
        into[i] = lastIndex;
    }
    return true;
}

void Rasteriser::KeptSamples::keepAsColors() {
    indexed = false;
    indices = {};
    palette = {};
    paletteSlots = {};
    mostColors = 0;
    std::fill(rows.begin(), rows.end(), NOT_KEPT);
    colors.reserve(static_cast<std::size_t>(box.right - box.left + 3) * rows.size());
}

void Rasteriser::KeptSamples::keepRow(std::size_t row, const std::uint32_t* samples, int count,
                                      std::vector<std::uint16_t>& room) {
    if (indexed) {
        const auto at = static_cast<std::uint32_t>(indices.size());
        indices.push_back(0);
        bool fits = true;
        eachPieceOf(samples, count, [&](int first, int past) {
            if (!fits) {
                return;
            }
            const int length = past - first;
            holdAtLeast(room, static_cast<std::size_t>(length));
            fits = indexColors(room.data(), samples + first, length);
            if (!fits) {
                return;
            }
            indices.push_back(static_cast<std::uint16_t>(first));
            indices.push_back(static_cast<std::uint16_t>(past));
            const std::size_t lengthAt = indices.size();
            indices.push_back(0);
            // Runs of one place of `LEAST_REPEATS` or more, and of those between them place by place, each of fewer
            // than `REPEATS`; kept so where they take no more than half of the places, else the places as they are.
            const std::uint16_t* const places = room.data();
            const auto putOneByOne = [&](int from, int to) {
                while (from < to) {
                    const int taken = std::min(to - from, static_cast<int>(REPEATS) - 1);
                    indices.push_back(static_cast<std::uint16_t>(taken));
                    indices.insert(indices.end(), places + from, places + from + taken);
                    from += taken;
                }
            };
            int oneByOne = 0;
            for (int x = 0; x < length;) {
                int end = x + 1;
                while (end < length && places[end] == places[x]) {
                    ++end;
                }
                if (end - x >= LEAST_REPEATS) {
                    putOneByOne(oneByOne, x);
                    for (int left = end - x; left > 0;) {
                        const int taken = std::min(left, static_cast<int>(REPEATS) - 1);
                        indices.push_back(static_cast<std::uint16_t>(REPEATS | taken));
                        indices.push_back(places[x]);
                        left -= taken;
                    }
                    oneByOne = end;
                }
                x = end;
            }
            putOneByOne(oneByOne, length);
            const std::size_t inRuns = indices.size() - lengthAt - 1;
            if (2 * inRuns <= static_cast<std::size_t>(length)) {
                indices[lengthAt] = static_cast<std::uint16_t>(IN_RUNS | inRuns);
            } else {
                indices.resize(lengthAt + 1);
                indices.insert(indices.end(), places, places + length);
                indices[lengthAt] = static_cast<std::uint16_t>(length);
            }
            ++indices[at];
        });
        if (fits) {
            rows[row] = placeOf(at, static_cast<std::uint32_t>(indices.size()) - at, INDICES_A_LINE);
            return;
        }
        keepAsColors();
    }
    const auto at = static_cast<std::uint32_t>(colors.size());
    colors.push_back(0);
    eachPieceOf(samples, count, [&](int first, int past) {
        colors.push_back(static_cast<std::uint32_t>(first));
        colors.push_back(static_cast<std::uint32_t>(past));
        colors.insert(colors.end(), samples + first, samples + past);
        ++colors[at];
    });
    rows[row] = placeOf(at, static_cast<std::uint32_t>(colors.size()) - at);
}

void Rasteriser::KeptSamples::keepSpan(std::size_t row, int first, int past, const std::uint32_t* samples) {
    const auto count = static_cast<std::uint32_t>(std::max(first, past) - first);
    if (indexed) {
        const auto at = static_cast<std::uint32_t>(indices.size());
        indices.push_back(1);
        indices.push_back(static_cast<std::uint16_t>(first));
        indices.push_back(static_cast<std::uint16_t>(first + static_cast<int>(count)));
        indices.resize(indices.size() + count);
        if (indexColors(indices.data() + at + 3, samples, static_cast<int>(count))) {
            rows[row] = placeOf(at, 3 + count, INDICES_A_LINE);
            return;
        }
        keepAsColors();
    }
    const auto at = static_cast<std::uint32_t>(colors.size());
    rows[row] = placeOf(at, 3 + count);
    colors.push_back(1);
    colors.push_back(static_cast<std::uint32_t>(first));
    colors.push_back(static_cast<std::uint32_t>(first) + count);
    colors.insert(colors.end(), samples, samples + count);
}

const std::uint32_t* Rasteriser::colorsOf(const KeptSamples& kept, const std::uint16_t* indices, int count) {
    holdAtLeast(_unindexed, static_cast<std::size_t>(count));
    const std::uint32_t* const palette = kept.palette.data();
    for (int i = 0; i < count; ++i) {
        _unindexed[static_cast<std::size_t>(i)] = palette[indices[i]];
    }
    return _unindexed.data();
}

Rasteriser::KeptSamples::Key Rasteriser::keyOfSamples(const DrawState& state, const std::array<float, 12>& corners,
                                                      bool triangle, const PixelBox& inside) {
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
            triangle,
            inside};
}

bool Rasteriser::keepsByPlaceWithinAPixel(const DrawState& state, const PixelBox& placed) {
    const auto near = [](int at) { return at > -MOVED_SAMPLES_REACH && at < MOVED_SAMPLES_REACH; };
    return state.keepsMovedSamples && near(placed.left) && near(placed.right) && near(placed.bottom) &&
           near(placed.top);
}

Rasteriser::KeptSamples::Key Rasteriser::keyOfUprightSamples(const DrawState& state, const Upright& upright,
                                                             const PixelBox& placed, const PixelBox& whole) {
    if (!keepsByPlaceWithinAPixel(state, placed)) {
        return keyOfSamples(state,
                            {upright.left, upright.right, upright.bottom, upright.top, upright.uLeft, upright.uRight,
                             upright.vBottom, upright.vTop},
                            false);
    }
    // Each pixel column's texture coordinate is found from its centre less the left edge, which is the same, to the
    // bit, for the rectangle moved by whole pixels; so are the rows'. The part inside the canvas is kept apart, as
    // its rows are those sampled: it is never empty, so such a key is never one of a rectangle kept where it lies.
    const auto across = [&](float at) { return at - static_cast<float>(placed.left); };
    const auto up = [&](float at) { return at - static_cast<float>(placed.bottom); };
    return keyOfSamples(state,
                        {across(upright.left), across(upright.right), up(upright.bottom), up(upright.top),
                         upright.uLeft, upright.uRight, upright.vBottom, upright.vTop},
                        false, countedFrom(whole, placed));
}

Rasteriser::KeptSamples::Key Rasteriser::keyOfTurnedSamples(const DrawState& state,
                                                            const std::array<const Placed*, 3>& corners,
                                                            const PixelBox& around, const PixelBox& whole) {
    const auto& [p0, p1, p2] = corners;
    if (!keepsByPlaceWithinAPixel(state, around)) {
        return keyOfSamples(state, {p0->x, p0->y, p0->u, p0->v, p1->x, p1->y, p1->u, p1->v, p2->x, p2->y, p2->u, p2->v},
                            true);
    }
    // A triangle's rows are walked from the centre of its first column, and its edges stepped on the grid of its
    // corners: moved by whole pixels, each of its pixels reads the same texels.
    const auto across = [&](float at) { return at - static_cast<float>(around.left); };
    const auto up = [&](float at) { return at - static_cast<float>(around.bottom); };
    return keyOfSamples(state,
                        {across(p0->x), up(p0->y), p0->u, p0->v, across(p1->x), up(p1->y), p1->u, p1->v, across(p2->x),
                         up(p2->y), p2->u, p2->v},
                        true, countedFrom(whole, around));
}

Rasteriser::KeptSamples* Rasteriser::lookUpSamples(const KeptSamples::Key& key, const PixelBox& box,
                                                   bool keepsInFirstFrame) {
    // Under a pan nothing is kept once the still frames' draws are let go, and the table is not searched.
    const auto found = _keptSamples.empty() ? _keptSamples.end() : _keptSamples.find(key);
    if (found == _keptSamples.end()) {
        // A draw is noted by its hash when first seen, and given an entry only when seen again, as only then may
        // its samples be kept.
        const std::size_t hash = KeptSamples::KeyHash{}(key);
        const std::optional<std::uint64_t> firstSeen = seenBefore(hash);
        if (!firstSeen || (*firstSeen == _frame && !keepsInFirstFrame)) {
            return nullptr;
        }
        // Draws made outside frames are never let go by `beginFrame`: what they leave is bounded here. Once looked
        // through in a frame, every draw left has been used in it, so looking again before the next would free none;
        // a frame of more draws than are kept would look through them all at each draw not kept.
        if (_keptSamples.size() >= MOST_KEPT_DRAWS && _frameLetGoFull != _frame) {
            letGoOfSamplesUnusedSince(_frame);
            _frameLetGoFull = _frame;
        }
        if (_keptSamples.size() >= MOST_KEPT_DRAWS) {
            return nullptr;
        }
        stopNoting(hash);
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
        seen->firstSeen = *firstSeen;
        ++_lastUsedIn[_frame % _lastUsedIn.size()];
        return seen;
    }
    KeptSamples& kept = *found->second;
    kept.box = box;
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
                                                   const PixelBox& box, bool cut, bool shrunk, float uLeft, float left,
                                                   float uPerPixel) {
    KeptSamples* const found = lookUpSamples(key, box, !cut);
    if (!found || !found->rows.empty()) {
        return found;
    }
    // A draw cut by a box in the frame that first made it is made box by box, as every draw that moves is under a
    // pan: its boxes do not overlap, so its samples would be taken whole for rows that no later box reads.
    if (cut && found->firstSeen == _frame) {
        return nullptr;
    }
    KeptSamples& samples = *found;
    const int width = box.right - box.left;
    const long long bytes = KeptSamples::bytesOf(width, box.top - box.bottom);
    if (bytes > MOST_KEPT_BYTES_A_DRAW || _keptBytes + bytes > MOST_KEPT_BYTES ||
        (shrunk && _keptShrunkBytes + bytes > MOST_SHRUNK_KEPT_BYTES)) {
        return nullptr;
    }
    samples.shrunk = shrunk;
    _keptShrunkBytes += shrunk ? bytes : 0;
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
    const auto height = static_cast<std::size_t>(box.top - box.bottom);
    if (!shrunk && state.keepsIndexedSamples) {
        samples.keepIndexed(static_cast<long long>(width) * (box.top - box.bottom), width);
    }
    // A row of indexed samples takes at most its width and four half words more: its count of pieces, and three for
    // each piece, of which there are more only where they leave out more zeros.
    (samples.indexed ? samples.indices.reserve((static_cast<std::size_t>(width) + 6) * height)
                     : samples.colors.reserve((static_cast<std::size_t>(width) + 3) * height));
    samples.rows.assign(height, KeptSamples::NOT_KEPT);
    _keptBytes += bytes;
    return &samples;
}

Rasteriser::KeptSamples* Rasteriser::keptTriangleSamplesOf(const KeptSamples::Key& key, const PixelBox& box,
                                                           bool keepsIndexed) {
    KeptSamples* const found = lookUpSamples(key, box, false);
    if (!found || !found->rows.empty()) {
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
    const std::size_t room = (static_cast<std::size_t>(width) + 3) * static_cast<std::size_t>(height);
    if (keepsIndexed) {
        found->keepIndexed(static_cast<long long>(width) * height, width);
    }
    (found->indexed ? found->indices.reserve(room) : found->colors.reserve(room));
    found->rows.assign(static_cast<std::size_t>(height), KeptSamples::NOT_KEPT);
    _keptBytes += bytes;
    return found;
}

} // namespace duzeva::host
