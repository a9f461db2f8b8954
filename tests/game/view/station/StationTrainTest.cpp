/*
 * Tests trains as the station and the screens show them: layout, wheel poses, cargo looks,
 * drawing, culling, taps, highlighting and pooling. Most tests make a model, turn it into a
 * ZentileTrain with onStation or inScreen, and let settle finish the parts' loads. Then they
 * change the model or send pointer input and look at nodes, drawn rectangles or recorded taps. A
 * part whose container is not served becomes a placeholder, which many layout tests use on
 * purpose. Trains in shownTrains are disposed by the fixture, so a test that disposes one itself
 * clears the list.
 */
#include "DrawablesTest.h"
#include "game/definitions/structure/SNode.h"
#include "game/definitions/structure/Structure.h"
#include "game/model/train/TrainRenderData.h"
#include "game/model/train/TrainState.h"
#include "game/view/gui/GameGUISpineSkin.h"
#include "game/view/station/IStationControllerViewDelegate.h"
#include "game/view/station/RegisterStationPrototypes.h"
#include "game/view/station/train/DuzevaSpineComponent.h"
#include "game/view/station/train/TrainPart.h"
#include "game/view/station/train/ZentileTrain.h"
#include "game/view/station/weather/SmokeParticleModules.h"
#include "game/view/station/weather/WeatherParticleModules.h"
#include "game/view/train/TrainGUISkin.h"
#include "host/Savings.h"
#include "ui/zentile/ZentileFramework.h"
#include "zentile2d/node/GKeptDraws.h"
#include "zentile2d/proto/GPrototypeFactory.h"

namespace duzeva::game {
namespace {

using testing::ElementsAre;

/// Remembers the taps that reach the station controller.
class TapRecorder final : public IStationControllerViewDelegate {
public:
    bool isInAnyTrainride() const override { return false; }
    bool isClassicTrainrideActive() const override { return false; }
    bool isSpecialTrainrideActive() const override { return false; }
    Ref<ITrainModelDelegate> getClassicTrainrideTrainModel() const override { return nullptr; }
    double getDeviceScale() const override { return 1; }
    std::optional<std::vector<Ref<ChestVO>>> getChestsAtCurrentStationOwner() const override { return {}; }
    Ref<IGameHintsService> getGameHintsService() const override { return nullptr; }
    void playFx(const std::string&) override {}
    void updateBuildableGUIPosition() override {}
    void clickoutChest(const std::string&) override {}
    void clickoutBalloon(const std::string&) override {}
    void clickoutLoot(const std::string& lootId) override { taps.push_back("loot " + lootId); }
    void onTrainClick(const std::string& trainUid, int wagonIndex) override {
        // The entry is the train's uid and the index of the tapped part: -1 for the locomotive, 0
        // for the first wagon.
        taps.push_back(trainUid + " " + std::to_string(wagonIndex));
    }

    std::vector<std::string> taps;
};

class StationTrain : public DrawablesTest {
protected:
    StationTrain() { addCamera(); }

    ~StationTrain() override {
        // Trains still listed are ended here. Those that a test has disposed must be off the list
        // by now, or they would be disposed twice.
        for (const auto& shown : shownTrains) {
            shown->dispose();
        }
        // Static, so it would carry over into the next test.
        TrainRenderData::currentTime = 0;
    }

    /// On the station at (400, 300), which the camera shows at the same point of the screen.
    Ref<ZentileTrain> onStation(TrainModel* model) {
        // Set before the train is made, which takes its place from the model's render data. The
        // nose ends up at x 400 and the parts to its left.
        model->renderData()->x = 400;
        const auto shown = TrainFactory2::createTrain2(true, model, ZentileTrain::PIVOT_LEFT_TOP, true);
        // The factory leaves the delegate unset, also on a train from the pool, so it has to be
        // given here for taps to arrive.
        shown->stationControllerDelegate = delegate;
        shown->getNode()->setY(300);
        root->addChild(shown->getNode());
        shownTrains.push_back(shown);
        return shown;
    }

    /// On the station, its pictures settled and a frame drawn, ready for the pointer.
    Ref<ZentileTrain> readyOnStation(TrainModel* model) {
        const auto shown = onStation(model);
        settle();
        host.step();
        return shown;
    }

    /// In a screen, without a node.
    Ref<ZentileTrain> inScreen() {
        // Made directly instead of by the factory, so it has no model until setTrain and does not
        // enter the pool when disposed. setup has to run before parts are added.
        const auto shown = make<ZentileTrain>();
        shown->setup(true);
        shownTrains.push_back(shown);
        return shown;
    }

    static double alphaOf(const TrainPart& part, const std::string& nodeName) {
        // Without this update the nodes would still hold the values of the pose before.
        part.structure()->update();
        for (const auto& node : part.structure()->nodes()) {
            if (node->name == nodeName) {
                return node->worldAlpha();
            }
        }
        // No alpha is negative, so a missing node cannot pass for a transparent one.
        return -1;
    }

    static bool shows(const TrainPart& part, const std::string& nodeName) {
        part.structure()->update();
        for (const auto& node : part.structure()->nodes()) {
            if (node->name == nodeName) {
                return node->worldVisible();
            }
        }
        // A missing node looks the same as a hidden one. Tests should therefore also expect true
        // for the same name at some point.
        return false;
    }

    Ref<TapRecorder> delegate = make<TapRecorder>();
    std::vector<Ref<ZentileTrain>> shownTrains;
};

TEST_F(StationTrain, TheWheelsTurnNinetyFramesForEachTurnDistance) {
    // In this animation the alpha of "load" grows with the frame, from 0 at frame 0 to 1 at frame
    // 90, so the alpha tells which frame is shown.
    servePart(loco(), trainPart("wheel_1", 91, 90));
    const auto shown = inScreen();
    shown->addLoco(loco());
    settle();
    const auto part = shown->getLocoPart();
    ASSERT_TRUE(part->isCompleted());

    TrainRenderData renderData;
    // 45 units give frame 45 and alpha 0.5. After 90 units the last frame is shown instead of the
    // first one again, and going back to 0 must also turn the wheels back.
    for (const auto [travelled, frame] : {std::pair{45.0, 45}, {90.0, 90}, {0.0, 0}}) {
        // The wheels follow the distance from startPos, not travelX itself, so both are shifted by
        // 100 here.
        renderData.travelX = 100 + travelled;
        renderData.startPos = 100;
        part->updateAnims(renderData);
        EXPECT_DOUBLE_EQ(alphaOf(*part, "load"), frame / 90.0) << travelled;
    }
}

// A standing part draws its pictures from where it kept them, so each pose of its wheels must reach the pictures
// drawn, and a part that stands must draw as it did.
TEST_F(StationTrain, AStandingPartDrawsEachPoseOfItsWheels) {
    servePart(loco(), trainPart("wheel_1", 91, 90));
    const auto model = train({});
    const auto shown = onStation(model);
    settle();
    ASSERT_TRUE(shown->getLocoPart()->isCompleted());
    // The alpha of each corner that a frame draws.
    const auto drawnAlphas = [&] {
        // The part takes its pose in update, so this must run before the frame is drawn.
        shown->update(16, 0, 800);
        drawFrame();
        std::vector<float> alphas;
        for (const auto& draw : host.graphics.draws) {
            for (const auto& corner : draw.vertices) {
                alphas.push_back(corner.color.alpha);
            }
        }
        return alphas;
    };

    TrainRenderData& drive = *model->renderData();
    drive.startPos = 100;
    // Poses come twice in a row, so that the second frame can be drawn from what was kept, and the
    // next pose shows whether the kept drawing was given up. The last one goes backwards: 18 of 90
    // gives 0.2.
    for (const auto [travelled, alpha] :
         {std::pair{45.0, 0.5F}, {45.0, 0.5F}, {90.0, 1.0F}, {90.0, 1.0F}, {18.0, 0.2F}}) {
        drive.travelX = 100 + travelled;
        // Four equal alphas, one for each corner of the single picture.
        EXPECT_THAT(drawnAlphas(), ElementsAre(alpha, alpha, alpha, alpha)) << travelled;
    }
}

TEST_F(StationTrain, AFullCargoWagonShowsItsLoadAndHidesTheEmptyLook) {
    // The node names decide what is shown: "mat_full" only on a full wagon, "mat_empty_body" only
    // on an empty one.
    servePart(wagon("7"), trainPart("mat_full"));
    servePart(wagon("9"), trainPart("mat_empty_body"));
    const auto shown = inScreen();
    shown->addWagon(wagon("7"), 0);
    shown->addWagon(wagon("9"), 1);
    // The structures can be looked at only once the parts have loaded. Until setIsFull says
    // otherwise, a wagon counts as full.
    settle();
    const auto full = shown->getWagonPart(0);
    const auto empty = shown->getWagonPart(1);
    ASSERT_TRUE(full->isCompleted() && empty->isCompleted());

    EXPECT_TRUE(shows(*full, "mat_full"));
    EXPECT_FALSE(shows(*empty, "mat_empty_body"));
    full->setIsFull(false);
    empty->setIsFull(false);
    EXPECT_FALSE(shows(*full, "mat_full"));
    EXPECT_TRUE(shows(*empty, "mat_empty_body"));
}

TEST_F(StationTrain, PartsLieLeftOfTheNoseAtHalfTheirWidth) {
    // On a station a part takes half its own width. The locomotive of 200 covers -100 to 0, and
    // each wagon of 100 takes the next 50, which gives -150 and -200 and a train 200 long.
    const auto shown = onStation(train({"11", "11"}, "3"));
    EXPECT_DOUBLE_EQ(shown->getLocoPart()->width(), 200);
    EXPECT_DOUBLE_EQ(shown->getLocoPart()->x(), -100);
    EXPECT_DOUBLE_EQ(shown->getWagonPart(0)->x(), -150);
    EXPECT_DOUBLE_EQ(shown->getWagonPart(1)->x(), -200);
    EXPECT_DOUBLE_EQ(shown->width(), 200);
}

TEST_F(StationTrain, AMissingContainerShowsThePlaceholderAndTheTrainStillWorks) {
    const auto model = train({"7"});
    const auto shown = onStation(model);
    // Lets the load of the unserved containers fail, so that what is seen afterwards is the final
    // placeholder and not a part still loading.
    settle();
    EXPECT_FALSE(shown->getLocoPart()->isCompleted());
    EXPECT_DOUBLE_EQ(shown->getLocoPart()->width(), 400);
    EXPECT_DOUBLE_EQ(shown->getLocoPart()->height(), PLACEHOLDER_HEIGHT);

    // The locomotive covers 200 units left of the nose, the wagon 100 before it; both stand on y 300, give or take the
    // rounding of half their height.
    EXPECT_THAT(drawFrame(),
                ElementsAre(zentile::GRectangle{200, 294.5, 200, 5}, zentile::GRectangle{100, 294.5, 100, 5}));
    // 390 lies on the locomotive, which covers 200 to 400, and 150 on the wagon, which covers 100
    // to 200. Placeholders take taps like finished parts.
    click(390, 298);
    click(150, 298);
    EXPECT_THAT(delegate->taps, ElementsAre(model->uid() + " -1", model->uid() + " 0"));
}

TEST_F(StationTrain, APressThatMovesTenUnitsIsNoTap) {
    const auto model = train({"7"});
    readyOnStation(model);
    // Nine units still make a tap and ten no longer do. The zero at the end shows that a rejected
    // press does not spoil the next one, so two taps remain.
    for (const double distance : {9.0, 10.0, 0.0}) {
        send(zentile::GMouseInputType::MOUSE_DOWN, 300, 298);
        send(zentile::GMouseInputType::MOUSE_UP, 300 + distance, 298);
    }
    EXPECT_THAT(delegate->taps, ElementsAre(model->uid() + " -1", model->uid() + " -1"));
}

TEST_F(StationTrain, AReleaseOverATrainIsATapOnlyAfterAPressOnIt) {
    const auto model = train({"7"});
    readyOnStation(model);
    // A pan from the grass that ends on the train's own origin, which a train never pressed holds as its press, or on
    // the spot of its last press.
    send(zentile::GMouseInputType::MOUSE_DOWN, 600, 150);
    // The release is about 1.4 units from the origin at (400, 300). Judged by distance alone,
    // against a press position never set, it would pass as a tap.
    send(zentile::GMouseInputType::MOUSE_UP, 399, 299);
    click(300, 298);
    send(zentile::GMouseInputType::MOUSE_DOWN, 300, 150);
    // Exactly where the click before was pressed, so the distance is zero. The train has to forget
    // a press once it is used.
    send(zentile::GMouseInputType::MOUSE_UP, 300, 298);
    // A press on the train that was let go off it, and then a pan from the grass back to where it was pressed.
    send(zentile::GMouseInputType::MOUSE_DOWN, 250, 298);
    send(zentile::GMouseInputType::MOUSE_UP, 250, 150);
    send(zentile::GMouseInputType::MOUSE_DOWN, 600, 150);
    send(zentile::GMouseInputType::MOUSE_UP, 250, 298);
    click(350, 298);
    // Both taps come from the two clicks, at 300 and at 350. None of the pans adds one.
    EXPECT_THAT(delegate->taps, ElementsAre(model->uid() + " -1", model->uid() + " -1"));
}

TEST_F(StationTrain, APanThatCarriesTheTrainAlongUnderThePointerIsNoTap) {
    const auto model = train({"7"});
    const auto shown = readyOnStation(model);
    const auto node = shown->getNode();
    // The train moves as far as the pointer, so the pointer stays on the same spot of the train.
    // The distance must be measured on the screen: 150 is a pan, while 9 is under the limit of ten
    // and still a tap.
    for (const double pan : {150.0, 9.0}) {
        send(zentile::GMouseInputType::MOUSE_DOWN, 300, 298);
        // Moves the train between press and release, as a panning camera would. It is put back
        // below so that the second round starts from the same place.
        node->setX(node->x() + pan);
        send(zentile::GMouseInputType::MOUSE_UP, 300 + pan, 298);
        node->setX(node->x() - pan);
    }
    EXPECT_THAT(delegate->taps, ElementsAre(model->uid() + " -1"));
}

TEST_F(StationTrain, OnlyAnIdleTrainThatCanBeCollectedIsTappable) {
    const auto model = train({"7"});
    const auto shown = onStation(model);
    const auto node = shown->getNode();
    const struct {
        const char* state;
        const char* subState;
        bool tappable;
    } cases[] = {
        {TrainState::LOCAL_AT_STATION, TrainSubState::IDLE, true},
        {TrainState::LOCAL_AT_STATION, TrainSubState::ARRIVING, false},
        {TrainState::NPC_FULL, TrainSubState::IDLE, true},
        {TrainState::PROMO_ON_THE_ROAD, TrainSubState::IDLE, true},
        {TrainState::PROMO_IDLE, TrainSubState::IDLE, false},
        {TrainState::IT_IDLE, TrainSubState::IDLE, false},
    };
    for (const auto& [state, subState, tappable] : cases) {
        model->setSubState(subState);
        // The node is checked right after the model changes, with no update between: the train has
        // to follow the model's changes by itself. State and sub-state both count, as the two
        // cases at the local station show.
        model->setState(state);
        EXPECT_EQ(node->mouseEnabled(), tappable) << state << " " << subState;
    }
}

TEST_F(StationTrain, LeavingTappabilityUnderThePointerGivesBackItsButtonCount) {
    const auto model = train({"7"});
    const auto shown = onStation(model);
    const int before = ui::ZentileFramework::buttonsOver();
    shown->getNode()->onMouseOver.dispatch(nullptr);
    // A repeated mouse-over must not be counted twice, so the count is only one higher.
    shown->getNode()->onMouseOver.dispatch(nullptr);
    EXPECT_EQ(ui::ZentileFramework::buttonsOver(), before + 1);
    // No mouse-out is sent here. The change of sub-state alone has to give the count back, or the
    // shared counter would stay too high.
    model->setSubState(TrainSubState::DEPARTING);
    EXPECT_EQ(ui::ZentileFramework::buttonsOver(), before);
}

TEST_F(StationTrain, WagonsWithHigherIdsAreDrawnFirstAndSpareEntriesNever) {
    const auto shown = inScreen();
    for (const char* id : {"7", "9", "8", "11", "7"}) {
        shown->addWagon(wagon(id), shown->numWagons());
    }
    const auto order = [&] {
        std::vector<int> indexes;
        for (int i = 0; i < shown->numWagons(); ++i) {
            // Only the first numWagons entries are in use. The list can be longer, and what lies
            // behind them must not be read.
            indexes.push_back(shown->wagonsRenderSortData()[static_cast<std::size_t>(i)].index);
        }
        return indexes;
    };
    // Ids compare as numbers: 11 at index 3 comes before 9, 8 and the two 7s, whereas as text "11"
    // would come after them all. Equal ids keep the order of their indexes, 0 before 4.
    EXPECT_THAT(order(), ElementsAre(3, 1, 2, 0, 4));
    // The wagon with id 11 goes, and the one behind it moves up from index 4 to 3.
    shown->removeWagon(3);
    // Indexes below zero or past the end are ignored.
    shown->removeWagon(-1);
    shown->removeWagon(shown->numWagons());
    // The list keeps its five entries for four wagons. The spare one at the end is what must never
    // be drawn.
    EXPECT_EQ(shown->wagonsRenderSortData().size(), 5U);
    EXPECT_THAT(order(), ElementsAre(1, 2, 0, 3));
}

TEST_F(StationTrain, AStandingTrainsPartsMadeAgainGiveTheDeviceWhatTheirPicturesWouldUnderEachChange) {
    host::Savings::current().repeatStandingParts = true;
    servePart(loco(), trainPart("wheel_1", 91, 90));
    servePart(wagon(), trainPart());
    struct Step {
        const char* change;
        std::function<void(TrainModel&)> apply;
    };
    // Standing frames surround the changes: the first ones let the parts be kept, and the one
    // after each change shows whether something outdated is drawn again. Wheels, alpha, position
    // and highlight are changed one at a time, so a failing frame names its cause.
    const std::vector<Step> steps = {
        {"standing", [](TrainModel&) {}},
        {"standing", [](TrainModel&) {}},
        {"standing", [](TrainModel&) {}},
        {"the wheels turned", [](TrainModel& model) { model.renderData()->travelX = 145; }},
        {"standing", [](TrainModel&) {}},
        {"faded", [](TrainModel& model) { model.renderData()->alpha = 0.5; }},
        {"standing", [](TrainModel&) {}},
        {"moved", [](TrainModel& model) { model.renderData()->x = 420; }},
        {"standing", [](TrainModel&) {}},
        {"no longer pulsing",
         [](TrainModel& model) {
             // The sub-state has to change first, as computeIsHighlighted works out the highlight
             // from the model's present state.
             model.setSubState(TrainSubState::DEPARTING);
             model.computeIsHighlighted();
         }},
        {"standing", [](TrainModel&) {}},
    };
    using Call = std::tuple<host::Texture*, std::array<float, 20>, bool, std::string>;
    // Plays all steps on a fresh model and returns what each frame gave the device. Since each run
    // starts from the same state, two runs may differ only through the saving that is switched.
    const auto play = [&] {
        const auto model = train({"7", "7"});
        model->setState(TrainState::LOCAL_AT_STATION);
        model->setSubState(TrainSubState::IDLE);
        const auto shown = onStation(model);
        settle();
        // Only a train idle at its station is highlighted, so state and sub-state are set
        // beforehand. The expectation below makes sure that the later step really ends a pulse.
        model->computeIsHighlighted();
        EXPECT_TRUE(shown->getLocoPart()->highlight());
        model->renderData()->startPos = 100;
        // Equal to startPos, so the wheels start at frame 0. The later step to 145 turns them by
        // 45, half of their animation.
        model->renderData()->travelX = 100;
        std::vector<std::vector<Call>> frames;
        for (const Step& step : steps) {
            step.apply(*model);
            shown->update(16, 0, 800);
            drawFrame();
            // A reference into the vector of frames, valid because nothing is added to that vector
            // until the next round.
            auto& calls = frames.emplace_back();
            for (const auto& draw : host.graphics.draws) {
                // The corners are compared as raw bytes, so positions and colours have to match
                // exactly and not just closely.
                const auto* corners = reinterpret_cast<const char*>(draw.vertices.data());
                calls.emplace_back(draw.material.texture.get(), draw.material.colorMatrix,
                                   draw.material.readsOnlyOpaque,
                                   std::string(corners, corners + draw.vertices.size() * sizeof(host::Vertex)));
            }
        }
        // Disposed here so that the runs do not draw over each other. The list is cleared with it,
        // or the fixture would dispose the train again.
        shown->dispose();
        shownTrains.clear();
        return frames;
    };
    const auto repeated = play();
    // Each standing part walked as well, and what its run made again would have made checked against it.
    zentile::GKeptDraws::check = true;
    // With the check on, a kept drawing that differs from a fresh walk throws, which points at the
    // faulty part sooner than the comparison below.
    EXPECT_NO_THROW(play());
    zentile::GKeptDraws::check = false;
    // The run without the saving walks each part in each frame and is the reference for the first
    // run.
    host::Savings::current().repeatStandingParts = false;
    const auto walked = play();
    host::Savings::current().repeatStandingParts = true;
    ASSERT_EQ(repeated.size(), walked.size());
    for (std::size_t frame = 0; frame < steps.size(); ++frame) {
        SCOPED_TRACE(std::to_string(frame) + " " + steps[frame].change);
        // Two empty frames would also be equal, so each frame must have drawn something.
        EXPECT_FALSE(repeated[frame].empty());
        // Textures are compared by address, which works because both runs draw with the same
        // loaded textures.
        EXPECT_EQ(repeated[frame], walked[frame]);
    }
}

TEST_F(StationTrain, AHighlightedLocomotivePulsesByDrawnFrames) {
    const auto shown = inScreen();
    std::vector<double> strengths;
    // The strength moves on with each call and not with time, so the numbers below count calls.
    for (int frame = 1; frame <= 85; ++frame) {
        shown->recalculateHighlight();
        strengths.push_back(shown->highlightStrength());
    }
    EXPECT_DOUBLE_EQ(strengths[0], 0);
    EXPECT_DOUBLE_EQ(strengths[1], 0.03);
    EXPECT_DOUBLE_EQ(strengths[2], 0.06);
    // It rises by 0.03 a call: 33 steps give 0.99, and the 34th would give 1.02 but is held at 1.
    EXPECT_DOUBLE_EQ(strengths[34], 1);
    EXPECT_LT(strengths[33], 1);
    // From there it falls by 0.02 a call. After 49 steps 0.02 is left, and the 50th reaches zero,
    // where a new pulse can begin.
    EXPECT_NEAR(strengths[83], 0.02, 1e-9);
    EXPECT_DOUBLE_EQ(strengths[84], 0);
}

TEST_F(StationTrain, PartsBeyondTheCameraNeitherAnimateNorDraw) {
    const auto shown = onStation(train({"11", "11"}, "3"));
    const auto loco = shown->getLocoPart();
    const auto first = shown->getWagonPart(0);
    const auto last = shown->getWagonPart(1);
    // The train spans 200 .. 400, and each part is kept within one of its widths, in part units, of the camera.
    shown->update(16, 0, 99);
    EXPECT_FALSE(loco->visible() || first->visible() || last->visible());
    EXPECT_THAT(drawFrame(), testing::IsEmpty());
    // The last wagon starts at 200 and is 100 wide in part units, so it appears once the camera's
    // edge passes 100. The first wagon starts at 250 and needs 150. The locomotive starts at 300
    // but is 200 wide, so it also appears at 100, before the wagon next to it.
    shown->update(16, 0, 101);
    EXPECT_TRUE(last->visible());
    EXPECT_FALSE(first->visible());
    EXPECT_TRUE(loco->visible());
}

TEST_F(StationTrain, ARideTrainIsCulledWhereItIsDrawnFromItsFirstFrame) {
    // A ride's train, whose nose is at 800: the locomotive spans 600 .. 800 and its five wagons 100 .. 600, all of it
    // inside the camera. Laid out as in a screen, the locomotive would lie 1000 units right of the node.
    const auto model = train({"7", "7", "7", "7", "7"});
    model->renderData()->x = 800;
    const auto shown = TrainFactory2::createTrain2(true, model, ZentileTrain::PIVOT_RIGHT_BOTTOM);
    shown->getNode()->setY(300);
    root->addChild(shown->getNode());
    shownTrains.push_back(shown);
    // A single update, since the parts have to be in their final places already in the first
    // frame. Parts culled by an older layout would be missing from it.
    shown->update(16, 0, 1280);
    EXPECT_TRUE(shown->getLocoPart()->visible());
    for (int i = 0; i < shown->numWagons(); ++i) {
        EXPECT_TRUE(shown->getWagonPart(i)->visible()) << "wagon " << i;
    }
    const auto drawn = drawFrame();
    // The locomotive and five wagons. The locomotive is drawn first and covers 600 to 800, left of
    // the nose.
    ASSERT_EQ(drawn.size(), 6U);
    EXPECT_DOUBLE_EQ(drawn.front().x, 600);
    EXPECT_DOUBLE_EQ(drawn.front().width, 200);
}

TEST_F(StationTrain, TheTooltipStandsAboveTheMiddleOfAPart) {
    const auto shown = onStation(train({"11"}, "3"));
    // In the node's units the locomotive covers -100 to 0, so its middle is -50. The wagon covers
    // -150 to -100 with its middle at -125. An index without a wagon gives the origin.
    EXPECT_EQ(shown->getTooltipPos(-1), (zentile::GPoint{-50, -PLACEHOLDER_HEIGHT}));
    EXPECT_EQ(shown->getTooltipPos(0), (zentile::GPoint{-125, -PLACEHOLDER_HEIGHT}));
    EXPECT_EQ(shown->getTooltipPos(1), (zentile::GPoint{0, 0}));
}

TEST_F(StationTrain, AScreenTrainStopsAddingWagonsOnceHalfTheWidthIsPassed) {
    const auto shown = inScreen();
    // The locomotive is 200 wide: wagons of 100 come while the sum before them is at most 250.
    shown->setTrain(train({"7", "7", "7"}), 500);
    EXPECT_EQ(shown->numWagons(), 1);
    // The parts of the first train have to go before the second is set, or its wagons would come
    // on top.
    shown->clean();
    // Without a width there is no limit. In a screen the parts count with their full widths, 400
    // and three times 200.
    shown->setTrain(train({"7", "7", "7"}));
    EXPECT_EQ(shown->numWagons(), 3);
    EXPECT_DOUBLE_EQ(shown->width(), 400 + 3 * 200);
}

TEST_F(StationTrain, AStationTrainIsPooledAndAScreenTrainEnds) {
    const auto onRails = onStation(train({"7"}));
    // Taken after the train was made, because making it may already have drawn one from the pool.
    const auto pooled = ZentileTrain::pool().size();
    onRails->dispose();
    EXPECT_EQ(ZentileTrain::pool().size(), pooled + 1);
    EXPECT_FALSE(onRails->getNode()->parent());
    EXPECT_FALSE(onRails->model());
    // Handing the train out again also brings the pool back to its earlier size, on which the last
    // comparison relies.
    EXPECT_EQ(ZentileTrain::createOrGetCached(), onRails);
    shownTrains.clear();

    const auto ui = inScreen();
    ui->dispose();
    EXPECT_EQ(ZentileTrain::pool().size(), pooled);
    shownTrains.clear();
}

TEST_F(StationTrain, APooledTrainComesBackAsANewOne) {
    const auto used = onStation(train({"11"}, "3"));
    // Everything set from here on could stick to a pooled train: scale, grey look, automatic
    // scaling and the scale of its node. The frame that follows lets the changes reach the parts
    // before the train is given back.
    used->setScale(2);
    used->setGrayScale(true);
    used->setAutoScale(true);
    used->getNode()->setScale(3, 3);
    host.step();
    used->dispose();
    shownTrains.clear();

    const auto again = TrainFactory2::createTrain2(true, train({"11", "11"}, "3"), ZentileTrain::PIVOT_LEFT_TOP, true);
    shownTrains.push_back(again);
    // If the pool gave out another train, the checks below would say nothing about reuse, so the
    // test stops here.
    ASSERT_EQ(again, used);
    EXPECT_FALSE(again->stationControllerDelegate);
    EXPECT_DOUBLE_EQ(again->scale(), 1);
    // The delegate, scales and flags must all be back at their defaults, since the next user sets
    // only what it needs.
    EXPECT_FALSE(again->isGrayScale() || again->autoScale());
    EXPECT_DOUBLE_EQ(again->getNode()->y(), 0);
    EXPECT_DOUBLE_EQ(again->getNode()->scaleX(), 1);
    // Laid out at world scale 1, as a fresh train is, before its node joins the scene.
    EXPECT_DOUBLE_EQ(again->getLocoPart()->x(), -100);
    EXPECT_DOUBLE_EQ(again->getWagonPart(1)->x(), -200);
}

TEST_F(StationTrain, ATapAtTheCentreOfItsTouchAreaReachesTheLocomotive) {
    const auto model = train({"7"});
    const auto shown = readyOnStation(model);
    const auto area = shown->touchArea();
    ASSERT_TRUE(area && area->width > 0 && area->height > 0);
    // The touch area is in the node's own units, so its centre is converted before the click. The
    // fixture's camera shows world points at the same place on the screen.
    const auto centre = shown->getNode()->localToWorld({area->x + area->width / 2, area->y + area->height / 2});
    click(centre.x, centre.y);
    EXPECT_THAT(delegate->taps, ElementsAre(model->uid() + " -1"));
    // A train in a screen has no node to be touched, and so no area.
    EXPECT_FALSE(inScreen()->touchArea());
}

TEST(StationPrototypes, TheEngineKnowsTheStationsClassesByTheirNames) {
    // Has to come before the lookups, which find a class only after it is registered.
    registerStationPrototypes();
    const std::pair<const char*, const Class*> classes[] = {
        {"ZentileTrain", &classOf<ZentileTrain>()},
        {"DuzevaSpineComponent", &classOf<DuzevaSpineComponent>()},
        {"TrainGUISkin", &classOf<TrainGUISkin>()},
        {"GameGUISpineSkin", &classOf<GameGUISpineSkin>()},
        {"SteamParticleModule", &classOf<SteamParticleModule>()},
        {"DieselParticleModule", &classOf<DieselParticleModule>()},
        {"RainDropParticleModule", &classOf<RainDropParticleModule>()},
        {"FlakesParticleModule", &classOf<FlakesParticleModule>()},
    };
    for (const auto& [name, type] : classes) {
        // Compares the class objects themselves, so a name that leads to the wrong class fails
        // just like an unknown one.
        EXPECT_EQ(zentile::GPrototypeFactory::getPrototypeClass(name), type) << name;
    }
}

} // namespace
} // namespace duzeva::game
