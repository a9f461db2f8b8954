/*
 * Builds the edit mode panel over a running game and checks how it lays out its bars, its info
 * text and the buttons around an item, and which controls it shows for a station. The panel asks a
 * small delegate for the selected item and for moves between build lines, and the tests steer it
 * by changing that item or triggering the panel's buttons. The fixture's constructor does the
 * whole setup in a fixed order, from definitions through game and layout to the controller, and
 * its destructor takes the panel down while the game still exists.
 */
#include "../GameUITest.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/station/BuildableDTO.h"
#include "game/model/station/IEditModeDelegate.h"
#include "game/model/station/StationVO.h"
#include "game/view/edit/BuildableGUIController.h"
#include "game/view/hud/MUIBaseMaterialController.h"
#include "support/game/model/StationGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/Button.h"
#include "ui/util/UIUtils.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"
#include "zentile2d/geom/GRectangle.h"

#include <gmock/gmock.h>

#include <array>

namespace duzeva::game {
namespace {

/// What a special building can do, each one a building of that id in the panel's game.
constexpr std::array SPECIAL_ABILITIES = {"extension_cost",
                                          "gifts_max",
                                          "gifts_send",
                                          "it_increase_diesel_cargo",
                                          "it_increase_diesel_pass",
                                          "it_increase_electric_cargo",
                                          "it_increase_electric_pass",
                                          "it_increase_hyperloop_cargo",
                                          "it_increase_maglev_cargo",
                                          "it_increase_maglev_pass",
                                          "it_increase_steam_cargo",
                                          "it_increase_steam_pass",
                                          "max_flags",
                                          "max_people",
                                          "npc_redirect",
                                          "ship_goods_inc",
                                          "ship_people_inc",
                                          "suburb_station",
                                          "train_ride"};

/// Edit mode as the panel sees it. The next line has no room for the item.
class RecordingEditMode final : public IEditModeDelegate {
public:
    bool showBuildings() const override { return true; }
    void setShowBuildings(bool) override {}
    bool showDecorationsAndFlags() const override { return true; }
    void setShowDecorationsAndFlags(bool) override {}
    Ref<BuildableDTO> selectedBuildable() const override { return item; }
    bool isMovingDummy() const override { return moving; }
    void setMovingDummy(bool value) override { moving = value; }
    double getPlaneScale() const override { return 1; }
    // Changes the shared item itself, so the panel must look at it again after the call to notice.
    // An item has to be set first, as the pointer is used unchecked here, in prevBuildline() and
    // in confirmBuildingLoop().
    bool nextBuildline() override {
        item->placementValid = false;
        return true;
    }
    bool prevBuildline() override {
        item->placementValid = true;
        return true;
    }
    bool confirmBuildingLoop() override { return item->placementValid; }
    void updateBuildableGUIPosition() override {}

    // Null until BuildingPanel::item() fills it, so the panel is set up with nothing selected.
    Ref<BuildableDTO> item;
    bool moving = false;
};

/// The panel of edit mode in the tablet's package, over the main station of a running game.
class BuildingPanel : public GameUITest {
protected:
    explicit BuildingPanel(bool phone = false, int width = 1280, int height = 720) {
        // Definitions go in before the game starts. This plain building without a special ability
        // is the one that item() places.
        game.definitions.add(ObjectType::BUILDING, {{"id", 9}, {"width", 40}, {"height", 30}, {"content_width", 4}});
        for (const char* ability : SPECIAL_ABILITIES) {
            // The ability doubles as the id, so a test can look up the building by the same string
            // it takes from the list.
            game.definitions.add(ObjectType::BUILDING, {{"id", ability},
                                                        {"width", 40},
                                                        {"height", 30},
                                                        {"content_width", 16},
                                                        {"special_ability", ability},
                                                        {"special_value", 25}});
        }
        game.start();
        StaticContext::setLocalization(texts);
        load(phone, width, height);
        // Has to come after load() and before the controller is created, since the controller is
        // built from this context and its view from the loaded package.
        game.context->mapBorrowed<ui::UIFactory>(factory);
        panel = createController<BuildableGUIController>(*game.context, editMode);
        panel->initStation(game.mainStation());
        panel->showAll(true);
        panel->selectedPlaneIndex(1);
    }

    // The body of a destructor runs before the members are destroyed, so the panel is still whole
    // here and can let go of a game and a delegate that exist.
    ~BuildingPanel() override {
        panel->deinit();
        panel->destroy();
    }

    // Buttons are the usual case, so the interaction interface is the default; tests that measure
    // or read text name another one. Only the main view's own components are found here, and those
    // of a nested view are asked from that view.
    template <class T = ui::IHaveInteraction>
    Ref<T> control(const std::string& id) const {
        return as<T>(panel->mainView()->componentsMap().get(id));
    }

    // Panel and delegate get the same object, so a change the delegate makes to placementValid is
    // visible to the panel without handing the item over again.
    Ref<BuildableDTO> item(const std::string& priceId) {
        editMode->item =
            BuildableDTO::createFromDefinition(game.definition<BuildingDefinition>("9"), priceId, "", 1, 1);
        return editMode->item;
    }

    // Declared first and therefore destroyed last, after the panel and the delegate that work on
    // it.
    StationGame game;
    Ref<RecordingEditMode> editMode = make<RecordingEditMode>();
    Ref<BuildableGUIController> panel;
};

/// The same panel on a phone of 19.5 by 9, wider than the package's design.
class WideBuildingPanel : public BuildingPanel {
protected:
    // At a height of 720, 19.5 by 9 gives 720 * 19.5 / 9 = 1560 in width, against the 1280 of the
    // default size.
    WideBuildingPanel() : BuildingPanel(true, 1560, 720) {}
};

// The bars of edit mode reach across the whole screen, however much wider than the design the screen is.
TEST_F(WideBuildingPanel, TheTopAndBottomBarsSpanTheWholeWidth) {
    // The root is put into the framework so that the layout works with the real screen size, which
    // updateSize() is then given.
    framework->addChildAt(panel->mainView()->root(), 0);
    panel->updateSize(ui::UIUtils::getUIWidth(framework), ui::UIUtils::getUIHeight(framework), 100'000, false);
    settle();
    const double width = ui::UIUtils::getUIWidth(framework);
    // On a screen no wider than 1280 the bars would span the width without stretching, and the
    // checks below would prove nothing.
    ASSERT_GT(width, 1280);
    // One control from each bar leads to the bar through its parent, whose first child is the face
    // drawn behind the controls. Both are measured, as a bar could grow while its face stays
    // narrow.
    for (const char* inBar : {"btnLevel", "grpBuildlines"}) {
        const auto group = control<ui::IBaseControl>(inBar)->parent();
        ASSERT_TRUE(group);
        const auto bar = as<ui::IBaseControl>(group.get());
        const auto face = group->getChildAt(0);
        SCOPED_TRACE(inBar);
        EXPECT_NEAR(bar->width(), width, 1);
        EXPECT_NEAR(face->width(), bar->width(), 1);
    }
}

// The info panel over the item has room for what each kind of special building does, in the package's own words.
TEST_F(BuildingPanel, EverySpecialAbilityFitsInsideTheInfoPanel) {
    const auto info = control<ui::NestedView>("cfcInfo");
    ASSERT_TRUE(info);
    const auto text = info->component<ui::IHaveText>("lblSpecialText");
    ASSERT_TRUE(text);
    for (const char* ability : SPECIAL_ABILITIES) {
        SCOPED_TRACE(ability);
        // The item goes straight to the panel and not through item(), so the delegate's selection
        // stays empty; the info text depends only on what is passed here.
        panel->updateBuildableUI(true, BuildableDTO::createFromDefinition(game.definition<BuildingDefinition>(ability),
                                                                          "price-1", "", 1, 1));
        settle();
        // In another state the special text would not be the one on show, and its size would say
        // nothing about the fit.
        ASSERT_EQ(info->currentState(), "SPECIAL_BUILDING");
        // The height of the text counts, not that of its control, because a long text can run past
        // its control. With y at 40 and a text height of 50 the panel must be at least 90 high.
        EXPECT_LE(text->y() + text->textHeight(), info->height()) << text->text();
        EXPECT_LE(text->textWidth(), text->width()) << text->text();
    }
}

TEST_F(BuildingPanel, AfterTheLineChangesTheConfirmButtonFollowsTheNewPlace) {
    panel->updateBuildableUI(true, item("price-1"));
    ASSERT_TRUE(control("btnOk")->visible());
    // Leads to nextBuildline(), which marks the item as having no room; btnDown leads back through
    // prevBuildline().
    control("btnUp")->onTriggered().dispatch();
    EXPECT_FALSE(control("btnOk")->visible()) << "the new line has no room";
    control("btnDown")->onTriggered().dispatch();
    EXPECT_TRUE(control("btnOk")->visible());
}

// Confirm and cancel stand right of the item, storage and sell left of it, bottoms aligned; an item at an edge of
// the view keeps the group on that side within the view.
TEST_F(BuildingPanel, TheItemsButtonsFlankItAndStayWithinTheView) {
    const double width = ui::UIUtils::getUIWidth(framework);
    const auto left = control<ui::IBaseControl>("grpLeftControls");
    const auto right = control<ui::IBaseControl>("grpRightControls");
    ASSERT_TRUE(left && right);
    // The distance from the item's left edge to the left group's x: the width of a group plus the
    // gap. The width is read from the right group and expected to hold for the left one too.
    const double side = right->width() + BuildableGUIController::MIN_SPACING;
    struct Case {
        const char* where;
        double itemX;
        double leftX;
        double rightX;
    };
    // The item is 120 wide. At x = 600 it ends at 720, where the right group follows after the
    // gap. At width - 120 it ends at the view's edge, so the right group is pushed back to width -
    // right->width() and overlaps the item. At x = 10 the left group would start below 0 and is
    // held at 0, while the right one follows the item's end at 130.
    const Case cases[] = {
        {"in the middle", 600, 600 - side, 720 + BuildableGUIController::MIN_SPACING},
        {"at the right edge", width - 120, width - 120 - side, width - right->width()},
        {"past the right edge", width - 40, width - 40 - side, width - right->width()},
        {"at the left edge", 10, 0, 130 + BuildableGUIController::MIN_SPACING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The top at 300 and the height of 90 put the item's bottom at 390, where both groups must
        // end in every case.
        zentile::GRectangle bounds{c.itemX, 300, 120, 90};
        panel->updatePositions(bounds);
        EXPECT_DOUBLE_EQ(left->x(), c.leftX);
        EXPECT_DOUBLE_EQ(right->x(), c.rightX);
        EXPECT_DOUBLE_EQ(left->y() + left->height(), 390);
        EXPECT_DOUBLE_EQ(right->y() + right->height(), 390);
    }
}

} // namespace
} // namespace duzeva::game

namespace duzeva::game {
namespace {

TEST_F(BuildingPanel, AContractorsStationHasTheContractsButtonAndThePassengersCounterItsSummary) {
    // The panel was set up for the main station, which shows achievements; this is the state the
    // switch below has to undo.
    EXPECT_TRUE(control("btnAchievements")->visible());
    EXPECT_FALSE(control("btnContracts")->visible());
    const auto contractor =
        game.addStation(R"({"type": "contractor", "id": 30, "contractor_def_id": "mill", "is_main": false})");
    // The same panel is given another station without being taken down first, so initStation()
    // must also hide what the previous station showed.
    panel->initStation(contractor);
    EXPECT_FALSE(control("btnAchievements")->visible());
    EXPECT_TRUE(control("btnContracts")->visible());

    // The counter follows the material only as the game runs, hence the advance before its text is
    // read. Thousands are set apart by a space, so 1234 reads "1 234".
    game.materials()->setPlayerMaterial(MaterialId::PEOPLE, 1234);
    game.advance(20);
    const auto passengers = control<ui::Button>("btnPassengers");
    EXPECT_EQ(passengers->text(), "1 234");
    const auto summary = as<ui::IHaveText>(passengers->tooltip());
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->text(), MUIBaseMaterialController::passengerSummary(game.stations(), nullptr));
    // The equality above would also hold for two empty texts; looking for a known phrase proves
    // that the summary has content.
    EXPECT_THAT(summary->text(), testing::HasSubstr(texts->getString("PPB25")));
}

} // namespace
} // namespace duzeva::game
