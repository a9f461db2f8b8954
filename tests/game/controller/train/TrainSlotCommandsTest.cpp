/*
 * Drives the train commands through events: moving to the depot, disassembling, assembling,
 * editing, resending and sending abroad. Each test starts from an assembled train, dispatches one
 * or more events and compares the train's state with the queued tasks. Calls to takeTasks also
 * empty the queue, so a test drops what its setup queued before it looks at the step of interest.
 * Where a command needs the player's choice, the test answers the last dialog or listens for the
 * screen that is requested.
 */
#include "game/core/MaterialId.h"
#include "game/definitions/ITDestinationDefinition.h"
#include "game/model/gui/AlertData.h"
#include "game/model/international/InternationalEvents.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/storage/StorageItemVO.h"
#include "game/model/train/TrainEvents.h"
#include "runtime/Json.h"
#include "support/game/model/TrainsGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// Trains moved between slots, rebuilt, broken up, sent again and sent abroad. The player has 3 local, 1
/// international and 3 depot slots.
class TrainActions : public Test {
protected:
    TrainActions() { game.start(); }

    // Answers the dialog opened last, so one must have been opened before. The responder is copied
    // out of the list first, which keeps it usable if the answer itself changes the list.
    void answer(const std::string& action) {
        const auto responder = game.gui()->dialogs.back().responder;
        responder->onAction().dispatch(responder, action);
    }

    TrainsGame game;
};

// Two trains already stand in the depot, so the first move takes the third and last slot and the
// second one is refused.
TEST_F(TrainActions, ATrainMovesIntoTheLastFreeSlotAndOneMoreOffersTheShop) {
    game.assemble(TrainType::DEPOT);
    game.assemble(TrainType::DEPOT);
    const auto fits = game.assemble(TrainType::LOCAL);
    game.takeTasks();
    // Moves the clock one second past the start, so the arrival in the task can only match if it
    // is taken from the current server time.
    game.setServerTime(TestGame::START_TIME + 1);
    game.dispatch(make<SendTrainEvent>(SendTrainEvent::SEND_TO_DEPOT, fits->uid()));
    EXPECT_EQ(fits->trainType(), TrainType::DEPOT);
    EXPECT_THAT(game.takeTasks(), ElementsAre(fmt::format(R"(train/send_train_to_slot {{"train_type":"depot",)"
                                                          R"("train_id":"{}","arrival":1700000001}})",
                                                          fits->serverId())));

    const auto extra = game.assemble(TrainType::LOCAL);
    game.dispatch(make<SendTrainEvent>(SendTrainEvent::SEND_TO_DEPOT, extra->uid()));
    // A refused move leaves the train in its local slot. The alert is the only effect until the
    // player answers it; choosing the shop then opens it at the extension "71".
    EXPECT_EQ(extra->trainType(), TrainType::LOCAL);
    EXPECT_EQ(cast<AlertData>(game.gui()->dialogs.back().data)->message, "[%FP35%]");
    std::vector<std::string> shops;
    game.context->dispatcher()->addEventListener(
        ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS, unowned([&](core::DispatcherEvent* event) {
            shops.push_back(cast<ShopOpenExtensionEvent>(event)->extensionTypeDefId);
        }));
    answer("open_shop");
    EXPECT_THAT(shops, ElementsAre("71"));
}

TEST_F(TrainActions, BrokenUpTrainGivesBackEachPartAndIsReportedDestroyed) {
    const auto train = game.assemble(TrainType::LOCAL, {"timber", "timber"});
    // The storage is stocked beforehand so that the parts must be added to what is there: 1
    // locomotive and 1 from the train make 2, 2 wagons and 2 from the train make 4. Setting the
    // amounts instead of adding would fail here.
    game.storage()->addItem("player", "locomotive", "tank", 1);
    game.storage()->addItem("player", "wagon", "timber", 2);
    game.takeTasks();
    game.dispatch(make<TrainEvent>(TrainEvent::DISASSEMBLE_TRAIN, train->uid()));
    EXPECT_FALSE(game.trains()->getTrain(train->uid()));
    EXPECT_EQ(game.storage()->getStorageItem("player", "locomotive", "tank")->amountInStorage(), 2);
    EXPECT_EQ(game.storage()->getStorageItem("player", "wagon", "timber")->amountInStorage(), 4);
    EXPECT_THAT(game.takeTasks(),
                ElementsAre(fmt::format(R"(train/disassemble {{"train_type":"destroyed","train_id":"{}"}})",
                                        train->serverId())));
}

// The same train is accepted for assembly while it stands at home and refused for editing once it
// has been sent. The task check at the end also relies on send() queuing nothing itself.
TEST_F(TrainActions, ATravellingTrainCannotBeRebuilt) {
    const auto train = game.assemble(TrainType::LOCAL);
    game.dispatch(make<TrainEvent>(TrainEvent::ASSEMBLE_TRAIN, train->uid()));
    EXPECT_THAT(game.takeTasks(), ElementsAre(fmt::format(R"(train/assemble {{"wagons":"timber","train_type":"local",)"
                                                          R"("loco_def_id":"tank","train_id":"{}"}})",
                                                          train->serverId())));
    game.send(train);
    const auto edit = make<TrainEvent>(TrainEvent::EDIT_TRAIN, train->uid());
    // The event carries the slot type as a field of its own, which is set apart from the
    // constructor.
    edit->trainType = TrainType::LOCAL;
    game.dispatch(edit);
    EXPECT_THAT(game.log.takeMessages(), Contains(HasSubstr("editTrain: Can't edit train!")));
    EXPECT_THAT(game.takeTasks(), IsEmpty());
}

TEST_F(TrainActions, ResendingALoadedTrainCollectsItFirstAndThenSendsItAgain) {
    game.materials()->setPlayerMaterial(MaterialId::GOLD, 10);
    const auto train = game.assemble(TrainType::LOCAL);
    game.dispatch(make<SendTrainEvent>(SendTrainEvent::SEND_TO_DESTINATION, train->uid(), "village"));
    // Finishes the trip at once, so the train is home with a load. Without it there would be
    // nothing to collect, and the first task below would be missing.
    game.trains()->speedUpTrain(train->uid());
    game.takeTasks();
    game.dispatch(make<TrainEvent>(TrainEvent::RESEND_TRAIN, train->uid()));
    const auto tasks = game.takeTasks();
    ASSERT_THAT(tasks, SizeIs(2));
    // The order matters: the profit has to be reported while the train still holds it, and only an
    // emptied train can leave again. Only the start of each task is compared, as the rest depends
    // on the load and the train's id.
    EXPECT_THAT(tasks[0], StartsWith("train/click_out_train_at_station"));
    EXPECT_THAT(tasks[1], StartsWith(R"(train/send_local_train_to_destination {"v":"3","destination_id":"village")"));
    EXPECT_EQ(train->state(), TrainState::LOCAL_TO_DESTINATION);
}

// Sending abroad turns the local train into an international one and takes both the fee and the
// cargo from the player: 5 gold and 10 of material 5 go down to zero. The same load is passed for
// the train and for the receiver, so both appear alike in the task.
TEST_F(TrainActions, AnInternationalTrainIsResentThroughItsScreen) {
    game.materials()->setPlayerMaterial(MaterialId::GOLD, 5);
    game.materials()->setPlayerMaterial("5", 10);
    const auto train = game.assemble(TrainType::LOCAL);
    const auto load = MaterialsAndXpLoad::createWithOneMaterial("5", 10);
    game.dispatch(make<SendITTrainEvent>(
        SendITTrainEvent::SEND_TRAIN, train->uid(), game.definition<ITDestinationDefinition>("abroad"),
        std::vector<std::string>{"7"}, std::vector<std::string>{}, load, make<TrainLoad>(load)));
    EXPECT_EQ(train->trainType(), TrainType::IT);
    EXPECT_EQ(game.amount(MaterialId::GOLD), 0);
    EXPECT_EQ(game.amount("5"), 0);
    const auto tasks = game.takeTasks();
    ASSERT_THAT(tasks, SizeIs(1));
    EXPECT_EQ(tasks[0], fmt::format(R"(train/send_it {{"train_id":"{}","destination_def_id":"abroad",)"
                                    R"("departure":1700000000,"friend_ids":["7"],"contractor_ids":[],)"
                                    R"("total_load":{{"5":10}},"receiver_load":{{"5":10}}}})",
                                    train->serverId()));

    game.trains()->speedUpTrain(train->uid());
    std::vector<std::string> opened;
    game.context->dispatcher()->addEventListener(
        InternationalTrainsEvent::OPEN_TRAIN_IN_INTERNATIONAL_TRAINS, unowned([&](core::DispatcherEvent* event) {
            const auto& open = *cast<InternationalTrainsEvent>(event);
            opened.push_back(fmt::format("{} {}", open.trainUid, open.isResend));
        }));
    // Unlike the local train above, this one is not sent again straight away. The command only
    // opens the international screen with the resend flag set.
    game.dispatch(make<TrainEvent>(TrainEvent::RESEND_TRAIN, train->uid()));
    EXPECT_THAT(opened, ElementsAre(train->uid() + " true"));
}

} // namespace
} // namespace duzeva::game
