/*
 * Takes the thread's allocation count on construction and, on destruction, reports the growth
 * since then averaged over the iterations.
 */
#include "Allocations.h"

namespace duzeva::bench {

AllocationCounter::AllocationCounter(benchmark::State& state) : _state(state), _start(allocationCount()) {}

AllocationCounter::~AllocationCounter() {
    const auto count = static_cast<double>(allocationCount() - _start);
    _state.counters["allocations"] = benchmark::Counter(count, benchmark::Counter::kAvgIterations);
}

} // namespace duzeva::bench
