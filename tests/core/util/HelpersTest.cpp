/*
 * Pins down the exact results of small stateless helpers for numbers, dates, text, arrays, random
 * integers and colours, mostly at their edges: cut fractions, indexes out of range and extreme
 * limits. Random draws come from a scripted queue, so their results are fixed.
 */
#include "core/util/ArrayUtils.h"
#include "core/util/ColorUtils.h"
#include "core/util/DateTimeFormatter.h"
#include "core/util/NumberFormatUtil.h"
#include "core/util/StringUtils.h"
#include "host/testing/ScriptedRandom.h"

#include <ctime>

#include <gmock/gmock.h>

namespace duzeva::core {
namespace {

using testing::ElementsAre;

TEST(NumberFormatUtil, GroupsDigitsAndCutsTheFraction) {
    using namespace NumberFormatUtil;
    EXPECT_EQ(toInteger(999), "999");
    EXPECT_EQ(toInteger(1234567.8), "1 234 567");
    EXPECT_EQ(toInteger(-123456), "-123 456");
    EXPECT_EQ(toPrice(1000000), "1 000 000.00");
    EXPECT_EQ(toPrice(2.999), "2.99");
    EXPECT_EQ(toPrice(1234.5), "1 234.50");
    // Default formatting would give such a small number an exponent, which must not show in a
    // price.
    EXPECT_EQ(toPrice(1.5e-7), "0.00");
    // With false, zeros are not filled in up to two places: 5 stays "5".
    EXPECT_EQ(formatNumber(1.5, 2, false, ","), "1,5");
    EXPECT_EQ(formatNumber(5, 2, false, ","), "5");
    EXPECT_EQ(padInt(7, 2), "07");
    EXPECT_EQ(padInt(123, 2), "123");
}

TEST(DateTimeFormatter, WritesLocalTimeMonthFirstWhateverTheLocale) {
    // Month 11 is December and year 126 is 2026. Going through local time keeps the test
    // independent of the machine's time zone.
    std::tm local{.tm_sec = 5, .tm_min = 54, .tm_hour = 2, .tm_mday = 18, .tm_mon = 11, .tm_year = 126, .tm_isdst = -1};
    const DateTimeFormatter formatter("de_DE");
    EXPECT_EQ(formatter.locale(), "de-DE");
    EXPECT_EQ(formatter.format(static_cast<double>(std::mktime(&local)) * 1000 + 999), "12/18/2026 02:54:05");
    EXPECT_EQ(formatter.format(1e300), "");
}

TEST(StringUtils, SearchIgnoresCaseUnlessToldOtherwise) {
    EXPECT_TRUE(StringUtils::containsString("Parní RUŠEŇ", "rušeň"));
    EXPECT_FALSE(StringUtils::containsString("Steam Engine", "engine", false));
}

TEST(ArrayUtils, EditsStayInsideTheArray) {
    std::vector<int> items;
    ArrayUtils::insert(items, 5, 1);
    ArrayUtils::insert(items, 0, 2);
    // The array is added to itself, so growing it must not spoil the source: [2, 1] becomes [2, 1,
    // 2, 1].
    ArrayUtils::addAll(items, items);
    ArrayUtils::removeIndex(items, 4);
    ArrayUtils::removeIndex(items, -1);
    // Only the first 1 goes, leaving [2, 2, 1].
    EXPECT_TRUE(ArrayUtils::removeItem(items, 1));
    EXPECT_FALSE(ArrayUtils::removeItem(items, 9));
    EXPECT_THAT(items, ElementsAre(2, 2, 1));
}

TEST(RandomUtil, ReachesTheMinimumButNeverTheMaximum) {
    using Limits = std::numeric_limits<int>;
    host::Installed<host::ScriptedRandom> random;
    random.queue({0, 0.999, 0.5, 0.5});
    EXPECT_EQ(RandomUtil::getRandomInt(-5, 5), -5);
    EXPECT_EQ(RandomUtil::getRandomInt(-5, 5), 4);
    EXPECT_EQ(RandomUtil::getRandomInt(3, 3), 3);
    // The span, 4294967295, does not fit in an int. Half of it without the fraction is 2147483647,
    // which added to the minimum gives -1.
    EXPECT_EQ(RandomUtil::getRandomInt(Limits::min(), Limits::max()), -1);
}

TEST(ColorUtils, BlendsEachChannelAndCutsTheFraction) {
    EXPECT_EQ(ColorUtils::interpolation(0xFF000000, 0xFFFFFFFF, 0.5), 0xFF7F7F7F);
    // Alpha: a quarter of 0x80 is 0x20. Red: three quarters of 255 is 191.25, cut to 0xBF.
    EXPECT_EQ(ColorUtils::interpolation(0x00FF0080, 0x80008000, 0.25), 0x20BF2060u);
}

} // namespace
} // namespace duzeva::core
