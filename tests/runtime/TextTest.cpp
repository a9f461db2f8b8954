/*
 * Checks text functions that take UTF-8 strings but count in characters or in UTF-16 units,
 * depending on the function. The samples mix one-byte letters, two-byte letters and an emoji, so
 * that counting bytes by mistake gives a different result.
 */
#include "runtime/Text.h"

#include <gmock/gmock.h>

namespace duzeva::text {
namespace {

using testing::ElementsAre;

TEST(Text, IllFormedBytesAreFoundAndReplaced) {
    // In turn: a stray continuation byte, an overlong form of "/", a sequence cut short, an
    // encoded surrogate, and a code point above U+10FFFF.
    for (const char* broken : {"\x80", "\xC0\xAF", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_FALSE(isValidUtf8(broken));
        EXPECT_TRUE(isValidUtf8(toValidUtf8(broken)));
    }
    EXPECT_EQ(toValidUtf8("a\xFFž"), "a\uFFFDž");
    EXPECT_EQ(fromUtf16(std::u16string{u'a', 0xD83D}), "a\uFFFD");
}

TEST(Text, ACharacterBeyondTheBasicPlaneIsTwoUnitsAndIsNeverCut) {
    const std::string text = "ž🚂a";
    EXPECT_EQ(codePointCount(text), 3u);
    EXPECT_EQ(utf16Length(text), 4u);
    EXPECT_EQ(toUtf16(text), u"ž🚂a");
    EXPECT_EQ(fromUtf16(u"ž🚂a"), text);
    EXPECT_EQ(utf16Substring(text, 1, 2), "🚂");
    // The emoji takes units 1 and 2. A range that ends between them leaves it out, and so does one
    // that starts at 2.
    EXPECT_EQ(utf16Substring(text, 0, 2), "ž");
    EXPECT_EQ(utf16Substring(text, 2), "a");
    EXPECT_EQ(utf16Substring(text, 9), "");
}

TEST(Text, OrderIsThatOfUtf16Units) {
    // The emoji begins with the unit 0xD83D, which sorts below 0xFF21 although its code point is
    // higher. Comparing UTF-8 bytes would give the opposite answer.
    EXPECT_EQ(compareUtf16("🚂", "\uFF21"), -1);
    EXPECT_EQ(compareUtf16("🚂", "\uD7FF"), 1);
    EXPECT_EQ(compareUtf16("ab", "a"), 1);
    EXPECT_EQ(compareUtf16("Z", "a"), -1);
    EXPECT_EQ(compareUtf16("ž", "ž"), 0);
}

TEST(Text, CaseCoversAllScripts) {
    EXPECT_EQ(toLower("ŽELEZNICE Поезд I"), "železnice поезд i");
    EXPECT_EQ(toUpper("straße τρένο"), "STRAßE ΤΡΈΝΟ");
}

TEST(Text, SplitAndJoinKeepEmptyPieces) {
    EXPECT_THAT(split(",a,,b,", ","), ElementsAre("", "a", "", "b", ""));
    EXPECT_THAT(split("", ","), ElementsAre(""));
    EXPECT_THAT(split("až", ""), ElementsAre("a", "ž"));
    EXPECT_EQ(join({"", "a", ""}, "::"), "::a::");
}

TEST(Text, ReplacingTrimmingAndPadding) {
    // Inserted text is not searched again, or this would not end.
    EXPECT_EQ(replaceAll("a-a", "a", "aa"), "aa-aa");
    EXPECT_EQ(replaceFirst("%s %s", "%s", "x"), "x %s");
    EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(trim("\t a b \r\n"), "a b");
    EXPECT_EQ(trim("  "), "");
    // The width counts characters: "ž" is two bytes long but still gets two zeros.
    EXPECT_EQ(padStart("ž", 3, '0'), "00ž");
    EXPECT_EQ(padEnd("long", 3, ' '), "long");
}

} // namespace
} // namespace duzeva::text
