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
/// that read two texels that are not neighbours; where `LAST`, only those before `count`. Where `STEADY`, the
/// columns are known to step one way, as a clamped read's do: whether they ascend and which are leftmost and rightmost
/// are then found from the row's ends, and left alone here.
template <bool LAST, bool STEADY = false>
[[gnu::always_inline]] inline void weighEight(const EightColumns& eight, const Ints8& pairsApart, int i, int count,
                                              WeighedLanes& lanes) {
    const auto& [firsts, seconds, weight] = eight;
    Ints8 weighed = weight != 0;
    Ints8 alike = weight == lanes.firstWeight;
    Ints8 inOrder = (firsts == lanes.expected) & ((weight == 0) | (seconds == firsts + 1));
    Ints8 apart = pairsApart;
    Ints8 ascends;
    Ints8 lesser;
    Ints8 greater;
    Ints8 least;
    Ints8 most;
    if constexpr (!STEADY) {
        const Ints8 firstsBefore = __builtin_shufflevector(lanes.lastFirsts, firsts, 7, 8, 9, 10, 11, 12, 13, 14);
        const Ints8 secondsBefore = __builtin_shufflevector(lanes.lastSeconds, seconds, 7, 8, 9, 10, 11, 12, 13, 14);
        least = firsts < seconds ? firsts : seconds;
        most = firsts > seconds ? firsts : seconds;
        ascends = (seconds >= firsts) & (firsts >= firstsBefore) & (seconds >= secondsBefore);
        lesser = least < lanes.leftmost;
        greater = most > lanes.rightmost;
    }
    if constexpr (LAST) {
        const Ints8 steps = {0, 1, 2, 3, 4, 5, 6, 7};
        const Ints8 shown = (steps + i) < count;
        weighed &= shown;
        alike |= ~shown;
        inOrder |= ~shown;
        apart &= shown;
        if constexpr (!STEADY) {
            ascends |= ~shown;
            lesser &= shown;
            greater &= shown;
        }
    }
    lanes.anyWeight |= weighed;
    lanes.oneWeight &= alike;
    lanes.consecutive &= inOrder;
    lanes.anyApart |= apart;
    if constexpr (!STEADY) {
        lanes.ascending &= ascends;
        lanes.leftmost = lesser != 0 ? least : lanes.leftmost;
        lanes.rightmost = greater != 0 ? most : lanes.rightmost;
        lanes.lastFirsts = firsts;
        lanes.lastSeconds = seconds;
    }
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

/// Puts the eight pixel columns of `eight` as the eight from column `i` of `pairs` and `weightsTwice`, each as
/// `pairColumns` puts one; `apart` holds the lanes that read two texels that are not neighbours, whose pairs hold
/// nothing.
[[gnu::always_inline]] inline void pairEight(const EightColumns& eight, int width, int i, std::int32_t* pairs,
                                             std::uint16_t* weightsTwice, Ints8& apart) {
    const auto& [firsts, seconds, weight] = eight;
    const Ints8 alone = (seconds == firsts) | (weight == 0);
    apart = ~alone & (seconds != firsts + 1);
    const Ints8 atEnd = firsts + 1 >= width;
    const Ints8 paired = (alone & atEnd) != 0 ? firsts - 1 : firsts;
    const Ints8 given = alone != 0 ? (atEnd != 0 ? Ints8{} + WEIGHT_ONE : Ints8{}) : weight;
    std::memcpy(pairs + i, &paired, sizeof paired);
    // Each weight is at most a whole texel, so it and its copy fit a lane's two words.
    const auto each = __builtin_bit_cast(Pixels8, given);
    const Pixels8 both = each | each << 16;
    std::memcpy(weightsTwice + 2 * i, &both, sizeof both);
}

/// Pairs the first `count` pixel columns eight at a time, as `pairColumns` pairs them one by one; the number paired,
/// the columns past it left to pair alone, or -1 where a pixel of them reads two texels that are not neighbours.
DUZEVA_WIDE_LOOP
int pairEightsOf(const std::int32_t* columns, const std::uint16_t* weights, int count, int width, std::int32_t* pairs,
                 std::uint16_t* weightsTwice) {
    int i = 0;
    for (; i + LANES <= count; i += LANES) {
        EightColumns eight;
        eightColumnsAt(columns, weights, i, eight);
        Ints8 apart;
        pairEight(eight, width, i, pairs, weightsTwice, apart);
        if (!noneOf(__builtin_bit_cast(Pixels8, apart), ~0U)) {
            return -1;
        }
    }
    return i;
}

/// Stores, pairs and weighs into `lanes` the eight columns of `eight`, the eight from column `i` of
/// `reachPlanAndPairEights`; where `LAST`, weighed only before `count`, as the last eight may reach past it.
template <bool LAST>
[[gnu::always_inline]] inline void takeEight(const EightColumns& eight, int size, int i, int count,
                                             std::int32_t* columns, std::uint16_t* weights, std::int32_t* pairs,
                                             std::uint16_t* weightsTwice, WeighedLanes& lanes) {
    storeColumns(eight, i, columns, weights);
    Ints8 apart;
    pairEight(eight, size, i, pairs, weightsTwice, apart);
    weighEight<LAST, true>(eight, apart, i, count, lanes);
}

/// `reachesAcrossClamped`, `planLanesOf` and `pairEightsOf` in one loop, each lane as each of those finds it; lanes
/// from `count` on are found and stored too but leave the plan and the pairing alone. Sets `apart` where a pixel of
/// the first `count` reads two texels that are not neighbours.
DUZEVA_WIDE_LOOP
void reachPlanAndPairEights(int size, float uLeft, float left, float uPerPixel, int first, int count,
                            std::int32_t* columns, std::uint16_t* weights, std::int32_t* pairs,
                            std::uint16_t* weightsTwice, PlanLanes& found, bool& apart) {
    EightColumns eight;
    clampedReachesOf(size, uLeft, left, uPerPixel, first, eight);
    WeighedLanes lanes;
    startWeighing(lanes, eight.firsts[0], eight.seconds[0], eight.weights[0], size);
    // Every eight but the last lies wholly before `count`.
    const int last = (count - 1) / LANES * LANES;
    if (last == 0) {
        takeEight<true>(eight, size, 0, count, columns, weights, pairs, weightsTwice, lanes);
    } else {
        takeEight<false>(eight, size, 0, count, columns, weights, pairs, weightsTwice, lanes);
        for (int i = LANES; i < last; i += LANES) {
            clampedReachesOf(size, uLeft, left, uPerPixel, first + i, eight);
            takeEight<false>(eight, size, i, count, columns, weights, pairs, weightsTwice, lanes);
        }
        clampedReachesOf(size, uLeft, left, uPerPixel, first + last, eight);
        takeEight<true>(eight, size, last, count, columns, weights, pairs, weightsTwice, lanes);
    }
    found = {!noneOf(__builtin_bit_cast(Pixels8, lanes.anyWeight), ~0U),
             allOf(lanes.oneWeight),
             allOf(lanes.consecutive),
             true,
             0,
             0};
    apart = !noneOf(__builtin_bit_cast(Pixels8, lanes.anyApart), ~0U);
    // Each step of a clamped read's reach keeps the order of the columns, so they go one way: the way that the
    // coordinate steps, or none where the row's ends read alike. Each column's first texel lies at or left of its
    // second, so the ends read the leftmost and the rightmost.
    const std::int32_t* end = columns + 2 * (count - 1);
    const bool alike = columns[0] == end[0] && columns[1] == end[1];
    found.ascending = uPerPixel >= 0 || alike;
    found.leftmost = uPerPixel >= 0 ? columns[0] : end[0];
    found.rightmost = uPerPixel >= 0 ? end[1] : columns[1];
}

} // namespace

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

bool Rasteriser::pairColumns(const std::int32_t* columns, const std::uint16_t* weights, int count, int width,
                             std::vector<std::int32_t>& pairs, std::vector<std::uint16_t>& weightsTwice) {
    // Where a pixel reads one texel alone (at an edge under the clamp, or nearest), its pair is that texel and the
    // next, which is given no weight; at the last column the one before and that texel, which is given all of it. The
    // mix is then the texel alone to the bit, so a neighbour read in a sprite of an atlas never shows, and no pair
    // reaches past the row.
    if (width < 2) {
        return false;
    }
    holdAtLeast(pairs, static_cast<std::size_t>(count));
    holdAtLeast(weightsTwice, 2 * static_cast<std::size_t>(count));
    // Fewer than eight are paired one by one alone.
    const int paired =
        count < LANES ? 0 : pairEightsOf(columns, weights, count, width, pairs.data(), weightsTwice.data());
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
        putForBothWords(weightsTwice.data() + 2 * i, !alone ? weight : atEnd ? WEIGHT_ONE : 0);
    }
    return true;
}

Rasteriser::ColumnPlan Rasteriser::reachPlanAndPairs(int width, float uLeft, float left, float uPerPixel, int first,
                                                     int count, std::int32_t* columns, std::uint16_t* weights,
                                                     std::int32_t* pairs, std::uint16_t* weightsTwice, bool& paired) {
    ColumnPlan plan{.columns = columns, .weights = weights, .leftmost = width};
    paired = false;
    if (count <= 0) {
        return plan;
    }
    PlanLanes lanes;
    bool apart = false;
    reachPlanAndPairEights(width, uLeft, left, uPerPixel, first, count, columns, weights, pairs, weightsTwice, lanes,
                           apart);
    takeLanes(plan, lanes);
    // A pair reaches the texel after its first, so a row of one texel has none.
    paired = width >= 2 && !apart;
    return plan;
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

} // namespace duzeva::host
