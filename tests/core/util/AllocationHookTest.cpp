#include "AllocationHook.h"
#include "support/core/HeapTrace.h"

#include <gmock/gmock.h>
#include <mcheck.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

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

#if !DUZEVA_UNDER_ADDRESS_SANITIZER
/// A block of a size that nothing else in the traced step asks for.
constexpr std::size_t TRACED_BYTES = 54321;

// A heap profiler goes in front of the C library's allocator, as glibc's own tracer does here: the blocks that the
// hook takes must reach it, and the hook must count them under it as it does without it. The address sanitizer's
// allocator takes the C library's place, so this holds only in a build without it, which ./test runs on the release
// build's libraries.
TEST(AllocationHook, AHeapTracerPutInFrontOfTheCLibrarySeesTheBlocksThatItTakes) {
    if (core::isTracedChild()) {
        mtrace();
        const std::size_t before = allocationCount();
        void* const block = ::operator new(TRACED_BYTES);
        const std::size_t counted = allocationCount() - before;
        muntrace();
        ::operator delete(block);
        std::_Exit(counted == 1 ? 0 : 1);
    }
    const core::HeapTrace traced = core::traceThisTestInAChild();
    EXPECT_EQ(traced.status, 0) << "the hook counted the block once";
    EXPECT_THAT(traced.lines, testing::ContainsRegex(core::tracedBlockOf(TRACED_BYTES)));
}
#endif

/// Takes that many bytes in one form of `operator new`, holds them past the step as `kept` does, and says whether they
/// were refused.
template <typename Take>
std::function<bool(std::size_t)> refusedWhen(Take take) {
    return [take](std::size_t bytes) {
        try {
            take(bytes);
        } catch (const std::bad_alloc&) {
            return true;
        }
        return false;
    };
}

struct alignas(64) OverAligned {
    std::byte bytes[64];
};

std::unique_ptr<std::byte[]> keptArray;
std::vector<std::byte> keptRoom;
std::vector<OverAligned> keptAligned;

// The tests that memory running out leaves a picture sound pass as well when nothing is ever refused, as once under the
// address sanitizer: each build must refuse every form of `operator new` from the size given, on that thread alone.
TEST(AllocationHook, RefusesEveryFormFromTheSizeGivenOnTheThreadThatGaveItAlone) {
    constexpr std::size_t REFUSED_FROM = 4096;
    struct Form {
        const char* name;
        std::function<bool(std::size_t)> refused;
    };
    for (const auto& [name, refused] : {
             Form{"a vector's room", refusedWhen([](std::size_t bytes) { keptRoom = std::vector<std::byte>(bytes); })},
             Form{"an array", refusedWhen([](std::size_t bytes) { keptArray = std::make_unique<std::byte[]>(bytes); })},
             Form{"over-aligned room", refusedWhen([](std::size_t bytes) {
                      keptAligned = std::vector<OverAligned>(bytes / sizeof(OverAligned));
                  })},
             Form{"an array that gives null rather than throw", refusedWhen([](std::size_t bytes) {
                      keptArray.reset(new (std::nothrow) std::byte[bytes]);
                      if (!keptArray) {
                          throw std::bad_alloc();
                      }
                  })},
         }) {
        SCOPED_TRACE(name);
        bool refusedElsewhere = true;
        {
            const RefusedAllocations refusing(REFUSED_FROM);
            EXPECT_FALSE(refused(REFUSED_FROM / 2));
            EXPECT_TRUE(refused(REFUSED_FROM));
            std::thread other([&] { refusedElsewhere = refused(REFUSED_FROM); });
            other.join();
        }
        EXPECT_FALSE(refusedElsewhere);
        EXPECT_FALSE(refused(REFUSED_FROM)) << "once the refusal ended";
    }
}

#if DUZEVA_UNDER_ADDRESS_SANITIZER
// The sanitizer's own `operator new` ends the program where a block is given back another way than it was taken, and
// so must the hook's, which replaces it; a block given back its own way, by any form, is given back quietly, and a
// write just before or after a block, or a block given back twice, is still found.
TEST(AllocationHook, UnderTheAddressSanitizerABlockGivenBackAnotherWayThanItWasTakenEndsTheProgram) {
    constexpr std::size_t BYTES = 24;
    constexpr auto WIDE = std::align_val_t{64};
    ::operator delete(::operator new(BYTES));
    ::operator delete[](::operator new[](BYTES));
    ::operator delete(::operator new(BYTES), BYTES);
    ::operator delete[](::operator new[](BYTES), BYTES);
    ::operator delete(::operator new(BYTES, WIDE), WIDE);
    ::operator delete[](::operator new[](BYTES, WIDE), BYTES, WIDE);
    ::operator delete(::operator new(BYTES, std::nothrow), std::nothrow);
    ::operator delete(::operator new(0), std::size_t{0});

    struct Case {
        const char* name;
        std::function<void()> giveBack;
        const char* report;
    };
    for (const auto& [name, giveBack, report] : std::vector<Case>{
             {"an array by delete", [] { ::operator delete(::operator new[](BYTES)); },
              "taken by operator new\\[\\] of 24 bytes was given back by operator delete\n"},
             {"one by delete[]", [] { ::operator delete[](::operator new(BYTES)); },
              "taken by operator new of 24 bytes was given back by operator delete\\[\\]"},
             {"malloc's by delete", [] { ::operator delete(std::malloc(BYTES)); },
              "taken by malloc was given back by operator delete"},
             {"another size", [] { ::operator delete(::operator new(BYTES), BYTES - 8); },
              "taken by operator new of 24 bytes was given back by operator delete of 16 bytes"},
             {"aligned, without its alignment", [] { ::operator delete(::operator new(BYTES, WIDE)); },
              "taken by operator new of 24 bytes aligned to 64 was given back by operator delete\n"},
         }) {
        SCOPED_TRACE(name);
        EXPECT_DEATH(giveBack(), std::string("mismatched delete: a block ") + report);
    }
    EXPECT_DEATH(static_cast<volatile char*>(::operator new(BYTES))[-1] = 1, "use-after-poison");
    EXPECT_DEATH(static_cast<volatile char*>(::operator new(BYTES, WIDE))[-48] = 1, "use-after-poison");
    EXPECT_DEATH(static_cast<volatile char*>(::operator new(BYTES))[BYTES] = 1, "heap-buffer-overflow");
    EXPECT_DEATH(
        {
            void* block = ::operator new(BYTES);
            ::operator delete(block);
            ::operator delete(block);
        },
        "AddressSanitizer: attempting (double-free|free on address)");
}
#endif

} // namespace
} // namespace duzeva::bench
