/*
 * Covers what the shop sells: the cost and time window of a price, the price ids a subcategory
 * lists, and the contents of a store package on this platform. Prices and price lists are rows
 * that TestDefinitions builds into records, while collections and packages are read straight from
 * JSON.
 */
#include "core/net/AbstractError.h"
#include "game/definitions/OrderPackageData.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/ShopCollection.h"
#include "game/definitions/data/ShopStructure.h"
#include "runtime/Json.h"
#include "support/game/definitions/TestDefinitions.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

struct BuildingDiscount final : IPriceMultipliers {
    double getPriceMultiplier(const std::string& objectTypeId) const override {
        return objectTypeId == ObjectType::BUILDING ? 0.9 : 1;
    }
};

class Prices : public Test {
protected:
    // Adds one row, builds the definitions and returns the last price, which is the row just added
    // even when a test calls this repeatedly.
    Ref<PriceDefinition> price(TestDefinitions::Row row) {
        return definitions.add(ObjectType::PRICE, std::move(row)).build()->getAll<PriceDefinition>().back();
    }

    TestDefinitions definitions;
};

TEST_F(Prices, APriceListsPairsOfMaterialAndAmount) {
    const auto two = price({{"price", "1,100,2,5"}});
    EXPECT_THAT(two->getMaterialIds(), ElementsAre("1", "2"));
    EXPECT_EQ(two->getMaterialAmount("2"), 5);
    EXPECT_EQ(two->getMaterialAmount("3"), 0);
    EXPECT_FALSE(two->hasPriceFor("3"));

    // An id without an amount is dropped, an empty text and the text null give no pairs, and a
    // repeated id takes its later amount.
    EXPECT_EQ(price({{"price", "1,100,2"}})->numMaterials(), 1);
    EXPECT_EQ(price({{"price", ""}})->numMaterials(), 0);
    EXPECT_EQ(price({{"price", "null"}})->numMaterials(), 0);
    EXPECT_EQ(price({{"price", "1,10,1,20"}})->getMaterialAmount("1"), 20);
}

TEST_F(Prices, OnlyPlayerPricesAreDiscountedAndThenRoundedUp) {
    const auto discount = make<BuildingDiscount>();
    PriceDefinition::playerBonuses = discount;
    // For a player's building 15 * 0.9 = 13.5 is rounded up to 14. Without the player flag, or
    // with the wagon's factor of 1, it stays 15. The original price is left undiscounted at 30,
    // and its pair "2,x" is dropped because x is no number.
    const std::tuple<const char*, bool, double> cases[] = {
        {"building", true, 14}, {"building", false, 15}, {"wagon", true, 15}};
    for (const auto& [type, isPlayers, cost] : cases) {
        const auto offer = price(
            {{"object_def_type", type}, {"is_players", isPlayers}, {"price", "1,15"}, {"original_price", "1,30,2,x"}});
        EXPECT_EQ(offer->getMaterialAmount("1"), cost);
        EXPECT_EQ(offer->originalPrices()->toString(), "[ MaterialsCollection 1:30]");
    }
    // The text null means no original prices at all, while an empty text gives a collection with
    // nothing in it.
    EXPECT_EQ(price({{"original_price", "null"}})->originalPrices(), nullptr);
    EXPECT_EQ(price({{"original_price", ""}})->originalPrices()->numMaterials(), 0);
}

TEST_F(Prices, NeitherEndOfTheWindowIsOnOffer) {
    // The columns are in seconds and isValid takes milliseconds, so the offer runs from 1001 to
    // 1999. An end of 0 lifts the window altogether, even before the start, but an empty end does
    // not.
    const auto timed = price({{"start_time", 1}, {"end_time", 2}});
    EXPECT_FALSE(timed->isValid(1000));
    EXPECT_TRUE(timed->isValid(1001));
    EXPECT_FALSE(timed->isValid(2000));
    EXPECT_TRUE(price({{"start_time", 9}, {"end_time", 0}})->isValid(0));
    EXPECT_FALSE(price({{"start_time", 0}, {"end_time", ""}})->isValid(1));
}

TEST_F(Prices, ASubcategoryUsesItsOwnListOrTheOneOfTheShopsOwner) {
    definitions.add("shop_prices", {{"id", "player12"}, {"prices", R"([101,"102"])"}});
    definitions.add("shop_prices", {{"id", "712"}, {"prices", "[700]"}}).build();
    const auto shop = make<ShopStructure>("shop_player", std::nullopt);
    // The first entry's own list wins over its prices_id. An empty or missing list falls back to
    // the record named by owner and prices_id: player12 at first, and 712 once the owner is 7. Ids
    // found twice are listed once, and 404 has no record and adds nothing.
    const auto collection = make<ShopCollection>(
        parseJson(
            R"({"sub":[{"prices":["1"],"prices_id":12},{"prices":[],"prices_id":12},{"prices_id":12},{"prices_id":404}]})"),
        shop);
    EXPECT_THAT(collection->allPriceIds(), ElementsAre("1", "101", "102"));
    shop->setOwnerId("7");
    EXPECT_THAT(collection->allPriceIds(), ElementsAre("1", "700"));
}

// The desktop build has the platform bit 1.
TEST(StorePackage, KeepsWhatIsListedForThisPlatform) {
    // The keys are sums of platform bits: 5 and 3 contain bit 1, 8 does not, and x is no number.
    // Of the two fitting store ids the earlier one is taken.
    const auto package = make<OrderPackageData>(parseJson(R"({
        "icon2": " ",
        "store_id": {"8": "other", "x": "none", "5": "ours", "1": "later"},
        "product": {
            "8": [{"object_type_id": "wagon", "item_type": "main"}],
            "3": [{"object_type_id": "material", "item_type": "gem", "amount": 10},
                  {"object_type_id": "material", "item_type": "gem", "amount": 20},
                  {"object_type_id": "flag", "item_type": "hidden"}],
            "1": "no array"
        }
    })"));
    EXPECT_EQ(package->storeId(), "ours");
    EXPECT_EQ(package->icon2(), std::nullopt);
    EXPECT_THAT(package->getProducts(), SizeIs(3));
    EXPECT_THAT(package->getProducts("material"), SizeIs(2));
    // When several gem products fit, the last one is kept. The only main product is listed under
    // 8, so there is none here.
    EXPECT_EQ(package->productGem()->amount(), 20);
    EXPECT_EQ(package->productGem()->platform(), 3);
    EXPECT_EQ(package->productMain(), nullptr);
    EXPECT_FALSE(make<OrderPackageData>(Value::map())->isSupported());
}

TEST(StorePackage, AnOrderUidHasExactlyThreeParts) {
    // The part before the first dash is the pack id. Two or four parts throw instead of being read
    // loosely.
    EXPECT_EQ(OrderPackageData::getPackId("12-a-b"), "12");
    EXPECT_THROW(OrderPackageData::getPackId("12-a"), core::ThrownError);
    EXPECT_THROW(OrderPackageData::getPackId("12-a-b-c"), core::ThrownError);
}

} // namespace
} // namespace duzeva::game
