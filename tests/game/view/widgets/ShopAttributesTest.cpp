/*
 * Checks the texts of attribute rows by handing an item to a controller's update and reading the
 * labels back from the layer. The first fixture fills the definitions and then starts the panel;
 * its shop and storage controllers draw through one row factory onto one layer, so an update by
 * either replaces what stood there. The second fixture runs the requirements controller on the buy
 * validation of a started ShopGame, and reads its labels itself.
 */
#include "AttributePanelTest.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/items/BuildingItemDTO.h"
#include "game/model/items/ItemDTOFactoty.h"
#include "game/model/items/LocoItemDTO.h"
#include "game/model/items/WagonItemDTO.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/GameSettingsDefinitions.h"
#include "game/model/shop/IBuyValidationService.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "game/view/widgets/attributes/RequirementsAttributesController.h"
#include "game/view/widgets/attributes/ShopAttributesController.h"
#include "game/view/widgets/attributes/StorageAttributesController.h"
#include "support/game/definitions/TestDefinitions.h"
#include "support/game/model/ShopGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/view/UIFactory.h"

namespace duzeva::game {
namespace {

using testing::ElementsAre;

/// The shop's panel over the game's package, with a few items.
class ShopAttributes : public AttributePanelTest {
protected:
    ShopAttributes() {
        definitions.add(ObjectType::BUILDING, {{"id", 1}, {"generating_people_per_hour", 25}, {"content_width", 4}});
        definitions.add(ObjectType::BUILDING,
                        {{"id", 2}, {"content_width", 3}, {"special_ability", "max_flags"}, {"special_value", 2}});
        // The three wagons differ only in capacity: people alone, people and post, and neither,
        // which leaves a panel without rows.
        definitions.add(ObjectType::WAGON, {{"id", 1}, {"wagon_type", "passenger_and_mail"}, {"capacity_people", 20}});
        definitions.add(
            ObjectType::WAGON,
            {{"id", 2}, {"wagon_type", "passenger_and_mail"}, {"capacity_people", 20}, {"capacity_post", 10}});
        definitions.add(ObjectType::WAGON, {{"id", 3}, {"wagon_type", "passenger_and_mail"}});
        definitions.add(ObjectType::LOCOMOTIVE, {{"id", 1}, {"power", 3}, {"dispatch_tax", 1500}, {"dispatch_xp", 4}});
        // This price names building 1, but an item made from that building shows nothing of it
        // until a test sets the price on the item.
        definitions.add(
            ObjectType::PRICE,
            {{"id", 7}, {"object_def_type", "building"}, {"object_def_id", 1}, {"price", "1,100"}, {"buy_xp", 10}});
        // The share is in percent: of building 1's 25 passengers an hour another player's building
        // gives 2.5, shown as 3.
        definitions.setting(GameSettingId::PRC_QUEST_STATION_INCOME, 10);
        // This has to follow the definitions above, as the database is built from them here and
        // one added later would not be found.
        const auto panelRows = startPanel();
        panel = make<ShopAttributesController>(factory, panelRows);
        storage = make<StorageAttributesController>(factory, panelRows, true);
    }

    Ref<ShopAttributesController> panel;
    Ref<StorageAttributesController> storage;
};

TEST_F(ShopAttributes, AnotherPlayersBuildingEarnsItsShareRoundedUpAndAnOwnerlessOneThePlayersWhole) {
    // An owner other than the player brings the share in: 10 percent of 25 is 2.5, rounded up to
    // 3. The width is not scaled.
    panel->update(item<BuildingItemDTO>(ObjectType::BUILDING, "1", "friend_7"));
    EXPECT_THAT(rows(), ElementsAre("Passengers +3/h", "Width 4"));
    // A building without an owner, like a timed reward, is the player's.
    panel->update(item<BuildingItemDTO>(ObjectType::BUILDING, "1"));
    EXPECT_THAT(rows(), ElementsAre("Passengers +25/h", "Width 4"));
}

TEST_F(ShopAttributes, APassengerWagonShowsOneRowForBothCapacitiesOrOneForEach) {
    // The two capacities of wagon 2 are one string here, as they are two texts in a single row;
    // two rows would give two strings.
    const std::pair<const char*, std::vector<std::string>> cases[] = {{"1", {"20"}}, {"2", {"20 10"}}, {"3", {}}};
    for (const auto& [id, expected] : cases) {
        panel->update(item<WagonItemDTO>(ObjectType::WAGON, id));
        EXPECT_EQ(rows(), expected) << id;
    }
}

TEST_F(ShopAttributes, ALocomotiveWithEverythingHiddenShowsPowerAndTax) {
    // The parts are hidden before the update, which lays out the rows. The locomotive's dispatch
    // experience of 4 then shows nowhere, while its tax stays, with the thousands set apart.
    panel->hideTrainProfit(true).hideTrainSets(true).hideTrainDispatch(true).hideTrainSlots(true);
    panel->update(item<LocoItemDTO>(ObjectType::LOCOMOTIVE, "1"));
    EXPECT_THAT(rows(), ElementsAre("Power 3", "Dispatch tax 1 500"));
}

TEST_F(ShopAttributes, TheExperienceForBuyingShowsOnlyWhenBuyingGivesSome) {
    const auto building = item<BuildingItemDTO>(ObjectType::BUILDING, "1");
    // The item is made without a price, so the row for buying, with the 10 of `buy_xp`, depends on
    // this call. It comes between the income and the width.
    building->setPriceDefinition(database->get<PriceDefinition>("7").get());
    panel->update(building);
    EXPECT_THAT(rows(), ElementsAre("Passengers +25/h", "On buying 10", "Width 4"));
    // A reward is not bought, and gives nothing for it.
    panel->update(item<BuildingItemDTO>(ObjectType::BUILDING, "1"));
    EXPECT_THAT(rows(), ElementsAre("Passengers +25/h", "Width 4"));
}

TEST_F(ShopAttributes, TheStoragePanelScalesTheIncomeOnlyOfAnothersBuilding) {
    // A building without an owner, like a timed reward, is the player's here too.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Passengers +25/h"}, {"player", "Passengers +25/h"}, {"mill", "Passengers +3/h"}};
    // An empty owner and "player" both give the whole 25, and only "mill" gets the share of 2.5,
    // rounded up to 3.
    for (const auto& [owner, income] : cases) {
        storage->update(item<BuildingItemDTO>(ObjectType::BUILDING, "1", owner));
        EXPECT_THAT(rows(), ElementsAre(income, "Width 4")) << owner;
    }
    // The last building's rows are still on the layer, so an empty result means both that they
    // were removed and that a wagon without capacities adds none.
    storage->update(item<WagonItemDTO>(ObjectType::WAGON, "3"));
    EXPECT_THAT(rows(), testing::IsEmpty());
}

TEST_F(ShopAttributes, ASpecialAbilityShowsAsTheItemHoldsItInThePlayersLanguage) {
    const auto special = item<BuildingItemDTO>(ObjectType::BUILDING, "2");
    // The text is set on the item alone. Building 2's definition holds just the ability's name and
    // its value of 2, so a matching row can only have come from the item.
    special->setSpecialAbilityLocDesc("Room for 2 more flags");
    // The element type is spelled out because the two references are of different classes, from
    // which a plain braced list could not deduce one.
    for (IAttributesController* shown : std::initializer_list<IAttributesController*>{panel, storage}) {
        shown->update(special);
        // Stops the test here when there are no rows, as back() on an empty vector is undefined.
        ASSERT_FALSE(rows().empty());
        EXPECT_EQ(rows().back(), "Room for 2 more flags");
    }
}

/// The requirement panel, asking the game's own checks.
class Requirements : public GameUITest {
protected:
    Requirements() {
        game.definitions.add(ObjectType::BUILDING, {{"id", 1}, {"content_width", 4}});
        // Two prices for the same building, which differ only in the level they ask for: the
        // player has reached level 1 but not level 5.
        game.price("10", ObjectType::BUILDING, "1", "1,100", {{"level", 1}});
        game.price("11", ObjectType::BUILDING, "1", "1,100", {{"level", 5}});
        game.start();
        StaticContext::setLocalization(texts);
        load(false);
        container = framework->createLayer();
        rows = make<AttributeRendererFactory>(make<ZentileUIFactory>(factory, container));
    }
    // This fixture does not derive from AttributePanelTest, so it has to empty the factory's
    // static cache itself, or the next test would start with what this one left.
    ~Requirements() override { AttributeRendererFactory::clearCached(); }

    // The building and the owner stay the same from offer to offer, so a different outcome can
    // only come from the price.
    Ref<BaseItemDTO> offer(const char* priceId) const {
        const auto price = game.definition<PriceDefinition>(priceId);
        return ItemDTOFactoty::createDTO(game.definition<BuildingDefinition>("1"), ObjectType::PLAYER, nullptr, price);
    }

    // Gives one entry for each label, in the order of the rows and of the children within them;
    // unlike the other fixture's rows(), it does not join the texts of a row. Children without
    // text are passed over.
    std::vector<std::string> shown() const {
        std::vector<std::string> texts;
        for (int i = 0; i < container->numChildren(); ++i) {
            const auto row = as<ui::ICanHaveChildren>(container->getChildAt(i).get());
            for (int j = 0; j < row->numChildren(); ++j) {
                if (const auto label = as<ui::IHaveText>(row->getChildAt(j).get())) {
                    texts.push_back(label->text());
                }
            }
        }
        return texts;
    }

    ShopGame game;
    Ref<ui::Group> container;
    Ref<AttributeRendererFactory> rows;
};

TEST_F(Requirements, ALevelAboveThePlayersIsUnmetAndOnlyUnmetOnesShowWhenAsked) {
    const auto all = make<RequirementsAttributesController>(game.get<IBuyValidationService>(), rows, false);
    all->update(offer("11"));
    EXPECT_TRUE(all->isInvalid());
    EXPECT_THAT(shown(), ElementsAre("Needs level 5"));
    // The same controller takes the second offer, so this also checks that the invalid state and
    // the row of level 5 do not linger.
    all->update(offer("10"));
    EXPECT_FALSE(all->isInvalid());
    EXPECT_THAT(shown(), ElementsAre("Needs level 1"));

    // The last argument leaves out requirements that are met. The row "Needs level 1" is still on
    // the shared layer at this point, so the empty result below also shows that it was cleared.
    const auto unmet = make<RequirementsAttributesController>(game.get<IBuyValidationService>(), rows, true);
    unmet->update(offer("10"));
    EXPECT_FALSE(unmet->isInvalid());
    EXPECT_THAT(shown(), testing::IsEmpty());
}

} // namespace
} // namespace duzeva::game
