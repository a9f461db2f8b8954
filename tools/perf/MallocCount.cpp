#include "MallocCount.h"

#include <pthread.h>

#include <atomic>
#include <cstdint>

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

namespace duzeva::perf {

void countMallocs(bool on) {
    if (on) {
        countedThread = pthread_self();
    }
    counting.store(on, std::memory_order_relaxed);
}

std::size_t mallocCount() {
    return mallocs;
}

} // namespace duzeva::perf
