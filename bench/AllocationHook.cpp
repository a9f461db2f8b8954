#include "AllocationHook.h"

#include <execinfo.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

// The address sanitizer brings its own `operator new` and checks that each block is given back the way it was taken.
// Replacing only some of its forms here lets libraries that were not built with it (the software renderer among them)
// free through ours what they took through its, which it reports as a mismatch. Under it, `operator new` stays its
// own, and the calls are counted by a hook that its allocator runs at every allocation instead: that hook sees `malloc`
// as well, and cannot refuse anything.
#if defined(__SANITIZE_ADDRESS__)
#define DUZEVA_OWN_OPERATOR_NEW 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DUZEVA_OWN_OPERATOR_NEW 0
#endif
#endif
#ifndef DUZEVA_OWN_OPERATOR_NEW
#define DUZEVA_OWN_OPERATOR_NEW 1
#endif
#if !DUZEVA_OWN_OPERATOR_NEW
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

/// Counts one allocation of this thread, keeping its stack if asked. What the keeping itself takes (walking a stack
/// may call `malloc`, which the sanitizer's hook sees) is neither counted nor kept.
[[maybe_unused]] void countAllocation() {
    if (insideKeeping) {
        return;
    }
    ++allocations;
    if (keepingStacks) {
        keepStack();
    }
}

} // namespace

#if !DUZEVA_OWN_OPERATOR_NEW
namespace {

// The sanitizer's allocator runs these on the thread that allocates, for `operator new`, `malloc`, `calloc` and
// `realloc` alike, once the block is taken.
void onAllocation(const volatile void*, std::size_t) {
    countAllocation();
}

void onRelease(const volatile void*) {}

// Installed before `main`, so that every allocation that a test watches is seen.
const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks(onAllocation, onRelease) != 0;

} // namespace
#endif

#if DUZEVA_OWN_OPERATOR_NEW
#ifdef __GLIBC__
// Straight to the C library's allocator, so that a program that counts the calls of `malloc` as well does not count
// these a second time.
extern "C" void* __libc_malloc(std::size_t size);
#define DUZEVA_MALLOC __libc_malloc
#else
#define DUZEVA_MALLOC std::malloc
#endif

void* operator new(std::size_t size) {
    if (size >= refusedFrom) {
        ++allocations;
        throw std::bad_alloc();
    }
    countAllocation();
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
#if DUZEVA_OWN_OPERATOR_NEW
    return true;
#else
    return hooksInstalled;
#endif
}

bool refusesAllocations() {
    return DUZEVA_OWN_OPERATOR_NEW != 0;
}

std::size_t allocationCount() {
    return allocations;
}

std::size_t heapBytesInUse() {
#if DUZEVA_OWN_OPERATOR_NEW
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
