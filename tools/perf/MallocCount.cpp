#include "MallocCount.h"

#include <pthread.h>

#include <atomic>
#include <cstdint>

// The address sanitizer puts its own allocator in front of the C library's, and one put in front of it as well makes
// it fail as the program starts. Under it, these calls are left to it and nothing is counted.
#if defined(__SANITIZE_ADDRESS__)
#define DUZEVA_COUNT_MALLOCS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DUZEVA_COUNT_MALLOCS 0
#endif
#endif
#ifndef DUZEVA_COUNT_MALLOCS
#define DUZEVA_COUNT_MALLOCS 1
#endif

#if DUZEVA_COUNT_MALLOCS

// The C library's own entries, which the functions below pass each call on to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
// Where the program's code begins and ends, from the linker.
extern char __executable_start[];
extern char etext[];
}

namespace {

std::atomic<bool> counting{false};
pthread_t countedThread{};
std::size_t mallocs = 0;

/// Nothing here may allocate or take a lock: it runs inside every allocation of the process, from its start.
void note(const void* caller) {
    if (!counting.load(std::memory_order_relaxed) || !pthread_equal(pthread_self(), countedThread)) {
        return;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(caller);
    if (address >= reinterpret_cast<std::uintptr_t>(__executable_start) &&
        address < reinterpret_cast<std::uintptr_t>(etext)) {
        ++mallocs;
    }
}

} // namespace

extern "C" {

void* malloc(std::size_t size) noexcept {
    note(__builtin_return_address(0));
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    note(__builtin_return_address(0));
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) noexcept {
    note(__builtin_return_address(0));
    return __libc_realloc(block, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    note(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

} // extern "C"

#endif

namespace duzeva::perf {

#if DUZEVA_COUNT_MALLOCS

void countMallocs(bool on) {
    if (on) {
        countedThread = pthread_self();
    }
    counting.store(on, std::memory_order_relaxed);
}

std::size_t mallocCount() {
    return mallocs;
}

#else

void countMallocs(bool /*on*/) {}

std::size_t mallocCount() {
    return 0;
}

#endif

} // namespace duzeva::perf
