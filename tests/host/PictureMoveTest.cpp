#include "host/processor/PictureMove.h"
#include "host/processor/Rasteriser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace duzeva::host {
namespace {

constexpr int WIDTH = 96;
constexpr int HEIGHT = 40;

TEST(PictureMove, EachPartTakesWhatLayAtItsPlaceLessTheOffsetBeforeAnyPartMovedWhicheverWayItGoes) {
    // Parts side by side in a row, and one reaching over two bands of rows: taken in the wrong order, a part would
    // read what its neighbour or the row beside it had already been given.
    const std::vector<PixelBox> parts = {{20, 8, 40, 16},  {40, 8, 48, 16},  {56, 8, 76, 16}, {24, 16, 72, 20},
                                         {20, 20, 44, 30}, {48, 21, 52, 31}, {60, 20, 76, 32}};
    for (const auto& [dx, dy] : {std::pair{6, 0}, {-6, 0}, {1, 0}, {-17, 0}, {3, 2}, {-2, -5}, {0, 7}, {15, -8}}) {
        SCOPED_TRACE(testing::Message() << "offset " << dx << ", " << dy);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(WIDTH) * HEIGHT);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = static_cast<std::uint32_t>(i);
        }
        const std::vector<std::uint32_t> before = pixels;
        // Top row first in memory, as the screen's picture lies.
        const Canvas canvas{pixels.data() + static_cast<std::ptrdiff_t>(WIDTH) * (HEIGHT - 1), -WIDTH, WIDTH, HEIGHT,
                            false};
        std::vector<ScreenDamage::Move> moves;
        for (const PixelBox& part : parts) {
            moves.push_back({dx, dy, part});
        }
        PictureMove().apply(canvas, moves);

        const auto at = [](const std::vector<std::uint32_t>& picture, int x, int y) {
            return picture[static_cast<std::size_t>(HEIGHT - 1 - y) * WIDTH + x];
        };
        int wrong = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                bool moved = false;
                for (const PixelBox& part : parts) {
                    moved = moved || (x >= part.left && x < part.right && y >= part.bottom && y < part.top);
                }
                wrong += at(pixels, x, y) != (moved ? at(before, x - dx, y - dy) : at(before, x, y));
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
} // namespace duzeva::host
