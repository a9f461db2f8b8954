#include "AllocationHook.h"

#include <gmock/gmock.h>

#include <memory>
#include <thread>

namespace duzeva::bench {
namespace {

// Held past each step, so that the compiler cannot leave out the allocation that a step makes.
std::unique_ptr<int> kept;

// The tests that hold a step free of allocation pass as well when nothing is counted at all, as once under the address
// sanitizer: each build must count an allocation, once, on the thread that makes it alone, its stack kept or not.
TEST(AllocationHook, CountsEachAllocationOnceOnTheThreadThatMakesIt) {
    std::size_t before = allocationCount();
    kept = std::make_unique<int>(1);
    EXPECT_EQ(allocationCount() - before, 1);

    keepAllocationStacks(true);
    before = allocationCount();
    kept = std::make_unique<int>(2);
    const std::size_t whileKeeping = allocationCount() - before;
    keepAllocationStacks(false);
    EXPECT_EQ(whileKeeping, 1);
    EXPECT_EQ(keptAllocationStacks().size(), 1);

    std::size_t onTheOther = 0;
    std::unique_ptr<int> made;
    std::thread other([&] {
        const std::size_t otherBefore = allocationCount();
        made = std::make_unique<int>(3);
        onTheOther = allocationCount() - otherBefore;
    });
    before = allocationCount();
    other.join();
    EXPECT_EQ(onTheOther, 1);
    EXPECT_EQ(allocationCount() - before, 0);
}

} // namespace
} // namespace duzeva::bench
