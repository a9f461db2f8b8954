/*
 * Checks the data of the dialog that offers to buy more of an item: it takes the item's gem price
 * and materials price from the shop layout and compares the latter with what the owner holds.
 * Without such prices the dialog data is still created, but partly empty.
 */
#include "game/model/shop/ShopViewData.h"
#include "game/definitions/IMaterialsCollection.h"
#include "game/definitions/IPricesDefinitionsService.h"
#include "game/definitions/WagonDefinition.h"
#include "support/game/model/ShopGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

TEST(BuyAdditional, OffersTheShopsTwoPricesWithWhatTheOwnerLacks) {
    ShopGame game;
    game.definitions.add(ObjectType::WAGON, {{"id", 1}});
    game.definitions.add(ObjectType::WAGON, {{"id", 2}});
    game.price("10", ObjectType::WAGON, "1", "2,5");
    game.price("11", ObjectType::WAGON, "1", "1,100");
    game.subcategory("wagons", {"10", "11"});
    game.start();
    game.materials()->setPlayerMaterial("1", 30);

    const auto both = BuyAdditionalDialogDTO::create(ObjectType::PLAYER, game.definition<WagonDefinition>("1"),
                                                     game.prices(), game.materials(), 4);
    EXPECT_EQ(both->gemsPriceId(), "10");
    EXPECT_EQ(both->materialPriceId(), "11");
    // The price asks for 100 and the owner has 30, so 70 are missing. The 4 passed to `create`
    // does not multiply the cost.
    EXPECT_EQ(both->materialsMissing->getMaterialAmount("1"), 70);
    EXPECT_EQ(both->ownerMaterials->getMaterialAmount("1"), 30);

    // Wagon 2 has no price, which gives empty ids and a null `materialsMissing`, so a reader must
    // test that pointer before asking it for an amount.
    const auto none = BuyAdditionalDialogDTO::create(ObjectType::PLAYER, game.definition<WagonDefinition>("2"),
                                                     game.prices(), game.materials(), 4);
    EXPECT_EQ(none->gemsPriceId(), "");
    EXPECT_EQ(none->materialPriceId(), "");
    EXPECT_EQ(none->materialsMissing, nullptr);
}

} // namespace
} // namespace duzeva::game
