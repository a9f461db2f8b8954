/*
 * Pins down number handling at its edges: rounding of halves, saturating conversion to integers,
 * text that reads back as the same double, and two families of parsers. The strict ones return
 * nullopt unless the whole text is one number, while the leading ones take the number at the front
 * and ignore the rest.
 */
#include "runtime/Number.h"

#include <cmath>

#include <gtest/gtest.h>

namespace duzeva {
namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();

TEST(Number, HalvesRoundTowardPositiveInfinity) {
    EXPECT_EQ(roundHalfUp(2.5), 3);
    EXPECT_EQ(roundHalfUp(-2.5), -2);
    EXPECT_EQ(roundHalfUp(-2.6), -3);
}

TEST(Number, ConversionToIntegerCutsAndSaturates) {
    EXPECT_EQ(toInt(-2.9), -2);
    EXPECT_EQ(toInt(3e9), std::numeric_limits<int>::max());
    EXPECT_EQ(toInt(-INFINITE), std::numeric_limits<int>::min());
    EXPECT_EQ(toInt(NOT_A_NUMBER), 0);
    // 2^63 is one above the largest 64-bit integer, which a double cannot hold exactly, so a range
    // check that rounds that limit up would let this value through.
    EXPECT_EQ(toInt64(0x1p63), std::numeric_limits<std::int64_t>::max());
}

TEST(Number, TextIsTheShortestThatReadsBack) {
    // Plain digits reach up to 1.2345678901234568e20 and down to 0.000001; 1e21 and 1.5e-7 switch
    // to an exponent. Negative zero is written "0" and still passes the way back, since 0 == -0.0.
    const std::pair<double, const char*> cases[] = {
        {7, "7"},
        {-0.0, "0"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1700000000000, "1700000000000"},
        {1.2345678901234568e20, "123456789012345680000"},
        {1e21, "1e+21"},
        {0.000001, "0.000001"},
        {-1.5e-7, "-1.5e-7"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(numberToText(number), text);
        EXPECT_EQ(parseDouble(text), number);
    }
    // NaN cannot join the table, because it does not equal itself.
    EXPECT_EQ(numberToText(NOT_A_NUMBER), "NaN");
    EXPECT_EQ(numberToText(-INFINITE), "-Infinity");
    EXPECT_EQ(numberToPlainText(-1.5e-7), "-0.00000015");
}

TEST(Number, StrictParsersTakeOneNumberAndNothingElse) {
    EXPECT_EQ(parseDouble(" +.5e1\n"), 5);
    // A double out of range still parses, to infinity or to 0, whereas an integer out of range
    // gives nullopt.
    EXPECT_EQ(parseDouble("-1e999"), -INFINITE);
    EXPECT_EQ(parseDouble("1e-999"), 0);
    EXPECT_EQ(parseInt(" -9223372036854775808 "), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(parseInt("9223372036854775808"), std::nullopt);
    EXPECT_EQ(parseInt("1.0"), std::nullopt);
    for (const char* text : {"", " ", ".", "-", "+-1", "1 2", "1,5", "0x10", "nan", "inf", "1e"}) {
        EXPECT_EQ(parseDouble(text), std::nullopt) << text;
        EXPECT_EQ(parseInt(text), std::nullopt) << text;
    }
}

TEST(Number, LeadingParsersIgnoreWhatFollows) {
    EXPECT_EQ(parseLeadingDouble(" 1.5em"), 1.5);
    EXPECT_EQ(parseLeadingInt("-12.9"), -12);
    // Hexadecimal is accepted here, though the strict parsers refuse "0x10".
    EXPECT_EQ(parseLeadingInt("0xFFaa00;"), 0xFFAA00);
    EXPECT_EQ(parseLeadingInt("px12"), std::nullopt);
}

} // namespace
} // namespace duzeva
