#include "../GameUITest.h"
#include "TestContent.h"
#include "core/platform/Image.h"
#include "game/core/StaticContext.h"
#include "game/definitions/DayPartDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/RailType.h"
#include "game/definitions/SpecialTrainRideDefinitions.h"
#include "game/definitions/formats/StructureTextureAtlasZentile.h"
#include "game/definitions/scenery/ThemeAtlas.h"
#include "game/model/specialride/SpecialTrainRideEvents.h"
#include "game/model/specialride/SpecialTrainRideModel.h"
#include "game/model/station/BalloonsModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationRailsModel.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/ITrainRideModel.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainRenderData.h"
#include "game/model/train/TrainType.h"
#include "game/services/content/ContentResourceService.h"
#include "game/view/root/RootGUIContext.h"
#include "game/view/root/UIFactoryLoader.h"
#include "game/view/station/StationController.h"
#include "game/view/station/StationView.h"
#include "game/view/station/balloons/Balloon.h"
#include "game/view/station/camera/StationViewCamera.h"
#include "game/view/station/camera/StationViewCameraData.h"
#include "game/view/station/planes/BackgroundPlane.h"
#include "game/view/station/planes/BuildPlane.h"
#include "game/view/station/planes/TrainPlaneNew.h"
#include "game/view/station/planes/TrainPlaneSpecialTrainRide.h"
#include "game/view/station/planes/TrainPlaneTrainRide.h"
#include "game/view/station/train/ITrainGraphics.h"
#include "game/view/station/train/ZentileTrain.h"
#include "host/desktop/GlTexture.h"
#include "host/processor/ProcessorDevice.h"
#include "host/testing/OffscreenGraphics.h"
#include "host/testing/PixelComparison.h"
#include "host/testing/ScriptedRandom.h"
#include "host/testing/TwinGraphics.h"
#include "platform/services/HostImage.h"
#include "runtime/Json.h"
#include "support/core/ContentServer.h"
#include "support/core/RecordedLog.h"
#include "support/game/model/TestGame.h"
#include "ui/touch/TouchManager.h"
#include "zentile2d/components/GCameraController.h"
#include "zentile2d/node/GNode.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>

namespace duzeva::game {
namespace {

using testing::IsEmpty;

/// The sample world's new player on the real renderer: the definitions, the player and every file as the content tool
/// builds them.
class SampleStation : public GameUITest {
protected:
    static inline const std::string CDN = TestContent::CDN;

    SampleStation() {
        core::Image::init([] { return make<platform::HostImage>(); }, [] { return make<platform::HostImageData>(); });
        const std::filesystem::path served = std::filesystem::path(SERVED_CONTENT) / "static";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(served)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            // A served file is named after its id and its sum.
            std::string id = entry.path().lexically_relative(served).string();
            id = id.substr(id.find('/') + 1);
            id = id.substr(0, id.rfind('_'));
            server.bodies[CDN + id] = TestContent::readFile(entry.path());
            // Server paths spell a resource id's underscores as hyphens; without a file list the client asks by id.
            std::string asked = id;
            std::replace(asked.begin(), asked.end(), '-', '_');
            server.bodies.try_emplace(CDN + asked, server.bodies[CDN + id]);
            if (id.starts_with("definitions")) {
                game.definitionsTable = server.bodies[CDN + id];
            }
        }
        const Value player =
            parseJson(TestContent::readFile(std::filesystem::path(SOURCE_CONTENT) / "players/new.json"));
        game.addData(toJson(player["sections"]));
        game.start();
        load(false, 1280, 720);
        game.context->mapBorrowed<ui::UIFactory>(factory);
        content = TestContent::serveGameFrom(*game.context, server);
        // As at start-up, the core pictures are there before the station is shown.
        for (int frame = 0; frame < 200 && !content->getLoadingTexture(); ++frame) {
            game.advance(33, 33);
            settle(1);
        }
        controller = make<StationController>();
        game.context->injectInto(controller);
        controller->initialize();
        // The station's own camera, as the root UI makes it: the view's origin in the middle of the screen.
        stationCamera = UIFactoryLoader::createCamera(RootGUIContext::CAMERA_GROUP_STATION);
        engine.root()->addChild(stationCamera->node());
    }

    ~SampleStation() override {
        controller->destroy();
        // The pictures of the sample's trains must not outlive the test: other tests name their parts alike.
        game.stop();
        for (int frame = 0; frame < 5; ++frame) {
            game.advance(33, 33);
            settle(1);
        }
        StaticContext::setContentResourceService(nullptr);
        core::Image::reset();
        ui::TouchManager::reset();
    }

    /// Lets that many frames of 33 ms pass on both clocks, the game's and the engine's, of which only the last second's
    /// are drawn: a wait for trains and pictures needs their time, not the pictures in between.
    void wait(int frames) {
        constexpr int drawn = 30;
        const auto run = [this](int count) {
            for (int frame = 0; frame < count; ++frame) {
                game.advance(33, 33);
                settle(1);
            }
        };
        {
            const Undrawn undrawn(*this);
            run(frames - drawn);
        }
        run(drawn);
    }

    /// The player's main station, drawn, with its trains standing.
    void showMainStation() {
        game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
        controller->stationChange();
        wait(300);
    }

    /// The main station as it was drawn, and two of its trains: the first sent away, the other still there.
    struct ShownStation {
        std::vector<Ref<Plane>> planes;
        Ref<ITrainPlane> trainPlane;
        Ref<TrainModel> away;
        Ref<TrainModel> standing;
    };
    ShownStation stationWithOneTrainAway() {
        showMainStation();
        const auto view = controller->stationView();
        const auto trains = game.get<ITrainsModel>()->getTrainsOnStation(TrainType::LOCAL);
        if (trains.size() < 2) {
            return {};
        }
        sendAway(trains[0]);
        return {view->planes(), view->getTrainPlane(), trains[0], trains[1]};
    }

    /// Sends the train off and lets it leave the station.
    void sendAway(TrainModel* train) {
        train->sendToDestination(game.definition<DestinationDefinition>("102"), game.serverTime(), 1);
        game.advance(20000);
        settle(1);
    }

    void ride(TrainModel* train) { game.context->dispatch(make<TrainEvent>(TrainEvent::TRAIN_RIDE, train->uid())); }
    void endRide() { game.context->dispatch(make<TrainRideUIEvent>(TrainRideUIEvent::REQUESTED_CLOSE_TRAIN_RIDE)); }
    /// A special ride on the train, as the game offers one and the player takes it.
    void startSpecialRide(TrainModel* train) {
        const auto journey = SpecialTrainRideModel::getJourneyForTrain(train);
        ASSERT_TRUE(journey) << "a journey for the train";
        cast<SpecialTrainRideModel>(game.get<ISpecialTrainRideModel>())
            ->prepareSpecialTrainRide(false, train->serverId(), journey, {});
        game.context->dispatch(make<SpecialTrainRideStartEvent>(SpecialTrainRideStartEvent::START, journey->id(),
                                                                train->serverId(), true));
    }
    /// The ride's rewards taken: the ride asks for its close.
    void endSpecialRide() {
        game.context->dispatch(
            make<SpecialTrainRideUIEvent>(SpecialTrainRideUIEvent::REQUESTED_CLOSE_SPECIAL_TRAIN_RIDE));
    }
    /// The train that the ride shows, or null.
    Ref<TrainModel> ridden() const {
        const auto plane = controller->stationView()->getTrainRidePlane();
        const auto drawing = plane ? as<ZentileTrain>(plane->train()) : nullptr;
        return drawing ? drawing->model() : nullptr;
    }

    /// While on, the tests that start draw every frame on the processor's renderer beside GL, whose pictures they
    /// read, so that a test can compare the two.
    static inline bool onBothRenderers = false;

    host::OffscreenGraphics renderer{1280, 720};
    std::unique_ptr<host::ProcessorDevice> processor =
        onBothRenderers ? std::make_unique<host::ProcessorDevice>(1280, 720) : nullptr;
    std::unique_ptr<host::Installed<host::TwinGraphics>> bothRenderers =
        processor ? std::make_unique<host::Installed<host::TwinGraphics>>(renderer.graphics, *processor) : nullptr;
    TestGame game;
    core::ContentServer server;
    Ref<ContentResourceService> content;
    Ref<StationController> controller;
    Ref<zentile::GCameraController> stationCamera;
};

TEST_F(SampleStation, TheNewPlayersStationWithItsTrains) {
    game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
    controller->stationChange();
    wait(900);
    const auto trains = controller->stationView()->getTrainPlane();
    ASSERT_TRUE(trains);
    for (const auto& train : game.get<ITrainsModel>()->getTrainsOnStation(TrainType::LOCAL)) {
        EXPECT_TRUE(trains->getTrain(train->uid())) << train->uid();
    }
    const auto png = host::graphics().readScreen().encodePng();
    std::ofstream(std::filesystem::temp_directory_path() / "sample-station.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

TEST_F(SampleStation, ANewRailDrawsEachTrainAgainOnce) {
    game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
    controller->stationChange();
    wait(300);
    const auto plane = controller->stationView()->getTrainPlane();
    ASSERT_TRUE(plane);
    ASSERT_FALSE(game.get<ITrainsModel>()->getTrainsOnStation(TrainType::LOCAL).empty());

    // A new rail takes every train off the rails and puts it back, on a rail of the new count.
    core::RecordedLog log;
    game.stations()->incrementPlayerStationsRails(RailType::HYPERLOOP, 1);
    for (int frame = 0; frame < 30; ++frame) {
        game.advance(33, 33);
        settle(1);
    }
    EXPECT_THAT(log.takeMessages(), IsEmpty());
    const auto rails = game.stations()->getStation(TestGame::MAIN_STATION)->railsModel();
    ASSERT_FALSE(rails->getTrains().empty());
    for (const auto& train : rails->getTrains()) {
        const auto drawing = plane->getTrain(train->uid());
        ASSERT_TRUE(drawing) << train->uid();
        EXPECT_TRUE(drawing->getNode()->parent()) << train->uid();
    }
}

TEST_F(SampleStation, NightFallsOverTheStation) {
    game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
    controller->stationChange();
    wait(300);
    // The station is built again from the night's pictures.
    game.stations()->getStation(TestGame::MAIN_STATION)->setDayPartDef(game.definition<DayPartDefinition>("2"));
    wait(600);
    const auto sky = cast<BackgroundPlane>(controller->stationView()->planes().back());
    EXPECT_GT(sky->stars()->childCount(), 0);
    const auto png = host::graphics().readScreen().encodePng();
    std::ofstream(std::filesystem::temp_directory_path() / "sample-station-night.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

/// The sample station drawn on GL and on the processor's renderer at once.
class SampleStationOnBothRenderers : public SampleStation {
protected:
    static void SetUpTestSuite() { onBothRenderers = true; }
    static void TearDownTestSuite() { onBothRenderers = false; }
};

TEST_F(SampleStationOnBothRenderers, LooksAlikeByDayAndByNightNearAndFarWithTrainsOnTheirWay) {
    // Each draws again only what changed, as in the game.
    renderer.graphics.setKeepsPicture(true);
    processor->setKeepsPicture(true);
    showMainStation();
    const auto view = controller->stationView();
    const auto trains = game.get<ITrainsModel>()->getTrainsOnStation(TrainType::LOCAL);
    ASSERT_GE(trains.size(), 2U);
    std::vector<std::string> differing;
    const auto compare = [&](const std::string& what) {
        const host::Image gl = host::graphics().readScreen();
        const host::Image ours = bothRenderers->readSecondScreen();
        const host::PixelComparison comparison = host::PixelComparison::of(gl, ours);
        if (comparison.passes()) {
            return;
        }
        differing.push_back(fmt::format("{}: {:.2f}% of the pixels", what, 100 * comparison.share()));
        const std::filesystem::path folder =
            std::filesystem::path(SERVED_CONTENT).parent_path() / "screenshots" / "renderers";
        std::filesystem::create_directories(folder);
        for (const auto& [name, image] : {std::pair{"gl", &gl}, {"processor", &ours}}) {
            const auto png = image->encodePng();
            std::ofstream(folder / fmt::format("station-{}-{}.png", what, name), std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
    };
    for (const bool night : {false, true}) {
        const std::string when = night ? "night" : "day";
        if (night) {
            game.stations()->getStation(TestGame::MAIN_STATION)->setDayPartDef(game.definition<DayPartDefinition>("2"));
            wait(600);
        }
        for (const auto& [zoom, how] : {std::pair{1000.0, "near"}, {0.001, "far"}}) {
            view->zoom(zoom, {0, 0});
            wait(30);
            compare(when + "-" + how);
        }
        // A train on its way out of the station, its wheels turning and its smoke rising.
        TrainModel* leaving = trains[night ? 1 : 0];
        leaving->sendToDestination(game.definition<DestinationDefinition>("102"), game.serverTime(), 1);
        for (int frame = 0; frame < 45; ++frame) {
            game.advance(33, 33);
            settle(1);
        }
        compare(when + "-leaving");
    }
    EXPECT_THAT(differing, IsEmpty());
}

TEST_F(SampleStation, NoGapShowsOnAWideScreenAtAnyEdgeOrZoom) {
    game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
    controller->stationChange();
    for (int frame = 0; frame < 30; ++frame) {
        game.advance(33, 33);
        settle(1);
    }
    const auto view = controller->stationView();
    for (const double zoom : {0.001, 1000.0}) {
        view->zoom(zoom, {0, 0});
        for (const auto [dx, dy] : {std::pair{-1e5, -1e5}, {1e5, -1e5}, {-1e5, 1e5}, {1e5, 1e5}}) {
            view->movePlanes(dx, dy);
            settle(1);
            const host::Image screen = host::graphics().readScreen();
            int gaps = 0;
            for (int y = 0; y < screen.height(); ++y) {
                for (int x = 0; x < screen.width(); ++x) {
                    gaps += screen.at(x, y) == host::Pixel{0, 0, 0, 255};
                }
            }
            EXPECT_EQ(gaps, 0) << "zoom " << zoom << " at " << dx << ", " << dy;
        }
    }
}

TEST_F(SampleStation, ARideOpensWithTheLocomotiveRightOfTheMiddleAndItsWagonsTrailing) {
    game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
    controller->stationChange();
    wait(60);
    const auto trains = game.get<ITrainsModel>()->getTrainsOnStation(TrainType::LOCAL);
    ASSERT_FALSE(trains.empty());
    const auto train = trains.front();
    train->sendToDestination(game.definition<DestinationDefinition>("102"), game.serverTime(), 1);
    // The ride is taken once the train has left the station.
    game.advance(20000);
    settle(1);
    game.context->dispatch(make<TrainEvent>(TrainEvent::TRAIN_RIDE, train->uid()));
    // Long enough for the scenery to have wrapped around.
    wait(500);
    const auto ride = controller->stationView()->getTrainRidePlane();
    ASSERT_TRUE(ride);
    ASSERT_TRUE(ride->train());
    ASSERT_GT(ride->trainWidth(), 0);
    EXPECT_DOUBLE_EQ(controller->stationView()->cameraController()->getCameraData()->cameraX,
                     -0.25 * ride->trainWidth());
    // The train ends at its node, its locomotive in front: right of the middle, its last wagon left of it.
    const auto node = ride->train()->getNode();
    const auto data = controller->stationView()->cameraController()->getCameraData();
    const double front = stationCamera->worldToScreen(node->localToWorld({0, 0})).x;
    EXPECT_GT(front, 640);
    EXPECT_LT(front - ride->trainWidth() * data->planeScale(), 640);
    const auto png = host::graphics().readScreen().encodePng();
    std::ofstream(std::filesystem::temp_directory_path() / "sample-ride.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    // Wherever the player looks along the way, the country is whole: nothing of the cleared screen shows, and the
    // ground in front is one piece.
    for (const double dx : {-1e5, 1e5}) {
        controller->stationView()->movePlanes(dx, 0);
        settle(1);
        const host::Image screen = host::graphics().readScreen();
        int gaps = 0;
        int seams = 0;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                gaps += screen.at(x, y) == host::Pixel{0, 0, 0, 255};
            }
        }
        for (int x = 0; x < screen.width(); ++x) {
            seams += !(screen.at(x, screen.height() - 1) == screen.at(0, screen.height() - 1));
        }
        EXPECT_EQ(gaps, 0) << "panned by " << dx;
        EXPECT_EQ(seams, 0) << "panned by " << dx;
    }
}

TEST_F(SampleStation, ARideTakesTheStationsPlaceWhichComesBackAsItWasWithTheTrainsThatLeftMeanwhile) {
    const auto [stationPlanes, trainPlane, first, second] = stationWithOneTrainAway();
    ASSERT_TRUE(trainPlane && second);
    const auto view = controller->stationView();
    ride(first);
    // The first ride loads its scenery.
    wait(60);
    EXPECT_EQ(ridden(), first);
    EXPECT_FALSE(view->getTrainPlane());
    ASSERT_TRUE(trainPlane->getTrain(second->uid()));
    // A train that leaves during the ride is gone when the station shows again.
    sendAway(second);
    wait(60);
    const double travelled = first->renderData()->travelX;

    endRide();
    // At once, nothing loaded or built anew.
    EXPECT_EQ(view->planes(), stationPlanes);
    EXPECT_EQ(view->getTrainPlane(), trainPlane);
    EXPECT_FALSE(view->getTrainRidePlane());
    EXPECT_FALSE(trainPlane->getTrain(second->uid()));
    const auto shown = stationPlanes.front()->container()->parent();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->parent().get(), view.get());
    wait(60);

    // The ride's scenery stayed loaded: each later ride is drawn at once, with its own train and camera, for another
    // train and for the first again, which travelled on meanwhile.
    for (const auto& train : {second, first}) {
        ride(train);
        ASSERT_EQ(ridden(), train);
        const auto plane = view->getTrainRidePlane();
        EXPECT_DOUBLE_EQ(plane->trainWidth(), train->renderedWidth());
        EXPECT_DOUBLE_EQ(view->cameraController()->getCameraData()->cameraX, -0.25 * plane->trainWidth());
        wait(60);
        endRide();
        EXPECT_EQ(view->planes(), stationPlanes);
        wait(60);
    }
    EXPECT_GT(first->renderData()->travelX, travelled);
}

TEST_F(SampleStation, ASpecialRideTakesTheStationsPlaceWhichComesBackAsItWasWithTheTrainsThatLeftMeanwhile) {
    const auto [stationPlanes, trainPlane, ridden, stays] = stationWithOneTrainAway();
    ASSERT_TRUE(trainPlane && stays);
    const auto view = controller->stationView();
    const auto model = game.get<ISpecialTrainRideModel>();
    startSpecialRide(ridden);
    wait(60);
    ASSERT_TRUE(view->getTrainRideSpecialPlane());
    EXPECT_TRUE(model->resourcesReady()) << "the ride's screen starts once the ride's scene is drawn";
    EXPECT_FALSE(view->getTrainPlane());
    sendAway(stays);
    wait(60);

    endSpecialRide();
    EXPECT_FALSE(model->isActive());
    EXPECT_EQ(view->planes(), stationPlanes);
    EXPECT_EQ(view->getTrainPlane(), trainPlane);
    EXPECT_FALSE(view->getTrainRideSpecialPlane());
    EXPECT_FALSE(trainPlane->getTrain(stays->uid()));
    EXPECT_EQ(game.stations()->currentStationUid(), TestGame::MAIN_STATION);
    wait(60);

    // The ride's scenery stayed loaded, and the next ride is drawn at once.
    startSpecialRide(ridden);
    EXPECT_TRUE(view->getTrainRideSpecialPlane());
    EXPECT_TRUE(model->resourcesReady());
    endSpecialRide();
    EXPECT_EQ(view->planes(), stationPlanes);
}

// Each of a ride's turns decodes the scenery that takes the screen: the scenery that it leaves out is given back before
// that frame's draws, not held beside it.
TEST_F(SampleStation, ARidesTurnsGiveTheSceneryThatTheyLeaveOutBackBeforeTheFrameThatDrawsWhatTakesItsPlace) {
    const auto [stationPlanes, trainPlane, ridden, stays] = stationWithOneTrainAway();
    ASSERT_TRUE(ridden);
    const auto view = controller->stationView();
    const auto sceneryOf = [](const std::vector<Ref<Plane>>& planes) {
        std::vector<Ref<host::GlTexture>> pictures;
        for (const auto& plane : planes) {
            const auto atlas = plane->themeAtlas() ? plane->themeAtlas()->structureTextureAtlas() : nullptr;
            const auto texture = atlas && atlas->texture() ? atlas->texture()->z2d_nativeTexture : nullptr;
            if (texture && std::ranges::count(pictures, texture) == 0) {
                pictures.push_back(cast<host::GlTexture>(texture));
            }
        }
        return pictures;
    };
    const auto held = [](const std::vector<Ref<host::GlTexture>>& pictures) {
        return std::ranges::count_if(pictures, [](const auto& picture) { return picture->holdsPicture(); });
    };
    const auto station = sceneryOf(stationPlanes);
    ASSERT_FALSE(station.empty());
    const auto oneFrame = [this] {
        game.advance(33, 33);
        settle(1);
    };
    for (const bool special : {false, true}) {
        SCOPED_TRACE(special ? "the special ride" : "a ride");
        special ? startSpecialRide(ridden) : ride(ridden);
        wait(60);
        const auto rideScenery = sceneryOf(view->planes());
        ASSERT_FALSE(rideScenery.empty());
        ASSERT_EQ(held(rideScenery), std::ssize(rideScenery));
        EXPECT_EQ(held(station), 0);

        special ? endSpecialRide() : endRide();
        oneFrame();
        EXPECT_EQ(held(station), std::ssize(station));
        EXPECT_EQ(held(rideScenery), 0) << "kept for the next ride, but given back";
        wait(60);

        // The next ride is drawn at once, from the scenery kept.
        special ? startSpecialRide(ridden) : ride(ridden);
        oneFrame();
        EXPECT_EQ(held(rideScenery), std::ssize(rideScenery));
        EXPECT_EQ(held(station), 0);
        wait(60);
        special ? endSpecialRide() : endRide();
        wait(60);
    }
}

TEST_F(SampleStation, ASpecialRidesFrameThatComesSecondsLateMovesTheSceneryOnlyAsFarAsTheScreensStopIsTimed) {
    const auto [stationPlanes, trainPlane, ridden, stays] = stationWithOneTrainAway();
    ASSERT_TRUE(ridden);
    startSpecialRide(ridden);
    wait(60);
    const auto plane = controller->stationView()->getTrainRideSpecialPlane();
    ASSERT_TRUE(plane);
    const auto station = make<zentile::GNode>();
    plane->setStation(station, 10);
    const auto holder = station->parent();
    ASSERT_TRUE(holder);
    double x = holder->x();
    std::vector<double> travelled;
    for (const double late : {TrainPlaneSpecialTrainRide::LONGEST_FRAME_STEP_MS, 3000.0, 100.0}) {
        plane->onFrame(late);
        travelled.push_back(x - holder->x());
        x = holder->x();
    }
    // The holder stands far off, where a subtraction keeps about ten digits.
    ASSERT_GT(travelled[0], 1);
    EXPECT_NEAR(travelled[1], travelled[0], 1e-6);
    EXPECT_NEAR(travelled[2], travelled[0] * 100 / TrainPlaneSpecialTrainRide::LONGEST_FRAME_STEP_MS, 1e-6);
    endSpecialRide();
}

/// Either ride that takes the station's place.
enum class Ride { ALONG_WITH_A_TRAIN, SPECIAL };

class SampleStationRide : public SampleStation, public testing::WithParamInterface<Ride> {
protected:
    void start(TrainModel* train) {
        if (GetParam() == Ride::SPECIAL) {
            startSpecialRide(train);
        } else {
            ride(train);
        }
    }
    void end() {
        if (GetParam() == Ride::SPECIAL) {
            endSpecialRide();
        } else {
            endRide();
        }
    }
    /// The main station with one train away, and the ride on that train begun and drawn.
    ShownStation rideTheTrainAway() {
        ShownStation shown = stationWithOneTrainAway();
        if (shown.away) {
            start(shown.away);
            wait(60);
        }
        return shown;
    }
    /// The plane that draws the ride's train, or null.
    Plane* ridePlane() const {
        const auto view = controller->stationView();
        return GetParam() == Ride::SPECIAL ? static_cast<Plane*>(view->getTrainRideSpecialPlane().get())
                                           : static_cast<Plane*>(view->getTrainRidePlane().get());
    }
};

TEST_P(SampleStationRide, NightFallingDuringARideLeavesTheRideAndDrawsTheStationAnewAtNightAfterIt) {
    const auto [stationPlanes, trainPlane, train, standing] = rideTheTrainAway();
    ASSERT_TRUE(train);
    const auto view = controller->stationView();
    const Plane* ride = ridePlane();
    ASSERT_TRUE(ride);
    game.stations()->getStation(TestGame::MAIN_STATION)->setDayPartDef(game.definition<DayPartDefinition>("2"));
    wait(60);
    EXPECT_EQ(ridePlane(), ride);

    end();
    wait(600);
    EXPECT_NE(view->planes(), stationPlanes);
    ASSERT_TRUE(view->getTrainPlane());
    const auto sky = cast<BackgroundPlane>(view->planes().back());
    EXPECT_GT(sky->stars()->childCount(), 0);
}

TEST_P(SampleStationRide, ABalloonThatRisesDuringARideIsOverThePlatformWhenTheStationShowsAgain) {
    const auto [stationPlanes, trainPlane, train, standing] = rideTheTrainAway();
    ASSERT_TRUE(train);
    const auto view = controller->stationView();
    const Value reward = Value::map({{"object_def_id", "1"}, {"object_def_type", "material"}, {"amount", 5}});
    // The balloon rises at the soonest, within the ride.
    host::Installed<host::ScriptedRandom> random;
    random.queue({0});
    game.get<BalloonsModel>()->updateData(
        Value::list({Value::map({{"balloon_id", "b1"}, {"def_id", "1"}, {"reward", reward}})}));
    game.record({BalloonModelEvent::BALLOON_SPAWNED});
    for (int second = 0; second <= 45 && game.takeEvents().empty(); ++second) {
        game.advance(1000);
        settle(1);
    }
    ASSERT_TRUE(game.get<BalloonsModel>()->getSpawnedBalloon("b1"));

    end();
    EXPECT_EQ(view->planes(), stationPlanes);
    const auto& peron = view->getBuildplanes().front();
    ASSERT_TRUE(peron->isPeron());
    ASSERT_EQ(peron->balloons().size(), 1U);
    EXPECT_EQ(peron->balloons().front()->balloonId(), "b1");
}

TEST_P(SampleStationRide, ABalloonThatRoseDuringARideShowsAsHighAndAsFadedAsItsAgeWhenTheStationShowsAgain) {
    const auto [stationPlanes, trainPlane, train, standing] = rideTheTrainAway();
    ASSERT_TRUE(train);
    const Value reward = Value::map({{"object_def_id", "1"}, {"object_def_type", "material"}, {"amount", 5}});
    host::Installed<host::ScriptedRandom> random;
    random.queue({0});
    const auto balloons = game.get<BalloonsModel>();
    balloons->updateData(Value::list({Value::map({{"balloon_id", "b1"}, {"def_id", "1"}, {"reward", reward}})}));
    game.record({BalloonModelEvent::BALLOON_SPAWNED});
    for (int second = 0; second <= 45 && game.takeEvents().empty(); ++second) {
        game.advance(1000);
        settle(1);
    }
    const auto spawned = balloons->getSpawnedBalloon("b1");
    ASSERT_TRUE(spawned);
    // The ride goes on until the balloon is a second from the end of its life, half faded.
    game.setServerTime(game.serverTime() + (spawned->lifeTime() - spawned->age() - 1) * 1000);
    ASSERT_TRUE(ridePlane());

    end();
    const auto& peron = controller->stationView()->getBuildplanes().front();
    ASSERT_EQ(peron->balloons().size(), 1U);
    const auto& shown = peron->balloons().front()->container();
    // It rises 400 units over its life, most of them early: it is near the top, not on the platform.
    EXPECT_LT(shown->y(), -0.9 * Balloon::RISE_HEIGHT);
    EXPECT_NEAR(shown->alpha(), 0.5, 0.05);

    game.advance(1500);
    settle(1);
    EXPECT_THAT(peron->balloons(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(EitherRide, SampleStationRide, testing::Values(Ride::ALONG_WITH_A_TRAIN, Ride::SPECIAL),
                         [](const testing::TestParamInfo<Ride>& info) {
                             return info.param == Ride::SPECIAL ? "Special" : "AlongWithATrain";
                         });

} // namespace
} // namespace duzeva::game
