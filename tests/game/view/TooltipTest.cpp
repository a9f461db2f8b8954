/*
 * Drives the bubbles that show a train's profit and checks their rows, colours, layout, motion and
 * way back to the pool. A test takes a controller from ProfitTooltipService, gives it a profit,
 * renders it, and then either places it with setPosition or sends it floating with animate. The
 * order matters: rendering needs a profit, and a rendered bubble that is not placed closes on the
 * next frame. Frames pass when a test runs or steps the host. Bubbles return to the service's
 * pool, while their rows sit in a static cache that the fixture empties at its end.
 */
#include "GameUITest.h"

#include "game/definitions/MaterialsCollection.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainTooltipData.h"
#include "game/view/root/RootGUIContext.h"
#include "game/view/root/UIFactoryLoader.h"
#include "game/view/tooltip/ProfitTooltipController.h"
#include "game/view/tooltip/ProfitTooltipService.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/base/UIGroup.h"
#include "ui/view/View.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/components/GCameraController.h"
#include "zentile2d/node/GNode.h"

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using Tooltip = ProfitTooltipController;

// Builds a profit from material ids and signed amounts, where a negative amount is a cost.
// Experience and whistles stay outside the collection; above zero they get rows of their own, and
// at zero, as by default, they get none.
Ref<MaterialsAndXpLoad> profitOf(std::initializer_list<std::pair<const char*, double>> amounts, double xp = 0,
                                 double whistles = 0) {
    const auto collection = make<MaterialsCollection>();
    for (const auto& [id, amount] : amounts) {
        collection->addMaterial(id, amount);
    }
    return make<MaterialsAndXpLoad>(collection, xp, whistles);
}

class ProfitTooltips : public GameUITest {
protected:
    ProfitTooltips() {
        load(false);
        layer = framework->createGroup();
        framework->addChildAt(layer, 0);
        // A size of 0 leaves the pool empty, so a test's first bubble is a new one and the pool
        // later holds just what was closed.
        service->init(factory, layer, 0);
    }

    // The bubbles go before the layer they hang on. The cache of rows is static and would
    // otherwise carry rows of this test's interface into the next test.
    ~ProfitTooltips() override {
        service->destroyPool();
        layer->dispose();
        AttributeRendererFactory::clearCached();
    }

    /// The text and colour of each row, in order.
    static std::vector<std::pair<std::string, int>> rowsOf(const Tooltip& tooltip) {
        const auto rows = tooltip.view()->component<ui::ICanHaveChildren>("scAttributes");
        std::vector<std::pair<std::string, int>> texts;
        for (int i = 0; i < rows->numChildren(); ++i) {
            const auto row = cast<ui::ICanHaveChildren>(rows->getChildAt(i).get());
            // The first child of a row is its text, also in the row that counts the rest; in value
            // rows the icon is the second child.
            const auto value = cast<ui::IHaveText>(row->getChildAt(0).get());
            texts.emplace_back(value->text(), value->textColor());
        }
        return texts;
    }

    /// The width of a label's text in its format, on one line, however wide the label is.
    double naturalWidth(const ui::IHaveText& label) const {
        // A fresh label is measured because layout has already given the row's own label a width.
        // It is not put on the stage, so it is disposed of here.
        const auto free = framework->createLabel();
        free->setTextFormat(label.textFormat());
        free->setText(label.text());
        const double width = free->textWidth();
        free->dispose();
        return width;
    }

    static std::string firstRowText(const Tooltip& tooltip) {
        const auto rows = tooltip.view()->component<ui::ICanHaveChildren>("scAttributes");
        return cast<ui::IHaveText>(cast<ui::ICanHaveChildren>(rows->getChildAt(0).get())->getChildAt(0).get())->text();
    }

    // Members are built before the constructor's body runs, so the graphics are in place when
    // load() is called.
    host::OffscreenGraphics screen{1280, 720};
    Ref<ProfitTooltipService> service = make<ProfitTooltipService>();
    Ref<ui::UIGroup> layer;
};

constexpr int WHITE = 0xFFFFFF;

TEST_F(ProfitTooltips, ShowsSixMaterialsAtTheMostAndCountsTheRest) {
    const auto tooltip = service->getFromPoolOrCreate();
    // Eight materials give six rows and a count of 8 - 6 = 2. Left out are the last two in order,
    // ids "8" and "9", whatever their amounts.
    tooltip->setProfit(profitOf({{"12", 1}, {"5", 2}, {"6", 3}, {"7", 4}, {"8", 5}, {"9", 6}, {"10", 7}, {"11", 8}}));
    tooltip->render();
    tooltip->setPosition(400, 300);
    // In the order of their texts, so "10" comes before "5".
    EXPECT_THAT(rowsOf(*tooltip), ElementsAre(std::pair{"+7", WHITE}, std::pair{"+8", WHITE}, std::pair{"+1", WHITE},
                                              std::pair{"+2", WHITE}, std::pair{"+3", WHITE}, std::pair{"+4", WHITE},
                                              std::pair{"and 2 more", WHITE}));
}

TEST_F(ProfitTooltips, PassengersNeverShowAndMailOnlyWhenAsked) {
    const auto tooltip = service->getFromPoolOrCreate();
    tooltip->setProfit(profitOf({{"3", 40}, {"4", 1500}}, 25, 1));
    tooltip->render();
    tooltip->setPosition(0, 0);
    // The whistle comes first, then the experience, then the mail of id "4". The 40 passengers of
    // id "3" leave no row.
    EXPECT_THAT(rowsOf(*tooltip),
                ElementsAre(std::pair{"+1", WHITE}, std::pair{"+25", WHITE}, std::pair{"+1 500", WHITE}));

    // The third argument hides the mail. Passengers have no row either, so nothing is left, and
    // rendering the same bubble again must also take away its three earlier rows.
    tooltip->setTrainTooltipData(
        make<TrainTooltipData>(TrainTooltipData::TYPE_IT, profitOf({{"3", 40}, {"4", 1}}), true, 3));
    tooltip->render();
    EXPECT_TRUE(tooltip->hidePost());
    EXPECT_THAT(rowsOf(*tooltip), testing::IsEmpty());
}

TEST_F(ProfitTooltips, CostsThePlayerCannotCoverAreRedAndTheRestGreyOnAFriendsTrain) {
    const auto tooltip = service->getFromPoolOrCreate();
    // Id "1" is named as one the player cannot cover, and its red wins over the grey that TYPE_IT
    // gives to id "5". An amount of zero still gets a row, without a sign.
    tooltip->setProfit(profitOf({{"1", -30}, {"5", 0}}))
        .setNegativeMaterialIds({"1"})
        .setProfitType(TrainTooltipData::TYPE_IT);
    tooltip->render();
    tooltip->setPosition(0, 0);
    EXPECT_THAT(rowsOf(*tooltip), ElementsAre(std::pair{"-30", 0xDD0000}, std::pair{"0", 0x666666}));
    // The type alone brings no name, so the label stays empty.
    EXPECT_EQ(tooltip->view()->component<ui::IHaveText>("lblName")->text(), "");
}

// The museum's row is far longer than a number. Rows come from a pool that all bubbles share, so the same rows then
// show short numbers again, and must be as narrow as those.
TEST_F(ProfitTooltips, EveryValueRowShowsItsWholeTextLeftOfItsIconAndTheIconsStandInOneColumn) {
    // The museum must come first: its long row goes back to the shared cache on close(), and the
    // default bubble then shows short numbers in those rows.
    for (const int type : {TrainTooltipData::TYPE_MUSEUM, TrainTooltipData::TYPE_DEFAULT}) {
        const auto tooltip = service->getFromPoolOrCreate();
        tooltip->setTrainTooltipData(make<TrainTooltipData>(type, profitOf({{"1", 15}, {"5", 1250}}, 10), false, 1));
        tooltip->render();
        tooltip->setPosition(400, 300);
        const auto rows = tooltip->view()->component<ui::ICanHaveChildren>("scAttributes");
        // Experience and two materials make three rows, and the museum adds one line of text on
        // top.
        ASSERT_EQ(rows->numChildren(), type == TrainTooltipData::TYPE_MUSEUM ? 4 : 3);
        std::vector<double> iconRights;
        for (int i = 0; i < rows->numChildren(); ++i) {
            const auto row = cast<ui::ICanHaveChildren>(rows->getChildAt(i).get());
            const auto value = cast<ui::IHaveText>(row->getChildAt(0).get());
            const auto icon = row->getChildAt(1);
            SCOPED_TRACE(value->text());
            // A label narrower than its text would cut it or wrap it. Half a unit is left for
            // rounding.
            EXPECT_GE(value->width() + 0.5, naturalWidth(*value));
            EXPECT_GE(icon->x(), value->x() + value->width());
            // The upper bound catches a reused row that kept the museum's width: beyond its text a
            // row may take two icon widths at the most.
            EXPECT_LE(row->width(), value->textWidth() + 2 * icon->width());
            // The icon's right edge is measured from the rows' common parent, so rows of unequal
            // widths can be compared.
            iconRights.push_back(row->x() + icon->x() + icon->width());
        }
        EXPECT_THAT(iconRights, testing::Each(testing::DoubleNear(iconRights.front(), 0.5)));
        EXPECT_EQ(firstRowText(*tooltip), type == TrainTooltipData::TYPE_MUSEUM ? "+ New in the museum" : "+10");
        tooltip->close();
    }
}

TEST_F(ProfitTooltips, AProfitTypeChoosesTheLookAndAMissingProfitIsAnError) {
    // Types 0 and 4 share the default look. 7 and -1 lie just outside the range and give no state
    // at all, not the default one.
    const struct {
        int type;
        std::optional<std::string> state;
    } types[] = {{0, "default"}, {1, "TOTAL"},          {2, "IT"},         {3, "MUSEUM"},     {4, "default"},
                 {5, "RESEND"},  {6, "RESEND_WARNING"}, {7, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [type, state] : types) {
        EXPECT_EQ(Tooltip::stateOfProfitType(type), state) << type;
    }
    const auto tooltip = service->getFromPoolOrCreate();
    // A new bubble holds no profit, so render() must come after setProfit or setTrainTooltipData.
    // The call sits in a lambda because the matcher itself has to run it to catch the exception.
    EXPECT_THAT([&] { tooltip->render(); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("Missing profit!")));
    // A gain gets a plus and a loss keeps its minus, zero has no sign, and thousands are set apart
    // by a space.
    EXPECT_EQ(Tooltip::formatAmount(0), "0");
    EXPECT_EQ(Tooltip::formatAmount(1500), "+1 500");
    EXPECT_EQ(Tooltip::formatAmount(-30), "-30");
}

TEST_F(ProfitTooltips, AFloatingBubbleIsBackInItsPoolAfterTwoSeconds) {
    const auto floating = service->getFromPoolOrCreate();
    floating->setProfit(profitOf({{"1", 100}})).render();
    floating->animate({400, 300}, -20);
    // A bubble that is placed and not animated has no end of its own and must outlast the floating
    // one.
    const auto still = service->getFromPoolOrCreate();
    still->setProfit(profitOf({{"1", 100}})).render();
    still->setPosition(600, 300);

    host.run(1000);
    // After 1000 of the 2000 ms half of the rise of 20 is done: 300 - 10 = 290, give or take a
    // frame.
    EXPECT_NEAR(floating->view()->root()->y(), 290, 1);
    EXPECT_TRUE(floating->view()->root()->visible());
    // 2050 ms have now passed, just over the two seconds.
    host.run(1050);
    EXPECT_THAT(service->pool(), ElementsAre(floating));
    EXPECT_FALSE(floating->view()->root()->visible());
    EXPECT_TRUE(still->view()->root()->visible());
    // Closing a bubble that is already back must not pool it a second time, or two callers would
    // be handed the same one.
    floating->close();
    EXPECT_EQ(service->pool().size(), 1U);
}

// The engine's frames, which a floating bubble runs on, outlive the game; so would the bubble, and with it the whole
// interface of the game that showed it.
TEST_F(ProfitTooltips, ABubbleStillOutWhenTheGameEndsEndsWithIt) {
    // A weak reference watches the bubble without keeping it. The block below drops the test's own
    // strong one, so whatever keeps the bubble afterwards is not the test.
    Weak<Tooltip> floating;
    {
        const auto tooltip = service->getFromPoolOrCreate();
        tooltip->setProfit(profitOf({{"1", 100}})).render();
        tooltip->animate({400, 300}, -20);
        floating = tooltip.get();
    }
    const auto still = service->getFromPoolOrCreate();
    still->setProfit(profitOf({{"1", 100}})).render();
    still->setPosition(600, 300);
    host.run(500);
    // The bubble must be alive at this point, or its end further down would prove nothing about
    // destroy().
    ASSERT_TRUE(floating);

    // Ends the bubbles that are out as well as the pool. The frames run after it let the engine
    // drop the floating one.
    service->destroy();
    host.run(100);
    EXPECT_FALSE(floating);
    EXPECT_EQ(still->view(), nullptr);
    // The holder of a bubble may still close it after the service is gone; it has no view then and
    // does not enter the pool.
    still->close();
    EXPECT_TRUE(service->pool().empty());
}

TEST_F(ProfitTooltips, ABubbleFromAPointOfTheSceneFloatsFromWhereTheStationsCameraShowsIt) {
    const auto camera = UIFactoryLoader::createCamera(RootGUIContext::CAMERA_GROUP_STATION);
    camera->id = RootGUIContext::STATION_CAMERA_ID;
    zentile::Zentile2D::getInstance()->root()->addChild(camera->node());
    // The screen is 1280 by 720 pixels while animate() takes interface units, so its middle, 640
    // and 360, is divided by this scale below.
    const double scale = framework->deviceScale();
    // The camera looks at the scene's origin from the middle of the stage, then at a point further right and down.
    for (const zentile::GPoint cameraAt : {zentile::GPoint{0, 0}, zentile::GPoint{300, 100}}) {
        camera->node()->setPosition(cameraAt.x, cameraAt.y);
        const auto fromScene = service->getFromPoolOrCreate();
        fromScene->setProfit(profitOf({{"1", 100}})).render();
        // The point moves with the camera, so both rounds expect the same place. With the camera
        // at (300, 100) the point is (260, 130), again 40 left of and 30 below the middle.
        fromScene->animateFromWorldPoint({cameraAt.x - 40, cameraAt.y + 30});
        const auto fromUI = service->getFromPoolOrCreate();
        fromUI->setProfit(profitOf({{"1", 100}})).render();
        fromUI->animate({(640 - 40) / scale, (360 + 30) / scale}, -20);
        EXPECT_NEAR(fromScene->view()->root()->x(), fromUI->view()->root()->x(), 0.01) << cameraAt.x;
        EXPECT_NEAR(fromScene->view()->root()->y(), fromUI->view()->root()->y(), 0.01) << cameraAt.x;
        fromScene->close();
        fromUI->close();
    }
    // The camera hangs on the engine's root and not on the layer, so the fixture's destructor does
    // not reach it.
    camera->node()->dispose();
}

TEST_F(ProfitTooltips, ABubbleThatNobodyPlacedClosesOnTheNextFrame) {
    const auto tooltip = service->getFromPoolOrCreate();
    tooltip->setProfit(profitOf({{"1", 100}})).render();
    // One frame is enough, so a caller has to place a bubble in the same frame in which it renders
    // it.
    host.step();
    EXPECT_THAT(service->pool(), ElementsAre(tooltip));
}

TEST_F(ProfitTooltips, ThePoolHandsOutTheLastReturnedFirstAndOnlyInitEmptiesIt) {
    service->init(factory, layer, 18);
    EXPECT_EQ(service->pool().size(), 18U);
    // Holding the old bubble keeps its address taken, so a new one cannot be mistaken for it in
    // the comparison below.
    const auto first = service->pool().front();
    service->init(factory, layer, 18);
    EXPECT_EQ(service->pool().size(), 18U);
    EXPECT_NE(service->pool().front(), first);
    // A negative size empties the pool and fills in nothing.
    service->init(factory, layer, -1);
    EXPECT_TRUE(service->pool().empty());

    const auto a = service->getFromPoolOrCreate();
    const auto b = service->getFromPoolOrCreate();
    EXPECT_TRUE(service->pool().empty());
    // The last one closed is the first one out, as on a stack: a goes in, then b, so b is handed
    // out before a.
    a->close();
    b->close();
    EXPECT_EQ(service->getFromPoolOrCreate(), b);
    EXPECT_EQ(service->getFromPoolOrCreate(), a);
}

TEST_F(ProfitTooltips, HidingTheLayerHidesOnlyTheBubblesOnIt) {
    const auto parent = framework->createGroup();
    framework->addChildAt(parent, 0);
    const auto onLayer = service->getFromPoolOrCreate();
    // A parent given here takes the place of the service's layer for this one bubble.
    const auto elsewhere = service->getFromPoolOrCreate(parent);
    // A bubble is added as the topmost child of its layer.
    EXPECT_EQ(layer->getChildIndex(onLayer->view()->root()), layer->numChildren() - 1);
    EXPECT_EQ(parent->getChildIndex(elsewhere->view()->root()), 0);
    service->setVisible(false);
    EXPECT_FALSE(layer->visible());
    EXPECT_TRUE(parent->visible());
    // Closed before its parent is disposed of, so that the bubble does not go down with the group.
    elsewhere->close();
    parent->dispose();
}

TEST_F(ProfitTooltips, LookFinished) {
    // Lays six bubbles of different types out for a screenshot to be judged by eye; nothing about
    // their look is checked by the code.
    const struct {
        int type;
        double x;
        double y;
        Ref<MaterialsAndXpLoad> profit;
    } bubbles[] = {
        {TrainTooltipData::TYPE_DEFAULT, 200, 400, profitOf({{"1", 1250}, {"5", 40}}, 12)},
        {TrainTooltipData::TYPE_TOTAL, 480, 400, profitOf({{"1", 300}, {"6", 25}, {"7", 10}}, 8, 1)},
        {TrainTooltipData::TYPE_IT, 760, 400, profitOf({{"1", 90}})},
        {TrainTooltipData::TYPE_RESEND_WARNING, 1040, 400, profitOf({{"1", -120}})},
        {TrainTooltipData::TYPE_MUSEUM, 300, 700, profitOf({{"1", 15}}, 10)},
        {TrainTooltipData::TYPE_DEFAULT, 760, 700,
         profitOf({{"1", 12}, {"5", 2}, {"6", 3}, {"7", 4}, {"8", 5}, {"9", 6}, {"10", 7}, {"11", 8}})},
    };
    for (const auto& [type, x, y, profit] : bubbles) {
        const auto tooltip = service->getFromPoolOrCreate();
        tooltip->setTrainTooltipData(
            make<TrainTooltipData>(type, profit, true, 4, type == TrainTooltipData::TYPE_IT ? "Mira" : ""));
        // The ids are cleared again for the other types, so only the warning's -120 is marked as a
        // cost that cannot be covered.
        tooltip->setNegativeMaterialIds({"1"});
        if (type != TrainTooltipData::TYPE_RESEND_WARNING) {
            tooltip->setNegativeMaterialIds({});
        }
        tooltip->render();
        tooltip->setPosition(x, y);
    }
    std::cout << "screenshot: " << screenshot("profit-tooltips").string() << "\n";
}

} // namespace
} // namespace duzeva::game
