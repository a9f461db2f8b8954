/*
 * Times the work behind a shop screen: reading its layout, making an item for each price,
 * filtering the items and searching them by name. `Shop` writes definitions, texts and layout as
 * strings for a given number of items and puts the parsed definitions and localization into
 * `StaticContext`, where the benchmark finds them. That state is global, so a `Shop` must live as
 * long as the benchmark that uses it, and its destructor clears it again.
 */
#include "Allocations.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/Localization.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/data/ShopStructure.h"
#include "game/definitions/filter/FilterItem.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/ItemDTOFactoty.h"
#include "game/model/items/ShopSearchService.h"
#include "runtime/Json.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace duzeva::game {
namespace {

constexpr int SUBCATEGORIES = 10;

/// One price and one named wagon for each item, the prices spread over ten sub-categories of one collection.
struct Shop {
    explicit Shop(std::int64_t items) {
        std::string prices = "price:id^object_def_type^object_def_id^level^end_time^is_players^price";
        std::string wagons = "wagon:id^name_loca_key^era_id^wagon_type^material_id^bonus_pct";
        std::string texts;
        std::vector<std::string> subcategories(SUBCATEGORIES);
        for (std::int64_t id = 0; id < items; ++id) {
            // A row starts with `~` and its fields follow the header's order: item 12 becomes
            // price 12 for wagon 12, at level 1, with a price of `1,12`.
            prices += fmt::format("~{0}^wagon^{0}^1^0^1^1,{0}", id);
            wagons += fmt::format("~{0}^W{0}^1^cargo^5^10", id);
            texts += fmt::format("W{0},Wagon number {0}\n", id);
            std::string& list = subcategories[id % SUBCATEGORIES];
            // The first id opens the list and later ones bring their own comma: after ids 2 and
            // 12, list 2 reads `"2","12"`, ready to go between the brackets of a JSON array.
            list += (list.empty() ? "\"" : ",\"") + std::to_string(id) + "\"";
        }
        // The one era row pairs `era_id` 81 with level 1: the filter below asks for 81, while the
        // wagons hold 1.
        StaticContext::setDefinitions(
            loadDefinitions(fmt::format("era_level_configuration:era_id^level~81^1\n{}\n{}\n", prices, wagons)));
        const auto localization = make<Localization>();
        localization->parseCSV(texts);
        StaticContext::setLocalization(localization);

        std::vector<std::string> subs;
        for (int index = 0; index < SUBCATEGORIES; ++index) {
            subs.push_back(fmt::format(R"({{"id": "s{}", "icon": "i", "name_loca_key": "N", "prices": [{}]}})", index,
                                       subcategories[index]));
        }
        layout = fmt::format(R"({{"collections": [{{"collection_id": "all", "icon": "i", "name_loca_key": "N",
                                                     "sub": [{}]}}]}})",
                             fmt::join(subs, ","));
    }

    ~Shop() {
        // The global references go first, so that they no longer keep the definitions and texts
        // alive when the garbage is collected.
        StaticContext::setDefinitions(nullptr);
        StaticContext::setLocalization(nullptr);
        collectGarbage();
    }

    std::string layout;
};

/// A shop ten times larger should cost no more than fifteen times as much to lay out, list, filter and search.
void buildFilterAndSearchShop(benchmark::State& state) {
    const Shop shop(state.range(0));
    // Declared after `shop`, so this reference is released before the destructor of `shop`
    // collects garbage.
    const Ref<IDefinitionsDatabase> definitions = StaticContext::getDefinitions();
    const auto filter = make<FilterItem>(
        parseJson(R"({"id": "cargo", "conditions": {"where": {"object_type": "wagon", "era_id": {"in": ["81"]}}}})"));
    const bench::AllocationCounter allocations(state);
    for (auto _ : state) {
        const auto structure = make<ShopStructure>("shop_player", shop.layout);
        const std::vector<std::string>& priceIds = structure->getAllPriceIds();
        int matching = 0;
        for (const std::string& priceId : priceIds) {
            const auto price = definitions->get<PriceDefinition>(priceId);
            const auto item = definitions->getDefinition(price->objectDefinitionType(), price->objectDefinitionId());
            const auto dto = ItemDTOFactoty::createDTO(item, ObjectType::PLAYER, nullptr, price);
            matching += filter->matchDefinition(dto->definition()) ? 1 : 0;
        }
        // The names that contain this text grow with the shop: 11 of 1000 (12 and 120 to 129), and
        // 111 of 10,000.
        const auto found = ShopSearchService::find("number 12", priceIds);
        benchmark::DoNotOptimize(matching);
        benchmark::DoNotOptimize(found.size());
        // Collects what the pass left behind while the clock stands, so that garbage neither piles
        // up over the iterations nor counts as shop work.
        state.PauseTiming();
        collectGarbage();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(buildFilterAndSearchShop)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace duzeva::game
