#pragma once

#include <cstddef>

namespace duzeva::perf {

/// Counts the calls of `malloc`, `calloc`, `realloc`, `memalign`, `posix_memalign`, `aligned_alloc`, `valloc` and
/// `pvalloc` that the program's own code makes on one thread, for a program that links MallocCount.cpp, which puts
/// itself in front of the allocator that comes after it, and the benchmarks' hook. A call is the program's own when it
/// comes straight from the program's code; those that the renderer, SDL or the C library make inside themselves come
/// from their own libraries and are left out, as are those of `operator new`, which the hook counts.
void countMallocs(bool on);

/// How many such calls the thread that turned the count on has made so far.
std::size_t mallocCount();

} // namespace duzeva::perf
