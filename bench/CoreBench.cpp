/*
 * Times signal dispatch, interval timers and a log call of the core, with a plain loop over
 * `std::function` as a comparison for the dispatch. Each benchmark does its setup before the timed
 * loop, and those on core code create their counter in between, so that setup allocations stay out
 * of the figure. The listeners only add to a number, which leaves the time to the calling.
 */
#include "Allocations.h"
#include "core/log/Logger.h"
#include "core/signals/Signal.h"
#include "core/time/IdTimer.h"

#include <functional>
#include <vector>

namespace duzeva::bench {
namespace {

constexpr int LISTENERS = 10;

class Tally final : public virtual Object {
public:
    void add(int amount) { _total += amount; }
    void count() { ++_total; }

private:
    std::int64_t _total = 0;
};

/// The yardstick for `dispatchToTenListeners`, which may cost up to three times as much.
void callTenStdFunctions(benchmark::State& state) {
    std::vector<std::function<void(int)>> functions;
    for (int i = 0; i < LISTENERS; ++i) {
        functions.emplace_back([tally = make<Tally>()](int amount) { tally.get()->add(amount); });
    }
    for (auto _ : state) {
        for (const auto& function : functions) {
            function(1);
        }
    }
}
BENCHMARK(callTenStdFunctions);

void dispatchToTenListeners(benchmark::State& state) {
    core::Signal1<int> signal;
    for (int i = 0; i < LISTENERS; ++i) {
        signal.add(bound(make<Tally>(), &Tally::add));
    }
    const AllocationCounter allocations(state);
    for (auto _ : state) {
        signal.dispatch(1);
    }
}
BENCHMARK(dispatchToTenListeners);

void pumpHundredTimers(benchmark::State& state) {
    for (int i = 0; i < 100; ++i) {
        // The intervals differ, from 0 for the first timer to 990 for the last.
        core::IdTimer::setInterval(bound(make<Tally>(), &Tally::count), i * 10);
    }
    const AllocationCounter allocations(state);
    for (auto _ : state) {
        core::IdTimer::processTick(16);
    }
    // No handle to the timers is kept, and the library may call this function several times;
    // without this, each run would pump the earlier runs' timers too.
    core::IdTimer::killAll();
}
BENCHMARK(pumpHundredTimers);

void logBelowTheChannelsLevel(benchmark::State& state) {
    const Ref<core::ILogger> logger = core::Logger::getLogger("Bench");
    const AllocationCounter allocations(state);
    for (auto _ : state) {
        logger->info("Train {0} will arrive at the station in {1} seconds", {7, 12.5});
    }
}
BENCHMARK(logBelowTheChannelsLevel);

} // namespace
} // namespace duzeva::bench
