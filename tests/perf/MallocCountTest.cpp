#include "perf/MallocCount.h"

#include "AllocationHook.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <new>

namespace duzeva::perf {
namespace {

// The perf tool gives the sum of both counts, and the hook takes the blocks of `operator new` from `malloc`: each
// allocation must be in one count alone. Under the address sanitizer, whose allocator stands in front of the C
// library's, nothing counts the calls of `malloc`, so this holds only in a build without it, which ./test runs on the
// release build's libraries.
#if !DUZEVA_UNDER_ADDRESS_SANITIZER
TEST(MallocCount, CountsTheProgramsOwnMallocOnceAndLeavesOperatorNewToTheHook) {
    constexpr std::size_t BYTES = 24;
    constexpr std::align_val_t ALIGNMENT{64};
    countMallocs(true);
    const std::size_t mallocsBefore = mallocCount();
    const std::size_t newsBefore = bench::allocationCount();
    void* volatile fromMalloc = std::malloc(BYTES);
    const std::size_t mallocs = mallocCount() - mallocsBefore;
    void* volatile fromNew = ::operator new(BYTES);
    void* volatile fromAlignedNew = ::operator new(BYTES, ALIGNMENT);
    const std::size_t mallocsOfNew = mallocCount() - mallocsBefore - mallocs;
    const std::size_t news = bench::allocationCount() - newsBefore;
    countMallocs(false);
    std::free(fromMalloc);
    ::operator delete(fromNew);
    ::operator delete(fromAlignedNew, ALIGNMENT);

    EXPECT_EQ(mallocs, 1);
    EXPECT_EQ(news, 2);
    EXPECT_EQ(mallocsOfNew, 0) << "the hook has counted them";
}
#endif

} // namespace
} // namespace duzeva::perf
