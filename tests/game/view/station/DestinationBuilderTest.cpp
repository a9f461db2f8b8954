/*
 * Loads a destination's layout through a content service backed by a test server and checks which
 * station lines DestinationBuilder draws, in which order, and when it reports the station as
 * ready. A test puts a body on the server, calls loadDestination, lets frames pass with arrive,
 * and then compares the collected ready signals with the planes under the builder's holder. Image
 * factories and the content service are process-wide, so the destructor puts them back for the
 * next test.
 */
#include "game/view/station/buildables/DestinationBuilder.h"
#include "../GameUITest.h"
#include "TestContent.h"
#include "core/platform/Image.h"
#include "game/core/StaticContext.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/services/content/ContentResourceService.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "game/view/station/buildables/StationBuilder.h"
#include "platform/services/HostImage.h"
#include "runtime/Json.h"
#include "support/core/ContentServer.h"
#include "support/game/model/StationGame.h"
#include "zentile2d/node/GNode.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The station of the destination "village", drawn from its layout as the content server gives it: the buildings "a" on
/// the platform, "b" on line 1 and "c" on line 3, and a decoration on line 1.
class DestinationDrawing : public GameUITest {
protected:
    static inline const std::string CDN = TestContent::CDN;

    DestinationDrawing() {
        // The image factories are set before anything is loaded, and the destructor resets them.
        core::Image::init([] { return make<platform::HostImage>(); }, [] { return make<platform::HostImageData>(); });
        game.addDefinitions(R"({"building": [
            {"id": "9", "width": 40, "height": 30, "pivot_x": 20, "pivot_y": 15, "content_width": 4},
            {"id": "8", "width": 20, "height": 20, "pivot_x": 10, "pivot_y": 10, "content_width": 2}],
            "decoration": [{"id": "7", "width": 10, "height": 10, "pivot_x": 5, "pivot_y": 5}]})");
        game.start();
        load(false);
        content = TestContent::serveGameFrom(*game.context, server);
        builder = make<DestinationBuilder>(game.get<IDefinitionsDatabase>().get(), game.stations().get(), content.get(),
                                           framework.get());
        // The signal passes a plain pointer, and storing it as a Ref keeps the station alive for
        // later comparison.
        builder->onStationReady().add(unowned([this](StationVO* station) { ready.push_back(station); }));
    }

    ~DestinationDrawing() override {
        // The builder goes first, while the content service and the game it was made from still
        // exist.
        builder->dispose();
        StaticContext::setContentResourceService(nullptr);
        core::Image::reset();
    }

    void serveLayout() {
        const Value layout = game.stationData(R"({"type": "destination",
            "building": [{"id": "a", "def_id": "9", "x": 0, "y": 0}, {"id": "b", "def_id": "9", "x": 3, "y": 1},
                         {"id": "c", "def_id": "8", "x": 6, "y": 3}],
            "decoration": [{"id": "d", "def_id": "7", "x": 4, "y": 1, "z_index": 1}],
            "blocker": null})");
        // The body is keyed by the full address, the CDN prefix followed by the resource id, so
        // the builder's request must come to exactly this key.
        server.bodies[CDN + ResourcesIdsFactory::getDestinationDataResourceId("village")] = toJson(layout);
    }

    // Runs a fixed 100 frames of 20 ms, two seconds of game time, without looking for a result.
    // Tests that expect nothing to happen therefore wait as long as those that expect a drawing.
    void arrive() {
        for (int frame = 0; frame < 100; ++frame) {
            game.advance(20);
            settle(1);
        }
    }

    // Keeps the holder's child order, so comparing with ElementsAre checks the drawing order as
    // well as which planes exist.
    std::vector<zentile::GNode*> drawnPlanes() const {
        std::vector<zentile::GNode*> planes;
        for (int i = 0; i < builder->holder()->childCount(); ++i) {
            planes.push_back(builder->holder()->getChildAt(i));
        }
        return planes;
    }

    // Members are destroyed in reverse order, so the builder goes before the content service, the
    // server and the game. Keep it declared after them.
    StationGame game;
    core::ContentServer server;
    Ref<ContentResourceService> content;
    Ref<DestinationBuilder> builder;
    std::vector<Ref<StationVO>> ready;
};

TEST_F(DestinationDrawing, ALayoutThatArrivesIsDrawnLineByLineWithoutThePlatform) {
    serveLayout();
    // The station is returned at once, under a placeholder id. The same object is filled when the
    // layout arrives, and it is the one the ready signal passes.
    const auto station = builder->loadDestination("village");
    EXPECT_EQ(station->stationId(), DestinationBuilder::NOT_LOADED_STATION_ID);
    EXPECT_THAT(ready, IsEmpty()) << "nothing before the layout";
    arrive();

    ASSERT_THAT(ready, ElementsAre(station));
    EXPECT_EQ(station->getAllBuildings().size(), 3U);
    // The platform's building is left out: lines 1 and 3 are drawn, 1 first.
    EXPECT_THAT(drawnPlanes(), ElementsAre(builder->getStationBuilder(1)->getHolder().get(),
                                           builder->getStationBuilder(3)->getHolder().get()));

    // Now that the game holds the layout, the next load draws at once.
    ready.clear();
    // No frames pass after this call, so the signal must have come from within it. The count of
    // two planes, not four, shows that the earlier drawing was replaced.
    builder->loadDestination("village");
    EXPECT_THAT(ready, ElementsAre(station));
    EXPECT_EQ(drawnPlanes().size(), 2U);
}

TEST_F(DestinationDrawing, ALayoutThatIsClearedWhileOnItsWayOrArrivesEmptyDrawsNothing) {
    serveLayout();
    builder->loadDestination("village");
    // The layout is on the server, so the request has something to deliver; clearing must keep the
    // late answer from drawing or signalling.
    builder->clear();
    arrive();
    EXPECT_THAT(ready, IsEmpty());
    EXPECT_THAT(drawnPlanes(), IsEmpty());

    // A layout that arrives empty.
    server.bodies[CDN + ResourcesIdsFactory::getDestinationDataResourceId("town")] = "null";
    builder->loadDestination("town");
    arrive();
    EXPECT_THAT(ready, IsEmpty());
    EXPECT_THAT(drawnPlanes(), IsEmpty());
    // Contains lets other messages stand in the log beside this one.
    EXPECT_THAT(game.log.takeMessages(),
                testing::Contains(HasSubstr("Destination not loaded! for destinationId: town")));
}

} // namespace
} // namespace duzeva::game
