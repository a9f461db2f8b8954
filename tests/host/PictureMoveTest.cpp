#include "host/processor/PictureMove.h"
#include "host/processor/Rasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace duzeva::host {
namespace {

constexpr int WIDTH = 96;
constexpr int HEIGHT = 40;

/// A picture whose every pixel differs, its top row first in memory as the screen's picture lies.
class Picture {
public:
    Picture() : _pixels(static_cast<std::size_t>(WIDTH) * HEIGHT) {
        for (std::size_t i = 0; i < _pixels.size(); ++i) {
            _pixels[i] = static_cast<std::uint32_t>(i);
        }
    }

    Canvas canvas() {
        return {_pixels.data() + static_cast<std::ptrdiff_t>(WIDTH) * (HEIGHT - 1), -WIDTH, WIDTH, HEIGHT, false};
    }
    std::uint32_t at(int x, int y) const { return _pixels[static_cast<std::size_t>(HEIGHT - 1 - y) * WIDTH + x]; }

private:
    std::vector<std::uint32_t> _pixels;
};

TEST(PictureMove, EachPartTakesWhatLayAtItsPlaceLessTheOffsetBeforeAnyPartMovedWhicheverWayItGoes) {
    // Parts side by side in a row, and some reaching over two bands of rows: taken in the wrong order, a part would
    // read what its neighbour or the row beside it had already been given. An empty one among them moves nothing.
    const std::vector<PixelBox> inside = {{20, 8, 40, 16},  {40, 8, 48, 16},  {56, 8, 76, 16},  {24, 16, 72, 20},
                                          {20, 20, 44, 30}, {48, 21, 52, 31}, {60, 20, 76, 32}, {50, 12, 50, 18}};
    for (const auto& [dx, dy] : {std::pair{6, 0}, {-6, 0}, {1, 0}, {-17, 0}, {3, 2}, {-2, -5}, {0, 7}, {15, -8}}) {
        SCOPED_TRACE(testing::Message() << "offset " << dx << ", " << dy);
        // And a column at each side of what stays in view, from its bottom row to its top: at the picture's edges,
        // or taking from them.
        const PixelBox kept{std::max(0, dx), std::max(0, dy), WIDTH + std::min(0, dx), HEIGHT + std::min(0, dy)};
        std::vector<PixelBox> parts = {{kept.left, kept.bottom, kept.left + 1, kept.top}};
        parts.insert(parts.end(), inside.begin(), inside.end());
        parts.push_back({kept.right - 1, kept.bottom, kept.right, kept.top});
        std::vector<ScreenDamage::Move> moves;
        for (const PixelBox& part : parts) {
            moves.push_back({dx, dy, part});
        }
        const Picture before;
        Picture picture;
        PictureMove().apply(picture.canvas(), moves);

        int wrong = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                bool moved = false;
                for (const PixelBox& part : parts) {
                    moved = moved || (x >= part.left && x < part.right && y >= part.bottom && y < part.top);
                }
                wrong += picture.at(x, y) != (moved ? before.at(x - dx, y - dy) : before.at(x, y));
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PictureMove, AGapBetweenPartsIsMovedWithThemOnlyWhereABoxDrawnAfterHoldsIt) {
    // Runs of one band of rows with gaps between them: one in a box drawn after, one that a box only partly holds,
    // one below a box of other rows, and one that no box reaches. Whatever the gap that is drawn after comes to hold,
    // every pixel of the others must stay as it was, and every part must move as it would alone.
    const std::vector<PixelBox> parts = {{8, 8, 16, 16},  {24, 8, 40, 16}, {48, 8, 56, 16},
                                         {64, 8, 72, 16}, {80, 8, 88, 16}, {88, 16, 90, 24}};
    const std::vector<PixelBox> drawnAfter = {{14, 4, 26, 20}, {40, 8, 46, 16}, {56, 16, 64, 24}};
    const PixelBox joinable{16, 8, 24, 16};
    for (const auto& [dx, dy] : {std::pair{6, 0}, {-6, 0}, {3, 2}, {-2, -5}}) {
        SCOPED_TRACE(testing::Message() << "offset " << dx << ", " << dy);
        std::vector<ScreenDamage::Move> moves;
        for (const PixelBox& part : parts) {
            moves.push_back({dx, dy, part});
        }
        const Picture before;
        Picture picture;
        PictureMove().apply(picture.canvas(), moves, drawnAfter);

        const auto inside = [](const PixelBox& box, int x, int y) {
            return x >= box.left && x < box.right && y >= box.bottom && y < box.top;
        };
        int wrong = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                if (inside(joinable, x, y)) {
                    continue;
                }
                const bool moved = std::ranges::any_of(parts, [&](const PixelBox& part) { return inside(part, x, y); });
                wrong += picture.at(x, y) != (moved ? before.at(x - dx, y - dy) : before.at(x, y));
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PictureMove, PartsThatAreAllEmptyMoveNothing) {
    const Picture before;
    Picture picture;
    const std::vector<ScreenDamage::Move> moves = {{6, 0, {20, 30, 40, 30}}, {6, 0, {30, 36, 30, 4}}};
    PictureMove().apply(picture.canvas(), moves);
    int wrong = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            wrong += picture.at(x, y) != before.at(x, y);
        }
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace duzeva::host
