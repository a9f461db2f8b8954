/*
 * Checks where the shop opens when a request names a particular thing: an extension, the flags, or
 * a filter from the yard. Two tests share a fixture with a small priced catalogue, dispatch one
 * event and read the config through shown(); the yard test builds its own game because it needs a
 * different layout.
 */
#include "game/definitions/IShopStructure.h"
#include "game/definitions/ShopPrices.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/shop/ShopViewData.h"
#include "game/model/station/IStationModel.h"
#include "support/game/model/ShopGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// The shop opened on one thing: a storage extension of two levels, or the flags of the player's layout.
class ShopOpening : public Test {
protected:
    ShopOpening() {
        // Each level points to an older extension id, and prices are attached to that id: level 1
        // of extension 39 is sold through the prices of store1.
        game.definitions.add(ObjectType::EXTENSION2,
                             {{"id", "39"},
                              {"affecting", Value::list({"storage_size"})},
                              {"levels", Value::map({{"1", Value::map({{"_old_extension_id", "store1"}})},
                                                     {"2", Value::map({{"_old_extension_id", "store2"}})}})}});
        game.definitions.add(ObjectType::EXTENSION, {{"id", "store1"}});
        game.price("s1", ObjectType::EXTENSION, "store1", "1,100");
        game.price("s1-gems", ObjectType::EXTENSION, "store1", "2,5");
        game.subcategory("storage", {"s1", "s1-gems"});
        game.subcategory("building", {});
        game.subcategory("flag", {});
        game.start();
        game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
    }

    Ref<ShopViewConfig> shown() const {
        // The fixture does not clear the screens, so this check holds for one opening per test.
        EXPECT_THAT(game.gui()->screens, SizeIs(1));
        EXPECT_EQ(game.gui()->screens.back().id, ScreenName::SHOP);
        return cast<ShopViewConfig>(game.gui()->screens.back().data);
    }

    ShopGame game;
};

TEST_F(ShopOpening, AnExtensionOpensOnItsNextLevelAndClosesAfterThePurchase) {
    game.dispatch(make<ShopOpenExtensionEvent>(ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS, "39"));
    const auto config = shown();
    EXPECT_EQ(config->stationUId, TestGame::MAIN_STATION);
    EXPECT_TRUE(config->closeAfterBuy);
    // Nothing has been bought yet, so the next level is 1, and both prices of store1 appear in one
    // collection.
    EXPECT_THAT(config->shopStructure->getPricesCollection(0, 0)->getPrices(), ElementsAre("s1", "s1-gems"));
}

TEST_F(ShopOpening, TheFlagsOpenOnTheirOwnSubCategory) {
    game.dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_SHOP_FLAGS));
    const auto config = shown();
    ASSERT_TRUE(config->forcedIndexCategories);
    // The subcategories were added as storage, building, flag, which puts the flags at index 2.
    EXPECT_EQ((*config->forcedIndexCategories)[1], 2);
    EXPECT_FALSE(config->closeAfterBuy);
}

TEST(ShopOpeningFromTheYard, OpensOnTheYardsFilterInItsOwnFiveCollections) {
    ShopGame game;
    std::string collections;
    for (const char* id : {"extra", "special_offer", "locomotive", "wcargo", "wpassenger", "wxp"}) {
        // The comma goes in front of every entry but the first, as JSON allows none after the
        // last.
        collections += std::string(collections.empty() ? "" : ",") + R"({"collection_id": ")" + id +
                       R"(", "icon": "i", "name_loca_key": "N", "sub": [{"id": ")" + id +
                       R"(-all", "icon": "i", "name_loca_key": "N", "prices": []}]})";
    }
    game.shopLayout = R"({"collections": [)" + collections + "]}";
    game.start();
    game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
    // wpassenger is at index 4 of the layout but 3 in the yard, which leaves out one collection
    // ahead of it. The filter extra-all gets the same 0 as one that matches nothing.
    for (const auto& [filterId, collection] : {std::pair{"wpassenger-all", 3}, {"extra-all", 0}, {"nothing", 0}}) {
        SCOPED_TRACE(filterId);
        game.gui()->screens.clear();
        game.dispatch(make<ShopOpenFromCYEvent>(ShopOpenFromCYEvent::REQUEST_OPEN, "", filterId, 2));
        ASSERT_THAT(game.gui()->screens, SizeIs(1));
        const auto config = cast<ShopViewConfig>(game.gui()->screens.back().data);
        EXPECT_EQ(config->stationUId, TestGame::MAIN_STATION);
        EXPECT_EQ(config->forcedIndexCategories, (std::array{collection, 0}));
        EXPECT_TRUE(config->isOpenedFromCY);
        EXPECT_EQ(config->forcedSlotsFilter, 2);
    }
}

} // namespace
} // namespace duzeva::game
