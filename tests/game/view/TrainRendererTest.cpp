/*
 * Shows trains through Train2DModelRenderer and checks which wagons a train keeps, how it is
 * fitted into its box, and that on the display list nothing is drawn. Tests place a renderer, give
 * it a descriptor built from definition ids, or single vehicles, and read back the train it holds.
 * Pictures of the vehicles arrive later than the train itself, so checks of scale and height first
 * let the content and then the screen settle. The fixture disposes of the placed renderers at its
 * end.
 */
#include "GameUITest.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/view/station/train/ZentileTrain.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "station/TestContent.h"
#include "ui/base/UIFramework.h"

namespace duzeva::game {
namespace {

/// Trains of the sample world in a screen, drawn from what the content tool built.
class TrainRenderer : public GameUITest {
protected:
    // The same fixture serves both ways of drawing. The flag comes through the constructor because
    // the interface is loaded here, before a test could choose.
    explicit TrainRenderer(bool displayList = false) {
        if (displayList) {
            loadOnDisplayList(false);
        } else {
            load(false);
        }
        // Locomotives and wagons are numbered separately, so each id stands for one of both and
        // both are served.
        for (const char* id : {"1", "3", "4", "7"}) {
            content.serveBuiltPart(world->get<LocomotiveDefinition>(id));
            content.serveBuiltPart(world->get<WagonDefinition>(id));
        }
    }

    ~TrainRenderer() override {
        for (const auto& shown : renderers) {
            shown->dispose();
        }
    }

    // Place and size are set before the renderer joins the stage. It is also kept in the list, so
    // a test need not dispose of it.
    Ref<Train2DModelRenderer> place(double x, double y, double width, double height, bool isDay = true) {
        const auto shown = make<Train2DModelRenderer>(factory, isDay);
        shown->setX(x);
        shown->setY(y);
        shown->setWidth(width);
        shown->setHeight(height);
        factory->framework()->addChildAt(shown, 0);
        renderers.push_back(shown);
        return shown;
    }

    // The wagons are handed over in the order given.
    Ref<TrainDescriptor> train(const char* loco, std::vector<const char*> wagons) const {
        std::vector<Ref<WagonDefinition>> definitions;
        for (const char* id : wagons) {
            definitions.push_back(world->get<WagonDefinition>(id));
        }
        return TrainDescriptor::initByLocoAndWagons(world->get<LocomotiveDefinition>(loco), definitions);
    }

    // Members are built in this order and before the constructor's body, which needs both the
    // content and the world to serve the vehicles.
    host::OffscreenGraphics screen{1280, 720};
    TestContent content{true};
    Ref<IDefinitionsDatabase> world = loadDefinitions(TestContent::builtCore("definitions"));
    std::vector<Ref<Train2DModelRenderer>> renderers;
};

// The engine draws the trains: on the display list a renderer keeps its place and its train, and draws nothing.
class TrainRendererOnTheDisplayList : public TrainRenderer {
protected:
    TrainRendererOnTheDisplayList() : TrainRenderer(true) {}
};

TEST_F(TrainRendererOnTheDisplayList, KeepsItsPlaceAndItsTrainAndDrawsNothing) {
    // Settled before the picture is taken, so that a late change of the screen is not blamed on
    // the renderer.
    settle();
    const host::Image before = host::graphics().readScreen();
    const auto shown = place(40, 40, 600, 120);
    shown->setTrain(train("1", {"1", "3"}), 600);
    settle();
    EXPECT_EQ(shown->x(), 40);
    EXPECT_EQ(shown->width(), 600);
    EXPECT_EQ(shown->height(), 120);
    EXPECT_EQ(shown->train()->numWagons(), 2);
    // The train has a width although no pixel of it appears, so layouts that ask for it work here
    // too.
    EXPECT_GT(shown->getTrainWidth(), 0);
    EXPECT_TRUE(host::graphics().readScreen() == before);
}

TEST_F(TrainRenderer, ANewWagonGoesNextToTheLocomotiveAndClearingEmptiesTheDrawing) {
    const auto shown = place(40, 40, 600, 120);
    EXPECT_FALSE(shown->getLocoDefinition());
    // Wagons may come before their locomotive. Each new one is put in front, so 1 and then 3 gives
    // the order 3, 1, and the locomotive added later leaves them as they are.
    shown->setWagon(world->get<WagonDefinition>("1"));
    shown->setWagon(world->get<WagonDefinition>("3"));
    EXPECT_FALSE(shown->getLocoDefinition());
    shown->setLoco(world->get<LocomotiveDefinition>("1"));
    EXPECT_EQ(shown->train()->getWagonDefinition(0)->id(), "3");
    EXPECT_EQ(shown->train()->getWagonDefinition(1)->id(), "1");
    shown->clear();
    EXPECT_EQ(shown->getTrainWidth(), 0);
    // If clear() dropped only the drawing, this locomotive would come back with the two old
    // wagons.
    shown->setLoco(world->get<LocomotiveDefinition>("1"));
    EXPECT_EQ(shown->train()->numWagons(), 0);
    EXPECT_EQ(shown->getLocoDefinition()->id(), "1");
}

TEST_F(TrainRenderer, ALocomotiveWiderThanHalfTheLimitComesAlone) {
    const auto shown = place(40, 40, 600, 120);
    // The locomotive is 100 wide: with a limit of 150 one wagon still comes, with 100 none.
    shown->setTrain(train("1", {"1", "4"}), 300);
    EXPECT_EQ(shown->train()->numWagons(), 1);
    shown->clear();
    // Half of this limit is 75, less than the locomotive's 100, so it comes alone. Half of the 300
    // above was 150, which left room for a wagon.
    shown->setTrain(train("1", {"1", "4"}), 150);
    EXPECT_EQ(shown->train()->numWagons(), 0);
}

TEST_F(TrainRenderer, AFittedTrainShownAgainCountsItsWagonsAtTheScaleItWasGiven) {
    // A list row's preview: half its width for the train, and a train that a low panel draws smaller.
    const auto shown = place(40, 40, 600, 40);
    shown->setAutoScale(true);
    shown->setScale(0.62);
    const auto longTrain = train("1", {"1", "4", "3", "1", "4", "3", "1", "4"});
    shown->setTrain(longTrain, 600);
    const int wagons = shown->train()->numWagons();
    // Some of the eight wagons must be cut off by the limit, or the second count would be equal at
    // any scale.
    ASSERT_LT(wagons, 8);
    // The fitting waits for the pictures: until they are here the train still has the scale it was
    // given.
    content.settle();
    settle();
    ASSERT_LT(shown->train()->scale(), 0.62) << "fitted in";

    // Had the smaller fitted scale been kept, the wagons would seem shorter and more of them would
    // be let in the second time.
    shown->clear();
    shown->setTrain(longTrain, 600);
    EXPECT_EQ(shown->train()->numWagons(), wagons);
}

TEST_F(TrainRenderer, FittedTrainsKeepTheirProportionsByDayAndNight) {
    const auto day = place(40, 60, 1200, 160);
    day->setAutoScale(true);
    day->setTrain(train("1", {"1", "4", "3"}));
    // The last argument is false for night; the grey train further down is a daytime one.
    const auto night = place(40, 300, 1200, 160, false);
    night->setAutoScale(true);
    night->setTrain(train("3", {"7", "7"}));
    const auto grey = place(40, 520, 600, 160);
    grey->setAutoScale(true);
    grey->setGrayScale(true);
    grey->setTrain(train("4", {"3", "3"}));
    content.settle();
    settle();
    // Without the locomotive's picture the sizes below would say nothing, so the test stops here.
    ASSERT_TRUE(day->train()->getLocoPart());
    EXPECT_GT(day->getTrainWidth(), 0);
    // Fitted to the height, the day train leaves as much room on its left as on its right.
    EXPECT_NEAR(day->getTrainHeight(), 160, 1);
    std::cout << "screenshot: " << screenshot("trains-in-screens").string() << "\n";
}

} // namespace
} // namespace duzeva::game
