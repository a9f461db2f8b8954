/*
 * Runs the station controller in a started game against a content server and checks loading,
 * panning, zooming and the progress dialog. The fixture wires image factories, game, services and
 * served theme before it injects and initialises the controller. showMainStation then switches the
 * station and runs frames until loading has had its time. The tests read the outcome from the
 * controller's view, its camera data and the number of closed progress dialogs.
 */
#include "game/view/station/StationController.h"
#include "../GameUITest.h"
#include "TestContent.h"
#include "core/platform/Image.h"
#include "game/core/StaticContext.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainType.h"
#include "game/services/content/ContentResourceService.h"
#include "game/view/root/RootGUIContext.h"
#include "game/view/root/UIFactoryLoader.h"
#include "game/view/station/StationView.h"
#include "game/view/station/camera/StationViewCamera.h"
#include "game/view/station/camera/StationViewCameraData.h"
#include "game/view/station/planes/Plane.h"
#include "game/view/station/planes/TrainPlaneNew.h"
#include "game/view/station/train/ITrainGraphics.h"
#include "host/testing/OffscreenGraphics.h"
#include "platform/services/HostImage.h"
#include "runtime/Json.h"
#include "support/core/ContentServer.h"
#include "support/game/model/StationGame.h"
#include "ui/touch/TouchManager.h"

#include "zentile2d/context/IGContext.h"
#include "zentile2d/input/GMouseInput.h"
#include <fstream>

namespace duzeva::game {
namespace {

/// The station controller of a running game, whose themes come from a content server as the tool builds them.
class StationShown : public GameUITest {
protected:
    static inline const std::string CDN = TestContent::CDN;

    StationShown() {
        // The image factories are static. They are set before anything can load a picture and
        // reset in the destructor.
        core::Image::init([] { return make<platform::HostImage>(); }, [] { return make<platform::HostImageData>(); });
        game.start();
        load(false);
        // This mapping and the content service have to be in the context before injectInto, which
        // fills the controller from it. initialize comes last, as it works with what was injected.
        game.context->mapBorrowed<ui::UIFactory>(factory);
        content = TestContent::serveGameFrom(*game.context, server);
        TestContent::serveTheme(server, "station", "1");

        controller = make<StationController>();
        game.context->injectInto(controller);
        controller->initialize();
    }

    ~StationShown() override {
        // The controller goes first, while the game it was injected from still runs. The frame and
        // the settling after stop let remaining work end before the static services are taken
        // away.
        controller->destroy();
        game.stop();
        game.advance(100);
        settle(1);
        // What follows is static state that would otherwise reach into the next test.
        StaticContext::setContentResourceService(nullptr);
        core::Image::reset();
        ui::TouchManager::reset();
    }

    void showMainStation() {
        game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
        controller->stationChange();
        for (const auto& progress : game.gui()->progressDialogs) {
            // Only the dialogs that stationChange has just opened are watched. This has to happen
            // before the frames below, in which loading may already close them.
            progress->onAction().add(unowned([this](ActionResponder*, const std::string&) { ++closedProgress; }));
        }
        // 200 steps of 20 are four seconds of game time, with a settle after each so that loads
        // can make progress between frames.
        for (int frame = 0; frame < 200; ++frame) {
            game.advance(20);
            settle(1);
        }
    }

    double cameraX() const { return controller->stationView()->cameraController()->getCameraData()->cameraX; }
    double planeScale() const { return controller->stationView()->cameraController()->getCameraData()->planeScale(); }

    StationGame game;
    core::ContentServer server;
    Ref<ContentResourceService> content;
    Ref<StationController> controller;
    int closedProgress = 0;
};

TEST_F(StationShown, TheThemeOfTheCurrentStationIsLoadedAndItsPlanesBuilt) {
    showMainStation();
    const auto view = controller->stationView();
    ASSERT_TRUE(view);
    EXPECT_EQ(StationView::getInstance(), view.get());
    EXPECT_FALSE(view->planes().empty());
    EXPECT_TRUE(view->getTrainPlane());
    // One dialog for the whole load, closed exactly once.
    EXPECT_THAT(game.gui()->progressDialogs, testing::SizeIs(1));
    EXPECT_EQ(closedProgress, 1);
}

TEST_F(StationShown, DraggingPansAndTheWheelZooms) {
    showMainStation();
    const double startX = cameraX();
    const double startScale = planeScale();
    send(zentile::GMouseInputType::MOUSE_DOWN, 400, 300);
    send(zentile::GMouseInputType::MOUSE_MOVE, 420, 300);
    send(zentile::GMouseInputType::MOUSE_MOVE, 460, 300);
    send(zentile::GMouseInputType::MOUSE_UP, 460, 300);
    EXPECT_GT(cameraX(), startX);

    // A wheel input needs a delta, so it is built by hand and given straight to the engine's
    // context. The negative delta zooms out.
    const auto wheel = make<zentile::GMouseInput>(nullptr, nullptr, zentile::GMouseInputType::MOUSE_WHEEL, 400, 300);
    wheel->delta = -10;
    engine.getContext()->z2d_onMouseInputInternal(wheel);
    EXPECT_LT(planeScale(), startScale);

    controller->setStationEnabled(false);
    // Read only after the station was disabled, so that neither the zoom nor the switch counts as
    // movement. The same kind of drag as above must now leave the camera alone.
    const double lockedX = cameraX();
    send(zentile::GMouseInputType::MOUSE_DOWN, 400, 300);
    send(zentile::GMouseInputType::MOUSE_MOVE, 440, 300);
    send(zentile::GMouseInputType::MOUSE_MOVE, 480, 300);
    send(zentile::GMouseInputType::MOUSE_UP, 480, 300);
    EXPECT_EQ(cameraX(), lockedX);
}

TEST_F(StationShown, AThemeThatIsNotThereYetKeepsTheProgressOpenUntilItArrives) {
    // The exchange empties the server but keeps the theme's bodies for later.
    const auto bodies = std::exchange(server.bodies, {});
    showMainStation();
    // The view exists even without its theme, it just has no planes yet, and the dialog stays
    // open.
    EXPECT_TRUE(controller->stationView()->planes().empty());
    EXPECT_EQ(closedProgress, 0);

    server.bodies = bodies;
    // No second stationChange is made, so the theme can only come from the game asking again. The
    // longer steps give it the time for that.
    for (int frame = 0; frame < 100; ++frame) {
        game.advance(1000, 100);
        settle(1);
    }
    EXPECT_FALSE(controller->stationView()->planes().empty());
    EXPECT_EQ(closedProgress, 1);
}

} // namespace
} // namespace duzeva::game
