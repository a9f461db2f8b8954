#include "host/desktop/Heap.h"

#include "AllocationHook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace duzeva::host {

namespace {

// The address sanitizer's allocator stands in front of the C library's and keeps what is freed a while, to find later
// uses of it: this holds only in a build without it, which ./test runs on the release build's libraries.
#if !DUZEVA_UNDER_ADDRESS_SANITIZER

/// The process's resident size, in bytes.
std::size_t residentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::stoul(line.substr(6)) * 1024;
        }
    }
    return 0;
}

TEST(Heap, ALargeBlockFreedAfterALargerOneGoesBackToTheSystem) {
    constexpr std::size_t MEGABYTE = std::size_t{1} << 20;
    giveLargeBlocksBack();
    // A larger block freed first is what moves the C library's heap to keep blocks of up to its size.
    void* const larger = std::malloc(16 * MEGABYTE);
    ASSERT_NE(larger, nullptr);
    std::memset(larger, 1, 16 * MEGABYTE);
    std::free(larger);

    void* const block = std::malloc(8 * MEGABYTE);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, 8 * MEGABYTE);
    const std::size_t held = residentBytes();
    std::free(block);
    EXPECT_GE(held, residentBytes() + 7 * MEGABYTE);
}
#endif

} // namespace

} // namespace duzeva::host
