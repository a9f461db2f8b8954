/*
 * Reads fields out of JSON values through typed getters and checks both the result and the
 * warnings logged on the way. The getters take the value, the field's name, whether the field is
 * mandatory, and a default. A recorded log in the fixture collects the messages, and taking them
 * at the end of a test shows that nothing else was logged.
 */
#include "core/util/ReflectUtil.h"

#include "runtime/Json.h"
#include "support/core/RecordedLog.h"

#include <cmath>

#include <gmock/gmock.h>

namespace duzeva::core {
namespace {

using namespace ReflectUtil;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

/// A map whose field "f" holds this JSON.
Value holding(const std::string& json) {
    // The JSON goes in as it stands, so a text value must bring its own quotes.
    return parseJson("{\"f\":" + json + "}");
}

class Readers : public testing::Test {
protected:
    RecordedLog log;
};

TEST_F(Readers, ConvertSilentlyWhereThatMakesSense) {
    for (const char* json : {"true", "1", "1.0", R"("1")", R"("true")"}) {
        EXPECT_TRUE(getBoolField(holding(json), "f")) << json;
    }
    // The default is true here, so a false result comes from the conversion and not from falling
    // back.
    for (const char* json : {"false", "0", "2", R"("0")", R"("TRUE")"}) {
        EXPECT_FALSE(getBoolField(holding(json), "f", true, true)) << json;
    }
    EXPECT_EQ(getIntField(holding("-2.9"), "f"), -2);
    EXPECT_EQ(getIntField(holding(R"(" 42 ")"), "f"), 42);
    // Text that is no whole number gives -1, not the default of 7; the float reader gives NaN in
    // the same way.
    EXPECT_EQ(getIntField(holding(R"("4.2")"), "f", true, 7), -1);
    EXPECT_EQ(getFloatField(holding("1700000000000"), "f"), 1.7e12);
    EXPECT_TRUE(std::isnan(getFloatField(holding(R"("x")"), "f", true, 7)));
    EXPECT_EQ(getStringField(holding("7.0"), "f"), "7");
    // A null string is a valid value of its own, so the default is not used.
    EXPECT_EQ(getStringField(holding("null"), "f", true, "default"), std::nullopt);
    EXPECT_EQ(getObjectField(holding(R"("text")"), "f"), "text");
    EXPECT_TRUE(getArrayField(holding("null"), "f", true, Value::list()).isNull());
    EXPECT_THAT(log.takeMessages(), IsEmpty());
}

TEST_F(Readers, AValueOfTheWrongTypeWarnsEvenInAnOptionalField) {
    EXPECT_TRUE(getBoolField(holding("0.5"), "f", false, true));
    EXPECT_EQ(getIntField(holding("true"), "f", false, 7), 7);
    EXPECT_EQ(getFloatField(holding("null"), "f", false, 7), 7);
    EXPECT_EQ(getStringField(holding("{}"), "f", false, "default"), "default");
    EXPECT_EQ(getObjectField(holding("5"), "f", false, "default"), "default");
    EXPECT_TRUE(getArrayField(holding("{}"), "f", false).isNull());

    // The second warning comes from the second reader called, and its position must name that
    // reader rather than a shared helper.
    EXPECT_EQ(log.entries().at(1).pos->methodName, "getIntField");
    const auto warning = [](const std::string& type) {
        return EndsWith("] Field \"f\" does not contains valid " + type + " value!");
    };
    // Each of the six calls above warns once, in order, although the field is optional: a wrong
    // type is reported in any case.
    EXPECT_THAT(log.takeMessages(), ElementsAre(warning("bool"), warning("int"), warning("float"), warning("string"),
                                                warning("object"), warning("array")));
}

TEST_F(Readers, AMissingFieldWarnsOnlyWhenMandatory) {
    EXPECT_EQ(getIntField(Value::map(), "gold", false, 7), 7);
    // A null value has no fields, so this one counts as missing too.
    EXPECT_EQ(getDynamicField(Value(), "gems", true, 8), 8);
    EXPECT_THAT(log.takeMessages(),
                ElementsAre("[com.quillmark.client.utils.ReflectUtil] Mandatory field \"gems\" is not defined!"));
}

TEST_F(Readers, AListIsAMapOfItsIndexes) {
    const Value list = Value::list({10, 20});
    EXPECT_EQ(getIntField(list, "1"), 20);
    // Past the end, negative, a property's name and the empty name: none is an index of a list of
    // two.
    for (const char* name : {"2", "-1", "length", ""}) {
        EXPECT_FALSE(hasField(list, name)) << name;
    }
    EXPECT_THAT(getFields(list), ElementsAre("0", "1"));
    EXPECT_THAT(getFields(Value()), IsEmpty());
    EXPECT_THAT(getFields(5), IsEmpty());
    EXPECT_THAT(log.takeMessages(), ElementsAre(EndsWith("Given value is not an object!")));
}

TEST_F(Readers, NumbersInTextMayBeWrittenInManyWays) {
    // Grouping commas, a currency sign, an exponent and a zero fraction are accepted. Parentheses
    // or a trailing minus make the number negative.
    const std::pair<const char*, int> cases[] = {
        {"1,234,567", 1234567},
        {"(12)", -12},
        {"12- ", -12},
        {"+5.00", 5},
        {"1e3", 1000},
        {"¤7", 7},
        {"-2147483648", std::numeric_limits<int>::min()},
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(stringToInt(text), number) << text;
    }
    // One past the largest int gives -1 instead of wrapping round.
    EXPECT_EQ(stringToInt("2147483648"), -1);
    EXPECT_EQ(stringToFloat("(1,000.5)"), -1000.5);
    // Rejected are text without digits, two marks of negation at once, a comma in front or after
    // the decimal point, hexadecimal and trailing units.
    for (const char* text : {"", "-", "()", "(-1)", "-1-", ",1", "1.2,3", "0x10", "12px"}) {
        EXPECT_TRUE(std::isnan(stringToFloat(text))) << text;
    }
}

} // namespace
} // namespace duzeva::core
