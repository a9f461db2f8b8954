/*
 * Checks the filter bars of the yard and the storage, and the display objects made from them. The
 * FilterBars fixture extends the client configuration and the definitions, starts the game and
 * builds a yard structure from a four-set layout. Tests then fit that structure to a train and
 * compare the sets and filters that remain. The storage and display tests bring small layouts of
 * their own.
 */
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/data/FiltersStructure.h"
#include "game/definitions/filter/CYConsts.h"
#include "game/model/items/FilterDTO.h"
#include "game/model/items/FiltersDTOsFactory.h"
#include "game/model/items/FiltersStructureCY.h"
#include "game/model/items/FiltersStructureStorage.h"
#include "game/model/train/TrainDescriptor.h"
#include "runtime/Text.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

// Each set begins with its "all" filter, followed by the narrower categories that fitting to a
// train may remove.
constexpr const char* CY_LAYOUT = R"([
    {"id": "locomotives", "icon": "l", "name_loca_key": "L", "filters": [
        {"id": "locomotives_all", "conditions": {"where": {"object_type": "locomotive"}}},
        {"id": "locomotives_steam"}, {"id": "locomotives_maglev"}, {"id": "locomotives_hyperloop"}]},
    {"id": "wagons_cargo", "icon": "c", "name_loca_key": "C", "filters": [
        {"id": "wagons_cargo_all"}, {"id": "wagons_wood"}, {"id": "wagons_plasma"}]},
    {"id": "wagons_passandmail", "icon": "p", "name_loca_key": "P", "filters": [{"id": "wagons_passandmail_all"}]},
    {"id": "wagons_xp", "icon": "x", "name_loca_key": "X", "filters": [{"id": "wagons_xp_all"}]}])";

/// Steam locomotive 1 and hyperloop locomotive 5, which has a train set; wood wagon 10, plasma wagon 11 (hyperloop),
/// passenger wagon 12 and maglev wagon 13.
class FilterBars : public Test {
protected:
    FilterBars() {
        // The replacement needs the exact text of the empty entry in the configuration; were it
        // written differently, nothing would be replaced and materials "5" and "7" would have no
        // category. It has to happen before game.start().
        game.clientConfig = text::replaceAll(game.clientConfig, R"("material_filter": [])",
                                             R"("material_filter": [{"id": "5", "wagon": "wagons_wood"},
                                                                    {"id": "7", "wagon": "wagons_plasma"}])");
        game.definitions.add(ObjectType::MATERIAL, {{"id", 7}, {"price", 1}, {"level", 1}, {"is_hyperloop", 1}});
        game.definitions.add(ObjectType::ERA_LEVEL, {{"id", "581_1"}, {"era_id", "581"}, {"level", 1}});
        game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", 1}});
        game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", 5}, {"era_id", 5}, {"locomotive_era_id", "581"}});
        game.definitions.add("train_set", {{"id", "s"}, {"locomotive_def_id", 5}, {"wagon_def_ids", "11"}});
        game.definitions.add(ObjectType::WAGON, {{"id", 10}, {"material_id", "5"}});
        game.definitions.add(ObjectType::WAGON, {{"id", 11}, {"era_id", 5}, {"material_id", "7"}});
        game.definitions.add(ObjectType::WAGON, {{"id", 12}, {"wagon_type", "passenger_and_mail"}});
        game.definitions.add(ObjectType::WAGON, {{"id", 13}, {"era_id", 4}});
        game.start();
        // Built once the game is running, after all definitions and the configuration are in
        // place.
        filters = make<FiltersStructureCY>(make<FiltersStructure>("storage_construction_yard", CY_LAYOUT));
    }

    // A null `loco` gives a train of wagons only, which lets a test see what the wagons alone
    // decide.
    Ref<TrainDescriptor> train(const char* loco, std::vector<const char*> wagons) const {
        std::vector<Ref<WagonDefinition>> wagonDefs;
        for (const char* wagon : wagons) {
            wagonDefs.push_back(game.definition<WagonDefinition>(wagon));
        }
        return TrainDescriptor::initByLocoAndWagons(loco ? game.definition<LocomotiveDefinition>(loco) : nullptr,
                                                    std::move(wagonDefs));
    }

    /// Each current set, with its filters: "wagons_cargo:wagons_cargo_all,wagons_wood".
    std::vector<std::string> fitted(const ITrain* fittedTo) {
        // Refits the shared `filters` object, so its content afterwards belongs to the train
        // passed last. Widening again works: a later call can bring back categories that an
        // earlier one removed.
        filters->reloadData(fittedTo);
        std::vector<std::string> sets;
        for (const Ref<FiltersSet>& set : filters->getAllFiltersSet()) {
            std::vector<std::string> ids;
            for (const Ref<FilterItem>& filter : set->filters()) {
                ids.push_back(filter->id());
            }
            sets.push_back(set->id() + ":" + text::join(ids, ","));
        }
        return sets;
    }

    TestGame game;
    Ref<FiltersStructureCY> filters;
};

TEST_F(FilterBars, AHyperloopTrainKeepsOnlyItsCargoCategories) {
    // The passenger and xp sets go altogether, and the cargo set loses wagons_wood. The locomotive
    // set keeps all its entries because the train already has a locomotive.
    EXPECT_THAT(fitted(train("5", {"11"})),
                ElementsAre("locomotives:locomotives_all,locomotives_steam,locomotives_maglev,locomotives_hyperloop",
                            "wagons_cargo:wagons_cargo_all,wagons_plasma"));
}

TEST_F(FilterBars, ATrainKeepsTheCategoriesOfWhatItCarries) {
    // Without a train nothing is removed and all four sets of the layout remain.
    EXPECT_THAT(fitted(nullptr), SizeIs(4));
    // A wood wagon keeps the cargo set with its own category and drops the passenger set, while a
    // passenger wagon does the reverse. The xp set stays in both cases.
    EXPECT_THAT(fitted(train("1", {"10"})),
                ElementsAre(StartsWith("locomotives:"), "wagons_cargo:wagons_cargo_all,wagons_wood",
                            "wagons_xp:wagons_xp_all"));
    EXPECT_THAT(fitted(train("1", {"12"})),
                ElementsAre(StartsWith("locomotives:"), StartsWith("wagons_passandmail:"), StartsWith("wagons_xp:")));
    // With no locomotive yet, the wagons narrow the choice of one: the era of wagon 13 leaves only
    // maglev, and wagon 10, which names no era, leaves steam.
    EXPECT_THAT(fitted(train(nullptr, {"13"})).front(), "locomotives:locomotives_all,locomotives_maglev");
    EXPECT_THAT(fitted(train(nullptr, {"10"})).front(), "locomotives:locomotives_all,locomotives_steam");
    // The structure has its own id and doesn't take over "storage_construction_yard" from the
    // layout.
    EXPECT_EQ(filters->id(), "filter_structure_cy");
}

TEST_F(FilterBars, TheYardsBarsOfferTheTrainSetOfTheLocomotive) {
    const auto trains = filters->getFiltersDataProviderTrains(train("5", {}));
    ASSERT_THAT(trains, SizeIs(1));
    EXPECT_EQ(trains[0]->id(), "locomotives");
    // Locomotive 5 belongs to the train set "s", so a set for it is added after the cargo set.
    // Locomotive 1 has none and gets just the three wagon sets of the layout.
    const auto wagons = filters->getFiltersDataProviderWagons(train("5", {}));
    ASSERT_THAT(wagons, SizeIs(2));
    EXPECT_EQ(wagons[0]->id(), "wagons_cargo");
    EXPECT_EQ(wagons[1]->id(), CYConsts::CAT_WAGONS_SET);
    EXPECT_EQ(wagons[1]->nameLoca(), "CY77");
    EXPECT_THAT(filters->getFiltersDataProviderWagons(train("1", {})), SizeIs(3));
    // Index 9 lies past the end and gives the last filter. That is wagons_wood, as wagons_plasma
    // has dropped out for the steam locomotive used just before.
    EXPECT_EQ(filters->getFilterById("wagons_cargo", 9)->id(), "wagons_wood");
    // An unknown set gives null, unlike an index that is too high.
    EXPECT_EQ(filters->getFilterById("none", 0), nullptr);
}

TEST_F(FilterBars, MaterialsMapToWagonCategoriesByConfigurationFirst) {
    EXPECT_EQ(CYConsts::getWagonsId("5"), "wagons_wood");
    // Material "1" has no entry in the configuration and still finds a category, whereas "3" finds
    // none and gives nullopt.
    EXPECT_EQ(CYConsts::getWagonsId("1"), "wagons_passandmail_all");
    EXPECT_EQ(CYConsts::getWagonsId("3"), std::nullopt);
    EXPECT_EQ(CYConsts::getMaterialIdFromWagon("wagons_passandmail_all"), "1");
    EXPECT_EQ(CYConsts::getLocomotiveEraId("144"), "locomotives_maglev");
}

TEST_F(FilterBars, TheStorageCountsTheFirstNewItemOfEachFilter) {
    // "quiet" has the same condition as "wagons" and so matches the same items. Any difference
    // between their counts comes from ignore_notif_counter alone.
    const auto layout = make<FiltersStructure>("storage_player", R"([
        {"id": "trains", "filters": [
            {"id": "wagons", "conditions": {"where": {"object_type": "wagon"}}},
            {"id": "quiet", "ignore_notif_counter": true, "conditions": {"where": {"object_type": "wagon"}}},
            {"id": "locos", "conditions": {"where": {"object_type": "locomotive"}}}]},
        {"id": "empty", "filters": [{"id": "flags", "conditions": {"where": {"object_type": "flag"}}}]}])");
    game.storage()->addItem(ObjectType::PLAYER, ObjectType::WAGON, "10", 2);
    game.storage()->addItem(ObjectType::PLAYER, ObjectType::WAGON, "12", 3);
    const auto storage = make<FiltersStructureStorage>(layout);
    // The counts come from this call, so the items must be in the storage before it.
    storage->recalculateItems(game.storage(), ObjectType::PLAYER);

    // The result is 2 and not 5, the sum of both amounts. The set "trains" also shows 2, as
    // "quiet" and "locos" add nothing.
    EXPECT_EQ(storage->getNewItemsCount("wagons"), 2);
    EXPECT_EQ(storage->getNewItemsCount("quiet"), 0);
    EXPECT_EQ(storage->getNewItemsCount("trains"), 2);
    EXPECT_EQ(storage->getNewItemsCount("empty"), 0);
    // Even an id that the layout doesn't contain is said to have items, so a true result doesn't
    // prove that a filter exists.
    EXPECT_TRUE(storage->hasItems("anything"));
    EXPECT_EQ(storage->getFilterSetById("empty")->id(), "empty");
}

TEST(FilterDTOs, CarryTheirIconStateDownToEveryLevel) {
    // The icon name is only a stem: the state adds "-up" or "-down", and FINISHED puts "-finished"
    // in between.
    const auto leaf = make<FilterDTO>("ui", "filter-all-icon", "N");
    EXPECT_EQ(leaf->normalIconZentile(), "filter-all-icon-up");
    EXPECT_EQ(leaf->selectedIconZentile(), "filter-all-icon-down");
    const auto inner = make<FiltersSetDTO>("ui", "inner", "N", FiltersSetDTO::Children{leaf});
    const auto outer = make<FiltersSetDTO>("ui", "outer", "N", FiltersSetDTO::Children{inner});
    // Set on the outermost level only. It has to pass through `inner` to reach `leaf`, which shows
    // that the state travels down more than one level.
    outer->setIconState(FilterIconsStateZentile::FINISHED);
    EXPECT_EQ(leaf->normalIconZentile(), "filter-all-icon-finished-up");
    // Zero is a real index, so hasCustomIndex() must tell "set to 0" from "not set".
    leaf->setCustomIndex(0);
    EXPECT_TRUE(leaf->hasCustomIndex());

    // Set "a" has no description of its own but its filter does, and "b" has no filters at all.
    // The first gives nullopt for the set and "D" for the filter, and the second still yields an
    // entry, with an empty list.
    const auto layout = make<FiltersStructure>(
        "s", R"([{"id": "a", "icon": "i", "name_loca_key": "A", "filters": [{"id": "f", "desc_loca_key": "D"}]},
                 {"id": "b"}])");
    const auto sets = FiltersDTOsFactory::createDTOs(layout);
    ASSERT_THAT(sets, SizeIs(2));
    EXPECT_EQ(sets[0]->descriptionLoca(), std::nullopt);
    EXPECT_EQ(sets[0]->filterDTOs()[0]->descriptionLoca(), "D");
    EXPECT_EQ(sets[0]->filterDTOs()[0]->id(), "f");
    EXPECT_THAT(sets[1]->filterDTOs(), IsEmpty());
}

} // namespace
} // namespace duzeva::game
