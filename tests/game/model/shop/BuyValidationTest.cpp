/*
 * Checks the rules that decide whether a price can be bought: level, theme, locomotive era,
 * storage room and materials. The fixture builds one game whose prices each sit on one side of a
 * rule, and the tests pass these prices to the validation service. For the theme, era and storage
 * checks a null result means that the rule does not apply, while a result object says through
 * isInvalid() whether the rule is broken. The materials check differs: it returns what is missing,
 * and null when nothing is.
 */
#include "game/definitions/ExtensionDefinition2.h"
#include "game/definitions/IMaterialsCollection.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/shop/IBuyValidationService.h"
#include "game/model/station/ExtensionData.h"
#include "support/game/model/ShopGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// Wagon 1 (diesel era) and locomotive 2 (diesel, era level 3) need the era extension "82"; building 3 has the theme
/// "t9" of the extension "summer". A full storage holds wagon 9.
class BuyValidation : public Test {
protected:
    // Definitions, prices and account data are all in place before game.start(), and the service
    // is fetched after it. Tests may then change the storage or the materials, but not the
    // definitions.
    BuyValidation() {
        game.definitions.add(ObjectType::ERA_LEVEL, {{"id", "82_3"}, {"era_id", "82"}, {"level", 3}});
        game.definitions.add(ObjectType::WAGON, {{"id", 1}, {"era_id", 2}});
        game.definitions.add(ObjectType::LOCOMOTIVE,
                             {{"id", 2}, {"era_id", 2}, {"locomotive_era_id", "82"}, {"locomotive_era_level", 3}});
        game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", 4}, {"era_id", 4}, {"locomotive_era_id", "144"}});
        game.definitions.add(ObjectType::ERA_LEVEL, {{"id", "144_1"}, {"era_id", "144"}, {"level", 1}});
        game.definitions.add(ObjectType::WAGON, {{"id", 9}, {"is_sellable", 1}, {"sell_price", 1}});
        game.definitions.add(ObjectType::BUILDING, {{"id", 3}, {"period_id", "t9"}});
        game.definitions.add(
            ObjectType::EXTENSION2,
            {{"id", "82"}, {"affecting", Value::list({"era"})}, {"levels", R"({"1": {}, "2": {}, "3": {}})"}});
        game.definitions.add(
            ObjectType::EXTENSION2,
            {{"id", "summer"}, {"affecting", Value::list({"theme"})}, {"levels", R"({"1": {"value": "t9"}})"}});
        // The price text lists pairs of material and amount: 100 of material "1" and 5 of material
        // "2". Material "2" is gems, which matters for the storage rule.
        game.price("10", ObjectType::WAGON, "1", "1,100,2,5", {{"level", 10}});
        game.price("11", ObjectType::LOCOMOTIVE, "2", "1,1", {{"level", 11}});
        // Prices 12 and 13 sell the same building. They differ in required_period, which switches
        // the theme rule on, and in the material, which decides the storage rule.
        game.price("12", ObjectType::BUILDING, "3", "1,1", {{"required_period", 1}});
        game.price("13", ObjectType::BUILDING, "3", "2,1");
        game.price("14", ObjectType::EXTENSION, "old", "1,1");
        game.price("15", ObjectType::LOCOMOTIVE, "4", "1,1");
        // The crate may hold a wagon; the purse only ever holds gold.
        game.definitions.add(ObjectType::MYSTERY_DEPOT, {{"id", "crate"}})
            .add(ObjectType::MYSTERY_DEPOT_CONTENT, {{"id", "c1"},
                                                     {"mystery_depot_id", "crate"},
                                                     {"object_type", "material"},
                                                     {"object_def_id", "1"},
                                                     {"amount", 500},
                                                     {"chance", 90}})
            .add(ObjectType::MYSTERY_DEPOT_CONTENT, {{"id", "c2"},
                                                     {"mystery_depot_id", "crate"},
                                                     {"object_type", "wagon"},
                                                     {"object_def_id", "9"},
                                                     {"amount", 1},
                                                     {"chance", 10}})
            .add(ObjectType::MYSTERY_DEPOT, {{"id", "purse"}})
            .add(ObjectType::MYSTERY_DEPOT_CONTENT, {{"id", "p1"},
                                                     {"mystery_depot_id", "purse"},
                                                     {"object_type", "material"},
                                                     {"object_def_id", "1"},
                                                     {"amount", 500},
                                                     {"chance", 100}})
            .add(ObjectType::BULK, {{"id", "crates"}})
            .add(ObjectType::BULK_ITEM, {{"id", "crates1"},
                                         {"bulk_id", "crates"},
                                         {"object_def_type", "mystery_depot"},
                                         {"object_def_id", "crate"},
                                         {"amount", 3}})
            .add(ObjectType::BULK, {{"id", "crates_of_1"}})
            .add(ObjectType::BULK_ITEM, {{"id", "crates_of_1_1"},
                                         {"bulk_id", "crates_of_1"},
                                         {"object_def_type", "mystery_depot"},
                                         {"object_def_id", "crate"},
                                         {"amount", 1}})
            .add(ObjectType::BULK, {{"id", "crates_of_2"}})
            .add(ObjectType::BULK_ITEM, {{"id", "crates_of_2_1"},
                                         {"bulk_id", "crates_of_2"},
                                         {"object_def_type", "mystery_depot"},
                                         {"object_def_id", "crate"},
                                         {"amount", 2}})
            .add(ObjectType::BULK, {{"id", "crates_of_5"}})
            .add(ObjectType::BULK_ITEM, {{"id", "crates_of_5_1"},
                                         {"bulk_id", "crates_of_5"},
                                         {"object_def_type", "mystery_depot"},
                                         {"object_def_id", "crate"},
                                         {"amount", 5}})
            .add(ObjectType::BULK, {{"id", "purses"}})
            .add(ObjectType::BULK_ITEM, {{"id", "purses1"},
                                         {"bulk_id", "purses"},
                                         {"object_def_type", "mystery_depot"},
                                         {"object_def_id", "purse"},
                                         {"amount", 5}})
            .add(ObjectType::BULK, {{"id", "wagons"}})
            .add(ObjectType::BULK_ITEM, {{"id", "wagons1"},
                                         {"bulk_id", "wagons"},
                                         {"object_def_type", "wagon"},
                                         {"object_def_id", "9"},
                                         {"amount", 3}});
        game.price("16", ObjectType::MYSTERY_DEPOT, "crate", "2,8");
        game.price("17", ObjectType::BULK, "crates", "2,20");
        game.price("18", ObjectType::BULK, "wagons", "2,20");
        game.price("19", ObjectType::MYSTERY_DEPOT, "purse", "2,8");
        game.price("20", ObjectType::BULK, "crates_of_1", "2,8");
        game.price("21", ObjectType::BULK, "crates_of_2", "2,16");
        game.price("22", ObjectType::BULK, "crates_of_5", "2,40");
        game.price("23", ObjectType::BULK, "purses", "2,40");
        // Level 10 meets price 10 exactly and misses price 11 by one. Extension "82" is owned at
        // level 2, one short of what locomotive 2 needs, and the single wagon fills the capacity
        // of 1.
        game.addData(R"({"trains_player": {"level": 10}, "extension2": {"player": {"owned_extension": {"82": 2}}},
            "storage": {"player": {"owner_id": "player", "capacity": 1,
                "wagon": {"9": {"def_id": "9", "count_total": 1, "count_in_storage": 1}}}}})");
        game.start();
        checks = game.get<IBuyValidationService>();
    }

    Ref<PriceDefinition> price(const char* id) const { return game.definition<PriceDefinition>(id); }

    ShopGame game;
    Ref<IBuyValidationService> checks;
};

TEST_F(BuyValidation, ThePlayerMustReachThePricesLevel) {
    // The required level itself is enough: 10 against 10 passes, 10 against 11 does not.
    EXPECT_FALSE(checks->checkLevel(price("10"))->isInvalid());
    const auto tooHigh = checks->checkLevel(price("11"));
    EXPECT_TRUE(tooHigh->isInvalid());
    EXPECT_EQ(tooHigh->currentLevel(), 10);
    EXPECT_EQ(tooHigh->requiredLevel(), 11);
    EXPECT_EQ(tooHigh->objectDefinition()->id(), "2");
    EXPECT_EQ(tooHigh->validationInfoId(), ValidationInfoId::LEVEL);
}

TEST_F(BuyValidation, AThemedPriceNeedsThePlayerToOwnTheTheme) {
    EXPECT_EQ(checks->checkThemeConditions(ObjectType::PLAYER, price("13")), nullptr);
    // The price names a theme only through its building, so the check has to find the extension
    // that grants "t9" and reports it for the player to buy.
    const auto theme = checks->checkThemeConditions(ObjectType::PLAYER, price("12"));
    EXPECT_TRUE(theme->isInvalid());
    EXPECT_EQ(theme->extensionDefinition()->id(), "summer");
    // The same price passes for the owner "c1": the missing theme holds back the player's own
    // purchase but not this one.
    EXPECT_FALSE(checks->checkThemeConditions("c1", price("12"))->isInvalid());
}

TEST_F(BuyValidation, ATrainPartNeedsItsEraAtTheLocomotivesLevel) {
    // Wagon 1 belongs to the era but names no level, so owning "82" at level 2 is enough.
    EXPECT_FALSE(checks->checkLocomotiveEraConditions(price("10"))->isInvalid());
    const auto locomotive = checks->checkLocomotiveEraConditions(price("11"));
    EXPECT_TRUE(locomotive->isInvalid());
    // The result carries the level that is needed, 3, not the level 2 that the player owns.
    EXPECT_EQ(locomotive->extensionData()->level(), 3);
    // A building is no train part, so the era rule does not apply and the result is null.
    EXPECT_EQ(checks->checkLocomotiveEraConditions(price("12")), nullptr);
    // No extension opens the maglev era here, so nothing the player owns can unlock it.
    EXPECT_TRUE(checks->checkLocomotiveEraConditions(price("15"))->isInvalid());
}

TEST_F(BuyValidation, AFullStorageTakesOnlyWhatIsPaidInGems) {
    // Both prices sell building 3 into a full storage; the one in material "1" is refused and the
    // one in gems passes.
    EXPECT_TRUE(checks->checkStorageCapacity(ObjectType::PLAYER, price("12"))->isInvalid());
    EXPECT_FALSE(checks->checkStorageCapacity(ObjectType::PLAYER, price("13"))->isInvalid());
    // An extension takes no place in the storage, so there is nothing to check.
    EXPECT_EQ(checks->checkStorageCapacity(ObjectType::PLAYER, price("14")), nullptr);
    // Paying in gems lets even three wagons into a storage without a free place.
    EXPECT_FALSE(checks->checkStorageCapacity(ObjectType::PLAYER, price("18"))->isInvalid());
}

TEST_F(BuyValidation, AMysteryDepotThatMayDrawAnItemNeedsRoomWhateverItCosts) {
    // What it draws is stored as won, not as bought for gems, so it would take the room that the storage lacks.
    EXPECT_TRUE(checks->checkStorageCapacity(ObjectType::PLAYER, price("16"))->isInvalid());
    // The rule looks through the bulk at the depots inside it, so packing crates in a bulk does
    // not avoid it.
    EXPECT_TRUE(checks->checkStorageCapacity(ObjectType::PLAYER, price("17"))->isInvalid());
    EXPECT_FALSE(checks->checkStorageCapacity(ObjectType::PLAYER, price("19"))->isInvalid())
        << "what only draws gold takes no room, so gems buy it as the rule for gems says";
    // One more place makes the capacity 2 with one wagon stored, which is enough for the single
    // crate.
    game.storage()->incrementStorageCapacity(ObjectType::PLAYER, 1);
    EXPECT_FALSE(checks->checkStorageCapacity(ObjectType::PLAYER, price("16"))->isInvalid());
}

TEST_F(BuyValidation, ABulkOfMysteryDepotsNeedsAFreePlaceForEachDepotThatMayDrawAnItem) {
    // Pairs of a price id and the number of crates in its bulk.
    const auto crates = {std::pair{"20", 1}, std::pair{"21", 2}, std::pair{"22", 5}};
    int room = 0;
    for (const int wanted : {0, 1, 4}) {
        // The call adds to the capacity instead of setting it, so only the difference is passed:
        // 0, then 1, then 3 to reach 4 free places.
        game.storage()->incrementStorageCapacity(ObjectType::PLAYER, wanted - room);
        room = wanted;
        for (const auto& [bulk, depots] : crates) {
            // A bulk is refused exactly when it has more crates than there are free places. With
            // room for 1, one crate passes while two and five fail; with room for 4, only five
            // fail.
            EXPECT_EQ(checks->checkStorageCapacity(ObjectType::PLAYER, price(bulk))->isInvalid(), depots > room)
                << depots << " depots with room for " << room;
        }
        EXPECT_FALSE(checks->checkStorageCapacity(ObjectType::PLAYER, price("23"))->isInvalid())
            << "five depots that only draw gold take no room, with room for " << room;
    }
}

TEST_F(BuyValidation, TheShortfallListsOnlyWhatIsMissing) {
    // The price asks for 100 and 5. Holding 80 leaves 20 missing of material "1", while 10 covers
    // the 5 of material "2", which is therefore not listed.
    game.materials()->setPlayerMaterial("1", 80);
    game.materials()->setPlayerMaterial("2", 10);
    const auto missing = checks->checkMaterialsPrice(ObjectType::PLAYER, price("10"));
    ASSERT_TRUE(missing);
    EXPECT_THAT(missing->getMaterialIds(), ElementsAre("1"));
    EXPECT_EQ(missing->getMaterialAmount("1"), 20);
    // The check only compares: the player still holds all 10 afterwards.
    EXPECT_EQ(checks->ownerMaterials(ObjectType::PLAYER)->getMaterialAmount("2"), 10);
    // Holding exactly the price is enough, and null is returned instead of an empty collection.
    game.materials()->setPlayerMaterial("1", 100);
    EXPECT_EQ(checks->checkMaterialsPrice(ObjectType::PLAYER, price("10")), nullptr);
}

} // namespace
} // namespace duzeva::game
