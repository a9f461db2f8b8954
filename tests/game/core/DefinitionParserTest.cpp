/*
 * Feeds single cells of a definition table to the parser and checks what each typed getter makes
 * of them. A shared parser knows two columns, and a helper builds a row around the cell under
 * test. The cases centre on the borders between a value, the word null, an empty cell and a cell
 * that is not there, because the getters answer these differently.
 */
#include "game/core/definitions/DefinitionParser.h"

#include "runtime/Json.h"

#include <gmock/gmock.h>

#include <cmath>

namespace duzeva::game {
namespace {

using namespace testing;

// The order of the names gives the position in a row: "id" reads the first cell and "cell" the
// second.
const DefinitionParser parser({"id", "cell"});

DefinitionRow row(std::string_view cell) {
    return {"1", cell};
}

TEST(DefinitionParser, TheIntegerDefaultServesOnlyNull) {
    // The default 7 replaces the word null alone; an empty, fractional, non-numeric or too large
    // cell gives -1. Commas are dropped, so "1,000" is 1000, and "5.0" passes because its fraction
    // is zero.
    const std::pair<const char*, int> cases[] = {{"12", 12}, {"1,000", 1000}, {"5.0", 5},   {"null", 7},
                                                 {"", -1},   {"5.5", -1},     {"coal", -1}, {"3000000000", -1}};
    for (const auto& [cell, expected] : cases) {
        EXPECT_EQ(parser.getValueInt(row(cell), "cell", 7), expected) << cell;
    }
}

TEST(DefinitionParser, ReadsNumbersFlagsAndTimes) {
    // The comma is no decimal point here either: "1,5" loses it and becomes 15.
    EXPECT_EQ(parser.getValueFloat(row("1,5"), "cell"), 15);
    // The cell holds seconds and the result is in milliseconds.
    EXPECT_EQ(parser.getTime(row("2.5"), "cell"), 2500);
    for (const char* cell : {"", "null", "coal"}) {
        EXPECT_THAT(parser.getValueFloat(row(cell), "cell"), IsNan()) << cell;
    }
    for (const char* cell : {"1", "true"}) {
        EXPECT_TRUE(parser.getValueBoolean(row(cell), "cell")) << cell;
    }
    for (const char* cell : {"True", "0", "2", ""}) {
        EXPECT_FALSE(parser.getValueBoolean(row(cell), "cell")) << cell;
    }
}

TEST(DefinitionParser, TellsNullFromEmptyInTextsListsAndJson) {
    EXPECT_EQ(parser.getValueString(row("null"), "cell"), std::nullopt);
    EXPECT_EQ(parser.getValueString(row(""), "cell"), "");
    EXPECT_THAT(parser.getStringArray(row("a,,b"), "cell"), ElementsAre("a", "", "b"));
    // The list getter gives null no special meaning, so the word becomes an element.
    EXPECT_THAT(parser.getStringArray(row("null"), "cell"), ElementsAre("null"));
    EXPECT_THAT(parser.getStringArray(row(""), "cell"), IsEmpty());
    // An empty cell is an empty list for the array getter but a null value for the object getter.
    EXPECT_TRUE(parser.getJSONArray(row("null"), "cell").isNull());
    EXPECT_TRUE(parser.getJSONArray(row(""), "cell").isList());
    EXPECT_TRUE(parser.getJSONObject(row(""), "cell").isNull());
    EXPECT_THAT(parser.getJSONTexts(row(R"([12,"13"])"), "cell"), ElementsAre("12", "13"));
    EXPECT_THROW(parser.getJSONObject(row("{broken"), "cell"), JsonException);
}

TEST(DefinitionParser, AShortRowAndAnUnknownColumnReadAsAbsent) {
    const DefinitionRow shortRow{"1"};
    for (const char* column : {"cell", "unknown"}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(parser.getValueString(shortRow, column), std::nullopt);
        // An absent cell counts as unreadable, not as null, so the default 7 is not used.
        EXPECT_EQ(parser.getValueInt(shortRow, column, 7), -1);
        EXPECT_THAT(parser.getValueFloat(shortRow, column), IsNan());
        EXPECT_FALSE(parser.getValueBoolean(shortRow, column));
        EXPECT_THAT(parser.getStringArray(shortRow, column), IsEmpty());
        EXPECT_TRUE(parser.getJSONArray(shortRow, column).deepEquals(Value::list()));
        EXPECT_TRUE(parser.getJSONObject(shortRow, column).isNull());
    }
    EXPECT_TRUE(parser.hasInMap("cell"));
    EXPECT_FALSE(parser.hasInMap("unknown"));
}

TEST(DefinitionParser, OfTwoColumnsWithOneNameTheLaterCounts) {
    EXPECT_EQ(DefinitionParser({"id", "id"}).getText({"first", "second"}, "id"), "second");
}

} // namespace
} // namespace duzeva::game
