/*
 * Checks the small helpers for time texts, easing curves, random numbers and keyed collections,
 * mostly at their edges. Expected values are worked out by hand and compared exactly. The
 * collection tests differ mainly in what a repeated key does: it replaces the value, is ignored,
 * or queues another item.
 */
#include "game/core/util/ArrayUtil.h"
#include "game/core/util/Equation.h"
#include "game/core/util/FastIndexedMap.h"
#include "game/core/util/IterableStringMap.h"
#include "game/core/util/NumberUtils.h"
#include "game/core/util/Set.h"
#include "game/core/util/ShuffleCacheMap.h"
#include "game/core/util/TimeFormatUtil.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

TEST(TimeFormat, WritesClocksAndUnits) {
    // The clock lets its hours run past 24, while the units show at most the two largest: 90061 s
    // is one day, one hour, one minute and one second, so "25:01:01" and "1d 1h". Negative time
    // counts as zero.
    const std::tuple<int, std::string, std::string> cases[] = {
        {-5, "00:00:00", "0m"},         {59, "00:00:59", "0m"},       {3661, "01:01:01", "1h 1m"},
        {86399, "23:59:59", "23h 59m"}, {90061, "25:01:01", "1d 1h"}, {360000, "100:00:00", "4d 4h"}};
    for (const auto& [seconds, clock, units] : cases) {
        EXPECT_EQ(TimeFormatUtil::formatTime(seconds), clock);
        EXPECT_EQ(TimeFormatUtil::formatFlagLifeTime(seconds), units);
    }
    // Exactly one day is still written as a clock; one second more switches to units.
    EXPECT_EQ(TimeFormatUtil::formatSOTime(86400), "24:00:00");
    EXPECT_EQ(TimeFormatUtil::formatSOTime(86401), "1d 0h");

    std::vector<int> parts;
    TimeFormatUtil::formatTimeToArray(180122, parts, true);
    EXPECT_THAT(parts, ElementsAre(2, 2, 2, 2));
    // Without the flag the hours are not split into days, giving 25, and the fourth entry is left
    // as the call before filled it. A caller that reuses the vector must not read that entry as
    // days.
    TimeFormatUtil::formatTimeToArray(90061, parts);
    EXPECT_THAT(parts, ElementsAre(1, 1, 25, 2));
}

TEST(Equation, EachRunsFromBeginToEndOnItsOwnCurve) {
    // The arguments are time, start, change and duration. Halfway through a change of 10,
    // easeInQuad has covered 10 * 0.5 * 0.5 = 2.5 and easeOutCubic 10 * (1 - 0.125) = 8.75, values
    // that a double holds exactly.
    const std::pair<double (*)(double, double, double, double), double> halfway[] = {
        {Equation::linear, 5},        {Equation::easeInQuad, 2.5},   {Equation::easeOutQuad, 7.5},
        {Equation::easeInOutQuad, 5}, {Equation::easeInCubic, 1.25}, {Equation::easeOutCubic, 8.75}};
    for (const auto& [equation, change] : halfway) {
        EXPECT_EQ(equation(0, 3, 10, 2), 3);
        EXPECT_EQ(equation(1, 3, 10, 2), 3 + change);
        EXPECT_EQ(equation(2, 3, 10, 2), 13);
    }
}

TEST(NumberUtils, RandomNumbersIncludeBothEnds) {
    host::Installed<host::SeededRandom> random;
    Set seen;
    for (int i = 0; i < 100; ++i) {
        seen.add(std::to_string(NumberUtils::randomNumber(-1, 1)));
    }
    EXPECT_THAT(seen.getValues(), UnorderedElementsAre("-1", "0", "1"));
}

TEST(Collections, AnIndexedMapReplacesInPlace) {
    FastIndexedMap<int> map;
    map.set("a", 1);
    map.set("b", 2);
    // Setting a known key keeps its index, so 3 is found at index 0 afterwards.
    map.set("a", 3);
    map.removeByKey("absent");
    EXPECT_EQ(map.getValueAtIndex(0), 3);
    map.removeAtIndex(0);
    EXPECT_EQ(map.getKeyAtIndex(0), "b");
    // One entry is left, so index 1 is past the end and reads as 0.
    EXPECT_EQ(map.getValueAtIndex(1), 0);
}

TEST(Collections, AnIterableMapKeepsTheFirstValue) {
    IterableStringMap<int> map;
    map.add("b", 1);
    map.add("c", 2);
    map.add("a", 3);
    // Unlike the indexed map, this one ignores a second value for a known key. What remains is
    // iterated in the order of adding, not by key.
    map.add("b", 4);
    EXPECT_TRUE(map.remove("c"));
    EXPECT_FALSE(map.remove("c"));
    EXPECT_THAT(map.iterate(), ElementsAre(1, 3));
}

TEST(Collections, CachedItemsComeOutInTurn) {
    ShuffleCacheMap<int> cache;
    cache.addItem("shop", 1);
    cache.addItem("museum", 9);
    cache.addItem("shop", 2);
    EXPECT_EQ(cache.returnItem("shop"), 1);
    EXPECT_EQ(cache.returnItem("shop"), 2);
    // Each key has its own queue, first in, first out; an exhausted one gives 0 and leaves the
    // museum item alone.
    EXPECT_EQ(cache.returnItem("shop"), 0);
    EXPECT_THAT(cache.toArray(), ElementsAre(9));
}

} // namespace

} // namespace duzeva::game
