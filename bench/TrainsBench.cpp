/*
 * Times updateTrainStates together with a garbage collection on a model that holds 50, 500 or
 * 5,000 copies of one train. The setup stays outside the timed loop: it loads definitions, gives
 * the model a context and a fixed clock, and feeds it parsed JSON. The teardown then destroys the
 * model before the context it uses and clears the shared definitions last.
 */
#include "core/context/ApplicationContext.h"
#include "game/core/StaticContext.h"
#include "game/core/connection/ITimeService.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/model/train/TrainsModel.h"
#include "runtime/Json.h"

#include <benchmark/benchmark.h>

namespace duzeva::game {
namespace {

constexpr const char* DEFINITIONS = "era_level_configuration:era_id^level~81^1\n"
                                    "locomotive:id^era_id^locomotive_era_id^locomotive_era_level~1^1^81^1\n";

constexpr const char* TRAVELLING_TRAIN = R"({
    "train_id": "1", "train_type": "local", "state": "local_to_destination", "departure": 0, "arrival": 600,
    "locomotive_def_id": "1", "wagon_ids": [], "total_load": "", "xp_gained": 0, "gold_gained": 0, "mat_gained": 0})";

class StoppedClock final : public ITimeService {
public:
    // Later than the arrival of 600 in TRAVELLING_TRAIN, and the same on every pass.
    double currentServerTime() const override { return 1000; }
};

/// The time for each train should not grow with their number.
void updateTrains(benchmark::State& state) {
    StaticContext::setDefinitions(loadDefinitions(DEFINITIONS));
    const auto context = make<core::ApplicationContext>();
    const auto model = make<TrainsModel>();
    model->context = context;
    model->timeService = make<StoppedClock>();

    const Value data = parseJson(R"({"train_it_contractors": {}, "train_it_friends": null, "train_npc": {}})");
    // The train is parsed once and that Value repeated, up to 5,000 times.
    data.set("train", Value::list(std::vector<Value>(state.range(0), parseJson(TRAVELLING_TRAIN))));
    model->initialize(data, {});

    for (auto _ : state) {
        model->updateTrainStates();
        // Inside the timed loop, so the cost of collecting counts towards each iteration.
        collectGarbage();
    }
    // Items are trains, not passes: 10 iterations over 500 trains count as 5,000, which makes the
    // rates of the three sizes comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));

    model->destroy();
    context->destroy();
    StaticContext::setDefinitions(nullptr);
}
BENCHMARK(updateTrains)->Arg(50)->Arg(500)->Arg(5'000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace duzeva::game
