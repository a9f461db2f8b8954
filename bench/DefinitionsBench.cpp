#include "game/definitions/DefinitionLinks.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace duzeva::game {
namespace {

/// Prices, which fill most of a real table, and wagons with train sets, which have to be linked.
std::string tableOf(std::int64_t rows) {
    std::string prices = "price:id^object_def_type^object_def_id^level^buy_xp^end_time^is_players^price";
    std::string wagons = "wagon:id^name_loca_key^era_id^wagon_type^material_id^bonus_pct^width2";
    std::string sets = "train_set:id^locomotive_def_id^bonus^wagon_def_ids";
    for (std::int64_t id = 0; id < rows / 5; ++id) {
        for (int offer = 0; offer < 3; ++offer) {
            prices += fmt::format("~{}^wagon^{}^12^40^0^1^1,1500,5,20", id * 3 + offer, id);
        }
        wagons += fmt::format("~{0}^WAG{0}^1^cargo^5^10^160", id);
        sets += fmt::format("~{0}^1^5^{0},{0}", id);
    }
    return fmt::format("era_level_configuration:era_id^level~81^1\n"
                       "locomotive:id^era_id^locomotive_era_id^locomotive_era_level~1^1^81^1\n{}\n{}\n{}\n",
                       prices, wagons, sets);
}

/// Ten times the rows should cost no more than twelve times as much.
void parseAndLinkDefinitions(benchmark::State& state) {
    const std::string table = tableOf(state.range(0));
    for (auto _ : state) {
        loadDefinitions(table);
        state.PauseTiming();
        collectGarbage();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(parseAndLinkDefinitions)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace duzeva::game
