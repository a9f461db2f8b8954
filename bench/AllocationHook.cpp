#include "AllocationHook.h"

#include <execinfo.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

// Every form of `operator new` and `operator delete` is replaced here, so that each can be refused. The address
// sanitizer brings forms of its own, which end the program when memory runs out rather than throw, and checks that
// each block is given back the way it was taken: replacing only some of them would let libraries that were not built
// with it (the software renderer among them) free through ours what they took through its, which it reports as a
// mismatch. Under it, every block is taken from its `malloc`, and so of one kind to it: it no longer tells `new[]`
// from `new` or `malloc`, but still finds every overrun, use after freeing and double freeing. There the calls are
// counted by a hook that its allocator runs at every allocation, which sees `malloc` as well.
#if defined(__SANITIZE_ADDRESS__)
#define DUZEVA_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DUZEVA_UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef DUZEVA_UNDER_ADDRESS_SANITIZER
#define DUZEVA_UNDER_ADDRESS_SANITIZER 0
#endif
#if DUZEVA_UNDER_ADDRESS_SANITIZER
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

#if DUZEVA_UNDER_ADDRESS_SANITIZER
namespace {

// The sanitizer's allocator runs these on the thread that allocates, for `operator new`, `malloc`, `calloc` and
// `realloc` alike, once the block is taken.
void onAllocation(const volatile void*, std::size_t) {
    countAllocation();
}

void onRelease(const volatile void*) {}

// Installed before `main`, so that every allocation that a test watches is seen. Whether they were is shown by the
// test that every build counts each allocation.
[[maybe_unused]] const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks(onAllocation, onRelease) != 0;

/// The sanitizer's allocator, whose hook counts each block.
void* takeBlock(std::size_t bytes) {
    return std::malloc(bytes);
}

void* takeAlignedBlock(std::size_t alignment, std::size_t bytes) {
    void* block = nullptr;
    return posix_memalign(&block, alignment, bytes) == 0 ? block : nullptr;
}

} // namespace
#else
// Straight to the C library's allocator, so that a program that counts the calls of `malloc` as well does not count
// these a second time.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_memalign(std::size_t alignment, std::size_t size);

namespace {

void* takeBlock(std::size_t bytes) {
    countAllocation();
    return __libc_malloc(bytes);
}

void* takeAlignedBlock(std::size_t alignment, std::size_t bytes) {
    countAllocation();
    return __libc_memalign(alignment, bytes);
}

} // namespace
#endif

namespace {

constexpr std::size_t PLAIN = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

/// A block for every form of `operator new`, unless this thread refuses that size; null when refused or when memory
/// ran out. A refusal counts as an allocation.
void* take(std::size_t size, std::size_t alignment) noexcept {
    if (size >= refusedFrom) {
        ++allocations;
        return nullptr;
    }
    const std::size_t bytes = size == 0 ? 1 : size;
    return alignment <= PLAIN ? takeBlock(bytes) : takeAlignedBlock(alignment, bytes);
}

void* takeOrThrow(std::size_t size, std::size_t alignment) {
    if (void* block = take(size, alignment)) {
        return block;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return takeOrThrow(size, PLAIN);
}
void* operator new[](std::size_t size) {
    return takeOrThrow(size, PLAIN);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return takeOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return takeOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return take(size, PLAIN);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return take(size, PLAIN);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return take(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return take(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(block);
}

namespace duzeva::bench {

std::size_t allocationCount() {
    return allocations;
}

std::size_t heapBytesInUse() {
#if !DUZEVA_UNDER_ADDRESS_SANITIZER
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
