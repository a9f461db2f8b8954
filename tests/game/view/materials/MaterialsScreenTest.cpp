/*
 * Runs the materials screen over a test game and a loaded UI package, and checks its rows, gold
 * button, slider and scrolling. A test calls start, puts amounts into the materials model and then
 * calls open, which builds the controller on the game's context; rows and listedIds then read back
 * what the screen shows. User actions are dispatched as signals or events, and their results are
 * read from the recorded dialogs, events and log messages. The event panel's test builds one view
 * straight from the factory instead, and the derived fixture at the end takes a screenshot per
 * layout.
 */
#include "../GameUITest.h"
#include "../station/TestContent.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/materials/MaterialEvents.h"
#include "game/model/materials/MaterialViewData.h"
#include "game/view/materials/MaterialRenderer.h"
#include "game/view/materials/MaterialsScreenController.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "support/game/model/TestGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/control/Slider.h"
#include "ui/control/button/Button.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListRenderer.h"
#include "ui/util/UIUtils.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/input/GMouseInput.h"

#include <gmock/gmock.h>

#include <iostream>
#include <map>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* WOOD = "5";
constexpr const char* NAILS = "6";
constexpr const char* BRICKS = "7";

/// The materials screen over the game's package, with the sample world's materials and their order.
class MaterialsScreen : public GameUITest {
protected:
    // The sample world goes in before any test calls start, so the game starts with its
    // definitions.
    MaterialsScreen() { TestContent::useSampleWorld(game); }

    // The screen ends while the game and framework it was built on still exist; the cached
    // attribute renderers go after it, so none reaches the next test.
    ~MaterialsScreen() override {
        endController(screen);
        AttributeRendererFactory::clearCached();
    }

    // Localization is set in two places, since it is reachable both through StaticContext and
    // through the game's context. Call this before open, whose controller is created from that
    // context.
    void start() {
        game.start();
        StaticContext::setLocalization(texts);
        game.context->mapBorrowed<ILocalization>(texts);
    }

    // The owner decides whose materials are listed: the player by default, or a contractor's id
    // such as "mill". Amounts set beforehand are in the model when the screen initialises.
    void open(const std::string& ownerId = ObjectType::PLAYER) {
        if (!factory) {
            load(false);
        }
        // Mapped before the controller is created, because the controller is built from this
        // context.
        game.context->mapBorrowed<ui::UIFactory>(factory);
        screen = createController<MaterialsScreenController>(*game.context);
        const auto config = make<MaterialsViewConfig>(ownerId);
        // Responder and data are in place before init, and the size is given before the view joins
        // the framework; settle then lets the screen finish drawing before a test reads it.
        screen->setActionResponder(make<ActionResponder>(screen, config));
        screen->setData(config);
        screen->init();
        screen->updateSize(ui::UIUtils::getUIWidth(framework), ui::UIUtils::getUIHeight(framework), 100'000, false);
        framework->addChildAt(screen->view(), 0);
        settle();
    }

    /// The rows on the first page, by the material that each shows.
    std::map<std::string, Ref<MaterialRenderer>> rows() const {
        std::map<std::string, Ref<MaterialRenderer>> shown;
        for (const auto& renderer : screen->listMaterials->getRendererPool()) {
            const auto row = as<MaterialRenderer>(renderer->getController().get());
            // Pooled renderers may have no row controller or no data yet; those are left out, so
            // looking up an id that is not shown yields a null row.
            if (row && row->dto()) {
                shown[row->dto()->materialId()] = row;
            }
        }
        return shown;
    }

    // The ids come from the controller's data and keep its order, so they include materials whose
    // rows are scrolled out of view.
    std::vector<std::string> listedIds() const {
        std::vector<std::string> ids;
        for (const auto& dto : screen->materials()) {
            ids.push_back(dto->materialId());
        }
        return ids;
    }

    TestGame game;
    Ref<MaterialsScreenController> screen;
};

TEST_F(MaterialsScreen, ListsTheConfiguredMaterialsWithTheirLocksAndAmounts) {
    start();
    game.materials()->setPlayerMaterial(WOOD, 1250);
    game.materials()->setPlayerMaterial(BRICKS, 3);
    open();

    // The order is the sample world's own, not that of the numbers: "11" stands before "7", and
    // "9" before "8".
    EXPECT_THAT(listedIds(), ElementsAre("5", "6", "11", "7", "9", "8", "10", "13"));
    auto shown = rows();
    EXPECT_EQ(shown[WOOD]->view()->currentState(), MaterialRenderer::STATE_DEFAULT);
    // Thousands are separated by a space, so 1250 reads "1 250".
    EXPECT_EQ(shown[WOOD]->lblMaterialCount->text(), "1 250");
    EXPECT_TRUE(shown[WOOD]->btnSellMaterial->enabled());
    // The player was given no nails, so there is nothing to sell.
    EXPECT_FALSE(shown[NAILS]->btnSellMaterial->enabled());
    // Bricks open at level 3, yet the player may sell what he has.
    EXPECT_EQ(shown[BRICKS]->view()->currentState(), MaterialRenderer::STATE_LOCKED);
    EXPECT_EQ(shown[BRICKS]->lblLevelMsg->text(), "Opens at level 3");
    EXPECT_TRUE(shown[BRICKS]->btnSellMaterial->enabled());
    EXPECT_EQ(screen->btnGold->text(), "0");
}

TEST_F(MaterialsScreen, SellingWoodRedrawsOnlyItsRowAndTheGold) {
    start();
    game.materials()->setPlayerMaterial(WOOD, 30);
    game.materials()->setPlayerMaterial(NAILS, 8);
    open();
    std::map<std::string, int> draws;
    // The counts are taken after open has settled, so that later differences come from the sale
    // alone.
    for (const auto& [id, row] : rows()) {
        draws[id] = row->drawCount();
    }

    // The button just asks for the dialog. No wood leaves the stock until the sell event below is
    // dispatched.
    rows()[WOOD]->btnSellMaterial->onTriggered().dispatch();
    ASSERT_EQ(game.gui()->dialogs.size(), 1U);
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::SELL_MATERIAL);
    EXPECT_EQ(cast<SellMaterialDialogViewData>(game.gui()->dialogs[0].data)->materialId, WOOD);

    // What the sell dialog sends once the player has chosen.
    const auto sell = make<MaterialsEvent>(MaterialsEvent::SELL_MATERIAL);
    sell->sellId = WOOD;
    sell->sellAmount = 10;
    sell->materialOwnerId = ObjectType::PLAYER;
    game.dispatch(sell);
    settle(2);

    for (const auto& [id, row] : rows()) {
        // Wood must be drawn exactly once more and the others not at all; a full list rebuild
        // would raise the other counts and fail here.
        EXPECT_EQ(row->drawCount(), draws[id] + (id == WOOD ? 1 : 0)) << id;
    }
    // 30 wood less the 10 sold leaves 20.
    EXPECT_EQ(rows()[WOOD]->lblMaterialCount->text(), "20");
    EXPECT_NE(screen->btnGold->text(), "0");
}

// 950,000 wood is near the cap and gets the warning mark, 1,000,000 gold has reached it and gets
// the maximum mark, and nails with no amount get neither. The two marks exclude each other.
TEST_F(MaterialsScreen, CapMarksFollowTheCapLevel) {
    start();
    game.materials()->setPlayerMaterial(WOOD, 950'000);
    game.materials()->setPlayerMaterial(MaterialId::GOLD, 1'000'000);
    // Names the event type to be recorded, so that takeEvents below can return it.
    game.record({MaterialLimitEvent::MATERIAL_MAXIMUM_CAP_REACHED});
    open();

    auto shown = rows();
    EXPECT_TRUE(shown[WOOD]->btnMaterialsWarning->visible());
    EXPECT_FALSE(shown[WOOD]->btnMaterialsMax->visible());
    EXPECT_FALSE(shown[NAILS]->btnMaterialsWarning->visible());
    EXPECT_FALSE(shown[NAILS]->btnMaterialsMax->visible());
    EXPECT_TRUE(screen->btnGoldMax->visible());
    EXPECT_FALSE(screen->btnGoldWarning->visible());

    shown[WOOD]->btnMaterialsWarning->onTriggered().dispatch();
    screen->btnGoldMax->onTriggered().dispatch();
    // One event comes from the wood warning and one from the gold maximum: both marks send the
    // same type.
    EXPECT_THAT(game.takeEvents(), ElementsAre(MaterialLimitEvent::MATERIAL_MAXIMUM_CAP_REACHED,
                                               MaterialLimitEvent::MATERIAL_MAXIMUM_CAP_REACHED));
}

TEST_F(MaterialsScreen, AContractorsMaterialsCannotBeSold) {
    start();
    // The wood belongs to "mill", so the screen has to be opened for that owner to show it.
    game.materials()->addMaterial("mill", WOOD, 40);
    open("mill");

    const auto wood = rows()[WOOD];
    EXPECT_EQ(wood->view()->currentState(), MaterialRenderer::STATE_CONTRACTOR);
    EXPECT_FALSE(wood->btnSellMaterial->enabled());
    EXPECT_THAT(screen->eventMaterialViews(), IsEmpty());

    // Even asked directly, nothing is offered of what the owner lacks.
    screen->sellMaterialTriggered(NAILS, "mill", nullptr);
    EXPECT_THAT(game.gui()->dialogs, IsEmpty());
    // The mill holds 40 wood but no nails ("6"), so the request ends in this log message instead
    // of a dialog. Contains allows for other messages in the log.
    EXPECT_THAT(game.log.takeMessages(),
                testing::Contains(HasSubstr("No material to sell. materialOwnerId:mill materialId:6")));
}

TEST_F(MaterialsScreen, TheSliderFollowsTheListAndMovesIt) {
    start();
    open();
    // The rest means something only if the list is longer than its visible height.
    ASSERT_GT(screen->listMaterials->maxScrollPosition(), 0);
    EXPECT_TRUE(screen->sldMaterials->visible());
    screen->sldMaterials->setValue(12.7);
    // The fraction is cut off, not rounded: 12.7 gives 12, where rounding would give 13.
    EXPECT_EQ(screen->listMaterials->scrollPosition(), 12);
}

// The list ends with its last row, not with a page of empty slots after it, and the wheel moves it.
TEST_F(MaterialsScreen, TheListScrollsByTheWheelAsFarAsItsLastRow) {
    start();
    open();
    const auto& list = screen->listMaterials;
    const int rowCount = static_cast<int>(screen->materials().size());
    const auto& pool = list->getRendererPool();
    ASSERT_GT(rowCount, static_cast<int>(pool.size()) / 2);
    // The distance between the bottoms of two neighbouring rows includes the gap between them,
    // unlike the height of a single row.
    const double rowPitch = pool[1]->viewBottom() - pool[0]->viewBottom();
    const double rowHeight = pool[0]->viewBottom();
    // The content is one pitch for each row but the last, plus the last row's height without a gap
    // after it. With eight rows that is 7 * rowPitch + rowHeight, and the visible height is taken
    // off. The tolerance of 1 leaves room for rounding.
    EXPECT_NEAR(list->maxScrollPosition(), (rowCount - 1) * rowPitch + rowHeight - list->height(), 1);

    // The wheel goes in through the graphics context's input entry, not the list's own methods, so
    // finding the list under the pointer is tested too.
    const auto turnWheel = [this] {
        const auto wheel =
            make<zentile::GMouseInput>(nullptr, nullptr, zentile::GMouseInputType::MOUSE_WHEEL, 600, 400);
        // Both coordinate pairs name the same point, which has to lie over the list.
        wheel->contextX = wheel->worldX = 600;
        wheel->contextY = wheel->worldY = 400;
        // A negative delta scrolls down: the position grows from 0.
        wheel->delta = -1;
        engine.getContext()->z2d_onMouseInputInternal(wheel);
    };
    turnWheel();
    EXPECT_EQ(list->scrollPosition(), 84);
    // Wheel movement must also reach the slider, the opposite direction to the slider test.
    EXPECT_EQ(screen->sldMaterials->value(), list->scrollPosition());
    // At 84 per turn, a hundred more turns ask for 8,400, so the position has to stop at the
    // maximum.
    for (int turn = 0; turn < 100; ++turn) {
        turnWheel();
    }
    EXPECT_EQ(list->scrollPosition(), list->maxScrollPosition());
    EXPECT_TRUE(rows().contains(listedIds().back()));
}

// An event's panel has room for the largest amount that a material reaches and a far-off end, before its info button.
TEST_F(MaterialsScreen, AnEventMaterialsLargestAmountFitsBeforeItsInfoButton) {
    load(false);
    const auto panel = factory->generateView("materialsEventMaterial_renderer");
    const auto countdown = panel->component<ui::IHaveText>("lblCountdown");
    const auto count = panel->component<ui::IHaveText>("lblMaterialCount");
    const auto info = panel->component<ui::IBaseControl>("btnInfo");
    // Stops here if a component was not found, since the lines below dereference all three.
    ASSERT_TRUE(countdown && count && info);
    // A label too narrow for its text breaks it, so each text is measured on a label of no set width.
    const auto widthOf = [this](const ui::IHaveText& label, const std::string& text) {
        const auto free = framework->createLabel();
        free->setTextFormat(label.textFormat());
        free->setText(text);
        return free->textWidth();
    };
    const double countdownWidth = widthOf(*countdown, "364d 23h");
    const double countWidth = widthOf(*count, "1 000 000");
    EXPECT_LE(countdownWidth, countdown->width());
    EXPECT_LE(countWidth, count->width());
    // Takes the countdown as starting at its label's left edge and the count as ending at its
    // label's right edge. A count label at 200 that is 100 wide, with a text of 70, starts its
    // text at 230, so the countdown has to end by 230.
    EXPECT_LE(countdown->x() + countdownWidth, count->x() + count->width() - countWidth);
    EXPECT_LE(count->x() + count->width(), info->x());
}

/// The sample world's materials, as a player of level 3 has them.
class SampleMaterials : public MaterialsScreen {
protected:
    // Renders one layout at the given size, saves a screenshot under the name and prints its path.
    // The path is for a person to look at: nothing here compares pixels.
    void show(bool phone, int width, int height, const std::string& name) {
        // Declared before the content, so it is destroyed after it, once the method ends.
        const host::OffscreenGraphics pixels(width, height);
        TestContent content{true};
        // Loading here keeps open from loading its default layout, as it does so when there is no
        // factory yet.
        load(phone, width, height);
        // Added before start so that the game begins at level 3, the level that the bricks' lock
        // message names.
        game.addData(R"({"trains_player": {"level": 3}})");
        start();
        // Amounts from 12 to 980,000 put short and long numbers side by side in the picture.
        const std::pair<const char*, double> amounts[] = {
            {MaterialId::GOLD, 12'400}, {MaterialId::GEM, 35}, {WOOD, 1250}, {NAILS, 320}, {"11", 12},
            {BRICKS, 980'000}};
        for (const auto& [id, amount] : amounts) {
            game.materials()->setPlayerMaterial(id, amount);
        }
        open();
        // The content settles first and the UI after it, so the screenshot is taken once both are
        // done.
        content.settle();
        settle();
        std::cout << "screenshot: " << screenshot(name).string() << "\n";
        // Ended here rather than in the destructor, because the local content and graphics are
        // gone by then.
        endController(screen);
        content.settle();
    }
};

TEST_F(SampleMaterials, OnAPhone) {
    show(true, 1560, 720, "materials-phone");
}

TEST_F(SampleMaterials, OnATablet) {
    show(false, 1280, 800, "materials-tablet");
}

} // namespace
} // namespace duzeva::game
