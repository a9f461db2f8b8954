/*
 * Checks how price ids become the rows of the shop list and how many more pieces of an item an
 * owner may buy. `createPricesDTOs` looks up each id, drops those that cannot be shown and builds
 * item DTOs that carry counts, remaining time and a watermark. The buying limits are then worked
 * out from such a DTO together with the owner's materials and storage. A DTO is a snapshot: the
 * tests build a new one after a change, or have the storage counts refreshed in place.
 * Definitions, prices and saved data go in before `start()`, while materials are set after it.
 */
#include "game/definitions/IPricesDefinitionsService.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/FlagItemDTO.h"
#include "game/model/items/LocoItemDTO.h"
#include "game/model/shop/ISpecialOfferModel.h"
#include "game/model/shop/ShopHelperZentile.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/station/ExtensionsModel.h"
#include "runtime/Json.h"
#include "support/game/model/ShopGame.h"
#include "ui/list/ListProvider.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// Locomotive 1 is of era level 1 and 3 of level 3; flag 5 takes one flag place of the player's five.
class ShopHelper : public Test {
protected:
    ShopHelper() {
        game.definitions.add(ObjectType::ERA_LEVEL, {{"id", "81_3"}, {"era_id", "81"}, {"level", 3}});
        game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", 1}});
        game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", 3}, {"locomotive_era_level", 3}});
        game.definitions.add(ObjectType::WAGON, {{"id", 2}});
        game.definitions.add(ObjectType::FLAG, {{"id", 5}, {"flag_upkeep", 1}});
        game.definitions.add(ObjectType::GAME_CONFIGURATION,
                             {{"id", 1}, {"module", "shop"}, {"name", "min_buy_count"}, {"values", R"({"value": 1})"}});
        game.definitions.add(
            ObjectType::GAME_CONFIGURATION,
            {{"id", 2}, {"module", "shop"}, {"name", "max_buy_count"}, {"values", R"({"value": 10})"}});
    }

    // With `multiSlot` at 0 no locomotive is dropped for its era level. The list is passed by
    // pointer because the helper also accepts null, and it has to live just as long as the call.
    ShopHelperZentile::DTOs list(const std::vector<std::string>& prices, int multiSlot = 0,
                                 const std::string& offerId = {}) {
        return game.shopHelper()->createPricesDTOs(ObjectType::PLAYER, TestGame::MAIN_STATION, multiSlot, &prices,
                                                   offerId);
    }

    // Builds a fresh DTO on each call, so it shows marks and materials as they are now. `at(0)`
    // throws if the price was left out of the list.
    Ref<BaseItemDTO> item(const std::string& priceId) { return list({priceId}).at(0); }

    // Sets the amount instead of adding to it: `hold("1", 99)` after `hold("1", 1000)` leaves 99.
    void hold(const std::string& materialId, double amount) { game.materials()->setPlayerMaterial(materialId, amount); }

    ShopGame game;
};

std::vector<std::string> typesOf(const ShopHelperZentile::DTOs& dtos) {
    std::vector<std::string> ids;
    for (const auto& dto : dtos) {
        ids.push_back(dto->objectTypeId() + ":" + dto->objectDefinitionId());
    }
    return ids;
}

// The expired price 19 and the unknown id 404 are skipped without an error, and the rest keep the
// order of the request, not that of their ids. With a multi-slot of 3, locomotive 1 of era level 1
// drops out, while the wagon, to which the tier does not apply, stays.
TEST_F(ShopHelper, ListsPricesInTheirOrderLessThoseThatDoNotHoldOrAreOfAnotherTier) {
    game.price("11", ObjectType::LOCOMOTIVE, "1", "1,1");
    game.price("13", ObjectType::LOCOMOTIVE, "3", "1,1");
    game.price("12", ObjectType::WAGON, "2", "1,1");
    game.price("19", ObjectType::WAGON, "2", "1,1", {{"end_time", ShopGame::secondsFromStart(-1)}});
    game.start();
    EXPECT_THAT(typesOf(list({"13", "19", "404", "12", "11"})), ElementsAre("locomotive:3", "wagon:2", "locomotive:1"));
    EXPECT_THAT(typesOf(list({"13", "12", "11"}, 3)), ElementsAre("locomotive:3", "wagon:2"));

    // Empties the log first, so that the message about the null list is the one entry left to
    // match.
    game.log.takeMessages();
    EXPECT_THAT(game.shopHelper()->createPricesDTOs(ObjectType::PLAYER, TestGame::MAIN_STATION, 0, nullptr), IsEmpty());
    EXPECT_THAT(game.log.takeMessages(), ElementsAre(HasSubstr("prices is NULL")));
}

// An unknown price id is skipped, but a known price that points to a missing item throws, and the
// message names the type and id it looked for.
TEST_F(ShopHelper, APriceWithoutItsItemIsAnError) {
    game.price("10", ObjectType::LOCOMOTIVE, "404", "1,1");
    game.start();
    EXPECT_THAT([&] { list({"10"}); },
                ThrowsMessage<Exception>("Definition for price not found! objectDefinitionType:locomotive "
                                         "objectDefinitionId:404"));
}

// Remaining time is in milliseconds, and 0 stands for a price without an end. Price 10 has 7,200
// seconds of its own, which gives 7,200,000. Listed under offer 1 it shows the offer's 60,000
// instead, and under the unknown offer 9 it falls back to its own window.
TEST_F(ShopHelper, CountsDownTheOfferOrThePricesOwnWindow) {
    game.price("10", ObjectType::WAGON, "2", "1,1", {{"end_time", ShopGame::secondsFromStart(7200)}});
    game.price("11", ObjectType::WAGON, "2", "1,1");
    game.addData(fmt::format(R"({{"special_offer": {{"1": {{"start_time": {}, "end_time": {}, "prices": [10]}}}}}})",
                             TestGame::START_TIME, TestGame::START_TIME + 60'000));
    game.start();

    EXPECT_EQ(item("10")->remainingTime(), 7'200'000);
    EXPECT_EQ(item("11")->remainingTime(), 0);
    EXPECT_FALSE(item("11")->isSpecialOffer());
    const auto offered = list({"10"}, 0, "1").at(0);
    EXPECT_TRUE(offered->isSpecialOffer());
    EXPECT_EQ(offered->remainingTime(), 60'000);
    EXPECT_EQ(list({"10"}, 0, "9").at(0)->remainingTime(), 7'200'000);
}

// The icon name "default" is turned into an empty string. A new mark takes the place of the
// price's own "sale" icon in the DTO built after the marking.
TEST_F(ShopHelper, MarksNewPricesAboveTheirOwnWatermark) {
    game.price("10", ObjectType::WAGON, "2", "1,1", {{"watermark_icon", "sale"}});
    game.price("11", ObjectType::WAGON, "2", "1,1", {{"watermark_icon", "default"}});
    game.start();
    EXPECT_EQ(item("10")->watermarkIcon(), "sale");
    EXPECT_EQ(item("11")->watermarkIcon(), "");
    game.prices()->addNewPrices({"10"});
    EXPECT_EQ(item("10")->watermarkIcon(), "new_mark");
}

struct BuyMoreCase {
    // Printed when an expectation fails, to tell the cases apart.
    const char* name;
    const char* materials;
    // The price's own limit, where 0 means that it has none: such rows are limited to 4 or 10 by
    // something else.
    int buyCount;
    // Capacity of a storage that starts empty, so all of it is free.
    int freePlaces;
    double gold;
    double gems;
    // How many pieces may be bought at most, and in `limit` which of the bounds decided it.
    int expected;
    BuyMoreLimit limit;
};

class BuyMore : public ShopHelper, public WithParamInterface<BuyMoreCase> {};

// The result is the smallest of the bounds that apply to the price. The storage is loaded before
// the start, and the DTO is made once both materials are set.
TEST_P(BuyMore, IsLimitedByThePriceTheShopTheStorageAndTheWallet) {
    const BuyMoreCase& c = GetParam();
    game.price("10", ObjectType::LOCOMOTIVE, "1", c.materials, {{"buy_count", c.buyCount}});
    game.addData(fmt::format(R"({{"storage": {{"player": {{"owner_id": "player", "capacity": {}}}}}}})", c.freePlaces));
    game.start();
    hold("1", c.gold);
    hold("2", c.gems);
    const BuyMoreMaximum maximum = game.shopHelper()->buyMoreMaximum(ObjectType::PLAYER, item("10"));
    EXPECT_EQ(maximum.count, c.expected) << c.name;
    EXPECT_EQ(maximum.limit, c.limit) << c.name;
}

// Gold alone: 1,000 / 100 allows 10, but four free places cut it to 4. Gems and gold with no free
// place still give 1, since a price with gems is not bound by the storage: 60 / 25 allows 2 and
// 150 / 100 allows 1, both rounded down. A component of amount 0 sets no bound, so holding no gold
// leaves 60 / 25 = 2. An own limit of 1, equal to the shop's minimum, gives 0 and not 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuyMore,
    Values(BuyMoreCase{"gold, four free places", "1,100", 0, 4, 1000, 0, 4, BuyMoreLimit::Storage},
           BuyMoreCase{"gems ignore the storage", "2,25", 0, 4, 1000, 60, 2, BuyMoreLimit::Materials},
           BuyMoreCase{"the shop's maximum", "1,1", 0, 50, 1000, 0, 10, BuyMoreLimit::Shop},
           BuyMoreCase{"the price's own limit", "1,1", 3, 50, 1000, 0, 3, BuyMoreLimit::Item},
           BuyMoreCase{"a limit at the shop's minimum", "1,1", 1, 50, 1000, 0, 0, BuyMoreLimit::Item},
           // Every material of a price with gems counts, so that what is chosen can be paid.
           BuyMoreCase{"gems and gold", "2,25,1,100", 0, 0, 150, 60, 1, BuyMoreLimit::Materials},
           BuyMoreCase{"a component of nothing", "1,0,2,25", 0, 0, 0, 60, 2, BuyMoreLimit::Materials}));

// The purse allows 1,000 / 100 = 10 and the flag places allow 5, so the price's own count of 3
// decides. The part of the price that asks for 0 of material 4 does not block the purchase,
// although the test gives the player none of it.
TEST_F(ShopHelper, AFlagIsLimitedByItsPlacesAndEveryMaterial) {
    game.price("10", ObjectType::FLAG, "5", "1,100,4,0", {{"buy_count", 3}});
    game.start();
    hold("1", 1000);
    const auto flag = cast<FlagItemDTO>(item("10"));
    EXPECT_EQ(game.shopHelper()->getFlagBuyMoreMax(ObjectType::PLAYER, flag), 3);
    EXPECT_EQ(game.shopHelper()->flagBuyMoreMaximum(ObjectType::PLAYER, flag).limit, BuyMoreLimit::Item);
    EXPECT_EQ(flag->stationsFlagsLimit(), 5);
    // Flags already owned use up the price's count: 3 less 2 leaves 1, even though 5 places less 2
    // would leave 3.
    flag->setAmountTotal(2);
    EXPECT_EQ(game.shopHelper()->getFlagBuyMoreMax(ObjectType::PLAYER, flag), 1);
    // One short of the 100 for a single flag, so the result is 0 and the limit changes from the
    // item to the materials.
    hold("1", 99);
    EXPECT_EQ(game.shopHelper()->getFlagBuyMoreMax(ObjectType::PLAYER, flag), 0);
    EXPECT_EQ(game.shopHelper()->flagBuyMoreMaximum(ObjectType::PLAYER, flag).limit, BuyMoreLimit::Materials);
}

// The same two prices are listed for the player and for "c1", who already has 7 of locomotive 1. A
// refresh that matched rows by item alone would also touch the row of "c1".
TEST_F(ShopHelper, AStorageChangeCountsOnlyTheRowsOfItsOwner) {
    game.price("10", ObjectType::LOCOMOTIVE, "1", "1,1");
    game.price("12", ObjectType::WAGON, "2", "1,1");
    game.addData(R"({"storage": {"c1": {"owner_id": "c1", "capacity": 10,
        "locomotive": {"1": {"def_id": "1", "count_total": 7, "count_in_storage": 7}}}}})");
    game.start();
    const std::vector<std::string> prices = {"10", "12"};
    auto rows = list(prices);
    const auto contractors = game.shopHelper()->createPricesDTOs("c1", TestGame::MAIN_STATION, 0, &prices);
    // Rows 0 and 1 are the player's, and rows 2 and 3 belong to "c1" in the same price order.
    rows.insert(rows.end(), contractors.begin(), contractors.end());
    const auto provider = ui::ListProvider::createFrom(rows);

    // The stock has to change first, as the refresh copies the present count into the matching
    // rows and returns their indexes. The provider shares its DTOs with `rows`, so the new count
    // of 2 can be read from `rows[0]`.
    game.storage()->addItem(ObjectType::PLAYER, ObjectType::LOCOMOTIVE, "1", 2);
    EXPECT_THAT(game.shopHelper()->refreshStorageCounts(provider, ObjectType::PLAYER, ObjectType::LOCOMOTIVE, "1"),
                ElementsAre(0));
    EXPECT_EQ(rows[0]->amountTotal(), 2);
    EXPECT_EQ(rows[2]->amountTotal(), 7);
}

// Prices name extensions by their old ids, one per level, while the station works with the new
// definitions that hold the levels. Of the three prices requested one is left: "rails2" is level 2
// while the station has yet to take level 1, and "gone1" belongs to no new definition and is
// dropped without an error.
TEST(ShopExtensions, ListOnlyWhatTheStationCanTakeAndMarkFurtherStations) {
    ShopGame game;
    for (const auto& [id, stationIndex] : {std::pair{"rails", -1}, std::pair{"east", 3}, std::pair{"home", 1}}) {
        // `_old_extension_id` links a level to the old id that prices use: level 2 of "rails" is
        // "rails2".
        game.definitions.add(
            ObjectType::EXTENSION2,
            {{"id", id},
             {"affecting", Value::list({"rail_count"})},
             {"station_index", stationIndex},
             {"levels", Value::map({{"1", Value::map({{"_old_extension_id", id + std::string("1")}})},
                                    {"2", Value::map({{"_old_extension_id", id + std::string("2")}})}})}});
    }
    for (const char* oldId : {"rails1", "rails2", "gone1"}) {
        game.definitions.add(ObjectType::EXTENSION, {{"id", oldId}});
    }
    game.price("1", ObjectType::EXTENSION, "rails1", "1,1");
    game.price("2", ObjectType::EXTENSION, "rails2", "1,1");
    game.price("3", ObjectType::EXTENSION, "gone1", "1,1");
    game.start();
    game.prices()->addNewPrices({"1"});
    const std::vector<std::string> prices = {"2", "3", "1"};
    const auto dtos = game.shopHelper()->createPricesDTOs(ObjectType::PLAYER, TestGame::MAIN_STATION, 0, &prices);
    ASSERT_THAT(dtos, SizeIs(1));
    EXPECT_EQ(dtos[0]->priceId(), "1");
    EXPECT_EQ(dtos[0]->watermarkIcon(), "new_mark");
    EXPECT_TRUE(dtos[0]->hideStorageCount());

    for (const auto& [id, watermark] : {std::pair{"east1", "station_3"}, std::pair{"home1", "new_mark"}}) {
        // Put back on each pass because the pass for "east1" overwrites it. Station index 3 turns
        // the mark into "station_3", while index 1 leaves "new_mark" in place.
        dtos[0]->setWatermarkIcon("new_mark");
        ShopHelperZentile::setStationWatermark(ExtensionsModel::oldIdToNew(id), dtos[0]);
        EXPECT_EQ(dtos[0]->watermarkIcon(), watermark);
    }
}

// Both prices sell the same wagon, so the level compared must come from the price. The functions
// return a three-way result: for levels 1 and 5, descending gives 1, so the first goes after the
// second, and ascending gives -1. They cannot serve directly as a `std::sort` predicate, where -1
// would also read as true.
TEST(ShopLevelOrder, ComparesThePricesLevels) {
    ShopGame game;
    game.definitions.add(ObjectType::WAGON, {{"id", 2}});
    game.price("1", ObjectType::WAGON, "2", "1,1", {{"level", 1}});
    game.price("5", ObjectType::WAGON, "2", "1,1", {{"level", 5}});
    game.start();
    const std::vector<std::string> prices = {"1", "5"};
    const auto dtos = game.shopHelper()->createPricesDTOs(ObjectType::PLAYER, TestGame::MAIN_STATION, 0, &prices);
    EXPECT_EQ(ShopHelperZentile::descendingLevelFunction(dtos[0], dtos[1]), 1);
    EXPECT_EQ(ShopHelperZentile::ascendingLevelFunction(dtos[0], dtos[1]), -1);
    EXPECT_EQ(ShopHelperZentile::ascendingLevelFunction(dtos[1], dtos[1]), 0);
}

} // namespace
} // namespace duzeva::game
