/*
 * Runs the model of the trains through whole journeys and checks where it lists them, when they
 * arrive and what it announces. Trains enter by being assembled or as the server's data; sending
 * them and moving the clock then carries them between stations and destinations, while listeners
 * on the game's dispatcher hear of the changes. Times in the server's data are in seconds, those
 * read from a train in milliseconds. The fixture has already started the game, so a test that
 * changes the start data starts it again.
 */
#include "game/definitions/ITDestinationDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/train/SemaphoreModel.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainUtil.h"
#include "runtime/Json.h"
#include "support/game/model/TrainsGame.h"

#include "AllocationHook.h"

#include <functional>

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

constexpr double START = TestGame::START_TIME;

class Trains : public Test {
protected:
    Trains() {
        // No rail, so that no train is held up by a drive in or out.
        game.addData(R"({"station": {"1": {"rail_count": 0}}})");
        game.start();
    }

    void onStateChange(std::function<void(TrainsModelEvent*)> listener) {
        const auto relay = [listener](core::DispatcherEvent* event) { listener(cast<TrainsModelEvent>(event)); };
        game.context->dispatcher()->addEventListener(TrainsModelEvent::TRAIN_STATE_CHANGED, unowned(relay));
    }

    /// Runs one update, about a second after this time of the game.
    void tickAfter(double seconds) {
        // The time counts from START, not from the previous call, so 600 followed by 1000 moves
        // the game on by about 400 seconds.
        game.setServerTime(START + seconds * 1000);
        game.advance(1000);
    }

    Ref<TrainModel> sendAbroad(const std::vector<std::string>& contractors, const std::vector<std::string>& friends) {
        const auto train = game.assemble(TrainType::IT);
        // One share, 10 of material 5, serves as both load arguments, since the tests that send
        // trains this way look at times and places.
        const auto share = make<TrainLoad>(MaterialsAndXpLoad::createWithOneMaterial("5", 10));
        game.trains()->sendITTrain(train->uid(), contractors, friends,
                                   game.definition<ITDestinationDefinition>("abroad"), share, share);
        return train;
    }

    TrainsGame game;
};

TEST_F(Trains, StartPairsContractorCopiesAndDropsThoseThatHaveLeft) {
    const auto copy = [](const char* fields) { return TrainsGame::trainData("contractor_it", fields); };
    game.initialData.set("train", Value::list({TrainsGame::trainData("it", R"({"state": "it_on_the_road"})")}));
    // The two copies arrived one second apart, on either side of the limit: the mill's is kept and
    // paired with the train abroad, the mine's is taken as gone.
    game.initialData.set(
        "train_it_contractors",
        Value::list({copy(R"({"contractor_def_id": "mill", "total_load": "5,1", "arrival": 1699999500})"),
                     copy(R"({"contractor_def_id": "mine", "total_load": "5,1", "arrival": 1699999499})")}));
    // The same entry given twice makes one train.
    game.initialData.set("train_npc", Value::list({TrainsGame::trainData("npc"), TrainsGame::trainData("npc")}));
    game.start();

    const auto mill = game.trains()->getClosestContractorITTrain("mill");
    EXPECT_THAT(game.trains()->getTrainsByType("it").at(0)->getContractorClones(), ElementsAre(mill));
    EXPECT_FALSE(game.trains()->getClosestContractorITTrain("mine"));
    EXPECT_EQ(game.trains()->numTrains("npc"), 1);
}

TEST_F(Trains, TheClockTakesATrainThereAndBackAndAnnouncesEachStep) {
    const auto train = game.assemble(TrainType::LOCAL);
    std::vector<std::string> steps;
    onStateChange([&](TrainsModelEvent* event) { steps.push_back(event->oldTrainState + ">" + event->newTrainState); });
    game.send(train);
    // After 46.5 seconds the train stands in the village; the 55 seconds below cover its stay and
    // the way home.
    game.advance(46'500);
    EXPECT_THAT(game.trains()->getAllDestinationsWithTrains(), ElementsAre("village"));
    EXPECT_EQ(game.trains()->getClosestTrain(), train);

    game.advance(55'000);
    EXPECT_THAT(steps, ElementsAre("local_at_station>local_to_destination", "local_to_destination>local_in_destination",
                                   "local_in_destination>local_to_station", "local_to_station>local_at_station"));
    EXPECT_FALSE(game.trains()->getClosestTrain());
    // Once home, the train waits as pending and no longer counts as a local train for the
    // semaphore.
    EXPECT_TRUE(game.trains()->semaphoreModel()->hasLocalPendingTrain());
    EXPECT_FALSE(game.trains()->semaphoreModel()->hasLocalTrain());
}

// The clock checks the trains every second, and mostly only the countdowns move: once its lists have their storage, a
// second in which no train changes allocates nothing, and still ticks the closest train's countdown.
TEST_F(Trains, ASecondInWhichNoTrainChangesAllocatesNothingAndTicksTheCountdown) {
    game.addTrain("friend_it", R"({"train_id": 1, "total_load": "5,1"})");
    const auto train = game.assemble(TrainType::LOCAL);
    game.send(train);
    game.advance(46'500);
    ASSERT_EQ(game.trains()->getClosestTrain(), train);
    int ticks = 0;
    // Runs inside the measured second, so it must not allocate either.
    const auto count = [&](core::DispatcherEvent*) { ++ticks; };
    game.context->dispatcher()->addEventListener(TrainsModelEvent::TRAIN_IN_DESTINATION_CHANGED, unowned(count));

    // An unmeasured second comes first, in which the lists may still get their storage; its tick
    // is one of the two counted.
    game.advance(1000);
    const std::size_t before = bench::allocationCount();
    game.advance(1000);
    EXPECT_EQ(bench::allocationCount() - before, 0);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(game.trains()->getClosestTrain(), train);
}

TEST_F(Trains, AKeptListIsGivenTheTrainsOfAPlaceInPlaceOfWhatItHeld) {
    const auto first = game.assemble(TrainType::LOCAL);
    const auto second = game.assemble(TrainType::LOCAL);
    const auto home = game.assemble(TrainType::LOCAL);
    game.send(first);
    game.send(second);
    game.advance(46'500);

    // The list starts with a train that is not in the village, so a fill that merely appended
    // would be caught.
    TrainList kept{home};
    game.trains()->fillTrainsInDestination("village", kept);
    EXPECT_THAT(kept, ElementsAre(first, second));
    EXPECT_EQ(game.trains()->getTrainsInDestination("village"), kept);
    game.trains()->fillTrainsInDestination("town", kept);
    EXPECT_THAT(kept, IsEmpty());
    kept = {home};
    game.trains()->fillTrainsOnContractorStation("mill", kept);
    EXPECT_THAT(kept, IsEmpty());
    kept = {home};
    game.trains()->fillTrainsOnFriendsStation("friend", kept);
    EXPECT_THAT(kept, IsEmpty());

    // The player's own stations.
    kept = {first};
    game.trains()->fillTrainsOnStation(TrainType::LOCAL, kept);
    EXPECT_THAT(kept, ElementsAre(home));
    EXPECT_EQ(game.trains()->getTrainsOnStation(TrainType::LOCAL), kept);
    // None of these places holds a train here, so a fill has to take home out and leave the list
    // empty.
    const std::function<void(TrainList&)> fills[] = {
        [&](TrainList& trains) { game.trains()->fillTrainsOnStation(TrainType::IT, trains); },
        [&](TrainList& trains) { game.trains()->fillTrainsOnStation(TrainType::FRIEND_IT, trains); },
        [&](TrainList& trains) { game.trains()->fillTrainsOnStation(TrainType::DEPOT, trains); },
        [&](TrainList& trains) { game.trains()->fillNPCTrainsOnStation(trains); },
        [&](TrainList& trains) { game.trains()->fillPromoTrainsAtStation(trains); },
    };
    for (const auto& fill : fills) {
        kept = {home};
        fill(kept);
        EXPECT_THAT(kept, IsEmpty());
    }
}

TEST_F(Trains, ListenersMayAddAndRemoveTrainsDuringTheUpdate) {
    const auto expiring = [&](int id) {
        return game.addTrain("friend_it", fmt::format(R"({{"train_id": {}, "total_load": "5,1", "arrival": 1699999000,
                                                            "client_valid_until": 1700000035}})",
                                                      id));
    };
    // On a rail, an expired train is not dropped before the update.
    game.addData(R"({"station": {"1": {"rail_count": 3}}})");
    game.start();
    const TrainList trains{expiring(1), expiring(2), expiring(3)};
    for (const auto& train : trains) {
        train->setSubState(TrainSubState::IDLE);
    }
    std::vector<std::string> expired;
    onStateChange([&](TrainsModelEvent* event) {
        // A change without an old state is not counted as an expiry.
        if (event->oldTrainState.empty()) {
            return;
        }
        expired.push_back(event->trainUid);
        // While the update still goes through the trains, the first expiry takes out the second
        // train and adds a new one. The third must still be reached, and the second must not be
        // announced.
        if (expired.size() == 1) {
            game.trains()->clickOutNPCTrain(trains[1]->uid());
            game.assemble(TrainType::DEPOT);
        }
    });
    tickAfter(40);
    EXPECT_THAT(expired, ElementsAre(trains[0]->uid(), trains[2]->uid()));
}

TEST_F(Trains, ASubStateChangeThatAListenerBringsAboutDoesNotChangeTheEventThatTheListenerHolds) {
    // One event serves the sub-state changes, which come in every frame.
    const auto first = game.assemble(TrainType::LOCAL);
    const auto second = game.assemble(TrainType::LOCAL);
    std::vector<std::string> heard;
    const auto listener = [&](core::DispatcherEvent* event) {
        // A reference into the event, not a copy: if the nested change below wrote to the same
        // event, uid would name the second train when it is recorded.
        const std::string& uid = cast<TrainsModelEvent>(event)->trainUid;
        if (uid == first->uid()) {
            second->setSubState(TrainSubState::PANTOGRAPH_UP);
        }
        heard.push_back(uid);
    };
    game.context->dispatcher()->addEventListener(TrainsModelEvent::TRAIN_SUBSTATE_CHANGED, unowned(listener));
    for (const char* subState : {TrainSubState::PANTOGRAPH_DOWN, TrainSubState::PANTOGRAPH_UP}) {
        first->setSubState(subState);
    }
    // The nested event is heard to its end before the outer one is recorded, hence the second
    // train first. In the second round that train already has its pantograph up, so it announces
    // nothing.
    EXPECT_THAT(heard, ElementsAre(second->uid(), first->uid(), first->uid()));
}

TEST_F(Trains, ChangesOfTypeMoveATrainBetweenTheLists) {
    const auto trains = game.trains();
    const auto train = game.assemble(TrainType::DEPOT, {"nails"});
    trains->sendTrainToSlot(train->uid(), TrainType::LOCAL, TestGame::START_SECONDS);
    EXPECT_EQ(train->arrival(), START);
    EXPECT_EQ(trains->numTrains("depot"), 0);
    EXPECT_EQ(trains->numSlotsOccupied("local"), 1);
    EXPECT_EQ(TrainFinder::findTrainType({game.definition<WagonDefinition>("nails")}, trains), "local");
    EXPECT_EQ(toJson(trains->getLocalTrainsProfit({train, train})->getLoadDynamicMap()), R"({"xp":4,"1":-10})");

    trains->openInConstructionYard(train->uid());
    EXPECT_EQ(trains->numTrains("local"), 0);
    // The edited train stays the same object and takes over the wagons of the other, here a coach,
    // so its cargo turns into people.
    trains->editTrain(train->uid(), TrainType::IT, game.assemble(TrainType::DEPOT, {"coach"}));
    EXPECT_THAT(trains->getTrainsByType("it"), ElementsAre(train));
    EXPECT_EQ(train->cargoType(), "people");
    // The train is known but of the wrong type; after it has been taken apart below, the same call
    // fails on its id instead.
    EXPECT_THAT([&] { game.send(train); }, ThrowsMessage<Exception>(StartsWith("Wrong train type!")));

    trains->disassembleTrain(train->uid());
    EXPECT_EQ(trains->numTrains("it"), 0);
    EXPECT_THAT([&] { game.send(train); }, ThrowsMessage<Exception>(StartsWith("No train with this id!")));
}

TEST_F(Trains, ATrainGivenBackFromTheYardUnchangedStandsWhereItStoodWithItsTimes) {
    const auto trains = game.trains();
    for (const char* type : {TrainType::LOCAL, TrainType::DEPOT}) {
        SCOPED_TRACE(type);
        const auto first = game.assemble(type);
        const auto middle = game.assemble(type);
        const auto last = game.assemble(type);
        middle->setDepotTime(7);
        const double arrival = middle->arrival();

        // The middle one of three is taken, as a return to the front or the end of the list would
        // then show.
        trains->openInConstructionYard(middle->uid());
        EXPECT_THAT(trains->getTrainsByType(type), ElementsAre(first, last));
        // Ten minutes in the yard must leave no trace in the arrival or the depot time.
        tickAfter(600);
        trains->returnFromConstructionYard(middle->uid());
        EXPECT_EQ(middle->trainType(), type);
        EXPECT_THAT(trains->getTrainsByType(type), ElementsAre(first, middle, last));
        EXPECT_EQ(middle->arrival(), arrival);
        EXPECT_EQ(middle->depotTime(), 7);
        EXPECT_THAT([&] { trains->returnFromConstructionYard(middle->uid()); },
                    ThrowsMessage<Exception>(StartsWith("Train is not in the construction yard!")));
    }
}

TEST_F(Trains, InternationalTripLastsAsLongAsItsLongestLeg) {
    // Half a second past START counts as a full second, hence the 1000 in both arrivals. The trips
    // then take two hours, or two and a half once friend 7 is included.
    game.setServerTime(START + 500);
    EXPECT_EQ(sendAbroad({"mine", "mill"}, {})->arrival(), START + 1000 + 7'200'000);
    EXPECT_EQ(sendAbroad({"mine"}, {"7"})->arrival(), START + 1000 + 9'000'000);
}

TEST_F(Trains, CancelTakesTheContractorCopiesBackOnlyWhileItIsAllowed) {
    const auto trains = game.trains();
    // Cancelled as soon as it is sent, the trip takes its copy at the mine with it.
    trains->cancelITTrain(sendAbroad({"mine"}, {})->uid());
    EXPECT_FALSE(trains->getClosestContractorITTrain("mine"));

    const auto train = sendAbroad({"mill"}, {});
    // Ten minutes on, the trip can no longer be called off and goes its way.
    tickAfter(600);
    EXPECT_THAT([&] { trains->cancelITTrain(train->uid()); },
                ThrowsMessage<Exception>(StartsWith("Train state is NOT IT_CANCELLABLE!")));

    tickAfter(1000);
    ASSERT_THAT(trains->getTrainsOnContractorStation("mill"), ElementsAre(train->getContractorClones().at(0)));
    // An id unlike the contractor's shows that the destinations are listed by the station id.
    train->getContractorClones().at(0)->setStationId("the mill");
    tickAfter(1100);
    EXPECT_THAT(trains->getTrainsInDestinations(), ElementsAre("the mill"));
    tickAfter(1500);
    EXPECT_THAT(trains->getTrainsOnContractorStation("mill"), IsEmpty());
}

TEST_F(Trains, FriendsTrainIsNotTakenAgainUntilAHundredOthersWereClickedOut) {
    const auto offer = [&](int id) {
        return game.addTrain("friend_it", fmt::format(R"({{"train_id": {}, "total_load": "5,1"}})", id));
    };
    // Ids 0 to 99 fill the memory of trains clicked out, so 0 is still refused; with 100 the
    // oldest entry, 0, drops out and may come again.
    for (int id = 0; id < 100; ++id) {
        game.trains()->clickOutNPCTrain(offer(id)->uid());
    }
    offer(0);
    EXPECT_THAT(game.trains()->getTrainsByType("friend_it"), IsEmpty());

    game.trains()->clickOutNPCTrain(offer(100)->uid());
    const auto again = offer(0);
    EXPECT_THAT(game.trains()->getTrainsByType("friend_it"), ElementsAre(again));
}

TEST_F(Trains, NextBatchIsRequestedOnceWhenTheLastFriendsTrainHasExpiredAndLeftItsRail) {
    const auto train = game.addTrain("friend_it", R"({"total_load": "5,1", "client_valid_until": 1700000005})");
    train->setRailId(0);
    // The train has expired but still stands on rail 0, which holds back the request for more.
    tickAfter(10);
    EXPECT_THAT(game.takeTasks(), IsEmpty());

    train->setRailId(TrainModel::NO_RAIL);
    // Three seconds bring several updates, yet just one request may go out.
    game.advance(3000);
    EXPECT_THAT(game.takeTasks(), ElementsAre("train/get_it_batch null"));
    EXPECT_FALSE(game.trains()->getTrain(train->uid()));
}

} // namespace
} // namespace duzeva::game
