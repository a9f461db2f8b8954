#include "MallocCount.h"

#include "AllocationHook.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

// The address sanitizer puts its own allocator in front of the C library's, and one put in front of it as well makes
// it fail as the program starts. Under it, these calls are left to it and nothing is counted.
#define DUZEVA_COUNT_MALLOCS !DUZEVA_UNDER_ADDRESS_SANITIZER

#if DUZEVA_COUNT_MALLOCS

// The C library's own entries, which serve while the allocator after this program's own is looked up.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
// Where the program's code begins and ends, from the linker.
extern char __executable_start[];
extern char etext[];
}

namespace {

/// The allocator after this program's own `malloc` and the others, in the order in which the dynamic linker looks: a
/// heap profiler's put in front of the C library, or the C library's. Each call is passed on to it, so that such a
/// profiler sees the process's blocks, and `free`, which is not replaced here, gives each back where it was taken.
struct NextAllocator {
    void* (*malloc)(std::size_t size);
    void* (*calloc)(std::size_t count, std::size_t size);
    void* (*realloc)(void* block, std::size_t size);
    void* (*memalign)(std::size_t alignment, std::size_t size);
    int (*posixMemalign)(void** block, std::size_t alignment, std::size_t size);
    void* (*alignedAlloc)(std::size_t alignment, std::size_t size);
    void* (*valloc)(std::size_t size);
    void* (*pvalloc)(std::size_t size);
};

/// `posix_memalign` on the C library's own `memalign`, which the C library does not export apart: the same block, or
/// the same refusal of an alignment that is not a power of two times the size of a pointer.
int cLibraryPosixMemalign(void** block, std::size_t alignment, std::size_t size) {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0 || alignment == 0) {
        return EINVAL;
    }
    void* const taken = __libc_memalign(alignment, size);
    if (taken == nullptr) {
        return ENOMEM;
    }
    *block = taken;
    return 0;
}

// The C library's `aligned_alloc` is its `memalign`.
constexpr NextAllocator C_LIBRARY{__libc_malloc,         __libc_calloc,   __libc_realloc, __libc_memalign,
                                  cLibraryPosixMemalign, __libc_memalign, __libc_valloc,  __libc_pvalloc};
NextAllocator foundNext = C_LIBRARY;
std::atomic<const NextAllocator*> lookedUp{nullptr};
std::atomic<bool> lookingUp{false};

/// The versions under which the C library first gave its allocator on this processor, which the calls of every
/// library built against it name: most of its entries, and `aligned_alloc`, which came later.
struct FirstVersions {
    const char* allocator;
    const char* alignedAlloc;
};
#if defined(__x86_64__)
constexpr FirstVersions C_LIBRARY_FIRST{"GLIBC_2.2.5", "GLIBC_2.16"};
#elif defined(__aarch64__)
constexpr FirstVersions C_LIBRARY_FIRST{"GLIBC_2.17", "GLIBC_2.17"};
#elif defined(__i386__)
constexpr FirstVersions C_LIBRARY_FIRST{"GLIBC_2.0", "GLIBC_2.16"};
#else
constexpr FirstVersions C_LIBRARY_FIRST{nullptr, nullptr};
#endif

bool inTheCLibrary(const void* entry) {
    Dl_info found{};
    Dl_info library{};
    return dladdr(entry, &found) != 0 && dladdr(reinterpret_cast<const void*>(&__libc_malloc), &library) != 0 &&
           found.dli_fbase == library.dli_fbase;
}

/// A plain lookup finds an entry's default version only. The C library's own tracer gives its entries under their
/// first version alone, with no default, so that the libraries that are built already reach them and no new program
/// links them: where the plain lookup finds only the C library, `version`, the entry's first, is looked for too.
template <typename Entry>
Entry nextOr(const char* name, Entry fallback, const char* version = C_LIBRARY_FIRST.allocator) {
    void* found = dlsym(RTLD_NEXT, name);
    if (version != nullptr && (found == nullptr || inTheCLibrary(found))) {
        if (void* const versioned = dlvsym(RTLD_NEXT, name, version)) {
            found = versioned;
        }
    }
    return found != nullptr ? reinterpret_cast<Entry>(found) : fallback;
}

/// Looked up at the first call, which may come before the program's own start. The lookup may allocate, which comes
/// back here, as may another thread meanwhile: the C library serves those.
const NextAllocator& next() {
    if (const NextAllocator* found = lookedUp.load(std::memory_order_acquire)) {
        return *found;
    }
    if (lookingUp.exchange(true, std::memory_order_acq_rel)) {
        return C_LIBRARY;
    }
    foundNext = {nextOr("malloc", C_LIBRARY.malloc),
                 nextOr("calloc", C_LIBRARY.calloc),
                 nextOr("realloc", C_LIBRARY.realloc),
                 nextOr("memalign", C_LIBRARY.memalign),
                 nextOr("posix_memalign", C_LIBRARY.posixMemalign),
                 nextOr("aligned_alloc", C_LIBRARY.alignedAlloc, C_LIBRARY_FIRST.alignedAlloc),
                 nextOr("valloc", C_LIBRARY.valloc),
                 nextOr("pvalloc", C_LIBRARY.pvalloc)};
    lookedUp.store(&foundNext, std::memory_order_release);
    return foundNext;
}

std::atomic<bool> counting{false};
pthread_t countedThread{};
std::size_t mallocs = 0;

/// Nothing here may allocate or take a lock: it runs inside every allocation of the process, from its start.
void note(const void* caller) {
    if (!counting.load(std::memory_order_relaxed) || !pthread_equal(pthread_self(), countedThread) ||
        duzeva::bench::takingForOperatorNew()) {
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
    return next().malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    note(__builtin_return_address(0));
    return next().calloc(count, size);
}

void* realloc(void* block, std::size_t size) noexcept {
    note(__builtin_return_address(0));
    return next().realloc(block, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    note(__builtin_return_address(0));
    return next().memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
    note(__builtin_return_address(0));
    return next().posixMemalign(block, alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    note(__builtin_return_address(0));
    return next().alignedAlloc(alignment, size);
}

void* valloc(std::size_t size) noexcept {
    note(__builtin_return_address(0));
    return next().valloc(size);
}

void* pvalloc(std::size_t size) noexcept {
    note(__builtin_return_address(0));
    return next().pvalloc(size);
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
