#pragma once

#include "AllocationHook.h"

#include <benchmark/benchmark.h>

namespace duzeva::bench {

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
