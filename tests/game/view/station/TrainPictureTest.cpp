/*
 * Draws the sample world's steam train on a station, with the built pictures, and saves what the
 * offscreen renderer shows as a PNG. A test shows the station, puts a train model on the rail,
 * lets pullAway run the frames and then takes the screenshot. Loading, timers and engine frames
 * are all stepped by hand, so the clock moves only as far as a test says.
 */
#include "StationScene.h"
#include "TestContent.h"
#include "core/time/IdTimer.h"
#include "game/core/MaterialId.h"
#include "game/definitions/DayPartDefinition.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/scenery/ThemeData.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/view/station/planes/TrainPlaneNew.h"
#include "game/view/station/train/TrainPart.h"
#include "game/view/station/train/ZentileTrain.h"
#include "game/view/station/weather/RainWeather.h"
#include "host/testing/OffscreenGraphics.h"
#include "zentile2d/node/GNode.h"

#include <fstream>

namespace duzeva::game {
namespace {

/// The sample world's trains, as the content tool built them, on the main station's first rail.
class TrainPicture : public StationScene {
protected:
    // Covers each part that steamTrain uses: locomotive 1 and wagons 1, 4 and 3. A part added
    // there needs its pictures served here too.
    TrainPicture() {
        for (const char* id : {"1", "4"}) {
            content.serveBuiltPart(world->get<LocomotiveDefinition>(id));
            content.serveBuiltPart(world->get<WagonDefinition>(id));
        }
        content.serveBuiltPart(world->get<WagonDefinition>("3"));
    }

    // The rain is disposed of while the renderer and content, which are members, still exist.
    ~TrainPicture() override {
        if (rain) {
            rain->dispose();
        }
    }

    /// A steam train of a coach, a mail van and a goods wagon, standing with its nose at `x`.
    Ref<TrainModel> steamTrain(double x) {
        std::vector<Ref<WagonDefinition>> wagons;
        for (const char* id : {"1", "4", "3"}) {
            wagons.push_back(world->get<WagonDefinition>(id));
        }
        const auto model = TrainModel::createTrain(
            "1", TrainType::LOCAL, TrainDescriptor::initByLocoAndWagons(world->get<LocomotiveDefinition>("1"), wagons));
        model->setRailId(0);
        model->renderData()->x = x;
        return model;
    }

    // Needs a station on view, so show() has to come first.
    void showOnRail(TrainModel* model) { cast<TrainPlaneNew>(view->getTrainPlane().get())->addTrain(model); }

    /// Frames of the engine and of the timers, which share one clock, while the train pulls away.
    void pullAway(TrainModel* model, double milliseconds, double unitsPerFrame) {
        // Pictures are loaded before the train departs, so that the frames below draw a complete
        // train.
        content.settle();
        model->setSubState(TrainSubState::DEPARTING);
        // A started frame is run in full: 2500 ms gives 157 frames, as 156 of them leave 4 ms, and
        // at 0.4 units a frame the train moves 62.8 units.
        for (double left = milliseconds; left > 0; left -= FRAME_MS) {
            // The distance travelled and the position grow by the same step, so the two stay in
            // agreement.
            model->renderData()->travelX += unitsPerFrame;
            model->renderData()->x += unitsPerFrame;
            content.frames.step(1, FRAME_MS);
            // The line above has already moved the shared clock; a step other than 0 would count
            // the frame's time twice.
            host.step(0);
        }
    }

    void screenshot(const std::string& name) {
        // Draws afresh, so the picture shows the state after the last step. A file of the same
        // name in the temporary directory is overwritten.
        drawFrame();
        const auto png = host::graphics().readScreen().encodePng();
        const auto file = std::filesystem::temp_directory_path() / (name + ".png");
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::cout << "screenshot: " << file.string() << "\n";
    }

    static constexpr double FRAME_MS = 16;

    // Members are built in this order: the renderer has to exist before the content whose textures
    // it holds, and the definitions are loaded last.
    host::OffscreenGraphics renderer{800, 600};
    TestContent content{true};
    Ref<IDefinitionsDatabase> world = loadDefinitions(TestContent::builtCore("definitions"));
    Ref<RainWeather> rain;
};

TEST_F(TrainPicture, ASteamTrainSmokesAsItPullsAwayByDay) {
    show(game.mainStation(), theme("station"));
    const auto model = steamTrain(2230);
    showOnRail(model);
    pullAway(model, 2500, 0.4);
    const auto drawn =
        cast<ZentileTrain>(cast<TrainPlaneNew>(view->getTrainPlane().get())->getTrain(model->uid()).get());
    // Particles say little about an unloaded engine, so the test stops here if the locomotive's
    // pictures are not complete.
    ASSERT_TRUE(drawn->getLocoPart()->isCompleted());
    EXPECT_FALSE(drawn->locoParticles().empty());

    screenshot("steam-train-day");
}

TEST_F(TrainPicture, ALitTrainStandsInTheRainAtNight) {
    // The night day part is set before the station is shown, and the theme is asked for by night
    // to match it.
    game.mainStation()->setDayPartDef(world->get<DayPartDefinition>("2"));
    const auto themeData = theme("station", false);
    show(game.mainStation(), themeData);
    const auto model = steamTrain(2230);
    // A loaded train is lit.
    model->loadTrain(make<TrainLoad>(MaterialsAndXpLoad::createWithOneMaterial(MaterialId::PEOPLE, 20)));
    model->computeIsFull();
    showOnRail(model);
    rain = make<RainWeather>(static_cast<std::uint32_t>(themeData->rainOverlayColor));
    view->addChild(rain->container());
    // The same 800 by 600 as the renderer, so the rain covers the whole picture.
    rain->initialize(800, 600);
    // With 0 units a frame the train stays at 2230, while 94 frames let the rain fall and the
    // particles develop.
    pullAway(model, 1500, 0);
    screenshot("steam-train-night-rain");
}

} // namespace
} // namespace duzeva::game
