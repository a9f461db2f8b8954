/*
 * Checks how the price service finds an item's prices in the shop layout and in special offers,
 * and how it counts prices marked as new. The tests put definitions, price rows, subcategories and
 * player data into the game before `start()`, then query the service. Price windows are written in
 * seconds from the game's start, while the server clock is set in milliseconds. Moving that clock
 * after the start is enough to open or close a price or an offer, with no reload.
 */
#include "game/definitions/IPricesDefinitionsService.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/data/ShopStructure.h"
#include "game/model/shop/ISpecialOfferModel.h"
#include "game/model/shop/ShopEvents.h"
#include "runtime/Json.h"
#include "support/game/model/ShopGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

// Keeps the order and any repeats of the list, so a matcher on the result checks both.
std::vector<std::string> idsOf(const IPricesDefinitionsService::Prices& prices) {
    std::vector<std::string> ids;
    for (const auto& price : prices) {
        ids.push_back(price->id());
    }
    return ids;
}

/// Locomotives 1 and 2, and wagon 1 that shares the locomotive's id.
class PricesService : public Test {
protected:
    PricesService() {
        game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", 1}});
        game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", 2}});
        // A lookup that went by id alone would confuse this wagon with locomotive 1, which is what
        // the tests with wagon "1" would reveal.
        game.definitions.add(ObjectType::WAGON, {{"id", 1}});
    }

    Ref<LocomotiveDefinition> loco(const char* id) const { return game.definition<LocomotiveDefinition>(id); }

    ShopGame game;
};

// A cost is a flat list of material and amount pairs: "2,5" is 5 of material 2, the gems, and
// "1,100" is 100 of material 1. The layout lists 12 first, but its window closed ten seconds
// before the start, so the materials pick falls to 11. Price 13 is in no subcategory and therefore
// appears in none of the answers.
TEST_F(PricesService, PicksTheFirstGemAndTheFirstOtherPriceOfTheLayout) {
    game.price("10", ObjectType::LOCOMOTIVE, "1", "2,5");
    game.price("11", ObjectType::LOCOMOTIVE, "1", "1,100");
    game.price("12", ObjectType::LOCOMOTIVE, "1", "1,50", {{"end_time", ShopGame::secondsFromStart(-10)}});
    game.price("13", ObjectType::LOCOMOTIVE, "1", "1,1");
    // A cost that mixes gems with another material does not count as a materials price, so
    // locomotive 2 gets null there even though 100 of material 1 is part of it.
    game.price("20", ObjectType::LOCOMOTIVE, "2", "1,100,2,5");
    game.subcategory("steam", {"12", "10", "11", "20"});
    game.start();
    const auto prices = game.prices();

    EXPECT_EQ(prices->getGemsPriceDefinition(ObjectType::LOCOMOTIVE, "1", ObjectType::PLAYER)->id(), "10");
    EXPECT_EQ(prices->getMaterialsPriceDefinition(ObjectType::LOCOMOTIVE, "1", ObjectType::PLAYER)->id(), "11");
    EXPECT_EQ(prices->getMaterialsPriceDefinition(ObjectType::LOCOMOTIVE, "2", ObjectType::PLAYER), nullptr);
    // Outside its window a listed price is still one of the item's prices, but not one that the player can pay.
    EXPECT_THAT(idsOf(prices->getPricesForDefinition(ObjectType::LOCOMOTIVE, "1", ObjectType::PLAYER)),
                ElementsAre("10", "11", "12"));
    // The player's list drops 12 because its window is over. Wagon 1 has no price and gets an
    // empty list, not the prices of locomotive 1.
    EXPECT_THAT(idsOf(prices->getPlayerPricesForDefinition(loco("1"))), ElementsAre("10", "11"));
    EXPECT_THAT(prices->getPlayerPricesForDefinition(game.definition<WagonDefinition>("1")), IsEmpty());
}

// The first call has both faults, an unknown item and an unsupported owner, and must report the
// item. The other two name a known locomotive, so the owner check is what throws.
TEST_F(PricesService, RefusesAnUnknownItemBeforeAnotherOwner) {
    game.start();
    const auto prices = game.prices();
    EXPECT_THAT([&] { prices->getPricesForDefinition(ObjectType::LOCOMOTIVE, "404", "c1"); },
                ThrowsMessage<Exception>("Definition not exist."));
    EXPECT_THAT([&] { prices->getGemsPriceDefinition(ObjectType::LOCOMOTIVE, "1", "c1"); },
                ThrowsMessage<Exception>("This owner value not supported now! owner:c1"));
    EXPECT_THAT([&] { prices->getPricesForDefinitionSpecialOffer(ObjectType::LOCOMOTIVE, "1", "c1"); },
                ThrowsMessage<Exception>("This owner value not supported now! owner:c1"));
}

// The window runs from 60 to 120 seconds. The wagon is out of the shop at 0, in it at 61,000 ms
// and out again at 121,000 ms. At 61,000 ms locomotive 1 is still not in the shop, because the
// open price belongs to the wagon type.
TEST_F(PricesService, AnItemIsInTheShopByItsOwnTypeAndOnceItsPriceOpens) {
    game.price("10", ObjectType::WAGON, "1", "1,10",
               {{"start_time", ShopGame::secondsFromStart(60)}, {"end_time", ShopGame::secondsFromStart(120)}});
    game.subcategory("wagons", {"10"});
    game.start();
    const auto prices = game.prices();

    EXPECT_FALSE(prices->isDefinitionInShop(game.definition<WagonDefinition>("1")));
    game.setServerTime(TestGame::START_TIME + 61'000);
    EXPECT_TRUE(prices->isDefinitionInShop(game.definition<WagonDefinition>("1")));
    EXPECT_FALSE(prices->isDefinitionInShop(loco("1")));
    game.setServerTime(TestGame::START_TIME + 121'000);
    EXPECT_FALSE(prices->isDefinitionInShop(game.definition<WagonDefinition>("1")));
}

// The player goes from level 9 straight to 11. Price 10, of the level jumped over, stays unmarked,
// and so does 12, which is of level 11 but has expired.
TEST_F(PricesService, ALevelUpMarksOnlyThePricesOfTheLevelReached) {
    game.price("9", ObjectType::LOCOMOTIVE, "1", "1,1", {{"level", 9}});
    game.price("10", ObjectType::LOCOMOTIVE, "1", "1,1", {{"level", 10}});
    game.price("11", ObjectType::LOCOMOTIVE, "2", "1,1", {{"level", 11}});
    game.price("12", ObjectType::LOCOMOTIVE, "2", "1,1", {{"level", 11}, {"end_time", ShopGame::secondsFromStart(-1)}});
    game.subcategory("steam", {"9", "10", "11", "12"});
    game.addData(R"({"trains_player": {"level": 9}})");
    game.start();
    // Recording begins after the start, so the count at the end covers the steps of this test.
    game.record({PricesDefinitionsServiceEvent::SHOP_NEW_ITEM_COUNTER_UPDATED});
    const auto prices = game.prices();

    // The level change has the shop mark what it newly offers.
    game.player()->setLevel(11, 100);
    // The total becomes 2: price 11 counts once although the level change has already marked it, 9
    // is added by request whatever its level, and the unknown "404" is ignored.
    prices->addNewPrices({"11", "9", "404"});
    EXPECT_EQ(prices->getNewItemsCountTotal(), 2);
    EXPECT_EQ(prices->getNewItemsCount("11"), 1);
    EXPECT_EQ(prices->getNewItemsCount("10"), 0);

    // Price 10 has no mark, so clearing it leaves the total alone. Clearing 11 takes the total
    // from 2 to 1, and adding an empty list keeps it there.
    prices->clearNewItemsCounter("10");
    prices->clearNewItemsCounter("11");
    prices->addNewPrices({});
    EXPECT_EQ(prices->getNewItemsCountTotal(), 1);
    // One level change, two additions and two clears give four updates together, so at least one
    // of these five steps raises no event.
    EXPECT_THAT(game.takeEvents(), SizeIs(4));
}

// Neither price is listed in a subcategory, so the ordinary lookup stays empty and the prices are
// reached through the offer alone. The offer's list 31, 30, 30 is filtered by item: 31 belongs to
// locomotive 2, and the repeated 30 is kept twice.
TEST_F(PricesService, OffersAddTheirValidPricesWhereTheLayoutHasTheirSubcategory) {
    game.price("30", ObjectType::LOCOMOTIVE, "1", "2,1");
    game.price("31", ObjectType::LOCOMOTIVE, "2", "2,1");
    // The last argument is raw JSON text placed among the subcategory's fields, hence its trailing
    // comma. Its `so_id` ties the subcategory to offer 1.
    game.subcategory("so", {}, R"("so_id": "1", )");
    game.addData(
        fmt::format(R"({{"special_offer": {{"1": {{"start_time": {}, "end_time": {}, "prices": [31, 30, 30]}}}}}})",
                    TestGame::START_TIME, TestGame::START_TIME + 60'000));
    game.start();
    const auto prices = game.prices();

    EXPECT_THAT(idsOf(prices->getPricesForDefinitionSpecialOffer(ObjectType::LOCOMOTIVE, "1", ObjectType::PLAYER)),
                ElementsAre("30", "30"));
    EXPECT_THAT(prices->getPricesForDefinition(ObjectType::LOCOMOTIVE, "1", ObjectType::PLAYER), IsEmpty());
    // The offer ends at 60,000 ms, so one second later its prices are gone from the lookup.
    game.setServerTime(TestGame::START_TIME + 61'000);
    EXPECT_THAT(prices->getPricesForDefinitionSpecialOffer(ObjectType::LOCOMOTIVE, "1", ObjectType::PLAYER), IsEmpty());
}

// Price 2 has expired but can still be marked as new. It counts among the new prices of a
// subcategory, while an ordinary subcategory that holds nothing else has no items.
TEST_F(PricesService, TheLayoutCountsNewAndOnSalePricesBySubcategory) {
    game.price("1", ObjectType::LOCOMOTIVE, "1", "1,1");
    game.price("2", ObjectType::LOCOMOTIVE, "2", "1,1", {{"end_time", ShopGame::secondsFromStart(-1)}});
    game.subcategory("steam", {"1", "2"});
    game.subcategory("old", {"2"});
    game.subcategory("so", {"2"});
    game.subcategory("", {"1"});
    game.start();
    // The marks are set before `recalculateItems`, which works out the layout's counts from the
    // service's present state.
    game.prices()->addNewPrices({"1", "2"});
    const auto layout = cast<ShopStructure>(game.get<IStaticDataDatabase>()->getObject("SHOP", "shop_player"));
    layout->recalculateItems(game.prices());

    EXPECT_EQ(layout->getNewItemsCount("steam"), 2);
    EXPECT_TRUE(layout->hasItems("steam"));
    EXPECT_FALSE(layout->hasItems("old"));
    // The "so" subcategory reports items even though its one listed price has expired, unlike
    // "old" with the same content.
    EXPECT_TRUE(layout->hasItems("so"));
    // The total adds up subcategories, not distinct prices: 2 in "steam" and 1 each in "old", "so"
    // and the unnamed one make 5, although just two prices are marked.
    EXPECT_EQ(layout->getNewItemsCount(ShopCollectionId::toString("all")), 5);
    EXPECT_TRUE(layout->hasItems(ShopCollectionId::toString("all")));
}

} // namespace
} // namespace duzeva::game
