/*
 * Builds view models from a small catalogue of definitions and checks what they report. The
 * fixture adds the definitions and one pack price, starts the game and then parses the texts that
 * names and descriptions are read from. The tests get their objects through create, which looks up
 * a definition by type and id and passes it to ItemDTOFactoty with the player as owner. Storage
 * records and a price are optional there, so a test can supply them at creation or change them
 * afterwards.
 */
#include "game/core/StaticContext.h"
#include "game/core/localization/Localization.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/IMaterialsCollection.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/items/BuildingItemDTO.h"
#include "game/model/items/BulkItemDTO.h"
#include "game/model/items/ItemDTOFactoty.h"
#include "game/model/items/LocoItemDTO.h"
#include "game/model/items/WagonItemDTO.h"
#include "game/model/storage/StorageItemVO.h"
#include "support/game/model/ShopGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// Wagons 12, 82 (diesel), 99 (hyperloop) and 40 (not for sale), building 12, a pack of three of wagon 12, and
/// locomotives of the diesel era (1), of no known era (2) and in two train sets (3).
class Items : public Test {
protected:
    Items() {
        game.definitions.add(ObjectType::WAGON, {{"id", 12}, {"name_loca_key", "W12"}});
        // Era 5 gives this wagon the train type text "Hyperloop" from SW59. Wagon 82 below has an
        // era too, yet reports no train type text, although locomotives of era 2 do.
        game.definitions.add(ObjectType::WAGON, {{"id", 99}, {"era_id", 5}});
        game.definitions.add(ObjectType::WAGON, {{"id", 82}, {"era_id", 2}});
        game.definitions.add(ObjectType::WAGON, {{"id", 40}, {"sell_price", 40}, {"is_sellable", 0}});
        game.definitions.add(
            ObjectType::BUILDING,
            {{"id", 12}, {"special_ability", "gifts_max"}, {"special_value", 15}, {"content_width", 3}});
        game.definitions.add(ObjectType::DECORATION, {{"id", 4}});
        game.definitions.add("bulk", {{"id", 7}});
        game.definitions.add("bulk_item",
                             {{"bulk_id", 7}, {"object_def_type", "wagon"}, {"object_def_id", 12}, {"amount", 3}});
        // Locomotive 1 reaches this row through its locomotive_era_id "82", which matches era_id
        // here and not the row's own id "82_1". Its tax material 5 comes from charge_material_id.
        game.definitions.add(ObjectType::ERA_LEVEL,
                             {{"id", "82_1"}, {"era_id", "82"}, {"level", 1}, {"charge_material_id", "5"}});
        game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", 1}, {"era_id", 2}, {"locomotive_era_id", "82"}});
        game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", 2}, {"era_id", 0}});
        game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", 3}});
        // Both sets name locomotive 3. The order matters to the tests: the caption shows set "a",
        // and the list of labels has "a" before "b".
        game.definitions.add("train_set",
                             {{"id", "a"}, {"locomotive_def_id", 3}, {"bonus", 10}, {"name_loca_key", "SET_A"}});
        game.definitions.add("train_set",
                             {{"id", "b"}, {"locomotive_def_id", 3}, {"bonus", 5}, {"name_loca_key", "SET_B"}});
        // The pack now costs 90 of material 1, against an original 120 of material 1 and 10 of
        // material 5. The saving is worked out from the difference between these two lists.
        game.price("70", "bulk", "7", "1,90", {{"original_price", "1,120,5,10"}});
        game.start();
        // In TTST42 the %s takes the special value and the last % stays as text, so building 12
        // with the value 15 reads "Adds 15%".
        cast<Localization>(StaticContext::getLocalization())
            ->parseCSV("W12,Red wagon\nTTST42,Adds %s%\nSET_A,Coal set\nSET_B,Post set\nSW55,Diesel\nSW59,Hyperloop");
    }

    // Null records mean that no storage information is given, which differs from a list that is
    // empty. A null price leaves the item without a price definition.
    Ref<BaseItemDTO> create(const std::string& type, const std::string& id, const StorageItems* records = nullptr,
                            PriceDefinition* price = nullptr) {
        return ItemDTOFactoty::createDTO(game.get<IDefinitionsDatabase>()->getDefinition(type, id), ObjectType::PLAYER,
                                         records, price);
    }

    ShopGame game;
};

// Numbers are handed out in order of creation, and a pack takes one before its contents do: if the
// wagon gets n, the pack gets n + 1 and the item inside it n + 2. Creating another view model
// between these lines would shift the expected values.
TEST_F(Items, NumberEachViewModelAndStartPlain) {
    const auto first = create(ObjectType::WAGON, "12");
    const auto pack = cast<BulkItemDTO>(create("bulk", "7"));
    EXPECT_EQ(pack->uid(), first->uid() + 1);
    EXPECT_EQ(pack->getBulkItemAt(0)->uid(), first->uid() + 2);
    EXPECT_EQ(first->localizedName(), "Red wagon");
    EXPECT_TRUE(first->isSpecialOffer());
    EXPECT_FALSE(first->canUse());
    EXPECT_EQ(first->amountTotal(), 0);
    EXPECT_EQ(first->priceId(), "");
    EXPECT_EQ(first->watermarkIcon(), "");
    EXPECT_EQ(first->trainTypeText(), std::nullopt);
    EXPECT_TRUE(first->customData().isNull());
    first->setAmount("x3");
    EXPECT_EQ(first->amount(), "x3");
    EXPECT_EQ(first->captionInfo(), "");
}

// The name is looked up on first reading, so a name set earlier must not be overwritten by that
// lookup. The second half covers the other order, where a name set after the lookup replaces the
// one already read.
TEST_F(Items, ReadTheirNameWhenFirstAskedUnlessAScreenNamedThemFirst) {
    const auto named = create(ObjectType::WAGON, "12");
    named->setLocalizedName("Gift wagon");
    EXPECT_EQ(named->localizedName(), "Gift wagon");

    const auto plain = create(ObjectType::WAGON, "12");
    EXPECT_EQ(plain->localizedName(), "Red wagon");
    plain->setLocalizedName("Gift wagon");
    EXPECT_EQ(plain->localizedName(), "Gift wagon");
}

TEST_F(Items, ReachTheirLimitOnlyForThePlayerAndWithALimit) {
    // This price is added when the fixture has already started the game, so the test starts it
    // again before looking the price up.
    game.price("1", ObjectType::WAGON, "12", "1,1", {{"buy_count", 3}});
    const auto dto = create(ObjectType::WAGON, "12");
    // Five owned items reach no limit while there is no price, nor with price 70, which carries no
    // buy_count.
    dto->setAmountTotal(5);
    EXPECT_FALSE(dto->isLimitReach());
    dto->setPriceDefinition(game.definition<PriceDefinition>("70"));
    EXPECT_FALSE(dto->isLimitReach());
    game.start();
    dto->setPriceDefinition(game.definition<PriceDefinition>("1"));
    // With a buy_count of 3, two owned items are still below the limit and the third reaches it,
    // so the comparison includes the limit itself.
    dto->setAmountTotal(2);
    EXPECT_FALSE(dto->isLimitReach());
    dto->setAmountTotal(3);
    EXPECT_TRUE(dto->isLimitReach());
    // The count is still 3 here. A different owner alone turns the limit off.
    dto->setOwnerId("c1");
    EXPECT_FALSE(dto->isPlayers());
    EXPECT_FALSE(dto->isLimitReach());
    dto->setOwnerId("");
    EXPECT_TRUE(dto->isPlayers());

    // A count of 3 means nothing until a limit is set. Once the limit is 3 as well, it counts as
    // reached.
    dto->setStationsFlagsLimitCount(3);
    EXPECT_FALSE(dto->isStationsLimitReach());
    dto->setStationsFlagsLimit(3);
    EXPECT_TRUE(dto->isStationsLimitReach());
}

// The catalogue has both a wagon 12 and a building 12, and the pack holds the wagon. A comparison
// by id alone would wrongly find the building.
TEST_F(Items, APackContainsOnlyItemsOfBothTheTypeAndTheId) {
    const auto pack = cast<BulkItemDTO>(create("bulk", "7"));
    EXPECT_EQ(pack->totalBulkAmount(), 3);
    EXPECT_TRUE(pack->containsBaseItem(ObjectType::WAGON, "12"));
    EXPECT_FALSE(pack->containsBaseItem(ObjectType::WAGON, "99"));
    EXPECT_FALSE(pack->containsBaseItem(ObjectType::BUILDING, "12"));
    // An index below zero or equal to the count gives null, so callers have to check the result.
    EXPECT_EQ(pack->getBulkItemAt(-1), nullptr);
    EXPECT_EQ(pack->getBulkItemAt(pack->bulkItemsCount()), nullptr);
}

TEST_F(Items, APackPricedAsAPackSharesItsPriceAndWorksOutTheSaving) {
    const auto price = game.definition<PriceDefinition>("70");
    const auto pack = cast<BulkItemDTO>(create("bulk", "7", nullptr, price));
    // The item inside refers to the very same price object as the pack, not to an equal copy.
    EXPECT_TRUE(sameObject(pack->getBulkItemAt(0)->priceDefinition(), price));
    ASSERT_TRUE(pack->bulkMaterialsSaved());
    // Material 1 saves 120 - 90 = 30. Material 5 is listed as well, since the current price no
    // longer asks for it.
    EXPECT_THAT(pack->bulkMaterialsSaved()->getMaterialIds(), ElementsAre("1", "5"));
    EXPECT_EQ(pack->bulkMaterialsSaved()->getMaterialAmount("1"), 30);
    EXPECT_EQ(pack->sellPrice(), -1);
    EXPECT_FALSE(pack->isSellable());
}

TEST_F(Items, StorageRecordsGiveTheCountsAndWhetherTheItemCanBeUsed) {
    const StorageItems none;
    const StorageItems one = {StorageItemVO::createItem(game.definition<WagonDefinition>("12"))};
    const auto dto = create(ObjectType::WAGON, "12", &one);
    EXPECT_TRUE(dto->canUse());
    EXPECT_FALSE(create(ObjectType::WAGON, "12", &none)->canUse());

    const StorageItems counted = {StorageItemVO::createItem(game.definition<WagonDefinition>("12"), 4, 3, 1)};
    // The null update comes straight after the counted one, so the values 4, 3 and 1 below show
    // that null leaves the counts alone. An empty list is different: it means nothing is stored
    // and sets the total back to 0.
    ItemDTOFactoty::updateStorageInfo(dto, &counted);
    ItemDTOFactoty::updateStorageInfo(dto, nullptr);
    EXPECT_EQ(dto->amountTotal(), 4);
    EXPECT_EQ(dto->amountInStorage(), 3);
    EXPECT_EQ(dto->amountForGems(), 1);
    ItemDTOFactoty::updateStorageInfo(dto, &none);
    EXPECT_EQ(dto->amountTotal(), 0);
}

TEST_F(Items, EachKindFillsItsOwnValues) {
    const auto unsellable = create(ObjectType::WAGON, "40");
    // The sell price is kept even though is_sellable is 0, so a price above zero doesn't show that
    // the item can be sold.
    EXPECT_EQ(unsellable->sellPrice(), 40);
    EXPECT_FALSE(unsellable->isSellable());
    const auto building = cast<BuildingItemDTO>(create(ObjectType::BUILDING, "12"));
    EXPECT_EQ(building->gridSize(), 3);
    EXPECT_EQ(building->specialAbilityLocDesc(), "Adds 15%");
    const auto decoration = cast<BuildingItemDTO>(create(ObjectType::DECORATION, "4"));
    EXPECT_EQ(decoration->gridSize(), 0);
    EXPECT_FALSE(decoration->hasSpecialAbility());
    EXPECT_EQ(decoration->specialAbilityLocDesc(), "");

    const auto diesel = cast<LocoItemDTO>(create(ObjectType::LOCOMOTIVE, "1"));
    EXPECT_EQ(diesel->trainTypeText(), "Diesel");
    EXPECT_EQ(diesel->taxMaterialId(), "5");
    EXPECT_EQ(cast<LocoItemDTO>(create(ObjectType::LOCOMOTIVE, "2"))->trainTypeText(), "");
    EXPECT_EQ(create(ObjectType::WAGON, "82")->trainTypeText(), std::nullopt);
    EXPECT_EQ(create(ObjectType::WAGON, "99")->trainTypeText(), "Hyperloop");

    const auto inSets = cast<LocoItemDTO>(create(ObjectType::LOCOMOTIVE, "3"));
    EXPECT_EQ(inSets->captionInfo(), "Coal set (+10%)");
    EXPECT_THAT(inSets->trainSetNamesLocalized(), ElementsAre("Coal set (+10%)", "Post set (+5%)"));
    // This label would again be "Coal set (+10%)", so it is dropped as a duplicate. The same name
    // with a bonus of 20 makes a different label and brings the list to three, which leaves index
    // 3 just past the end.
    inSets->addTrainSetNameLocalized("Coal set", 10);
    inSets->addTrainSetNameLocalized("Coal set", 20);
    EXPECT_THAT(inSets->trainSetNamesLocalized(), SizeIs(3));
    EXPECT_EQ(inSets->getSetLabel(3), std::nullopt);
    EXPECT_EQ(diesel->captionInfo(), "");
    EXPECT_THAT(diesel->trainSetNamesLocalized(), IsEmpty());
}

} // namespace
} // namespace duzeva::game
