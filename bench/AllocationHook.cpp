#include "AllocationHook.h"

#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t allocations = 0;

/// Whether this thread keeps the stacks of its allocations, and whether it is inside the keeping, which may not
/// count itself.
thread_local bool keepingStacks = false;
thread_local bool insideKeeping = false;

std::array<duzeva::bench::AllocationStack, duzeva::bench::KEPT_ALLOCATION_STACKS> keptStacks;
std::size_t keptCount = 0;

[[gnu::noinline]] void keepStack() {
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

void* operator new(std::size_t size) {
    ++allocations;
    if (keepingStacks && !insideKeeping) {
        keepStack();
    }
    if (void* storage = std::malloc(size == 0 ? 1 : size)) {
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

namespace duzeva::bench {

std::size_t allocationCount() {
    return allocations;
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

} // namespace duzeva::bench
