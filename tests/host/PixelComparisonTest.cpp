/*
 * Checks when two pictures count as the same: how far apart a pixel's colour must be to differ,
 * and how many differing pixels a picture may have. Each case changes a few pixels in a copy of a
 * plain grey picture and compares the copy with the original.
 */
#include "host/testing/PixelComparison.h"

#include "host/Services.h"

#include <gmock/gmock.h>

namespace duzeva::host {
namespace {

constexpr Pixel GREY{100, 100, 100, 255};
// The colour that marks a differing pixel in the picture of differences.
constexpr Pixel MAGENTA{255, 0, 255, 255};

/// One pixel of a grey picture of 20 by 10 pixels, 200 in all, changed to `other`, and whether it then differs.
struct OneApart {
    const char* name;
    Pixel other;
    bool differs;
};

// The cases stand on both sides of the limit, upwards and downwards: 108 against 100 is the same,
// 109 is not. Alpha is left out, even at 0 against 255.
TEST(PixelComparison, APixelDiffersOnlyWhereAColourChannelIsMoreThanEightStepsApart) {
    const OneApart cases[] = {
        {"eight steps up in red", {108, 100, 100, 255}, false},
        {"eight steps down in blue", {100, 100, 92, 255}, false},
        {"nine steps up in green", {100, 109, 100, 255}, true},
        {"nine steps down in red", {91, 100, 100, 255}, true},
        {"only its alpha, wholly", {100, 100, 100, 0}, false},
        {"a step in every channel", {101, 99, 101, 254}, false},
    };
    const Image grey(20, 10, GREY);
    for (const OneApart& each : cases) {
        Image changed = grey;
        changed.at(7, 3) = each.other;
        const PixelComparison comparison = PixelComparison::of(grey, changed);
        EXPECT_EQ(comparison.pixels, 200) << each.name;
        EXPECT_EQ(comparison.differing, each.differs ? 1 : 0) << each.name;
        // The marked picture must agree with the count on the same pixel.
        const Pixel marked = PixelComparison::differences(grey, changed).at(7, 3);
        EXPECT_EQ(marked == MAGENTA, each.differs) << each.name;
    }
}

TEST(PixelComparison, PassesWithHalfAPercentOfThePixelsApartAndNoMore) {
    // 2000 pixels, of which 10 are half a percent.
    const Image grey(100, 20, GREY);
    Image changed = grey;
    for (int x = 0; x < 10; ++x) {
        changed.at(x, 5) = Pixel{0, 0, 0, 255};
    }
    EXPECT_TRUE(PixelComparison::of(grey, changed).passes());
    // An eleventh pixel makes 0.55 percent.
    changed.at(50, 9) = Pixel{0, 0, 0, 255};
    EXPECT_FALSE(PixelComparison::of(grey, changed).passes());
    // Both pictures hold 2000 pixels, so it is the differing shape that must be refused.
    EXPECT_THROW(PixelComparison::of(grey, Image(20, 100, GREY)), HostError);
}

} // namespace
} // namespace duzeva::host
