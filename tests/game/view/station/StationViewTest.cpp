/*
 * Builds whole stations from a line of JSON and a theme, then draws them off screen at 800 by 600.
 * The StationPicture tests mostly save pictures for a person to look at, and one of them counts
 * allocations. The StationLayout tests check numbers instead: where rails, planes and the sky
 * stand, and how they answer to pans, zooms and a resize. A test calls show first, then reaches
 * the planes and the camera through the view, and the delegate plays the station's controller.
 */
#include "AllocationHook.h"
#include "StationScene.h"
#include "core/util/ByteArray.h"
#include "game/core/ConfigLogic.h"
#include "game/core/DayPart.h"
#include "game/core/StationViewConfig.h"
#include "game/definitions/RailType.h"
#include "game/definitions/scenery/ThemeData.h"
#include "game/definitions/scenery/ThemeDefinition.h"
#include "game/model/station/BalloonVO.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationVO.h"
#include "game/view/station/camera/StationViewCamera.h"
#include "game/view/station/camera/StationViewCameraData.h"
#include "game/view/station/planes/BackgroundPlane.h"
#include "game/view/station/planes/BuildPlane.h"
#include "game/view/station/planes/Plane.h"
#include "game/view/station/planes/ScreenPlaneTrainRide.h"
#include "game/view/station/planes/TrainPlaneNew.h"
#include "game/view/station/planes/TrainPlaneTrainRide.h"
#include "host/testing/OffscreenGraphics.h"
#include "support/game/model/TestServices.h"
#include "zentile2d/context/IGContext.h"

#include <algorithm>
#include <fstream>

namespace duzeva::game {
namespace {

constexpr const char* WIDE = R"({"width": 120, "rail_count": 2, "buildline_count": 5})";

// The picture tests hold no expectations about what is drawn: they run the drawing code and leave
// a file behind.
class StationPicture : public StationScene {
protected:
    /// Draws a frame, and keeps it where a developer can look at it.
    void screenshot(const std::string& name) {
        drawFrame();
        const auto png = host::graphics().readScreen().encodePng();
        // Opened as binary so that no byte of the PNG is changed as a line end. The unnamed stream
        // closes at the end of this statement, and a later run overwrites the file.
        std::ofstream(std::filesystem::temp_directory_path() / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    host::OffscreenGraphics renderer{800, 600};
};

TEST_F(StationPicture, TheMainStationByDay) {
    show(game.addStation(WIDE), theme("station"));
    screenshot("station-day");
}

TEST_F(StationPicture, TheMainStationByNight) {
    show(game.addStation(R"({"width": 120, "rail_count": 2, "buildline_count": 5, "day_part": "2"})"),
         theme("station", false));
    screenshot("station-night");
}

TEST_F(StationPicture, ADestinationByDay) {
    show(game.addStation(WIDE), theme("destination"));
    screenshot("destination-day");
}

TEST_F(StationPicture, AStationInTownWithItsTrafficByDayAndNight) {
    show(game.addStation(R"({"width": 120, "rail_count": 2, "buildline_count": 5})"), theme("station-city"));
    // Lets 30 frames pass before the picture, so that what moves has time to leave its starting
    // place.
    for (int frame = 0; frame < 30; ++frame) {
        drawFrame();
    }
    screenshot("city-day");
    // The day's scene is cleared before show builds a second one in the same test.
    view->clean();
    show(game.addStation(R"({"width": 120, "rail_count": 2, "buildline_count": 5, "day_part": "2"})"),
         theme("station-city", false));
    screenshot("city-night");
}

TEST_F(StationPicture, ARideScrollsTheCountryPast) {
    show(game.addStation(WIDE), theme("trainride"));
    for (int frame = 0; frame < 10; ++frame) {
        drawFrame();
    }
    screenshot("ride");
}

/// The station's theme on a stage of 800 by 600.
// The platform walks its balloons in every frame, over a copy, as a balloon whose life ends leaves the list.
TEST_F(StationPicture, ThePlatformWalksItsBalloonsWithoutAllocatingOnceItHasWalkedThem) {
    show(game.addStation(WIDE), theme("station"));
    const Ref platform = view->getBuildplanes().at(0);
    const auto clock = make<DrivenServerTime>();
    std::vector<Ref<BalloonVO>> balloons;
    for (const char* id : {"b1", "b2", "b3"}) {
        // The vector keeps a reference to the balloons, so they live on through the frames below
        // whatever the platform does with its own list.
        balloons.push_back(make<BalloonVO>(id, "1", "", "", 0, clock));
        platform->spawnBalloon(balloons.back(), delegate);
    }
    // The first walk may allocate, for instance to make room for the copy of the list. It runs
    // before the count is taken, so that the frames after it have to reuse that room.
    platform->onFrame(16);
    // The counter keeps running for the whole process, so the difference is what matters, not its
    // value.
    const std::size_t before = bench::allocationCount();
    for (int frame = 0; frame < 3; ++frame) {
        platform->onFrame(16);
    }
    EXPECT_EQ(bench::allocationCount() - before, 0);
}

class StationLayout : public StationScene {
protected:
    /// Whether any pixel shows the cleared screen behind the scene.
    static bool showsAGap() {
        const host::Image screen = host::graphics().readScreen();
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                // An opaque pure black pixel counts as a gap, so this works for scenes that draw
                // nothing in exactly that colour.
                if (screen.at(x, y) == host::Pixel{0, 0, 0, 255}) {
                    return true;
                }
            }
        }
        return false;
    }

    host::OffscreenGraphics renderer{800, 600};
};

TEST_F(StationLayout, RailsAndTheirHoldersStackFromTheFront) {
    const auto data = make<ThemeData>();
    // A theme written out here, with one plane of height 120 and scales of 1, so the positions
    // below don't depend on any theme file.
    data->init("<t><a>bare</a><p><a>bare</a><t>TrainPlane</t><h>120</h><dFP>2</dFP><sMX>1</sMX><sMY>1</sMY></p></t>");
    data->addAtlas("bare", make<ThemeAtlas>(nullptr, make<core::ByteArray>(host::Bytes(4, 0)), "bare"));
    show(game.addStation(R"({"width": 120, "rail_count": 2, "maglev_rail_count": 1})"), data);

    const auto plane = cast<TrainPlaneNew>(view->getTrainPlane());
    const auto y = [&](const char* railType, std::size_t index) {
        return plane->trainHolders().getTrainHolders(railType).at(index)->y();
    };
    EXPECT_EQ(y(RailType::CASSIC, 0), 0);
    // Holders further back stand higher, and y grows downwards, so their y is negative. The second
    // rail is 60 above the first and the maglev rail 80 above that, which makes the total of 140.
    // The resend position lies at half of it, 70.
    EXPECT_EQ(y(RailType::CASSIC, 1), -60);
    EXPECT_EQ(y(RailType::MAGLEV, 0), -140);
    EXPECT_EQ(plane->getTotalOffset(), 140);
    EXPECT_EQ(plane->getResendPosition().y, 70);
    EXPECT_EQ(view->getMostRightTrainPosition().x, 600);
}

TEST_F(StationLayout, ATrainPlaneDrawnAgainKeepsTheColumnsOfItsRails) {
    const auto data = make<ThemeData>();
    data->init("<t><a>bare</a><p><a>bare</a><t>TrainPlane</t><h>120</h><dFP>2</dFP><sMX>1</sMX><sMY>1</sMY></p></t>");
    data->addAtlas("bare", make<ThemeAtlas>(nullptr, make<core::ByteArray>(host::Bytes(4, 0)), "bare"));
    show(game.addStation(R"({"width": 120, "rail_count": 2})"), data);
    const auto plane = cast<TrainPlaneNew>(view->getTrainPlane());
    // A reference, so after draw it shows the new rails. The child counts are copied to compare
    // the old state with the new one.
    const auto& rails = plane->trainHolders().getRailHolders(RailType::CASSIC);
    std::vector<int> drawn;
    for (const auto& rail : rails) {
        drawn.push_back(rail->childCount());
    }

    plane->draw();
    plane->setElectrification(true, true);
    ASSERT_EQ(rails.size(), drawn.size());
    for (std::size_t index = 0; index < rails.size(); ++index) {
        // Drawing again and then switching the electrification on adds one child per rail. Columns
        // that were lost or drawn twice would give another number.
        EXPECT_EQ(rails[index]->childCount(), drawn[index] + 1) << "rail " << index;
    }
}

TEST_F(StationLayout, NearPlanesFollowTheCameraFasterThanFarOnes) {
    show(game.addStation(WIDE), theme("station"));
    const auto& planes = view->planes();
    const auto& front = planes.front()->container();
    const auto& back = planes.back()->container();
    EXPECT_GT(planes.front()->speedX(), planes[1]->speedX());
    EXPECT_DOUBLE_EQ(planes.back()->speedX(), Plane::MIN_SPEED_X);
    EXPECT_DOUBLE_EQ(planes.back()->speedY(), Plane::MIN_SPEED_Y);

    const double frontX = front->x();
    const double backX = back->x();
    // At scale 1 a pan of 100 on the screen is also 100 in the planes' own units, so the distances
    // below can be read directly.
    view->cameraController()->getCameraData()->setPlaneScale(1);
    view->movePlanes(100, 0);
    EXPECT_NEAR(front->x() - frontX, 100, 1);
    // The back plane moves at the lowest speed, so it covers about 30 while the front covers 100.
    // The tolerance of 1 leaves room for standing on whole pixels.
    EXPECT_NEAR(back->x() - backX, 30, 1);

    view->movePlanes(0, -100);
    // The front plane doesn't rise above its default place, while the back one does, since a
    // smaller y is higher up.
    EXPECT_EQ(front->y(), planes.front()->defaultY);
    EXPECT_LT(back->y(), planes.back()->defaultY);

    // Zoomed, each plane stands on whole pixels, so that a pan moves it by whole pixels.
    view->cameraController()->setPlaneScale(1.37);
    for (const double dx : {13.0, -7.5, 0.3}) {
        view->movePlanes(dx, -dx);
        for (const auto& each : planes) {
            // A container's position times the scale is its place on the screen, and that product
            // has to be whole, not the position itself: 13 pixels are 13 / 1.37, about 9.49, in
            // the plane's units.
            const double x = each->container()->x() * 1.37;
            const double y = each->container()->y() * 1.37;
            EXPECT_NEAR(x, std::round(x), 1e-9);
            EXPECT_NEAR(y, std::round(y), 1e-9);
        }
    }
}

TEST_F(StationLayout, TheCableCarClimbsTheMountainsBehindItAndMovesWithThem) {
    show(game.addStation(WIDE), theme("station"));
    const auto& planes = view->planes();
    const auto climbs = std::find_if(planes.begin(), planes.end(), [](const Ref<Plane>& plane) {
        const auto& actors = plane->planeDefinition()->actors;
        return std::any_of(actors.begin(), actors.end(), [](const auto& actor) { return actor->type == "cablecar"; });
    });
    // This check has to come before the next one, as climbs + 1 may not be formed from the end of
    // the list.
    ASSERT_NE(climbs, planes.end());
    ASSERT_NE(climbs + 1, planes.end());
    const auto& cable = *climbs;
    // Planes are listed from front to back, so the next one is what shows directly behind the
    // cable car.
    const auto& mountains = *(climbs + 1);
    EXPECT_NEAR(cable->speedX(), mountains->speedX(), 0.01);
    EXPECT_NEAR(cable->speedY(), mountains->speedY(), 0.01);

    // Wherever the camera goes, its upper hut stands lower than the peaks, on the mountains that it climbs.
    view->cameraController()->getCameraData()->setPlaneScale(1);
    // The moves add up, as the camera isn't put back between them: after the third one the pans
    // come to -500 and 20.
    for (const auto [dx, dy] : {std::pair{0.0, 0.0}, {400.0, -60.0}, {-900.0, 80.0}}) {
        view->movePlanes(dx, dy);
        // One frame lets the cable car's actors take their places for the new camera position
        // before their bounds are read.
        cable->onFrame(16);
        const auto hut = cable->container()->getBounds();
        const auto peaks = mountains->container()->getBounds();
        // y grows downwards, so a larger top is a lower one: the hut has to stay more than 40
        // below the peaks.
        EXPECT_GT(hut.top(), peaks.top() + 40) << "after " << dx << ", " << dy;
    }
}

TEST_F(StationLayout, AfterAResizeThatGrowsTheButtonBarTheStationStandsOnItAsAtAFreshStart) {
    show(game.addStation(WIDE), theme("station"));
    const auto camera = view->cameraController()->getCameraData();
    // Both old values are copied as numbers, because the resize changes the camera data and the
    // static offset in place.
    const double lowestBefore = camera->maxCameraY;
    const double barBefore = StationViewConfig::BOTTOM_OFFSET;
    // The interface takes its larger scale from the same resize, after the station has heard of it.
    engine.getContext()->resize({0, 0, 1200, 900});
    delegate->deviceScale = 1.5;
    // Time has to pass here, as the new device scale is set after the resize and the station can
    // take it up only later.
    game.advance(50);
    const double bar = ConfigLogic::getButtonBarHeight(1.5);
    ASSERT_GT(bar, barBefore);
    EXPECT_EQ(StationViewConfig::BOTTOM_OFFSET, bar);
    EXPECT_EQ(camera->maxCameraY, lowestBefore + bar - barBefore);
    // The front plane's parent stands at half the new height less the bar: 450 - bar.
    EXPECT_EQ(view->planes().front()->container()->parent()->y(), 900 * 0.5 - bar);
}

TEST_F(StationLayout, NoGapShowsAtAnyEdgeOrZoom) {
    show(game.addStation(WIDE), theme("station"));
    const auto camera = view->cameraController();
    // Factors this extreme drive the scale to its lower and upper limits. The pans of 100000 then
    // push the camera into the four corners, where a plane that is too small would show the
    // cleared screen.
    for (const double zoom : {0.001, 1000.0}) {
        camera->zoom(zoom, {0, 0});
        for (const auto [dx, dy] : {std::pair{-1e5, -1e5}, {1e5, -1e5}, {-1e5, 1e5}, {1e5, 1e5}}) {
            view->movePlanes(dx, dy);
            drawFrame();
            EXPECT_FALSE(showsAGap()) << "zoom " << camera->getCameraData()->planeScale() << " at " << dx << ", " << dy;
        }
    }
}

TEST_F(StationLayout, TheSkyFollowsTheDayPartAndAnUnknownOneIsDrawnAsTheDay) {
    struct Case {
        const char* dayPart;
        const char* weather;
        int skies;
        // Used as a yes or no, since the number of children in the star layer isn't fixed here.
        // The other two counts are compared exactly.
        int starFields;
        int sunsOrMoons;
    };
    const auto station = theme("station");
    const auto& definition = station->themeDefinition->planes().back();
    // Weather 3 hides the sun. Day part 7 is unknown and gives the same counts as day part 1 in
    // both kinds of weather.
    for (const Case c : {Case{"1", "1", 1, 0, 1}, Case{"1", "3", 1, 0, 0}, Case{"2", "1", 1, 1, 1},
                         Case{"7", "1", 1, 0, 1}, Case{"7", "3", 1, 0, 0}}) {
        const auto sky = make<BackgroundPlane>(
            definition, game.addStation(fmt::format(R"({{"day_part": "{}", "weather": "{}"}})", c.dayPart, c.weather)),
            station->getAtlases(definition->themeAtlasId));
        // The controller comes before init, because init asks it about the ride: the same
        // definition gives another sky below, once classicRide is set.
        sky->setStationController(delegate);
        sky->init();
        EXPECT_EQ(sky->sky()->childCount(), c.skies) << c.dayPart << "/" << c.weather;
        EXPECT_EQ(sky->stars()->childCount() > 0, c.starFields > 0) << c.dayPart << "/" << c.weather;
        EXPECT_EQ(sky->dynamicForeground()->childCount(), c.sunsOrMoons) << c.dayPart << "/" << c.weather;
        sky->destroy();
    }

    // A ride is always a clear day.
    delegate->classicRide = true;
    // Night and weather 3 together would bring stars and could hide the sun, so no stars and one
    // sun show that the station's own values are passed over.
    const auto ride = make<BackgroundPlane>(definition, game.addStation(R"({"day_part": "2", "weather": "3"})"),
                                            station->getAtlases(definition->themeAtlasId));
    ride->setStationController(delegate);
    ride->init();
    EXPECT_EQ(ride->stars()->childCount(), 0);
    EXPECT_EQ(ride->dynamicForeground()->childCount(), 1);
    ride->destroy();
}

TEST_F(StationLayout, ARideStripWithoutAWidthScrollsWithoutWrapping) {
    show(game.addStation(WIDE), theme("trainride"));
    for (const auto& plane : view->planes()) {
        if (const auto strip = as<ScreenPlaneTrainRide>(plane)) {
            // Changes the definition that the plane itself reads, so the next frame meets a strip
            // of width 0. What is checked is that this frame comes to an end.
            const_cast<ThemeDefinitionPlane&>(*strip->planeDefinition()).planeWidth = 0;
            strip->onFrame(16);
        }
    }
    const auto rails = make<zentile::GNode>();
    RideRails ride;
    ride.draw(view->planes().front()->themeAtlas(), *view->planes().front()->planeDefinition(), "83", rails);
    // Without any children, scroll would have nothing to move and the checks below would prove
    // nothing.
    ASSERT_GT(rails->childCount(), 0);
    // Neither width can serve as a step for wrapping: adding 0 gets nowhere, and comparisons such
    // as less or greater with NaN are false. After a scroll of 5000 the leftmost rail and column
    // are therefore still the first ones.
    ride.railWidth = std::numeric_limits<double>::quiet_NaN();
    ride.columnWidth = 0;
    ride.scroll(rails, 5000);
    EXPECT_EQ(ride.leftMostRailId, 0);
    EXPECT_EQ(ride.leftMostColumnId, ride.firstColumnId);
    rails->dispose();
}

} // namespace
} // namespace duzeva::game
