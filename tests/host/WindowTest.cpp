/*
 * Checks a table of window sizes against the rule that an empty answer from problemWith means an
 * accepted size.
 */
#include "host/Window.h"

#include <gtest/gtest.h>

namespace duzeva::host {
namespace {

TEST(WindowSizes, AreLandscapeAndLargeEnoughForTheInterfaceToBeRead) {
    const struct {
        int width;
        int height;
        bool fits;
    } cases[] = {
        {1280, 720, true},   {960, 540, true},   {7680, 4320, true}, {1024, 768, true},   {2520, 1080, true},
        {480, 320, false},   {959, 540, false},  {960, 539, false},  {7681, 4320, false}, {1000, 800, false},
        {2600, 1080, false}, {720, 1280, false}, {0, 0, false},
    };
    // Shape counts as well as size: 1024x768 (1.33) and 2520x1080 (2.33) pass, while 1000x800
    // (1.25) and 2600x1080 (2.41) are refused.
    for (const auto& size : cases) {
        EXPECT_EQ(WindowSizes::problemWith(size.width, size.height).empty(), size.fits)
            << size.width << "x" << size.height;
    }
}

} // namespace
} // namespace duzeva::host
