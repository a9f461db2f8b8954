#include "AllocationHook.h"

#include <execinfo.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

// The address sanitizer brings its own `operator new` and checks that each block is given back the way it was taken.
// Replacing only some of its forms here lets libraries that were not built with it (the software renderer among them)
// free through ours what they took through its, which it reports as a mismatch. Under it, nothing is counted.
#if defined(__SANITIZE_ADDRESS__)
#define DUZEVA_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DUZEVA_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef DUZEVA_COUNT_ALLOCATIONS
#define DUZEVA_COUNT_ALLOCATIONS 1
#endif
#if !DUZEVA_COUNT_ALLOCATIONS
#include <sanitizer/allocator_interface.h>
#endif

namespace {

thread_local std::size_t allocations = 0;
/// The smallest call of `operator new` that this thread refuses.
thread_local std::size_t refusedFrom = SIZE_MAX;

/// Whether this thread keeps the stacks of its allocations, and whether it is inside the keeping, which may not
/// count itself.
thread_local bool keepingStacks = false;
thread_local bool insideKeeping = false;

std::array<duzeva::bench::AllocationStack, duzeva::bench::KEPT_ALLOCATION_STACKS> keptStacks;
std::size_t keptCount = 0;

[[gnu::noinline, maybe_unused]] void keepStack() {
    if (keptCount == keptStacks.size()) {
        return;
    }
    insideKeeping = true;
    auto& stack = keptStacks[keptCount++];
    const int depth = backtrace(stack.frames.data(), static_cast<int>(stack.frames.size()));
    // The innermost frame is this function, which says nothing.
    stack.depth = depth > 1 ? static_cast<std::size_t>(depth - 1) : 0;
    std::copy(stack.frames.begin() + 1, stack.frames.begin() + depth, stack.frames.begin());
    insideKeeping = false;
}

} // namespace

#if DUZEVA_COUNT_ALLOCATIONS
#ifdef __GLIBC__
// Straight to the C library's allocator, so that a program that counts the calls of `malloc` as well does not count
// these a second time.
extern "C" void* __libc_malloc(std::size_t size);
#define DUZEVA_MALLOC __libc_malloc
#else
#define DUZEVA_MALLOC std::malloc
#endif

void* operator new(std::size_t size) {
    ++allocations;
    if (size >= refusedFrom) {
        throw std::bad_alloc();
    }
    if (keepingStacks && !insideKeeping) {
        keepStack();
    }
    if (void* storage = DUZEVA_MALLOC(size == 0 ? 1 : size)) {
        return storage;
    }
    throw std::bad_alloc();
}

void operator delete(void* storage) noexcept {
    std::free(storage);
}

void operator delete(void* storage, std::size_t) noexcept {
    std::free(storage);
}
#endif

namespace duzeva::bench {

bool countsAllocations() {
    return DUZEVA_COUNT_ALLOCATIONS != 0;
}

std::size_t allocationCount() {
    return allocations;
}

std::size_t heapBytesInUse() {
#if DUZEVA_COUNT_ALLOCATIONS
    return mallinfo2().uordblks;
#else
    return __sanitizer_get_current_allocated_bytes();
#endif
}

void keepAllocationStacks(bool on) {
    if (on) {
        // The first walk of a stack loads the unwinder, which would otherwise happen inside a kept call.
        std::array<void*, 1> warm{};
        backtrace(warm.data(), 1);
        keptCount = 0;
    }
    keepingStacks = on;
}

std::span<const AllocationStack> keptAllocationStacks() {
    return {keptStacks.data(), keptCount};
}

RefusedAllocations::RefusedAllocations(std::size_t fromBytes) : _before(refusedFrom) {
    refusedFrom = fromBytes;
}

RefusedAllocations::~RefusedAllocations() {
    refusedFrom = _before;
}

} // namespace duzeva::bench
