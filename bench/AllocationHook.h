#pragma once

#include <array>
#include <cstddef>
#include <span>

// Whether this build runs under the address sanitizer, whose allocator stands in front of the C library's: the hook
// counts through it there, and what needs the C library's own allocator can only be checked in a build without it.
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

/// Counts the calls of `operator new` on each thread, for a program that links AllocationHook.cpp, which replaces every
/// form of it. Under the address sanitizer, its allocator's hook counts them instead, and with them the calls of
/// `malloc`, `calloc` and `realloc`, which a library may make where `operator new` would not.
namespace duzeva::bench {

/// Whether this thread is taking a block for one of the hook's forms of `operator new` from `malloc` just now. The hook
/// takes its blocks through `malloc` as the rest of the program reaches it, so that a heap profiler put in front of the
/// C library sees them; a program that counts the calls of `malloc` too leaves these out, as they are counted already.
bool takingForOperatorNew() noexcept;

/// How often this thread has allocated so far.
std::size_t allocationCount();

/// The bytes that the program has taken from the heap and not given back, through `malloc` as through `operator new`,
/// on every thread. Under the address sanitizer, its allocator's own figure.
std::size_t heapBytesInUse();

/// The return addresses of one counted allocation, innermost first.
struct AllocationStack {
    static constexpr std::size_t DEPTH = 64;

    std::array<void*, DEPTH> frames{};
    std::size_t depth = 0;
};

/// While on, each allocation counted on the thread that turned it on keeps its call stack, in storage that is
/// set aside once, so that keeping them allocates nothing. Turning it on forgets the stacks kept before; turning it
/// off keeps them. Only one thread keeps stacks at a time.
void keepAllocationStacks(bool on);

/// The stacks kept since they were turned on, up to the first `KEPT_ALLOCATION_STACKS`.
std::span<const AllocationStack> keptAllocationStacks();
constexpr std::size_t KEPT_ALLOCATION_STACKS = 256;

/// While it lives, each call of `operator new` on the thread that made it for `fromBytes` or more throws
/// `std::bad_alloc` (or, for its forms that do not throw, gives null), as when memory runs out.
class RefusedAllocations {
public:
    explicit RefusedAllocations(std::size_t fromBytes);
    ~RefusedAllocations();

    RefusedAllocations(const RefusedAllocations&) = delete;
    RefusedAllocations& operator=(const RefusedAllocations&) = delete;

private:
    std::size_t _before;
};

} // namespace duzeva::bench
