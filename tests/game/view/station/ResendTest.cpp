/*
 * Drives the resend button's controller over a running game with three loaded trains and too
 * little material to pay for all of them. The fixture prepares the game and its trains, then the
 * user interface, and only then creates the controller; step lets it look at the trains, and press
 * triggers the button. Tests read the controller's lists and the tasks that the game has queued.
 */
#include "../GameUITest.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/station/IProfitTooltipService.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/view/station/IResendViewDelegate.h"
#include "game/view/station/ResendStationController.h"
#include "support/game/model/StationGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIGroup.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

/// The rails' anchor and the station's input, as the station view gives them.
class RailsAnchor final : public IResendViewDelegate {
public:
    zentile::GPoint getMostRightTrainPosition() const override { return {600, 70}; }
    bool isStationDraggable() const override { return draggable; }

    bool draggable = true;
};

/// The resend button over the real game's package, with three trains waiting at home.
class ResendButton : public GameUITest {
protected:
    ResendButton() {
        // The hauler's dispatch tax of 40 sets all the sums in the tests below.
        game.addDefinitions(R"({
            "locomotive": [{"id": "hauler", "dispatch_tax": 40, "speed": 3, "brake_time": 2, "acceleration_time": 4,
                            "width2": 600}],
            "extension2": [{"id": "resend", "affecting": ["allow_resend"], "levels": {}}]})");
        game.addData(R"({"extension2": {"player": {"owned_extension": {"resend": 1}}}})");
        game.start();
        game.mainRails()->updateRailsCount(3, 0, 0);
        for (const char* id : {"11", "12", "13"}) {
            // The arrival times are START_SECONDS less 89, 88 and 87, so all three trains have
            // already arrived, in the order of their ids. Doubled braces are how fmt writes a
            // literal brace.
            const auto train =
                game.addTrain(TrainType::LOCAL, fmt::format(R"({{"train_id": "{}",
                "locomotive_def_id": "hauler", "state": "local_at_station", "destination_def_id": "village",
                "arrival": {}, "total_load": "5,3"}})",
                                                            id, TestGame::START_SECONDS - 100 + std::stoi(id)));
            trains.push_back(train);
        }
        // As though each had pulled in and stopped on its rail.
        for (std::size_t rail = 0; rail < trains.size(); ++rail) {
            trains[rail]->setRailId(static_cast<int>(rail));
            trains[rail]->setSubState(TrainSubState::IDLE);
        }
        material = trains.front()->chargeMaterialId();
        // 100 pays the tax of 40 twice, leaving 20, which is too little for the third train.
        game.materials()->setPlayerMaterial(material, 100);
        game.stations()->changeCurrentStation(TestGame::MAIN_STATION);

        load(false);
        // The factory is put in the context before the controller is created from that same
        // context.
        game.context->mapBorrowed<ui::UIFactory>(factory);
        layer = framework->createGroup();
        framework->addChildAt(layer, 0);
        game.get<IProfitTooltipService>()->init(factory, layer, 0);
        resend = createController<ResendStationController>(*game.context, layer, anchor);
        // The controller looks at the trains on a frame, so one passes here and each test starts
        // from a settled button.
        step();
    }
    ~ResendButton() override { resend->destroy(); }

    void step() {
        game.advance(40);
        settle(2);
    }
    void press() {
        // Dispatches the signal directly, with no touch passing through the button.
        resend->btnResend->onTriggered().dispatch();
        step();
    }

    StationGame game;
    TrainList trains;
    std::string material;
    Ref<RailsAnchor> anchor = make<RailsAnchor>();
    Ref<ui::UIGroup> layer;
    Ref<ResendStationController> resend;
};

TEST_F(ResendButton, AfterATrainChangesTheButtonCannotBePressedUntilTheNextFrameHasLookedAtTheTrains) {
    ASSERT_TRUE(resend->btnResend->visible());
    // The change of state disables the button at once, before any frame has passed; the step after
    // it enables it again.
    trains[0]->setSubState(TrainSubState::PANTOGRAPH_UP);
    EXPECT_FALSE(resend->btnResend->enabled());
    step();
    EXPECT_TRUE(resend->btnResend->enabled());
}

TEST_F(ResendButton, WarnsWhenTheTaxesCannotAllBePaidThenCollectsAndSendsThoseThatCan) {
    EXPECT_TRUE(resend->btnResend->visible());
    EXPECT_EQ(resend->mainView()->currentState(), ResendStationController::STATE_ACTIVE_WARNING);
    EXPECT_THAT(resend->resendableTrains(), ElementsAre(trains[0], trains[1]));
    EXPECT_THAT(resend->nonResendableTrains(), ElementsAre(trains[2]));
    // The value is the whole tax of the three trains, 3 * 40 = 120, not the 20 lacking beyond the
    // 100 in hand.
    EXPECT_EQ(resend->materialsMissing().at(material), 120);
    // Empties the queue of tasks left by the setup, so that the counts below belong to the
    // presses.
    game.takeTasks();

    press();
    EXPECT_TRUE(resend->isButtonFirstTimeClicked());
    // The first press only collects: one task for each of the three trains, including the one that
    // cannot be sent.
    EXPECT_THAT(game.takeTasks(), SizeIs(3));
    for (const auto& train : trains) {
        EXPECT_TRUE(train->isEmpty());
    }

    press();
    EXPECT_FALSE(resend->isButtonFirstTimeClicked());
    const auto sent = game.takeTasks();
    // The second press sends the two trains that can be paid for, in list order; 13 stays at home.
    ASSERT_THAT(sent, SizeIs(2));
    EXPECT_THAT(sent[0], testing::HasSubstr("\"11\""));
    EXPECT_THAT(sent[1], testing::HasSubstr("\"12\""));
}

} // namespace
} // namespace duzeva::game
