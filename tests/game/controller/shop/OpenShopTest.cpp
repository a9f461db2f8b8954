/*
 * Drives the shop-opening request through a started test game and checks which collection and
 * subcategory the shop screen is told to start on. The fixture loads a fixed layout and enters the
 * player's main station; each test then dispatches the request through open() and reads the config
 * attached to the single screen that results. The tests differ in game state, not in the request.
 */
#include "game/definitions/IShopStructure.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/shop/ShopViewData.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

/// The special offers first, with no offer behind them, then the locomotives, then what can be placed.
constexpr const char* PLAYER_SHOP = R"({"collections": [
    {"collection_id": "special_offer", "sub": [{"id": "so", "prices": []}]},
    {"collection_id": "locomotive", "sub": [{"id": "locomotives_steam", "prices": []},
                                            {"id": "locomotives_all", "prices": []}]},
    {"collection_id": "building", "sub": [{"id": "buildings_all", "prices": []}]},
    {"collection_id": "flag", "sub": [{"id": "flags_all", "prices": []}]}]})";

class OpenShop : public testing::Test {
protected:
    OpenShop() {
        game.shopLayout = PLAYER_SHOP;
        game.start();
        game.stations()->changeCurrentStation(game.stations()->getPlayerMainStationUid());
    }

    Ref<ShopViewConfig> open() {
        // Earlier screens are dropped so that a second call in one test again finds exactly one,
        // at index 0.
        game.gui()->screens.clear();
        game.dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_SHOP));
        EXPECT_EQ(game.gui()->screens.size(), 1);
        EXPECT_EQ(game.gui()->screens.at(0).id, ScreenName::SHOP);
        return cast<ShopViewConfig>(game.gui()->screens.at(0).data);
    }

    TestGame game;
};

TEST_F(OpenShop, TheFirstVisitWithoutAnOfferOpensOnTheLocomotivesAndLaterOnesWhereverTheScreenLikes) {
    const auto first = open();
    ASSERT_TRUE(first->forcedIndexCategories);
    // Collection 1 is the locomotives, after the special offers at 0, and its subcategory 1 is
    // locomotives_all.
    EXPECT_EQ(*first->forcedIndexCategories, (std::array{1, 1}));
    EXPECT_FALSE(open()->forcedIndexCategories);
}

TEST_F(OpenShop, InEditModeOffersOnlyWhatCanBePlaced) {
    game.stations()->startEditMode();
    const auto config = open();
    EXPECT_EQ(config->shopStructure->id(), "station_edit");
    EXPECT_FALSE(config->forcedIndexCategories);
    EXPECT_TRUE(game.stations()->inEditMode());
}

} // namespace
} // namespace duzeva::game
