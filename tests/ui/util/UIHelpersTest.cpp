/*
 * Checks the small helpers of the interface by their results: colours and alphas read from text,
 * markers filled into texts, and element texts read from parsed XML. The cases fix the edges,
 * where a malformed or empty input gives a default, no value or an exception.
 */
#include "ui/util/UIHelpers.h"

#include <gmock/gmock.h>

namespace duzeva::ui {
namespace {

TEST(UIColors, ReadHexadecimalAndDecimalForms) {
    // Only eight digits carry an alpha: 0x80 is 128, so 128 / 255. "FF" lacks a prefix and is no
    // decimal, so it reads as colour 0, opaque.
    const std::tuple<const char*, unsigned, double> cases[] = {{"#FF8000", 0xFF8000, 1},
                                                               {"#80FF0000", 0x80FF0000, 128.0 / 255},
                                                               {"0x10", 16, 1},
                                                               {"255", 255, 1},
                                                               {"FF", 0, 1},
                                                               {"#ZZ000000", 0, 0}};
    for (const auto& [text, color, alpha] : cases) {
        EXPECT_EQ(ColorUtils::parseColorHex(text), static_cast<int>(color)) << text;
        EXPECT_EQ(ColorUtils::parseAlpha(text), alpha) << text;
    }
    // The half is cut, not rounded: 0.5 * 255 = 127.5 gives 0x7F.
    EXPECT_EQ(ColorUtils::fromRGB(1, 0.5, 0), 0xFF7F00);
}

TEST(UITexts, MarkersAreFilledFromTheLeft) {
    EXPECT_EQ(LocalizationUtil::replaceSpecials("%s of %s", {3, 10, 99}), "3 of 10");
    // A filled-in value is searched again, so the 1 goes into the first value's own marker.
    EXPECT_EQ(LocalizationUtil::replaceSpecials("%s of %s", {"<%s>", 1}), "<1> of %s");
    EXPECT_TRUE(StringUtils::endsWith("Font.FNT", ".fnt"));
}

TEST(UIXml, TextIsTrimmedAndAbsentForAnEmptyOrMissingElement) {
    const Xml config = Xml::parse("<config><a>\n true </a><b/><c><d/></c></config>").firstElement();
    EXPECT_EQ(XmlUtils::getText(config, "a"), "true");
    EXPECT_EQ(XmlUtils::getText(config, "b"), std::nullopt);
    EXPECT_EQ(XmlUtils::getText(config, "missing"), std::nullopt);
    EXPECT_THROW(XmlUtils::getText(config, "c"), XmlError);
}

} // namespace
} // namespace duzeva::ui
