#pragma once

#include <cstddef>

#include <benchmark/benchmark.h>

namespace duzeva::bench {

/// How often this thread has called `operator new` so far, in a program that links Allocations.cpp.
std::size_t allocationCount();

/// Reports how often a benchmark calls `operator new` in each iteration. Create it just before the loop.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state);
    ~AllocationCounter();

private:
    benchmark::State& _state;
    std::size_t _start;
};

} // namespace duzeva::bench
