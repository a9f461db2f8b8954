/*
 * Covers Value, the dynamic type, and its way to and from JSON text. Copies of a map or list refer
 * to the same contents until deepCopy separates them, and conversion between kinds is strict apart
 * from numbers. Parsing must reject malformed text with a JsonException, whatever its size or
 * nesting.
 */
#include "runtime/Json.h"

#include <gmock/gmock.h>

#include <cmath>

namespace duzeva {
namespace {

TEST(Value, CopiesShareTheirMapUntilDeepCopied) {
    const Value train = Value::map({{"id", 7}, {"wagons", Value::list({1})}, {"name", "Comet"}});
    const Value shared = train;
    const Value separate = train.deepCopy();
    EXPECT_TRUE(separate.deepEquals(train));
    // Maps compare by identity with ==, so equal contents are not enough; deepEquals compares the
    // contents.
    EXPECT_NE(separate, train);

    shared["wagons"].push(2);
    shared.remove("id");
    // Setting an existing key keeps its place, so "name" still follows "wagons".
    shared.set("name", "Star");
    EXPECT_EQ(toJson(train), R"({"wagons":[1,2],"name":"Star"})");
    EXPECT_EQ(separate["wagons"].size(), 1u);
}

TEST(Value, NumbersConvertAndOtherKindsDoNot) {
    EXPECT_EQ(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value(true));
    EXPECT_EQ(Value(-2.9).asInt(), -2);
    EXPECT_EQ(Value(1e30).asInt(), 2147483647);
    EXPECT_THROW(Value("1").asInt(), CastException);
    EXPECT_THROW(Value::list().at(0), RangeException);
}

TEST(Json, KeepsKeyOrderAndTellsAbsentFromNull) {
    const std::string text = R"({"z":null,"a":[1,2.5,"é\n",true],"time":1798291365000})";
    const Value value = parseJson(text);
    EXPECT_EQ(toJson(value), text);
    EXPECT_TRUE(value.has("z"));
    EXPECT_FALSE(value.has("y"));
    // A missing key reads as null, and null can be indexed in turn without an error.
    EXPECT_TRUE(value["y"]["deeper"].isNull());
    // JSON has no NaN, so it is written as null.
    EXPECT_EQ(toJson(Value::list({3.0, std::nan("")})), "[3,null]");
}

TEST(Json, BadInputIsAnErrorThatDoesNotQuoteIt) {
    // The unfinished token checks that the message does not repeat its input, and the 100,000
    // brackets that deep nesting ends in an exception, not in a stack overflow.
    const std::vector<std::string> texts{
        "", "<html>", R"({"token":"secret)", "[1] 2", "1e999", "\"\xff\"", std::string(100'000, '['),
    };
    for (const std::string& text : texts) {
        EXPECT_THAT([&] { parseJson(text); },
                    testing::ThrowsMessage<JsonException>(testing::Not(testing::HasSubstr("secret"))));
    }
    for (const auto& [text, position] : std::vector<std::pair<std::string, std::string>>{
             {std::string("123\0", 4), "byte 4"}, {std::string("{\"a\":1}\0{", 9), "byte 8"}}) {
        EXPECT_THAT([&] { parseJson(text); }, testing::ThrowsMessage<JsonException>(testing::HasSubstr(position)));
    }
    const Value loop = Value::list();
    // The list now contains itself, so writing it out would have no end.
    loop.push(loop);
    EXPECT_THROW(toJson(loop), JsonException);
}

} // namespace
} // namespace duzeva
