#include "host/processor/PictureBelow.h"
#include "host/processor/Rasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace duzeva::host {
namespace {

constexpr int SIDE = 16;

/// A frame of a clear and four draws over the whole screen, of `side` pixels square, of which those at `changed` differ
/// from the frame before.
std::vector<ScreenDamage::Operation> frameChangingAt(std::initializer_list<std::size_t> changed, int side = SIDE) {
    std::vector<ScreenDamage::Operation> frame(5);
    for (std::size_t rank = 0; rank < frame.size(); ++rank) {
        ScreenDamage::Operation& operation = frame[rank];
        operation.isClear = rank == 0;
        operation.bounds = {0, 0, side, side};
        operation.rankBefore = rank;
        operation.sameStateAsBefore = true;
        operation.sameCornersAsBefore = true;
    }
    for (const std::size_t rank : changed) {
        frame[rank].sameCornersAsBefore = false;
    }
    return frame;
}

TEST(PictureBelow, ABoxHeldBelowItsFirstDrawThatChangesNowIsCopiedAgainThere) {
    // Once the whole screen changed from the second draw up, the copy held below it would make every box draw again
    // the draws that stay as they were above it.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(SIDE) * SIDE, 0xFF102030U);
    const Canvas screen{pixels.data(), SIDE, SIDE, SIDE, false};
    const PixelBox box{2, 3, 11, 9};
    PictureBelow below;
    PictureBelow::Start start;

    const std::vector<ScreenDamage::Operation> first = frameChangingAt({2, 3, 4});
    below.follow(first, {}, SIDE, SIDE, true);
    ASSERT_EQ(below.rankToTake(first, box), 2U);
    below.take(screen, box, 2);
    ASSERT_TRUE(below.startFor(first, box, start, true));
    EXPECT_EQ(start.rank, 2U);

    // The draws below the last one stay as they were: the copy held at the second is no longer the best start.
    const std::vector<ScreenDamage::Operation> next = frameChangingAt({4});
    below.follow(next, first, SIDE, SIDE, true);
    EXPECT_FALSE(below.startFor(next, box, start, true));
    // A frame that takes no copy, as one whose boxes hold much of the screen, still starts from the one held.
    ASSERT_TRUE(below.startFor(next, box, start, false));
    EXPECT_EQ(start.rank, 2U);
    ASSERT_EQ(below.rankToTake(next, box), 4U);
    below.take(screen, box, 4);
    ASSERT_TRUE(below.startFor(next, box, start, true));
    EXPECT_EQ(start.rank, 4U);
    EXPECT_EQ(start.held, std::vector<PixelBox>{box});
    EXPECT_TRUE(start.missing.empty());

    // A copy higher than where one would be taken now is cut where a draw below it changed, as before.
    const std::vector<ScreenDamage::Operation> lower = frameChangingAt({3, 4});
    below.follow(lower, next, SIDE, SIDE, true);
    EXPECT_FALSE(below.startFor(lower, box, start, true));
}

TEST(PictureBelow, WhatADrawAboveTheCopyNoLongerPaintsOpaqueIsCutOutOfIt) {
    // The draws below the copy's rank left undrawn what a draw above it painted opaque when the copy was taken; once
    // that draw no longer paints it, the copy holds nothing to show there, and the box draws it again from below.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(SIDE) * SIDE, 0xFF102030U);
    const Canvas screen{pixels.data(), SIDE, SIDE, SIDE, false};
    const PixelBox box{2, 3, 11, 9};
    const PixelBox opaque{4, 4, 8, 8};
    PictureBelow below;
    PictureBelow::Start start;
    std::vector<ScreenDamage::Operation> first = frameChangingAt({3, 4});
    first[4].opaqueBoxes = {opaque};
    below.follow(first, {}, SIDE, SIDE, true);
    below.take(screen, box, 3);

    // Still painted so by the same draw, the copy stays whole.
    std::vector<ScreenDamage::Operation> still = frameChangingAt({4});
    still[4].opaqueBoxes = {opaque};
    below.follow(still, first, SIDE, SIDE, true);
    ASSERT_TRUE(below.startFor(still, box, start, false));
    EXPECT_TRUE(start.missing.empty());

    const std::vector<ScreenDamage::Operation> next = frameChangingAt({4});
    below.follow(next, still, SIDE, SIDE, true);
    ASSERT_TRUE(below.startFor(next, box, start, false));
    EXPECT_EQ(start.rank, 3U);
    EXPECT_EQ(start.missing, std::vector<PixelBox>{opaque});
}

TEST(PictureBelow, ACoverMovedByAPixelLeavesOutOfTheCopyOnlyWhatItUncovered) {
    // A drifting cloud's opaque inside moves by a pixel now and then: the copy below it lacks only the column that it
    // left, and the box still starts from the copy, drawing that column alone from below.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(SIDE) * SIDE, 0xFF102030U);
    const Canvas screen{pixels.data(), SIDE, SIDE, SIDE, false};
    const PixelBox box{2, 3, 11, 9};
    PictureBelow below;
    PictureBelow::Start start;
    std::vector<ScreenDamage::Operation> first = frameChangingAt({3, 4});
    first[4].opaqueBoxes = {{4, 4, 8, 8}};
    below.follow(first, {}, SIDE, SIDE, true);
    below.take(screen, box, 3);

    std::vector<ScreenDamage::Operation> moved = frameChangingAt({4});
    moved[4].opaqueBoxes = {{5, 4, 9, 8}};
    below.follow(moved, first, SIDE, SIDE, true);
    ASSERT_TRUE(below.startFor(moved, box, start, false));
    EXPECT_EQ(start.rank, 3U);
    const PixelBox left{4, 4, 5, 8};
    EXPECT_EQ(start.missing, std::vector<PixelBox>{left});
}

TEST(PictureBelow, AFrameThatMovesThePictureLeavesNoPartOfTheCopyHeld) {
    // A pan's frame moves what the copy was taken from: its memory stays for the next copy, but no box starts from what
    // it held, and a copy taken after holds only its own box.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(SIDE) * SIDE, 0xFF102030U);
    const Canvas screen{pixels.data(), SIDE, SIDE, SIDE, false};
    const PixelBox box{2, 3, 11, 9};
    const PixelBox other{9, 8, 15, 14};
    const std::vector<ScreenDamage::Operation> frame = frameChangingAt({4});
    PictureBelow below;
    PictureBelow::Start start;
    below.follow(frame, {}, SIDE, SIDE, true);
    below.take(screen, box, 4);
    ASSERT_TRUE(below.startFor(frame, box, start, false));

    below.follow(frame, frame, SIDE, SIDE, false);
    EXPECT_FALSE(below.startFor(frame, box, start, false));
    below.follow(frame, frame, SIDE, SIDE, true);
    below.take(screen, other, 4);
    EXPECT_FALSE(below.startFor(frame, box, start, false));
    ASSERT_TRUE(below.startFor(frame, other, start, false));
    EXPECT_EQ(start.held, std::vector<PixelBox>{other});
}

TEST(PictureBelow, ABoxStartedFromPartsAndItsMissingPiecesIsHeldAsOnePart) {
    // Two copies that overlap leave the first cut around the second; a box over both starts from those pieces and
    // takes what they miss. Held as pieces, the parts would split the box further at every frame, as a bouncing arrow
    // over the smoke did, till it no longer started from the copy at all.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(SIDE) * SIDE, 0xFF102030U);
    const Canvas screen{pixels.data(), SIDE, SIDE, SIDE, false};
    const auto paint = [&](const PixelBox& box, std::uint32_t colour) {
        for (int y = box.bottom; y < box.top; ++y) {
            std::fill(screen.row(y) + box.left, screen.row(y) + box.right, colour);
        }
    };
    const PixelBox first{2, 2, 10, 10};
    const PixelBox second{6, 6, 12, 12};
    const PixelBox both{2, 2, 12, 12};
    const std::vector<ScreenDamage::Operation> frame = frameChangingAt({4});
    PictureBelow below;
    PictureBelow::Start start;
    below.follow(frame, {}, SIDE, SIDE, true);
    paint(first, 0xFF0000AAU);
    below.take(screen, first, 4);
    paint(second, 0xFF00BB00U);
    below.take(screen, second, 4);
    ASSERT_TRUE(below.startFor(frame, both, start, false));
    EXPECT_GT(start.held.size(), 1U);
    ASSERT_FALSE(start.missing.empty());
    paint(both, 0xFFCC0000U);
    for (const PixelBox& piece : start.missing) {
        below.take(screen, piece, 4);
    }
    below.hold(both, 4);

    ASSERT_TRUE(below.startFor(frame, both, start, false));
    EXPECT_EQ(start.held, std::vector<PixelBox>{both});
    EXPECT_TRUE(start.missing.empty());
    // What each copy took is what the box puts back.
    paint(both, 0);
    below.put(screen, both);
    EXPECT_EQ(screen.row(3)[3], 0xFF0000AAU);
    EXPECT_EQ(screen.row(7)[7], 0xFF00BB00U);
    EXPECT_EQ(screen.row(3)[11], 0xFFCC0000U);
}

TEST(PictureBelow, PastTheMostPartsHeldTheLargestStay) {
    // Copies of single pixels beside a large box, more of them than the most parts held both before the box's copy
    // and after it, so that keeping the first parts or the last ones would lose the box: the pixels give way, and the
    // large box still starts from the copy whole.
    constexpr int WIDE = 64;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(WIDE) * WIDE, 0xFF102030U);
    const Canvas screen{pixels.data(), WIDE, WIDE, WIDE, false};
    const PixelBox large{0, 0, 24, 24};
    const std::vector<ScreenDamage::Operation> frame = frameChangingAt({4}, WIDE);
    PictureBelow below;
    PictureBelow::Start start;
    below.follow(frame, {}, WIDE, WIDE, true);
    constexpr int SINGLES = 140;
    for (int i = 0; i < SINGLES; ++i) {
        if (i == SINGLES / 2) {
            below.take(screen, large, 4);
        }
        const int x = 32 + 2 * (i % 16);
        const int y = 2 * (i / 16);
        below.take(screen, {x, y, x + 1, y + 1}, 4);
    }
    ASSERT_TRUE(below.startFor(frame, large, start, false));
    EXPECT_EQ(start.held, std::vector<PixelBox>{large});
    EXPECT_TRUE(start.missing.empty());
}

} // namespace
} // namespace duzeva::host
