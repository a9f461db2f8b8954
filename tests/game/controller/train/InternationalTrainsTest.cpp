/*
 * Sends international trains through the event dispatcher and follows them by moving the server
 * clock. The fixture gives the player just enough gold and cargo for one send. Its helpers send a
 * train and run one update at a chosen time. The tests then compare train state, materials,
 * experience and the tasks queued for the server, from a refused send to the contractor's
 * unloading.
 */
#include "game/core/MaterialId.h"
#include "game/definitions/ITDestinationDefinition.h"
#include "game/model/gui/AlertData.h"
#include "game/model/international/InternationalEvents.h"
#include "game/model/train/TrainEvents.h"
#include "support/game/model/TrainsGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// International trains after they have left: called back, dispatched, and unloaded at a contractor's.
class InternationalTrains : public Test {
protected:
    InternationalTrains() {
        game.start();
        // Exactly one send: a tax of 5 gold and a load of 10 of material "5". After a send both
        // stand at 0, so a refund or a wrong charge shows at once.
        game.materials()->setPlayerMaterial(MaterialId::GOLD, 5);
        game.materials()->setPlayerMaterial("5", 10);
    }

    Ref<TrainModel> sendAbroad(std::vector<std::string> friends, std::vector<std::string> contractors) {
        const auto train = game.assemble(TrainType::IT);
        const auto load = MaterialsAndXpLoad::createWithOneMaterial("5", 10);
        game.dispatch(make<SendITTrainEvent>(SendITTrainEvent::SEND_TRAIN, train->uid(),
                                             game.definition<ITDestinationDefinition>("abroad"), std::move(friends),
                                             std::move(contractors), load, make<TrainLoad>(load)));
        // Drops the task of the send itself, so later checks see only what the test's own steps
        // queue.
        game.takeTasks();
        return train;
    }

    /// One update of the trains, this many seconds into the game.
    void tickAt(double seconds) {
        game.setServerTime(TestGame::START_TIME + seconds * 1000);
        game.advance(1000);
    }

    TrainsGame game;
};

TEST_F(InternationalTrains, ASendThatCannotPayForItsTaxAndWholeLoadChargesNothing) {
    struct Case {
        double gold;
        double wood;
        const char* missingId;
        double missing;
    };
    // Each case lacks one unit of one thing and has enough of the other: 4 of 5 gold with all 10
    // of the load, then all the gold with 9 of 10. Charging one before checking the other would
    // show in the amounts below.
    for (const Case& shortOf : {Case{4, 10, MaterialId::GOLD, 1}, Case{5, 9, "5", 1}}) {
        SCOPED_TRACE(shortOf.missingId);
        game.materials()->setPlayerMaterial(MaterialId::GOLD, shortOf.gold);
        game.materials()->setPlayerMaterial("5", shortOf.wood);
        // Emptied for each case, so that index 0 is the dialog of this send.
        game.gui()->dialogs.clear();
        const auto train = game.assemble(TrainType::IT);
        const auto load = MaterialsAndXpLoad::createWithOneMaterial("5", 10);
        game.dispatch(make<SendITTrainEvent>(
            SendITTrainEvent::SEND_TRAIN, train->uid(), game.definition<ITDestinationDefinition>("abroad"),
            std::vector<std::string>{"7"}, std::vector<std::string>{}, load, make<TrainLoad>(load)));
        EXPECT_EQ(train->state(), TrainState::IT_IDLE);
        EXPECT_THAT(game.takeTasks(), IsEmpty());
        EXPECT_EQ(game.amount(MaterialId::GOLD), shortOf.gold);
        EXPECT_EQ(game.amount("5"), shortOf.wood);
        ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
        // The dialog's data is an alert, whose own data is the collection of missing materials. It
        // holds the shortfall, such as 5 - 4 = 1 gold, and not the full price.
        const auto missing = cast<IMaterialsCollection>(cast<AlertData>(game.gui()->dialogs[0].data)->data());
        EXPECT_EQ(missing->getMaterialAmount(shortOf.missingId), shortOf.missing);
    }
}

TEST_F(InternationalTrains, CallingATrainBackReturnsItsLoadAndTax) {
    const auto train = sendAbroad({"7"}, {});
    // The load leaves the player's stock on sending, so the 10 seen after the cancel are a real
    // refund.
    EXPECT_EQ(game.amount("5"), 0);
    game.dispatch(make<TrainEvent>(TrainEvent::CANCEL_TRAIN, train->uid()));
    EXPECT_EQ(train->state(), TrainState::IT_IDLE);
    EXPECT_EQ(game.amount("5"), 10);
    EXPECT_EQ(game.amount(MaterialId::GOLD), 5);
    EXPECT_THAT(game.takeTasks(),
                ElementsAre(fmt::format(R"(train/cancel_it {{"train_id":"{}"}})", train->serverId())));
}

TEST_F(InternationalTrains, ATrainPastItsCancelTimeEarnsItsDispatchExperienceOnce) {
    const auto train = sendAbroad({"7"}, {});
    // 598 and 601 seconds lie on either side of the ten minutes after which the dispatch is
    // reported, so nothing may be queued at the first and one task must be at the second.
    tickAt(598);
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    tickAt(601);
    // The wagon's 1 and the locomotive's 2 for each of the receiver and four more.
    EXPECT_EQ(game.player()->getExperience(), 1 + 2 * 5);
    EXPECT_THAT(game.takeTasks(),
                ElementsAre(fmt::format(R"(train/after10minutes_dispatch_it {{"train_id":"{}"}})", train->serverId())));
    // A further update must not pay again: the experience stays at 1 + 2 * 5 = 11.
    tickAt(700);
    EXPECT_EQ(game.player()->getExperience(), 11);
}

TEST_F(InternationalTrains, AContractorsShareIsUnloadedForTheContractorOnceItHasWaited) {
    const auto train = sendAbroad({}, {"mill"});
    // The contractor gets a train of its own with its own uid, and the rest of the test follows
    // that one and not the player's.
    const auto copy = game.trains()->getClosestContractorITTrain("mill");
    ASSERT_TRUE(copy);
    // The trip is walked through in steps: past the ten minutes, then to the contractor with the
    // train full, then past the wait after which it is unloaded without a click.
    tickAt(601);
    tickAt(1001);
    EXPECT_EQ(copy->state(), TrainState::NPC_FULL);
    game.takeTasks();
    tickAt(1502);
    EXPECT_EQ(game.materials()->getMaterialAmount("mill", "5"), 10);
    // Once unloaded, the contractor's train is gone from the trains model. The test still holds
    // its reference and can read the ids from it.
    EXPECT_FALSE(game.trains()->getTrain(copy->uid()));
    // Contains lets other tasks of the same update stand beside this one.
    EXPECT_THAT(game.takeTasks(),
                Contains(fmt::format(R"(train/click_out_contractor_it_automatically {{"train_id":"{}",)"
                                     R"("contractor_def_id":"mill","departure":1700000000000}})",
                                     copy->serverId())));
}

} // namespace
} // namespace duzeva::game
