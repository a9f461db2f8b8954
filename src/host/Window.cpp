/*
 * Checks a window size against the pixel limits first, then its shape, and words the first problem
 * found.
 */
#include "host/Window.h"

#include <fmt/format.h>

namespace duzeva::host {

std::string WindowSizes::problemWith(int width, int height) {
    if (width < MIN_WIDTH || width > MAX_WIDTH || height < MIN_HEIGHT || height > MAX_HEIGHT) {
        return fmt::format("the window takes {} to {} pixels across and {} to {} down", MIN_WIDTH, MAX_WIDTH,
                           MIN_HEIGHT, MAX_HEIGHT);
    }
    // Whole numbers, so that 1024x768 and 2520x1080 are in.
    if (width * 3 < height * 4 || width * 9 > height * 21) {
        return "the window is from 4:3 to 21:9 wide, as in 1280x720";
    }
    return {};
}

} // namespace duzeva::host
