/*
 * Checks how shop structures find collections and subcategories, by position or by id, and how
 * they list their prices. Most tests build a ShopStructure from one JSON layout.
 * CustomShopStructure is filled with collections of such a shop and PricesShopStructure with a
 * bare list of prices. Positions are pairs of collection index and subcategory index, counted from
 * 0.
 */
#include "game/definitions/data/ShopStructure.h"
#include "game/definitions/ShopCollection.h"
#include "support/core/RecordedLog.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

// The id "houses" occurs in both collections and price "2" occurs twice, so the tests can tell
// which match wins and whether repeats are kept. The first subcategory has no id and the last has
// no prices.
constexpr const char* LAYOUT = R"({"collections": [
    {"collection_id": "building", "icon": "b", "name_loca_key": "B", "sub": [
        {"icon": "b1", "name_loca_key": "B1", "prices": ["1", "2"]},
        {"id": "houses", "icon": "b2", "name_loca_key": "B2", "prices": ["3"]}]},
    {"collection_id": "locomotive", "icon": "l", "name_loca_key": "L", "sub": [
        {"id": "houses", "icon": "l1", "name_loca_key": "L1", "prices": ["2", "4"]},
        {"id": "so", "icon": "l2", "name_loca_key": "L2", "so_id": "1", "prices": []}]}]})";

TEST(ShopStructure, FindsSubcategoriesByPlaceAndFirstReference) {
    core::RecordedLog log;
    const auto shop = make<ShopStructure>("shop_player", LAYOUT);
    EXPECT_EQ(shop->getCollectionsNum(), 2);
    EXPECT_EQ(shop->getIndexes("houses"), (std::array{0, 1}));
    EXPECT_EQ(shop->getIndexesByObjectType("so"), (std::array{1, 1}));
    // An unknown id gives the same pair as the very first subcategory, so the result alone does
    // not tell a miss from a hit. The lookup by id below falls back to b1 in the same way, whereas
    // an unknown collection gives null.
    EXPECT_EQ(shop->getIndexes("missing"), (std::array{0, 0}));
    EXPECT_EQ(shop->getPricesCollectionById("missing")->icon(), "b1");
    EXPECT_EQ(shop->getCollectionById("locomotive")->icon(), "l");
    EXPECT_EQ(shop->getCollectionById("flag"), nullptr);
    EXPECT_EQ(shop->getCollection(2), nullptr);
    // None of the misses above is logged. Only the bad pair of indexes below leaves a message,
    // with the owner taken from the id "shop_player".
    EXPECT_THAT(log.takeMessages(), IsEmpty());

    EXPECT_EQ(shop->getPricesCollection(0, 2), nullptr);
    EXPECT_THAT(log.takeMessages(),
                ElementsAre(HasSubstr("ShopStructure.getPricesCollection() - invalid values [collectionIndex: 0, "
                                      "pricesIndex: 2, ownerId:player]")));
}

TEST(ShopStructure, KeepsTheListOfAllPricesOfItsFirstCall) {
    const auto shop = make<ShopStructure>("shop_player", LAYOUT);
    // Prices come in layout order, collection by collection, and repeats stay in.
    EXPECT_THAT(shop->getAllPriceIds(), ElementsAre("1", "2", "3", "2", "4"));
    shop->setOwnerId("42");
    EXPECT_EQ(shop->ownerId(), "42");
    EXPECT_THAT(shop->getAllPriceIds(), ElementsAre("1", "2", "3", "2", "4"));
}

TEST(ShopStructure, ALayoutWithoutCollectionsIsRefused) {
    core::RecordedLog log;
    EXPECT_THROW(make<ShopStructure>("shop_player", "{}"), Exception);
    // No layout at all is allowed and gives an empty shop, unlike a layout that lacks its
    // collections.
    EXPECT_EQ(make<ShopStructure>("empty", std::nullopt)->getCollectionsNum(), 0);
    EXPECT_FALSE(make<ShopStructure>("shop_player", LAYOUT)->hasItems(ShopCollectionId::toString("building")));
}

TEST(CustomShopStructure, SharesTheLayoutsCollectionsAndSearchesOnlyItsOwn) {
    const auto player = make<ShopStructure>("shop_player", LAYOUT);
    const auto custom = make<CustomShopStructure>("cy_shop", std::vector{player->getCollectionById("locomotive")});
    custom->addCollection(CustomShopStructure::createShopCollection(custom, "w", "W", "wagons", "w1", "W1", {"9"}));
    // The collection is the same object in both shops and still names the player's shop as its
    // parent, so a change made through one shop shows in the other.
    EXPECT_TRUE(sameObject(custom->getCollection(0), player->getCollection(1)));
    EXPECT_TRUE(sameObject(custom->getCollection(0)->parentStructure(), player));
    // The same subcategory is at 1, 1 in the player's shop. Here its collection comes first, so
    // the index follows this shop's own list.
    EXPECT_EQ(custom->getIndexes("so"), (std::array{0, 1}));
    // The list is first asked for after the collection was added, which is why it includes "9".
    EXPECT_THAT(custom->getAllPriceIds(), ElementsAre("2", "4", "9"));
    EXPECT_EQ(custom->getPricesCollection(1, 0)->referenceId(), std::nullopt);
}

TEST(PricesShopStructure, NamesMissingTitlesAndListsItsPrices) {
    const auto named = make<PricesShopStructure>(std::vector<std::string>{"7", "5"}, "TITLE");
    EXPECT_EQ(named->id(), "prices_shop_structure");
    ASSERT_EQ(named->getCollectionsNum(), 1);
    EXPECT_EQ(named->getCollection(0)->nameLocaKey(), "TITLE");
    // The given title goes to the collection alone. The subcategory gets GBM11, which also stands
    // in for a missing title below.
    EXPECT_EQ(named->getPricesCollection(0, 0)->nameLocalizationKey(), "GBM11");
    EXPECT_THAT(named->getAllPriceIds(), ElementsAre("7", "5"));

    const auto empty = make<PricesShopStructure>(std::vector<std::string>{});
    EXPECT_EQ(empty->getCollection(0)->nameLocaKey(), "GBM11");
    // Without prices there is still one collection with one subcategory, so 0, 0 can be asked for.
    EXPECT_THAT(empty->getPricesCollection(0, 0)->getPrices(), IsEmpty());
}

} // namespace
} // namespace duzeva::game
