/*
 * Plays edit mode from press to stored result: pointer events go in, and the item being carried,
 * the panel's buttons, the tasks queued for the server and the station's model are read back. The
 * fixture starts a game with two buildings, serves their pictures from a fake content server and
 * draws the station. Helpers find a building on the screen, hold it until it is picked up, and
 * drag it to a position in plane units. A move reaches the model once it is confirmed; the tests
 * interrupt it by cancelling, redrawing the station, nightfall or the back key. Time passes when a
 * test runs or settles the game, so the waits between steps matter.
 */
#include "../GameUITest.h"
#include "../station/TestContent.h"
#include "core/platform/Image.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/definitions/DayPartDefinition.h"
#include "game/model/gui/IViewController.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/station/BuildableDTO.h"
#include "game/model/station/BuildableEvents.h"
#include "game/model/station/BuildableVO.h"
#include "game/model/station/IStationModel.h"
#include "game/services/content/ContentResourceService.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "game/view/edit/BuildableGUIController.h"
#include "game/view/edit/DummyBuildable.h"
#include "game/view/edit/EditModeController.h"
#include "game/view/gui/BaseViewController.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/gui/RootUIController.h"
#include "game/view/station/StationController.h"
#include "game/view/station/StationView.h"
#include "game/view/station/buildables/BuildableImage.h"
#include "game/view/station/buildables/IBuildableGraphic.h"
#include "game/view/station/planes/BuildPlane.h"
#include "host/Image.h"
#include "host/testing/OffscreenGraphics.h"
#include "platform/services/HostImage.h"
#include "support/core/ContentServer.h"
#include "support/game/model/StationGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/touch/TouchManager.h"
#include "ui/view/View.h"
#include "zentile2d/components/GCameraController.h"
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/context/GCamera.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/geom/GRectangle.h"
#include "zentile2d/input/GMouseInput.h"
#include "zentile2d/node/GNode.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::Contains;
using testing::HasSubstr;

/// The main screen over the station, with nothing on it.
class BareHud final : public BaseViewController {
public:
    static void describe(ClassBuilder<BareHud>& c) { c.base<BaseViewController>(); }
    ControllerKind kind() const override { return ControllerKind::MainHud; }
};

// The root UI opens the main screen by name, so the name has to be mapped to a class before that
// screen can be shown.
void registerBareHud(ControllerTables& tables) {
    tables.screens->mapClass<BareHud>(ScreenName::MAIN_UI);
}

/// Edit mode over the main station of a running game, driven by the pointer as a player drives it. Build line 2,
/// drawn at 0.8, has grid cells of 8 units; on it stand the depot "9" (4 cells, at cell 5) and the shed "8" (2 cells,
/// at cell 1), of the 20 cells from -10 to 9.
class EditMode : public GameUITest {
protected:
    static inline const std::string CDN = TestContent::CDN;

    EditMode() {
        // The image factories are static, so they are installed before a picture is decoded and
        // reset again in the destructor.
        core::Image::init([] { return make<platform::HostImage>(); }, [] { return make<platform::HostImageData>(); });
        // Definitions and station data are added before the game starts, because it starts from
        // them. Theme "2" is there for the second station that one of the tests visits.
        game.addDefinitions(R"({"building": [
            {"id": "9", "width": 40, "height": 30, "pivot_x": 20, "pivot_y": 15, "content_width": 4},
            {"id": "8", "width": 20, "height": 20, "pivot_x": 10, "pivot_y": 10, "content_width": 2}],
            "theme": [{"id": "2", "sound_config": "{\"music\": {}, \"fx\": []}"}]})");
        // `x` counts cells: the depot covers cells 5 to 8 and the shed cells 1 and 2, which leaves
        // 3 and 4 free between them.
        game.addData(R"({"station": {"1": {"building": [{"id": "depot", "def_id": "9", "x": 5, "y": 2},
                                                        {"id": "shed", "def_id": "8", "x": 1, "y": 2}]}}})");
        game.start();
        StaticContext::setLocalization(texts);
        load(false);
        addStationCamera();
        game.context->mapBorrowed<ui::UIFactory>(factory);
        content = TestContent::serveGameFrom(*game.context, server);
        TestContent::serveTheme(server, "station", "1");
        // Each building gets a plain opaque picture at twice its definition's size, 80 x 60 for
        // the depot, stored under the address that the game's own id factory yields for its
        // texture.
        for (const auto& [id, width, height] : {std::tuple{"9", 40, 30}, {"8", 20, 20}}) {
            const auto picture = host::Image(width * 2, height * 2, {150, 90, 60, 255}).encodePng();
            server.bodies[CDN + ResourcesIdsFactory::getBuildableTextureResourceId(
                                    ObjectType::BUILDING, id, true, false)] = std::string(host::viewAsText(picture));
        }

        // The controller gets its dependencies from the context before it is initialized, and the
        // pictures are on the server before the station is first drawn.
        station = make<StationController>();
        game.context->injectInto(station);
        station->initialize();
        drawMainStation(game, *station);
    }

    // The station goes first, while the game it works with still runs. The game is then stopped
    // and given a little time, and the static services are cleared last, since they outlive the
    // fixture and would carry over into the next test.
    ~EditMode() override {
        station->destroy();
        game.stop();
        game.advance(100);
        settle(1);
        StaticContext::setContentResourceService(nullptr);
        core::Image::reset();
        ui::TouchManager::reset();
    }

    void run(double milliseconds) { runWithGame(game, milliseconds); }

    Ref<EditModeController> editMode() const { return station->getEditModeController(); }
    Ref<BuildableGUIController> panel() const { return editMode()->buildableGUIController(); }
    Ref<ui::IHaveInteraction> control(const std::string& id) const {
        return as<ui::IHaveInteraction>(panel()->mainView()->componentsMap().get(id));
    }

    /// Where a node's point shows on the screen, through the camera that draws it.
    static zentile::GPoint onScreen(zentile::GNode* node, zentile::GPoint local) {
        // A node takes the camera group of its nearest ancestor, itself included, that has one
        // set. With none set, all bits stay on and a camera of whatever non-zero group matches.
        int group = ~0;
        for (Ref<zentile::GNode> at = node; at; at = at->parent()) {
            if (at->cameraGroup() != 0) {
                group = at->cameraGroup();
                break;
            }
        }
        const zentile::GPoint world = node->localToWorld(local);
        // Searches the scene depth first and stops at the first camera whose group shares a bit
        // with the node's. The lambda calls itself, which is why it is held in a std::function and
        // captures by reference.
        const std::function<zentile::GCameraController*(zentile::GNode*)> cameraOf =
            [&](zentile::GNode* at) -> zentile::GCameraController* {
            if (const auto camera =
                    as<zentile::GCameraController>(at->getComponent(classOf<zentile::GCameraController>()));
                camera && (camera->z2d_contextCamera->group & group) != 0) {
                return camera;
            }
            for (int i = 0; i < at->childCount(); ++i) {
                if (const auto found = cameraOf(at->getChildAt(i))) {
                    return found;
                }
            }
            return nullptr;
        };
        const auto camera = cameraOf(zentile::Zentile2D::getInstance()->root());
        // Without a matching camera the world point is taken as the screen point.
        return camera ? camera->worldToScreen(world) : world;
    }

    /// The middle of a placed building's picture on the screen.
    zentile::GPoint buildingOnScreen(const std::string& id) const {
        const auto plane = station->stationView()->getBuildplanes()[2];
        const auto building = game.mainStation()->getBuilding(id);
        const auto holder = plane->getBuildableHolder(building);
        // The holder can have other children beside the picture, so the building's own graphic is
        // recognised by the node's user data.
        for (int i = 0; i < holder->childCount(); ++i) {
            const auto node = holder->getChildAt(i);
            if (const auto graphic = as<IBuildableGraphic>(node->userData);
                graphic && graphic->buildable() == building) {
                // The bounds are taken in the node's own space, because onScreen applies the
                // node's transforms itself. Bounds already in world space would be transformed
                // twice.
                const auto bounds = node->getBounds(node);
                return onScreen(node, {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
            }
        }
        // This marks the test as failed but lets it go on with the point 0, 0. Tests can therefore
        // call the helper just to check that a building is drawn, and ignore the result.
        ADD_FAILURE() << id << " is not drawn";
        return {};
    }

    void pointer(const char* type, zentile::GPoint at) { send(type, at.x, at.y); }

    /// The game's root UI over this station, with the main screen open, so that the back key goes where it goes in
    /// the game.
    Ref<RootUIController> openRootUI() {
        // The station is mapped before the injection, so that the root UI can be given this one.
        // The context borrows it; the fixture keeps the ownership.
        game.context->mapBorrowed<IStationController>(station);
        const auto made = make<RootUIController>(registerBareHud);
        game.context->injectInto(made);
        made->init();
        made->showViewScreen(ScreenName::MAIN_UI, nullptr);
        return made;
    }
    static void back(RootUIController* rootUI) {
        rootUI->onBackButtonDown(unowned([] {}));
    }

    /// A press on the depot, held for `milliseconds` while the pointer moves `drift` to the right, a pixel a frame.
    void holdDepot(double milliseconds, int drift = 0) {
        // The position is read once, before the press, so later points are offsets from where the
        // pointer went down.
        const auto at = buildingOnScreen("depot");
        pointer(zentile::GMouseInputType::MOUSE_DOWN, at);
        run(100);
        for (int moved = 1; moved <= drift; ++moved) {
            pointer(zentile::GMouseInputType::MOUSE_MOVE, {at.x + moved, at.y});
            run(20);
        }
        // The first 100 ms and the 20 ms of each move are part of the hold. For 1000 ms with a
        // drift of 15 that is 100 + 300, which leaves 600. `milliseconds` must be at least 100 +
        // 20 x `drift`, or the rest turns negative.
        run(milliseconds - 100 - 20 * drift);
        pointer(zentile::GMouseInputType::MOUSE_UP, {at.x + drift, at.y});
        run(100);
    }

    /// Drags the picked-up item by the pointer, a few pixels at a time, until it stands at `gridX`.
    void dragItemTo(int gridX) {
        // An ASSERT that fails in here ends the helper but not the calling test, which goes on
        // with its next line.
        const auto item = editMode()->dummyBuildable();
        ASSERT_TRUE(item);
        const auto bounds = item->node()->getBounds(item->node());
        // Above the grid of the item's cells, which lies over its foot.
        zentile::GPoint at = onScreen(item->node(), {bounds.x + bounds.width / 2, bounds.y + bounds.height / 4});
        pointer(zentile::GMouseInputType::MOUSE_DOWN, at);
        run(40);
        // Two pixels a move, towards the target. The depot starts at 5 x 8 = 40, so a target of
        // -80 drags it to the left.
        const double step = item->gridX() > gridX ? -2 : 2;
        {
            const Undrawn undrawn(*this);
            // The item's reported position ends the loop, not a computed distance, so neither the
            // camera's zoom nor the snapping to cells has to be known here. The limit of 400 moves
            // stops a drag that cannot reach its target, and the check after the release then
            // reports it.
            for (int moves = 0; moves < 400 && item->gridX() != gridX; ++moves) {
                at.x += step;
                pointer(zentile::GMouseInputType::MOUSE_MOVE, at);
                settle(1);
            }
        }
        pointer(zentile::GMouseInputType::MOUSE_UP, at);
        run(100);
        ASSERT_EQ(item->gridX(), gridX);
    }

    // Members are built in this order and destroyed in reverse, so the display is there before the
    // game and outlasts both the game and the station.
    host::OffscreenGraphics display{1280, 720};
    StationGame game;
    core::ContentServer server;
    Ref<ContentResourceService> content;
    Ref<StationController> station;
};

TEST_F(EditMode, AHoldOpensEditModeWithTheBuildingPickedUpUnlessThePointerWandersOff) {
    // The pointer passes the limit at its 11th pixel, 320 ms into the press. The full second is
    // still held, so the movement and not the time is what ends this hold.
    holdDepot(1000, 15);
    EXPECT_FALSE(game.stations()->inEditMode()) << "a move of more than 10 ends the hold";
    holdDepot(500);
    EXPECT_FALSE(game.stations()->inEditMode()) << "too short";

    // A drift of 8 stays within the limit, so a slightly unsteady finger still picks the building
    // up.
    holdDepot(1000, 8);
    ASSERT_TRUE(game.stations()->inEditMode());
    ASSERT_TRUE(editMode()->dummyBuildable());
    EXPECT_EQ(editMode()->dummyBuildable()->buildableDTO()->id, "depot");
    EXPECT_TRUE(control("btnOk")->visible());
    screenshot("edit-picked-up");
}

TEST_F(EditMode, EditModeStartedWhileTheStationIsBetweenTwoDrawingsTouchesNoDestroyedPlane) {
    // A gift placed from another station goes home and starts edit mode at once, before home is drawn.
    station->stationView()->clean();
    // Makes sure the test really runs in the gap: with planes in the list, the two calls below
    // would prove nothing.
    EXPECT_TRUE(station->stationView()->getBuildplanes().empty());
    EXPECT_NO_THROW(game.stations()->startEditMode(true));
    EXPECT_NO_THROW(game.stations()->startEditMode(false));
}

TEST_F(EditMode, APlacementStartedWhileTheStationIsDrawnAgainBeginsOnceItsPlanesAreThere) {
    // A gift placed from a friend's station goes home, starts edit mode and the placement at once, while home's
    // scenery is still loading.
    const auto visit = [&](const std::string& stationUid) {
        game.stations()->changeCurrentStation(stationUid);
        station->stationChange();
    };
    visit(game.addStation(R"({"id": 2, "is_main": false, "station_index": 1, "theme": "2"})")->uniqueId());
    run(1000);
    // No time runs between here and the dispatch, so home has no planes yet when the placement
    // starts.
    visit(TestGame::MAIN_STATION);
    ASSERT_TRUE(station->stationView()->getBuildplanes().empty());
    game.stations()->startEditMode(true);
    const auto shed = StaticContext::getDefinitions()->getDefinition(ObjectType::BUILDING, "8");
    ASSERT_TRUE(shed);
    auto placement = make<BuildablePlacementEvent>(BuildablePlacementEvent::START, shed);
    placement->giftKey = "gift-1";
    EXPECT_NO_THROW(game.context->dispatch(placement));
    // The request is accepted but has no plane to stand on, so no item exists yet. It has to be
    // kept until the drawing is done.
    EXPECT_FALSE(editMode()->dummyBuildable());

    run(4000);
    ASSERT_FALSE(station->stationView()->getBuildplanes().empty());
    ASSERT_TRUE(game.stations()->inEditMode());
    ASSERT_TRUE(editMode()->dummyBuildable()) << "the placement begins on the station drawn";
    EXPECT_EQ(editMode()->dummyBuildable()->buildableDTO()->getDefId(), "8");
    // The gift key has to survive the wait along with the definition, as it ties the placement to
    // the gift.
    EXPECT_EQ(editMode()->dummyBuildable()->buildableDTO()->giftKey, "gift-1");
    EXPECT_TRUE(control("btnCancel")->visible());
}

TEST_F(EditMode, AStationDrawnAgainUnderAnItemBeingPlacedPutsTheItemBackOnTheNewDrawing) {
    // As when the player, carrying an item in edit mode, opens the station list and visits the station shown.
    const auto shed = StaticContext::getDefinitions()->getDefinition(ObjectType::BUILDING, "8");
    ASSERT_TRUE(shed);
    // The two rounds differ in what is carried: a building that the station already has, or a new
    // one that it has not stored yet.
    for (const bool pickedUp : {true, false}) {
        SCOPED_TRACE(pickedUp ? "the depot, picked up" : "a new shed");
        if (pickedUp) {
            holdDepot(1000);
        } else {
            game.stations()->startEditMode(true);
            game.context->dispatch(make<BuildablePlacementEvent>(BuildablePlacementEvent::START, shed));
        }
        ASSERT_TRUE(editMode()->dummyBuildable());
        const auto planeBefore = station->stationView()->getBuildplanes().at(2);

        // The station changed to is the one already shown, so the model stays the same and the
        // drawing alone is replaced.
        game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
        ASSERT_NO_THROW(station->stationChange());
        run(1000);
        ASSERT_FALSE(station->stationView()->getBuildplanes().empty());
        EXPECT_NE(station->stationView()->getBuildplanes().at(2), planeBefore) << "drawn anew";
        EXPECT_TRUE(game.stations()->inEditMode());
        EXPECT_FALSE(editMode()->dummyBuildable());
        EXPECT_EQ(game.mainStation()->getBuilding("depot")->x(), 5) << "where it stood";
        // Two buildings in both rounds: the depot was neither lost nor doubled, and the
        // unconfirmed shed was not added.
        EXPECT_EQ(game.mainStation()->getAllBuildings().size(), 2u);
        if (pickedUp) {
            screenshot("edit-drawn-again");
        }
        // The next round has to start outside edit mode, as this one did.
        game.stations()->endEditMode(false);
        run(500);
    }
}

TEST_F(EditMode, ADropAtMinusEightyOnCellsOfEightStoresCellMinusTen) {
    holdDepot(1000);
    ASSERT_TRUE(game.stations()->inEditMode());
    // The expected cell rests on this plane's scale: -80 / 8 = -10. On a plane of another scale
    // the same position would be another cell.
    ASSERT_EQ(editMode()->getSelectedPlaneIndex(), 2);
    dragItemTo(-80);
    ASSERT_TRUE(control("btnOk")->visible());
    // Empties the queue, so that what is found after the confirmation comes from the confirmation.
    game.takeTasks();

    control("btnOk")->onTriggered().dispatch();
    run(100);
    EXPECT_THAT(game.takeTasks(), Contains(HasSubstr(R"("x":-10)")));
    // Cell -10 is the first of the line. The depot now covers -10 to -7, so the lowest allowed
    // position is stored with its sign and without being shifted.
    EXPECT_EQ(game.mainStation()->getBuilding("depot")->x(), -10);
}

TEST_F(EditMode, OnATakenCellTheBuildingCannotBeConfirmedAndCancellingPutsItBack) {
    // The drag may pan the station a little at the screen's edge, which leaves the depot where it stands on its plane.
    const auto onItsPlane = [&] {
        const auto plane = station->stationView()->getBuildplanes()[2]->container();
        return buildingOnScreen("depot").x - onScreen(plane.get(), {0, 0}).x;
    };
    const double depotBefore = onItsPlane();
    holdDepot(1000);
    ASSERT_TRUE(game.stations()->inEditMode());
    // At cell 2 the depot would cover cells 2 to 5, and cell 2 belongs to the shed.
    dragItemTo(2 * 8);
    EXPECT_FALSE(control("btnOk")->visible()) << "the shed stands on cells 1 and 2";
    screenshot("edit-taken");
    game.takeTasks();

    control("btnCancel")->onTriggered().dispatch();
    run(100);
    EXPECT_FALSE(editMode()->dummyBuildable());
    // Cancelling queues nothing for the server, since the model was not changed during the drag.
    EXPECT_TRUE(game.takeTasks().empty());
    EXPECT_EQ(game.mainStation()->getBuilding("depot")->x(), 5);
    EXPECT_FALSE(editMode()->movedOriginal()) << "nothing is being moved any more";
    EXPECT_NEAR(onItsPlane(), depotBefore, 1e-6) << "the depot is drawn at its place again";
}

TEST_F(EditMode, APutBackBuildingLeavesNoneOfItsPicturesOrGridCellsBehind) {
    // The run of a second after cancelling gives nodes and pictures time to be released before
    // they are counted.
    const auto pickUpAndPutBack = [&](int gridX) {
        holdDepot(1000);
        ASSERT_TRUE(game.stations()->inEditMode());
        dragItemTo(gridX);
        control("btnCancel")->onTriggered().dispatch();
        run(1000);
        ASSERT_FALSE(editMode()->dummyBuildable());
    };
    // The first opening makes what edit mode keeps.
    pickUpAndPutBack(-80);
    const int sprites = classOf<zentile::GSprite>().liveCount();
    const int nodes = classOf<zentile::GNode>().liveCount();
    // A second round at another cell, -9 instead of -10, must bring both counts back to exactly
    // what they were after the first.
    pickUpAndPutBack(-72);
    EXPECT_EQ(classOf<zentile::GSprite>().liveCount(), sprites);
    EXPECT_EQ(classOf<zentile::GNode>().liveCount(), nodes);
}

TEST_F(EditMode, ABuildingTakenOffTheStationFreesItsPictureAndLeavesTheOthersDrawn) {
    const int images = classOf<BuildableImage>().liveCount();
    ASSERT_TRUE(game.mainStation()->removeBuilding("shed"));
    run(1000);
    // Exactly one picture less: a higher count would mean that the shed's is still held, a lower
    // one that the depot's went too.
    EXPECT_EQ(classOf<BuildableImage>().liveCount(), images - 1);
    buildingOnScreen("depot");
    screenshot("edit-shed-removed");
}

TEST_F(EditMode, NightfallDuringAMovePutsTheBuildingBackWhereItStood) {
    holdDepot(1000);
    ASSERT_TRUE(game.stations()->inEditMode());
    // The item has been set down but not confirmed when night falls, so the model still has the
    // depot at cell 5.
    dragItemTo(-80);
    game.takeTasks();

    game.mainStation()->setDayPartDef(game.definition<DayPartDefinition>("1"));
    run(1000);
    EXPECT_FALSE(editMode()->dummyBuildable()) << "the station is drawn anew, without the item being carried";
    EXPECT_FALSE(editMode()->movedOriginal());
    // This flag is static: left set, it would outlast the station drawn here.
    EXPECT_FALSE(EditModeController::movingDummy);
    EXPECT_TRUE(game.takeTasks().empty());
    EXPECT_EQ(game.mainStation()->getBuilding("depot")->x(), 5);
    buildingOnScreen("depot");
}

TEST_F(EditMode, TheBackKeyPutsADraggedBuildingBackCancelsOneSetDownAndOtherwiseLeavesEditMode) {
    const auto rootUI = openRootUI();
    holdDepot(1000);
    ASSERT_TRUE(game.stations()->inEditMode());
    ASSERT_TRUE(editMode()->dummyBuildable());

    // While the finger still drags it, the building goes back to where it stood, and edit mode stays.
    const auto item = editMode()->dummyBuildable();
    const auto bounds = item->node()->getBounds(item->node());
    zentile::GPoint at = onScreen(item->node(), {bounds.x + bounds.width / 2, bounds.y + bounds.height / 4});
    // Grabs the item as dragItemTo does, but without the release, because the back key has to
    // arrive in the middle of the drag. Twelve moves of 2 pixels take the pointer 24 to the left.
    pointer(zentile::GMouseInputType::MOUSE_DOWN, at);
    run(40);
    for (int moves = 0; moves < 12; ++moves) {
        at.x -= 2;
        pointer(zentile::GMouseInputType::MOUSE_MOVE, at);
        settle(1);
    }
    ASSERT_TRUE(EditModeController::movingDummy);
    back(rootUI);
    EXPECT_FALSE(editMode()->dummyBuildable());
    EXPECT_FALSE(EditModeController::movingDummy);
    EXPECT_FALSE(editMode()->movedOriginal());
    EXPECT_TRUE(game.stations()->inEditMode());
    // The release arrives after the item is gone. It must not be taken for a drop, so the depot is
    // still expected at cell 5.
    pointer(zentile::GMouseInputType::MOUSE_UP, at);
    run(100);
    EXPECT_EQ(game.mainStation()->getBuilding("depot")->x(), 5);

    back(rootUI);
    EXPECT_FALSE(game.stations()->inEditMode()) << "with nothing picked up, the back key leaves edit mode";
    run(1000);

    // A building picked up and set down, but not confirmed: the back key cancels it, as the cancel button does.
    holdDepot(1000);
    ASSERT_TRUE(game.stations()->inEditMode());
    // At cell -1 the depot would cover -1 to 2 and overlap the shed. Cancelling does not need a
    // valid place.
    dragItemTo(-8);
    ASSERT_FALSE(EditModeController::movingDummy);
    game.takeTasks();
    back(rootUI);
    run(100);
    EXPECT_FALSE(editMode()->dummyBuildable());
    EXPECT_TRUE(game.stations()->inEditMode()) << "edit mode that a hold opened stays open, as after the cancel button";
    EXPECT_TRUE(game.takeTasks().empty()) << "nothing was moved";
    EXPECT_EQ(game.mainStation()->getBuilding("depot")->x(), 5);
    // The root UI is ended here, while the station and the context it was given still exist; the
    // fixture's destructor takes those down later.
    rootUI->destroy();
}

} // namespace
} // namespace duzeva::game
