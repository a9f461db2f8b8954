#include "AllocationHook.h"

#include <execinfo.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>

// Every form of `operator new` and `operator delete` is replaced here, so that each can be refused. The address
// sanitizer brings forms of its own, which end the program when memory runs out rather than throw, and checks that
// each block is given back the way it was taken: replacing only some of them would let libraries that were not built
// with it (the software renderer among them) free through ours what they took through its, which it reports as a
// mismatch. Under it, every block is taken from its `malloc` behind a header that says how it was taken, so that a
// block given back another way (`new[]` by `delete`, `malloc` by `delete`, the wrong size or alignment) still ends
// the program, as it would there, and the calls are counted by a hook that its allocator runs at every allocation,
// which sees `malloc` as well.
#if DUZEVA_UNDER_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <cstring>
#endif

namespace {

thread_local std::size_t allocations = 0;
/// The smallest call of `operator new` that this thread refuses.
thread_local std::size_t refusedFrom = SIZE_MAX;

/// Whether this thread keeps the stacks of its allocations, and whether it is inside the keeping, which may not
/// count itself.
thread_local bool keepingStacks = false;
thread_local bool insideKeeping = false;

/// Whether this thread is inside `malloc` for the hook's `operator new`.
thread_local bool takingForNew = false;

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

namespace {

/// How a block is asked for or given back: which form of `operator new` or `operator delete` is called.
struct Form {
    bool array = false;
    /// The alignment that the call names, or 0 for the forms that name none.
    std::size_t alignment = 0;
};

constexpr Form SINGLE{};
constexpr Form ARRAY{.array = true};

Form aligned(std::align_val_t alignment) {
    return {.alignment = static_cast<std::size_t>(alignment)};
}

Form alignedArray(std::align_val_t alignment) {
    return {.array = true, .alignment = static_cast<std::size_t>(alignment)};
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

/// What the few bytes just before a block say of how it was taken. The sanitizer is told that nothing may touch them,
/// nor what an alignment leaves before them, so that a write just before the block is still found.
struct Taken {
    std::size_t size;
    std::uint32_t alignment;
    std::uint16_t array;
    std::uint16_t mark;
};

constexpr std::size_t HEADER = sizeof(Taken);
static_assert(HEADER == __STDCPP_DEFAULT_NEW_ALIGNMENT__, "a block behind its header keeps the default alignment");
/// Tells a header of ours from the bytes of some other block.
constexpr std::uint16_t MARK = 0x7e57;

/// A block of the sanitizer's allocator, whose hook counts it, behind the header that says how it was taken.
void* takeBlock(std::size_t size, const Form& form) {
    const std::size_t room = std::max(form.alignment, HEADER);
    const std::size_t bytes = size == 0 ? 1 : size;
    void* start = nullptr;
    if (form.alignment > UINT32_MAX || bytes > SIZE_MAX - room || posix_memalign(&start, room, room + bytes) != 0) {
        return nullptr;
    }
    std::byte* block = static_cast<std::byte*>(start) + room;
    const Taken taken{size, static_cast<std::uint32_t>(form.alignment), form.array, MARK};
    std::memcpy(block - HEADER, &taken, HEADER);
    __asan_poison_memory_region(start, room);
    return block;
}

void describe(const char* verb, const Form& form, std::optional<std::size_t> size) {
    std::fprintf(stderr, "operator %s%s", verb, form.array ? "[]" : "");
    if (size) {
        std::fprintf(stderr, " of %zu bytes", *size);
    }
    if (form.alignment != 0) {
        std::fprintf(stderr, " aligned to %zu", form.alignment);
    }
}

/// Ends the program with what was given back, how, and where it was taken; `taken` is null for a block of `malloc`.
[[noreturn]] void reportMismatch(void* block, const Form& given, std::optional<std::size_t> size, const Taken* taken) {
    std::fprintf(stderr, "ERROR: mismatched delete: a block taken by ");
    if (taken != nullptr) {
        describe("new", {.array = taken->array != 0, .alignment = taken->alignment}, taken->size);
    } else {
        std::fprintf(stderr, "malloc");
    }
    std::fprintf(stderr, " was given back by ");
    describe("delete", given, size);
    std::fprintf(stderr, "\n");
    __sanitizer_print_stack_trace();
    __asan_describe_address(block);
    std::abort();
}

/// Gives a block back to the sanitizer's allocator once its header shows that it was taken the way that it is given
/// back. Anything else (a block freed before, or a pointer to no block's start) goes to `free` as it is, whose report
/// says what it is.
void giveBlock(void* block, const Form& given, std::optional<std::size_t> size) noexcept {
    auto* bytes = static_cast<std::byte*>(block);
    const auto* start = static_cast<const std::byte*>(__sanitizer_get_allocated_begin(block));
    if (start == bytes) {
        reportMismatch(block, given, size, nullptr);
    }
    if (start == nullptr || bytes - start < static_cast<std::ptrdiff_t>(HEADER) ||
        __asan_address_is_poisoned(bytes - HEADER) == 0) {
        std::free(block);
        return;
    }
    __asan_unpoison_memory_region(bytes - HEADER, HEADER);
    Taken taken{};
    std::memcpy(&taken, bytes - HEADER, HEADER);
    if (taken.mark != MARK) {
        std::free(block);
        return;
    }
    if ((taken.array != 0) != given.array || taken.alignment != given.alignment || (size && *size != taken.size)) {
        reportMismatch(block, given, size, &taken);
    }
    std::free(const_cast<std::byte*>(start));
}

} // namespace
#else
namespace {

void* takeBlock(std::size_t size, const Form& form) {
    countAllocation();
    const std::size_t bytes = size == 0 ? 1 : size;
    // Through `malloc` as the rest of the program reaches it, which a heap profiler may stand in front of. The
    // compilers take `malloc` to read nothing of the program's, and drop the mark before the call as a store that
    // nobody reads; the perf tool's own `malloc` reads it, so the fences keep it set around the call.
    takingForNew = true;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    void* const block = form.alignment == 0 ? std::malloc(bytes) : memalign(form.alignment, bytes);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    takingForNew = false;
    return block;
}

void giveBlock(void* block, const Form&, std::optional<std::size_t>) noexcept {
    std::free(block);
}

} // namespace
#endif

namespace {

/// A block for every form of `operator new`, unless this thread refuses that size; null when refused or when memory
/// ran out. A refusal counts as an allocation.
void* take(std::size_t size, const Form& form) noexcept {
    if (size >= refusedFrom) {
        ++allocations;
        return nullptr;
    }
    return takeBlock(size, form);
}

void* takeOrThrow(std::size_t size, const Form& form) {
    if (void* block = take(size, form)) {
        return block;
    }
    throw std::bad_alloc();
}

/// `size` is what the call names, for the forms that name one.
void give(void* block, const Form& form, std::optional<std::size_t> size = std::nullopt) noexcept {
    if (block != nullptr) {
        giveBlock(block, form, size);
    }
}

} // namespace

void* operator new(std::size_t size) {
    return takeOrThrow(size, SINGLE);
}
void* operator new[](std::size_t size) {
    return takeOrThrow(size, ARRAY);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return takeOrThrow(size, aligned(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return takeOrThrow(size, alignedArray(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return take(size, SINGLE);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return take(size, ARRAY);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return take(size, aligned(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return take(size, alignedArray(alignment));
}

void operator delete(void* block) noexcept {
    give(block, SINGLE);
}
void operator delete[](void* block) noexcept {
    give(block, ARRAY);
}
void operator delete(void* block, std::size_t size) noexcept {
    give(block, SINGLE, size);
}
void operator delete[](void* block, std::size_t size) noexcept {
    give(block, ARRAY, size);
}
void operator delete(void* block, std::align_val_t alignment) noexcept {
    give(block, aligned(alignment));
}
void operator delete[](void* block, std::align_val_t alignment) noexcept {
    give(block, alignedArray(alignment));
}
void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
    give(block, aligned(alignment), size);
}
void operator delete[](void* block, std::size_t size, std::align_val_t alignment) noexcept {
    give(block, alignedArray(alignment), size);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    give(block, SINGLE);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    give(block, ARRAY);
}
void operator delete(void* block, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    give(block, aligned(alignment));
}
void operator delete[](void* block, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    give(block, alignedArray(alignment));
}

namespace duzeva::bench {

bool takingForOperatorNew() noexcept {
    return takingForNew;
}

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
