#include "perf/MallocCount.h"

#include "AllocationHook.h"
#include "support/core/HeapTrace.h"

#include <gmock/gmock.h>
#include <malloc.h>
#include <mcheck.h>

#include <array>
#include <cerrno>
#include <cstdint>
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

// The texels of a large picture are taken aligned to a large page, by `posix_memalign`: each way of taking an aligned
// block counts once, and gives a block of that alignment, or, asked for an alignment that is no power of two, the
// C library's refusal.
TEST(MallocCount, CountsEachWayOfTakingAnAlignedBlockOnce) {
    constexpr std::size_t BYTES = 3000;
    constexpr std::size_t ALIGNMENT = 4096;
    const auto aligned = [](const void* block) { return reinterpret_cast<std::uintptr_t>(block) % ALIGNMENT == 0; };
    countMallocs(true);
    const std::size_t before = mallocCount();
    void* fromPosix = nullptr;
    const int taken = posix_memalign(&fromPosix, ALIGNMENT, BYTES);
    const std::size_t afterPosix = mallocCount();
    void* volatile fromAligned = std::aligned_alloc(ALIGNMENT, BYTES);
    const std::size_t afterAligned = mallocCount();
    void* volatile fromMemalign = memalign(ALIGNMENT, BYTES);
    const std::size_t afterMemalign = mallocCount();
    // Aligned to a page, which is a multiple of the alignment above.
    void* volatile fromValloc = valloc(BYTES);
    const std::size_t afterValloc = mallocCount();
    void* volatile fromPvalloc = pvalloc(BYTES);
    const std::size_t afterPvalloc = mallocCount();
    void* refused = nullptr;
    const int oddAlignment = posix_memalign(&refused, 3 * sizeof(void*), BYTES);
    countMallocs(false);
    std::free(fromPosix);
    std::free(fromAligned);
    std::free(fromMemalign);
    std::free(fromValloc);
    std::free(fromPvalloc);

    EXPECT_EQ(taken, 0);
    EXPECT_TRUE(aligned(fromPosix) && aligned(fromAligned) && aligned(fromMemalign) && aligned(fromValloc) &&
                aligned(fromPvalloc));
    EXPECT_EQ(afterPosix - before, 1) << "posix_memalign";
    EXPECT_EQ(afterAligned - afterPosix, 1) << "aligned_alloc";
    EXPECT_EQ(afterMemalign - afterAligned, 1) << "memalign";
    EXPECT_EQ(afterValloc - afterMemalign, 1) << "valloc";
    EXPECT_EQ(afterPvalloc - afterValloc, 1) << "pvalloc";
    EXPECT_EQ(oddAlignment, EINVAL);
    EXPECT_EQ(refused, nullptr);
}

/// Sizes that no other block of the process takes, one for each way of taking an aligned block but `pvalloc`, whose
/// size each tracer rounds to pages in its own way.
constexpr std::array<std::size_t, 4> TRACED_BYTES = {54301, 54302, 54303, 54304};

// A heap tracer put in front of the C library's allocator, as glibc's own is here, must see the aligned blocks too,
// each way that the C library gives them, each under the version that it first had: the sizes asked for, and one
// block more.
TEST(MallocCount, AHeapTracerPutInFrontOfTheCLibrarySeesEachAlignedBlock) {
    constexpr std::size_t ALIGNMENT = 4096;
    if (core::isTracedChild()) {
        mtrace();
        void* fromPosix = nullptr;
        const int taken = posix_memalign(&fromPosix, ALIGNMENT, TRACED_BYTES[0]);
        void* volatile fromAligned = std::aligned_alloc(ALIGNMENT, TRACED_BYTES[1]);
        void* volatile fromMemalign = memalign(ALIGNMENT, TRACED_BYTES[2]);
        void* volatile fromValloc = valloc(TRACED_BYTES[3]);
        void* volatile fromPvalloc = pvalloc(TRACED_BYTES[3] + 1);
        muntrace();
        std::free(fromPosix);
        std::free(fromAligned);
        std::free(fromMemalign);
        std::free(fromValloc);
        std::free(fromPvalloc);
        const bool eachTaken = taken == 0 && fromAligned != nullptr && fromMemalign != nullptr &&
                               fromValloc != nullptr && fromPvalloc != nullptr;
        std::_Exit(eachTaken ? 0 : 1);
    }
    const core::HeapTrace traced = core::traceThisTestInAChild();
    EXPECT_EQ(traced.status, 0) << "each block was taken";
    for (const std::size_t bytes : TRACED_BYTES) {
        EXPECT_THAT(traced.lines, testing::ContainsRegex(core::tracedBlockOf(bytes))) << bytes << " bytes";
    }
    std::size_t blocks = 0;
    for (std::size_t at = traced.lines.find(" + 0x"); at != std::string::npos;
         at = traced.lines.find(" + 0x", at + 1)) {
        ++blocks;
    }
    EXPECT_EQ(blocks, TRACED_BYTES.size() + 1) << traced.lines;
}
#endif

} // namespace
} // namespace duzeva::perf
