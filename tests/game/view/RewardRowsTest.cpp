/*
 * Checks which rows the attributes panel shows for buildings, a locomotive and a flag. The fixture
 * fills in the definitions and the income setting, then makes the controller. Each test hands an
 * item to update and compares the rows as texts from top to bottom, so their order counts as much
 * as their wording.
 */
#include "widgets/AttributePanelTest.h"

#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/FlagDefinition.h"
#include "game/model/items/BuildingItemDTO.h"
#include "game/model/items/LocoItemDTO.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/settings/GameSettingsDefinitions.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/AttributesController.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "support/game/definitions/TestDefinitions.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/view/UIFactory.h"

namespace duzeva::game {
namespace {

using testing::ElementsAre;

class RewardRows : public AttributePanelTest {
protected:
    RewardRows() {
        definitions.add(ObjectType::BUILDING, {{"id", 1}, {"generating_people_per_hour", 120}, {"content_width", 4}});
        definitions.add(ObjectType::BUILDING, {{"id", 2}, {"generating_people_per_hour", 3}, {"content_width", 2}});
        definitions.add(ObjectType::BUILDING,
                        {{"id", 3}, {"content_width", 3}, {"special_ability", "max_flags"}, {"special_value", 2}});
        // The life time is in seconds: 90000 is 86400 + 3600, shown as 1d 1h.
        definitions.add(ObjectType::FLAG,
                        {{"id", 9}, {"capacity_increase", 5}, {"income_increase", 10}, {"life_time", 90000}});
        // The locomotive below names no slots itself; its era level 1 leads here, where
        // slot_occupation gives "Slots 1".
        definitions.add(ObjectType::ERA_LEVEL,
                        {{"id", "81_1"}, {"era_id", "81"}, {"level", 1}, {"slot_occupation", 1}});
        definitions.add(
            ObjectType::LOCOMOTIVE,
            {{"id", 4}, {"locomotive_era_level", 1}, {"power", 3}, {"dispatch_tax", 1500}, {"dispatch_xp", 4}});
        // A percentage, applied to the passengers of another player's building.
        definitions.setting(GameSettingId::PRC_QUEST_STATION_INCOME, 125);
        attributes = make<AttributesController>(factory, startPanel());
    }

    Ref<BuildingItemDTO> building(const char* id, const char* owner = "") const {
        return item<BuildingItemDTO>(ObjectType::BUILDING, id, owner);
    }

    Ref<AttributesController> attributes;
};

TEST_F(RewardRows, ABuildingShowsItsPassengersAndWidthAndAnotherPlayersEarnsItsShare) {
    // Made without an owner, this building keeps its 120; the 125 percent would have made it 150.
    attributes->update(building("1"));
    EXPECT_THAT(rows(), ElementsAre("Passengers +120/h", "Width 4"));
    // 3 x 125 / 100 is 3.75, which rounds up.
    attributes->update(building("2", "friend_7"));
    EXPECT_THAT(rows(), ElementsAre("Passengers +4/h", "Width 2")) << "The second update replaces the first";
}

TEST_F(RewardRows, ABuildingWithASpecialAbilityShowsItsWidthAndItsTextAsTheItemHoldsIt) {
    const auto special = building("3");
    // Without the ability the text set next would have no row to show in, so the test stops here.
    ASSERT_TRUE(special->hasSpecialAbility());
    special->setSpecialAbilityLocDesc("Room for 2 more flags");
    attributes->update(special);
    EXPECT_THAT(rows(), ElementsAre("Width 3", "Room for 2 more flags"));
}

TEST_F(RewardRows, ALocomotiveShowsItsProfitPowerSlotsTaxAndExperience) {
    attributes->update(make<LocoItemDTO>(database->getDefinition(ObjectType::LOCOMOTIVE, "4")));
    // The profit row must be there, but its text is left open. The tax of 1500 is written with a
    // blank between the thousands.
    EXPECT_THAT(rows(), ElementsAre(testing::_, "Power 3", "Slots 1", "Dispatch tax 1 500", "Each trip 4"));
}

TEST_F(RewardRows, AFlagShowsItsBonusesAndLifeTimeAndAnAmountComesLast) {
    const auto flag = make<BaseItemDTO>(database->getDefinition(ObjectType::FLAG, "9"));
    // The amount is a ready text, and the panel shows it unchanged after the bonuses.
    flag->setAmount("2 500");
    attributes->update(flag);
    EXPECT_THAT(rows(), ElementsAre("Limit +5%", "Income +10%", "Life time 1d 1h", "2 500"));
}

} // namespace
} // namespace duzeva::game
