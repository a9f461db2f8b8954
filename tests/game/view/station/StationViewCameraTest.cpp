/*
 * Checks how a station camera zooms, pans, is saved as text and gets its first place. The fixture
 * sets the static stage sizes in StationViewConfig and hands the camera a data object that the
 * tests hold too, so they can set a scale or position directly and read back what zoom and
 * movePlanes wrote. The provider tests ask for data by station id, with a store in memory behind
 * them. Stage sizes and storage are static, so the fixture puts them back after a test.
 */
#include "game/view/station/camera/StationViewCamera.h"
#include "core/platform/PersistentStorage.h"
#include "game/core/StationViewConfig.h"
#include "game/view/station/camera/StationViewCameraData.h"
#include "game/view/station/camera/StationViewCameraDataProvider.h"
#include "support/game/model/TestServices.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

// Stands in for the view and counts how often the camera asks it to apply a change.
class CountsApplies final : public IStationViewDelegateCamera {
public:
    void applyCamera() override { ++applies; }
    int applies = 0;
};

class StationCamera : public testing::Test {
protected:
    StationCamera() {
        // The callback captures this and hands out the fixture's store, so the destructor has to
        // reset the storage before the members go.
        core::PersistentStorage::init([this](const std::string& key) {
            EXPECT_EQ(key, "QVL");
            return store;
        });
        // The stage that a new camera shows at scale 1.
        StationViewConfig::STAGE_WIDTH = 800;
        StationViewConfig::STAGE_WIDTH_MEASURED = false;
        StationViewConfig::STAGE_HEIGHT = 720;
        camera->setCameraData(data);
        data->minCameraY = -1000;
        data->maxCameraY = 1000;
        data->cameraX = 0;
    }
    ~StationCamera() override {
        core::PersistentStorage::reset();
        StationViewConfig::STAGE_HEIGHT = _stageHeight;
        StationViewConfig::STAGE_WIDTH = _stageWidth;
        StationViewConfig::STAGE_WIDTH_MEASURED = _stageWidthMeasured;
    }

    // Member initialisers run before the constructor's body, so these three hold the values from
    // before the body overwrites them. The destructor's body still finds them alive.
    const double _stageHeight = StationViewConfig::STAGE_HEIGHT;
    const double _stageWidth = StationViewConfig::STAGE_WIDTH;
    const bool _stageWidthMeasured = StationViewConfig::STAGE_WIDTH_MEASURED;

    Ref<MemorySettings> store = make<MemorySettings>();
    // Has to stay declared before camera, which takes it in its initialiser.
    Ref<CountsApplies> view = make<CountsApplies>();
    Ref<StationViewCamera> camera = make<StationViewCamera>(view);
    Ref<StationViewCameraData> data = make<StationViewCameraData>();
};

TEST_F(StationCamera, AStageOf800ZoomsBetweenItsLimits) {
    // 1.5 * 1.1 = 1.65 would pass the upper limit, so the scale stops at 1.5625, which is 800 /
    // 512. Below, 0.4 * 0.9 = 0.36 stops at 0.390625, which is 800 / 2048.
    data->setPlaneScale(1.5);
    camera->zoom(1.1, {0, 0});
    EXPECT_DOUBLE_EQ(data->planeScale(), 1.5625);
    data->setPlaneScale(0.4);
    camera->zoom(0.9, {0, 0});
    EXPECT_DOUBLE_EQ(data->planeScale(), 0.390625);
    // The limits follow the stage width at the time of the call: after this change the upper one
    // is 2048 / 512 = 4.
    StationViewConfig::STAGE_WIDTH = 2048;
    camera->zoom(100, {0, 0});
    EXPECT_DOUBLE_EQ(data->planeScale(), 4);
}

TEST_F(StationCamera, ZoomKeepsTheSceneryUnderThePoint) {
    camera->zoom(1, {0, 0});
    const double before = data->cameraX;
    camera->zoom(1.25, {200, 0});
    // Here 200 * (0.8 - 1) = -40: the camera moves 40 to the left, so that what was at 200 on the
    // screen is still drawn there.
    EXPECT_DOUBLE_EQ(data->planeScale(), 1.25);
    // point.x * (1 / new - 1 / old)
    EXPECT_DOUBLE_EQ(data->cameraX, before + 200 * (1 / 1.25 - 1));
    EXPECT_GE(view->applies, 2);
}

TEST_F(StationCamera, PanningStaysWithinTheWorld) {
    struct Case {
        double scale;
        double edge;
    };
    // An edge is 2250 less half of what the stage of 800 shows: 2250 - 400 = 1850 at scale 1, and
    // 2250 - 800 = 1450 at scale 0.5.
    for (const Case c : {Case{1, 1850}, Case{0.5, 1450}}) {
        data->setPlaneScale(c.scale);
        camera->movePlanes(-100000, 0);
        EXPECT_DOUBLE_EQ(data->cameraX, -c.edge) << c.scale;
        camera->movePlanes(100000, 0);
        EXPECT_DOUBLE_EQ(data->cameraX, c.edge) << c.scale;
    }
    data->setPlaneScale(2);
    data->cameraX = 0;
    // A pan is given in screen units and divided by the scale: 100 / 2 = 50. In y, 5000 / 2 = 2500
    // is cut to maxCameraY.
    camera->movePlanes(100, 5000);
    EXPECT_DOUBLE_EQ(data->cameraX, 50);
    EXPECT_DOUBLE_EQ(data->cameraY, 1000);
}

TEST_F(StationCamera, IsSavedAsWholeNumbersAndReadBack) {
    data->cameraX = -812.5;
    data->cameraY = -40.2;
    data->setPlaneScale(0.754);
    // The scale is written in hundredths, so 0.754 becomes 75 and reads back as 0.75. The position
    // loses its fraction: -812.5 becomes -812.
    EXPECT_EQ(StationViewCameraDataSerializer::getSerializedString(*data), "-812|-40|75");

    const auto read = StationViewCameraDataSerializer::createFromSerialized("-812|-40|75");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->cameraX, -812);
    EXPECT_EQ(read->cameraY, -40);
    EXPECT_DOUBLE_EQ(read->planeScale(), 0.75);
}

TEST_F(StationCamera, AStoredTextThatIsNotThreeFiniteNumbersIsIgnored) {
    // Besides missing, empty and unreadable fields, a scale of zero or below is refused, and so
    // are nan and inf, which number parsers may accept.
    for (const char* text : {"", "-812", "-812|x|75", "-812||75", "1|2|0", "1|2|-5", "nan|2|75", "1|2|inf", "1|2"}) {
        EXPECT_FALSE(StationViewCameraDataSerializer::createFromSerialized(text)) << text;
    }

    // A damaged entry counts as no entry: the station is placed as a new one, by its width of
    // 2000.
    store->storeString("CD_123_player_5", "-812|oops|75");
    auto provider = make<StationViewCameraDataProvider>("123");
    const auto placed = provider->getStationData("player_5", 2000);
    EXPECT_DOUBLE_EQ(placed->planeScale(), 1);
    EXPECT_DOUBLE_EQ(placed->cameraX, -650);
    EXPECT_EQ(placed->cameraY, 0);
}

TEST_F(StationCamera, ANewStationIsFramedByItsWidth) {
    auto provider = make<StationViewCameraDataProvider>("123");
    const auto narrow = provider->getStationData("player_5", 400);
    // 800 / 1.6 = 500, the station's 400 with 50 to spare on both sides. The station of 2000 at
    // scale 1 gets the same margin: its view starts at -650 - 400 = -1050.
    EXPECT_DOUBLE_EQ(narrow->planeScale(), 1.6);
    EXPECT_DOUBLE_EQ(narrow->cameraX, 0);
    // The provider keeps the data it made for an id, so the width counts just the first time and
    // 9999 changes nothing.
    EXPECT_EQ(provider->getStationData("player_5", 9999), narrow);

    const auto ride = provider->getTrainRideData();
    EXPECT_EQ(ride->cameraX, -1600);
    EXPECT_EQ(ride->cameraY, -400);
    EXPECT_DOUBLE_EQ(ride->planeScale(), 0.8);
}

TEST_F(StationCamera, ANewStationInATallerWindowShowsTheSamePartLarger) {
    // A new camera in windows of one shape, 720 and 1080 high, before the stage is measured and after: it stands at
    // the same place, so that the middle of the screen, where a bought building is set down, shows the same place
    // too, and its scale grows with the height.
    struct Stage {
        double width;
        bool measured;
        double height;
    };
    const auto placed = [](const Stage& stage, int stationWidth) {
        StationViewConfig::STAGE_WIDTH = stage.width;
        StationViewConfig::STAGE_WIDTH_MEASURED = stage.measured;
        StationViewConfig::STAGE_HEIGHT = stage.height;
        // A new provider for each placement, as one provider would return the data it already
        // keeps for player_5. Nothing is stored here, so the place is worked out afresh.
        return make<StationViewCameraDataProvider>("123")->getStationData("player_5", stationWidth);
    };
    for (const int stationWidth : {2000, 400}) {
        for (const auto& [small, large] : {std::pair{Stage{800, false, 720}, Stage{800, false, 1080}},
                                           std::pair{Stage{1280, true, 720}, Stage{1920, true, 1080}}}) {
            SCOPED_TRACE(testing::Message() << "station " << stationWidth << ", window " << large.width);
            const auto before = placed(small, stationWidth);
            const auto after = placed(large, stationWidth);
            EXPECT_DOUBLE_EQ(after->cameraX, before->cameraX);
            // 1080 / 720 = 1.5, whether the width stays at 800 or grows along with the height.
            EXPECT_DOUBLE_EQ(after->planeScale(), before->planeScale() * 1.5);
        }
    }
    const auto wide = placed({800, false, 1080}, 2000);
    EXPECT_DOUBLE_EQ(wide->planeScale(), 1.5);
    EXPECT_DOUBLE_EQ(wide->cameraX, -650);
    // A narrow station still fills most of the stage, as in the lower window.
    EXPECT_DOUBLE_EQ(placed({800, false, 1080}, 400)->planeScale(), 1.6 * 1.5);
}

TEST_F(StationCamera, ANewRideInATallerWindowShowsItsWorldLargerFromTheSamePlace) {
    StationViewConfig::STAGE_HEIGHT = 1080;
    const auto provider = make<StationViewCameraDataProvider>("123");
    const auto classic = provider->getTrainRideData();
    const auto special = provider->getSTrainRideData();
    EXPECT_DOUBLE_EQ(classic->planeScale(), 0.8 * 1.5);
    EXPECT_DOUBLE_EQ(special->planeScale(), 1.5);
    EXPECT_EQ(classic->cameraX, -1600);
    EXPECT_EQ(special->cameraY, -400);
}

TEST_F(StationCamera, OnlyTheStationsOfThePlayerAndOfContractorsAndTheRidesAreStored) {
    auto provider = make<StationViewCameraDataProvider>("123");
    for (const char* id : {"player_5", "contractor_105", "friend_77_3", "destination_12"}) {
        provider->getStationData(id, 2000);
    }
    provider->getTrainRideData();
    provider->getSTrainRideData();
    provider->storeData();
    EXPECT_TRUE(store->isSet("CD_123_player_5"));
    EXPECT_TRUE(store->isSet("CD_123_contractor_105"));
    EXPECT_TRUE(store->isSet("CD_123_classic_tr"));
    EXPECT_EQ(store->loadString("CD_123_special_tr", ""), "-50|-400|100");
    EXPECT_FALSE(store->isSet("CD_123_friend_77_3"));
    EXPECT_FALSE(store->isSet("CD_123_destination_12"));

    auto nextRun = make<StationViewCameraDataProvider>("123");
    // A new station of width 400 would stand at 0, so -650 shows that the place was read from the
    // store.
    EXPECT_DOUBLE_EQ(nextRun->getStationData("player_5", 400)->cameraX, -650);
}

} // namespace
} // namespace duzeva::game
