/*
 * Tests the drop-down filter for locomotive levels, the display of a pack's savings and the badges
 * for train set and tier. The fixture builds a small definitions database and puts one nested view
 * on the framework; the filter and the badge controller both work on controls of that view. Taps
 * and releases are dispatched by hand, and the levels that the filter reports are collected in a
 * list. The highest unlocked level is a static value, so tests set it before they make a filter
 * and the fixture puts it back afterwards.
 */
#include "GameUITest.h"

#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/model/items/BulkItemDTO.h"
#include "game/view/trains/assembly/IStorageItemDTO.h"
#include "game/view/widgets/MultiSlotDropDownFilter.h"
#include "support/game/definitions/TestDefinitions.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

namespace duzeva::game {
namespace {

using testing::ElementsAre;

class Filters : public GameUITest {
protected:
    Filters() {
        // Each locomotive's id equals its level, so locomotive "5" is one of level 5, tied to the
        // era level "81_5".
        for (int level = 1; level <= 6; ++level) {
            definitions.add(ObjectType::ERA_LEVEL,
                            {{"id", "81_" + std::to_string(level)}, {"era_id", "81"}, {"level", level}});
            definitions.add(ObjectType::LOCOMOTIVE, {{"id", level}, {"locomotive_era_level", level}});
        }
        // Everything is added before the database is built, and the tests take their definitions
        // from the result.
        database = definitions.build();
        load(false);
        nested = make<ui::NestedView>(factory);
        nested->setModelName("multiSlotFilter");
        nested->setX(40);
        nested->setY(40);
        framework->addChildAt(nested, 0);
    }
    ~Filters() override {
        nested->dispose();
        // The value is static and would otherwise carry over into the next test in the same
        // process.
        DefinitionLinks::UNLOCK_LEVEL = 1;
    }

    // Each call sets up a new filter on the same nested view, and every level it reports is
    // appended to the list of chosen ones.
    Ref<MultiSlotDropDownFilter> makeFilter() {
        return make<MultiSlotDropDownFilter>(nested, factory, nullptr,
                                             unowned([this](int level) { chosen.push_back(level); }));
    }
    template <class T>
    Ref<T> get(const std::string& id) const {
        return nested->component<T>(id);
    }
    std::vector<bool> optionsShown() const {
        std::vector<bool> shown;
        // Seven options: 0 stands for all levels and 1 to 6 for the single ones.
        for (int k = 0; k < 7; ++k) {
            shown.push_back(get<ui::ToggleButton>("btnMultiSlotOption" + std::to_string(k))->visible());
        }
        return shown;
    }

    host::OffscreenGraphics screen{1280, 720};
    TestDefinitions definitions;
    Ref<IDefinitionsDatabase> database;
    Ref<ui::NestedView> nested;
    std::vector<int> chosen;
};

TEST_F(Filters, OnlyTheLevelsThatLocomotivesHaveAreOffered) {
    DefinitionLinks::UNLOCK_LEVEL = 6;
    makeFilter();
    EXPECT_THAT(optionsShown(), ElementsAre(true, true, true, true, true, true, true));
    // The options are shown or hidden while a filter is being made, hence the second filter after
    // the change. With a limit of 1, only "all levels" and level 1 remain.
    DefinitionLinks::UNLOCK_LEVEL = 1;
    makeFilter();
    EXPECT_THAT(optionsShown(), ElementsAre(true, true, false, false, false, false, false));
}

TEST_F(Filters, ChoosingALevelTellsTheOwnerOnceAndShowsTheLevelOnTheButton) {
    // Raised before the filter is made, as option 3 would otherwise be hidden.
    DefinitionLinks::UNLOCK_LEVEL = 6;
    const auto filter = makeFilter();
    EXPECT_EQ(get<ui::IHaveText>("lblMultiSlotButtonText")->text(), "All levels");
    get<ui::ToggleButton>("btnShowMultiSlot")->onTriggered().dispatch();
    EXPECT_TRUE(filter->isOpen());
    std::cout << "screenshot: " << screenshot("level-filter-open").string() << "\n";

    // A new choice reports its level once and closes the menu by itself, without waiting for a
    // release.
    get<ui::ToggleButton>("btnMultiSlotOption3")->onTriggered().dispatch();
    EXPECT_THAT(chosen, ElementsAre(3));
    EXPECT_FALSE(filter->isOpen());

    // The chosen option again: nothing changes, and the release closes the menu.
    filter->openDropDown();
    // A release in the frame of opening is ignored, so one frame has to pass before the one below
    // can close the menu.
    settle(1);
    get<ui::ToggleButton>("btnMultiSlotOption3")->onTriggered().dispatch();
    framework->onMouseUp().dispatch(0, 0, false);
    EXPECT_THAT(chosen, ElementsAre(3));
    EXPECT_FALSE(filter->isOpen());
    EXPECT_EQ(get<ui::IHaveText>("lblMultiSlotButtonSelectedText")->text(), "Grand");
    EXPECT_EQ(get<ui::IHaveSkin>("imgMultiSlotButtonIcon")->skin(), factory->getTexture("grand-badge-icon"));
    // The opening button stays selected after the menu has closed, as a sign that a level is set.
    EXPECT_TRUE(get<ui::ToggleButton>("btnShowMultiSlot")->selected());
    EXPECT_TRUE(get<ui::ToggleButton>("btnMultiSlotOption3")->selected());
    EXPECT_TRUE(get<ui::IBaseControl>("btnMultiSlotOption3SelectedSelectedIcon")->visible());
    EXPECT_FALSE(get<ui::IBaseControl>("btnMultiSlotOption2SelectedSelectedIcon")->visible());

    // With false as its second argument the choice changes without a report. Hiding then resets it
    // to 0, also unreported, so the list still holds only the 3 from the first tap.
    filter->setSelected(2, false);
    filter->setVisible(false);
    EXPECT_EQ(filter->selected(), 0) << "Hiding clears the choice without telling the owner";
    EXPECT_THAT(chosen, ElementsAre(3));
}

TEST_F(Filters, AReleaseElsewhereClosesTheMenuFromTheNextFrameOn) {
    const auto filter = makeFilter();
    filter->openDropDown();
    // Opening happens on a tap whose own release follows at once; if that release counted, the
    // menu would close again immediately.
    framework->onMouseUp().dispatch(0, 0, false);
    EXPECT_TRUE(filter->isOpen()) << "The release of the opening tap does not close it";
    settle(1);
    framework->onMouseUp().dispatch(0, 0, false);
    EXPECT_FALSE(filter->isOpen());
    // Closing the menu without a choice reports nothing.
    EXPECT_TRUE(chosen.empty());
}

TEST_F(Filters, APackShowsItsTotalAndTheGemsThatItSaves) {
    const auto view = factory->generateView("bulkSaving");
    const auto bulk = make<BulkAttributesController>(view->componentsMap());
    const auto pack = make<BulkItemDTO>(database->get<LocomotiveDefinition>("3"));
    pack->setIsBulk(true);
    // The total comes from the amount given with the item: one kind of locomotive, three of it,
    // reads "3 in the pack".
    pack->addBulkItem(make<BaseItemDTO>(database->get<LocomotiveDefinition>("2")), 3);
    pack->setBulkMaterialsSaved(MaterialsCollection::createWithOneMaterial("2", 1500));
    ASSERT_TRUE(pack->isBulk());
    bulk->update(pack);
    EXPECT_EQ(view->component<ui::IHaveText>("lblBulkAmount")->text(), "3 in the pack");
    EXPECT_EQ(view->component<ui::IHaveText>("lblSave")->text(), "1 500");
    EXPECT_TRUE(view->component<ui::IBaseControl>("grpSave")->visible());

    // A saving in another material does not count as gems, so the group is hidden even though the
    // amount is above zero.
    pack->setBulkMaterialsSaved(MaterialsCollection::createWithOneMaterial("1", 10));
    bulk->update(pack);
    EXPECT_FALSE(view->component<ui::IBaseControl>("grpSave")->visible());
    EXPECT_EQ(view->component<ui::IHaveText>("lblSave")->text(), "1 500") << "The saving keeps its last text";
    view->dispose();
}

/// A yard's storage entry that knows only its locomotive.
class StorageEntry final : public IStorageItemDTO {
public:
    // Takes a plain pointer but stores it in a Ref, so the definition is held for as long as the
    // entry exists.
    explicit StorageEntry(LocomotiveDefinition* locomotive) : _locomotive(locomotive) {}
    std::string objectTypeId() const override { return ObjectType::LOCOMOTIVE; }
    std::string defId() const override { return _locomotive->id(); }
    std::string wagonType() const override { return {}; }
    int tax() const override { return 0; }
    int bonus() const override { return 0; }
    int totalBonus() const override { return 0; }
    LocomotiveDefinition* locoDef() const override { return _locomotive; }
    TrainPartDefinition* trainPartDef() const override { return _locomotive; }

private:
    Ref<LocomotiveDefinition> _locomotive;
};

TEST_F(Filters, BadgesShowTheTrainSetAndTheTier) {
    // Borrows two icons of the filter's view: the first takes the train set badge, the second the
    // tier badge.
    const auto badges =
        make<SetAndMultiSlotBadgeController>(factory, get<ui::IHaveSkin>("imgMultiSlotButtonIcon"),
                                             get<ui::IHaveSkin>("imgMultiSlotButtonSelectedIcon"), true);
    badges->updateDefinition(database->get<LocomotiveDefinition>("5"));
    EXPECT_FALSE(get<ui::IHaveSkin>("imgMultiSlotButtonIcon")->visible()) << "No train set";
    EXPECT_EQ(get<ui::IHaveSkin>("imgMultiSlotButtonSelectedIcon")->skin(),
              factory->getTexture("epic-badge-icon-small"));
    // Level 1 has no tier badge. Coming after level 5, this shows that the old skin is removed and
    // does not linger.
    badges->updateDefinition(database->get<LocomotiveDefinition>("1"));
    EXPECT_FALSE(get<ui::IHaveSkin>("imgMultiSlotButtonSelectedIcon")->skin());

    // A pack shows its first item's tier; an empty pack leaves the badges alone.
    const auto pack = make<BulkItemDTO>(database->get<LocomotiveDefinition>("1"));
    // The pack itself is defined by locomotive 1, which has no badge, so the level 3 badge can
    // only come from the item.
    pack->addBulkItem(make<BaseItemDTO>(database->get<LocomotiveDefinition>("3")), 2);
    badges->updateBaseItem(pack);
    EXPECT_EQ(get<ui::IHaveSkin>("imgMultiSlotButtonSelectedIcon")->skin(),
              factory->getTexture("grand-badge-icon-small"));
    // Had the empty pack fallen back on its own locomotive 1, the skin would now be gone.
    badges->updateBaseItem(make<BulkItemDTO>(database->get<LocomotiveDefinition>("1")));
    EXPECT_EQ(get<ui::IHaveSkin>("imgMultiSlotButtonSelectedIcon")->skin(),
              factory->getTexture("grand-badge-icon-small"));

    // A storage entry takes a third way in and leads to its locomotive's tier, here level 6.
    badges->updateStorageItem(make<StorageEntry>(database->get<LocomotiveDefinition>("6")));
    EXPECT_EQ(get<ui::IHaveSkin>("imgMultiSlotButtonSelectedIcon")->skin(),
              factory->getTexture("legendary-badge-icon-small"));
}

} // namespace
} // namespace duzeva::game
