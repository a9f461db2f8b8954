#include "AllocationHook.h"
#include "game/definitions/RailType.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/station/StationType.h"
#include "game/model/train/NPCTimerService.h"
#include "game/model/train/TrainHelper.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainsModel.h"
#include "support/game/model/StationGame.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

class Rails : public Test {
protected:
    Rails() {
        // With the resend extension, "express" does 200 units a second, and takes two seconds to brake or gather speed.
        game.addDefinitions(R"({
            "locomotive": [
                {"id": "express", "speed": 60, "brake_time": 5, "acceleration_time": 5, "width2": 600},
                {"id": "sparky", "era_id": 3, "speed": 300, "brake_time": 1, "acceleration_time": 1, "width2": 600}],
            "extension2": [{"id": "resend", "affecting": ["allow_resend"], "levels": {}}],
            "game_configuration": [
                {"id": 1, "module": "train", "name": "boost_speed", "values": {"value": 200}},
                {"id": 2, "module": "train", "name": "boost_break_time", "values": {"value": 2}},
                {"id": 3, "module": "train", "name": "boost_speed_time", "values": {"value": 2}}]})");
        game.addData(R"({"extension2": {"player": {"owned_extension": {"resend": 1}}}})");
        game.start();
        rails = game.mainRails();
    }

    Ref<TrainModel> visitor(const std::string& fields) {
        return game.addTrain(TrainType::NPC, R"({"total_load": "1,5", )" + fields + "}");
    }

    StationGame game;
    Ref<StationRailsModel> rails;
};

TEST_F(Rails, AFreedRailGoesToTheBackOfTheQueue) {
    rails->updateRailsCount(3, 0, 0);
    EXPECT_EQ(rails->getFreeRailId(RailType::CASSIC), 0);
    EXPECT_EQ(rails->getFreeRailId(RailType::CASSIC), 1);
    rails->releaseRailId(0, RailType::CASSIC);
    // Depot trains, which the game itself leaves off the rails.
    EXPECT_EQ(rails->addTrainToRail(game.assemble(TrainType::DEPOT)), 2);
    EXPECT_EQ(rails->addTrainToRail(game.assemble(TrainType::DEPOT), true), -1);
    EXPECT_EQ(rails->getFreeRailId(RailType::MAGLEV), -1);
    EXPECT_EQ(rails->freeRailsCount(), 1);
}

TEST_F(Rails, ATrainRunsAndThenBrakesToItsStop) {
    const auto train = visitor(R"("locomotive_def_id": "express")");
    const auto drive = train->renderData();
    drive->endPos = 1000;
    for (const auto& [seconds, x] : {std::pair{3, 600}, {5, 950}, {6, 1000}}) {
        EXPECT_EQ(rails->countArrivalPos(train, seconds * 1000), seconds == 6);
        EXPECT_NEAR(drive->x, x, 1e-6);
    }
    rails->countDeparturePos(train, 3000);
    EXPECT_NEAR(drive->x, 400 / 1.23456789, 1e-6);
}

TEST_F(Rails, TheResendExtensionsBoostGivesEachDriveValueAndBothDurations) {
    const auto train = visitor(R"("locomotive_def_id": "express")");
    train->renderData()->startPos = 200;
    train->renderData()->endPos = 1200;
    const auto helper = game.get<TrainHelper>();
    EXPECT_EQ(helper->boostSpeed(train), 200);
    EXPECT_EQ(helper->boostAccelerationTime(train), 2);
    EXPECT_EQ(helper->boostBrakeTime(train), 2);
    // 1000 units at 200 a second, and half of the time to brake or to gather speed.
    EXPECT_EQ(helper->boostArrivalTime(train), 6);
    EXPECT_EQ(helper->boostDepartureTime(train), 6);
}

TEST_F(Rails, TrainsOnFartherRailsStopEarlier) {
    game.definitions.setting(GameSettingId::TRAIN_START_OFFSET, 5);
    game.definitions.setting(GameSettingId::TRAIN_POS_OFFSET, 41);
    game.start();
    rails = game.mainRails();
    rails->updateRailsCount(2, 1, 0);
    const auto train = visitor(R"("locomotive_def_id": "express")");
    for (const auto& [railId, x] : {std::pair{0, 2318}, {1, 2338}}) {
        train->setRailId(railId);
        EXPECT_EQ(rails->getArrivalEndPos(30, train), x);
    }
}

TEST_F(Rails, AnElectricTrainLowersItsPantographAndRaisesItToLeave) {
    const auto train = TrainModel::parseFromJSON(
        TrainsGame::trainData(TrainType::NPC,
                              R"({"total_load": "1,5", "locomotive_def_id": "sparky", "arrival": 1699990000})"),
        game.get<IDefinitionsDatabase>());
    std::vector<std::string> phases;
    train->onSignal.add(unowned([&](const TrainModelSignalData& data) {
        if (data.type == TrainModelSignalData::SUBSTATE_CHANGED &&
            (phases.empty() || phases.back() != train->subState())) {
            phases.push_back(train->subState());
        }
    }));
    // Its arrival puts it on the rail.
    game.trains()->processTrains({train});
    game.advance(8000);
    EXPECT_EQ(train->renderData()->x, 2350);

    game.trains()->clickOutNPCTrain(train->uid());
    game.advance(10'000);
    EXPECT_THAT(phases, ElementsAre("ARRIVING", "PANTOGRAPH_DOWN", "IDLE", "PANTOGRAPH_UP", "DEPARTURING", "IDLE"));
    EXPECT_THAT(game.sound()->played, ElementsAre("arrival", "departure"));
    EXPECT_EQ(rails->freeRailsCount(), 1);
    train->destroy();
}

TEST_F(Rails, TheEarlierOfTwoVisitorsGetsTheOneRailAndTheOtherFollows) {
    // Both are there when the game starts and lays out its rails.
    game.initialData.set("train_npc",
                         Value::list({TrainsGame::trainData(TrainType::NPC, R"({"train_id": "1", "total_load": "1,5",
                                          "locomotive_def_id": "express", "arrival": 1699990900})"),
                                      TrainsGame::trainData(TrainType::NPC, R"({"train_id": "2", "total_load": "1,5",
                                          "locomotive_def_id": "express", "arrival": 1699990000})")}));
    game.start();
    rails = game.mainRails();
    const auto npcs = game.trains()->getNPCTrainsOnStation();
    ASSERT_THAT(npcs, SizeIs(2));
    const auto earlier = npcs[0]->serverId() == "2" ? npcs[0] : npcs[1];
    const auto later = npcs[0]->serverId() == "1" ? npcs[0] : npcs[1];
    game.frames.step();
    EXPECT_THAT(rails->getTrains(), ElementsAre(earlier));
    EXPECT_EQ(earlier->subState(), TrainSubState::IDLE) << "It was there before the game began";

    game.trains()->clickOutNPCTrain(earlier->uid());
    game.advance(20'000);
    EXPECT_THAT(rails->getTrains(), ElementsAre(later));
}

// A train of the player's, out on a trip to the forest, whose rail at the destination and whose drives in and out the
// tests follow frame by frame.
class FarBehind : public Rails {
protected:
    FarBehind() {
        game.addDefinitions(R"({"destination": [{"id": "forest", "time": 300, "profit_multiplier": 10,
                                                 "click_xp": 3, "rail_count": 1, "has_electrification": true}]})");
        game.start();
        rails = game.mainRails();
    }

    void startWith(const Ref<TrainModel>& sentTrain) {
        train = sentTrain;
        train->onSignal.add(unowned([this](const TrainModelSignalData& data) {
            if (data.type == TrainModelSignalData::SUBSTATE_CHANGED ||
                data.type == TrainModelSignalData::STATE_CHANGED) {
                note();
            }
        }));
    }

    void note() {
        const std::string phase = train->state() + " " + train->subState();
        if (phases.empty() || phases.back() != phase) {
            phases.push_back(phase);
        }
        if (standsInTheForest()) {
            everInTheForest = true;
        }
        if (train->state() == TrainState::LOCAL_AT_STATION) {
            EXPECT_FALSE(standsInTheForest()) << "home, and still in the forest";
        }
    }

    bool standsInTheForest() const {
        const auto forest = game.stations()->getStation(StationUid::ofDestination("forest"));
        return forest && forest->railsModel()->hasTrain(train->uid());
    }

    /// The game is away for an hour, in one frame, and then has a few frames again.
    void suspendForAnHour() {
        phases.clear();
        sounds = game.sound()->played.size();
        game.advance(3'600'000, 3'600'000);
        game.advance(100);
    }

    /// Home within a few frames, at its stop and ready to be tapped, without pulling out anywhere on the way.
    void expectHomeAtOnce() {
        EXPECT_TRUE(rails->hasTrain(train->uid()));
        EXPECT_EQ(train->state(), TrainState::LOCAL_AT_STATION);
        EXPECT_EQ(train->subState(), TrainSubState::IDLE);
        EXPECT_EQ(train->renderData()->x, train->renderData()->endPos);
        EXPECT_FALSE(train->isEmpty());
        EXPECT_THAT(phases, Each(Not(AnyOf(HasSubstr("DEPARTURING"), HasSubstr("PANTOGRAPH_UP")))))
            << PrintToString(phases);
        EXPECT_THAT(
            std::vector(game.sound()->played.begin() + static_cast<std::ptrdiff_t>(sounds), game.sound()->played.end()),
            Each(Not("departure")));
        EXPECT_THAT(game.log.takeMessages(), Not(Contains(HasSubstr("different station"))));
    }

    Ref<TrainModel> train;
    std::vector<std::string> phases;
    std::size_t sounds = 0;
    bool everInTheForest = false;
};

// The game starts an hour after the train left on its trip of five minutes: it is home at once, and never calls at
// the forest.
TEST_F(FarBehind, ATrainWhoseTripEndedBeforeTheGameBeganIsHomeAtOnce) {
    const int sent = TestGame::START_SECONDS - 3600;
    game.initialData.set(
        "train", Value::list({TrainsGame::trainData(TrainType::LOCAL, fmt::format(R"({{"locomotive_def_id": "sparky",
                                          "total_load": "5,5", "state": "local_to_destination",
                                          "destination_def_id": "forest", "departure": {}, "arrival": {}}})",
                                                                                  sent, sent + 300))}));
    game.start();
    rails = game.mainRails();
    startWith(game.trains()->getTrainsByType(TrainType::LOCAL).at(0));
    game.advance(2000);
    EXPECT_TRUE(rails->hasTrain(train->uid()));
    EXPECT_EQ(train->subState(), TrainSubState::IDLE);
    EXPECT_FALSE(everInTheForest) << PrintToString(phases);
    EXPECT_THAT(game.sound()->played, Each(Not("departure")));
    EXPECT_THAT(game.log.takeMessages(), Not(Contains(HasSubstr("different station"))));
}

TEST_F(FarBehind, ATrainThatCameHomeDuringASuspendStandsAtItsStopAtOnce) {
    startWith(game.assemble(TrainType::LOCAL, {"timber"}, "sparky"));
    game.advance(10'000);
    ASSERT_TRUE(rails->hasTrain(train->uid()));
    game.send(train, "forest");
    game.advance(500);
    ASSERT_NE(train->subState(), TrainSubState::IDLE) << "it is pulling out";

    suspendForAnHour();
    expectHomeAtOnce();
    EXPECT_FALSE(everInTheForest);
}

// Left minimised while the train stood at its destination: on the way home it leaves the forest's rail without
// pulling out, and is home at once, without the rails ever seeing it in two places.
TEST_F(FarBehind, ATrainThatStoodInItsDestinationLeavesItsRailThereAtOnce) {
    startWith(game.assemble(TrainType::LOCAL, {"timber"}, "sparky"));
    game.advance(10'000);
    game.send(train, "forest");
    game.advance(150'000);
    ASSERT_TRUE(standsInTheForest());
    ASSERT_EQ(train->state(), TrainState::LOCAL_IN_DESTINATION);

    suspendForAnHour();
    expectHomeAtOnce();
    EXPECT_FALSE(standsInTheForest());
}

// Waiting for a rail is no suspend: a train that came home unseen but found its rail taken drives in once it is free.
TEST_F(FarBehind, ATrainThatCameHomeToATakenRailDrivesInWhenItIsFree) {
    startWith(game.assemble(TrainType::LOCAL, {"timber"}, "sparky"));
    game.advance(10'000);
    game.send(train, "forest");
    game.advance(20'000);
    const auto npc = visitor(R"("locomotive_def_id": "express", "arrival": 1699990000)");
    game.trains()->processTrains({npc});
    game.advance(10'000);
    ASSERT_TRUE(rails->hasTrain(npc->uid()));

    suspendForAnHour();
    EXPECT_EQ(train->state(), TrainState::LOCAL_AT_STATION);
    EXPECT_FALSE(rails->hasTrain(train->uid()));
    phases.clear();
    game.trains()->clickOutNPCTrain(npc->uid());
    game.advance(20'000);
    EXPECT_TRUE(rails->hasTrain(train->uid()));
    EXPECT_THAT(phases, Contains("local_at_station ARRIVING"));
}

// First come, first served: a train built in the yard while a train that came home waits for a rail takes its turn
// after it, as one sent to the station from the depot does.
TEST_F(FarBehind, ATrainBuiltWhileAnotherWaitsForARailComesInAfterIt) {
    rails->updateRailsCount(2, 0, 0);
    startWith(game.assemble(TrainType::LOCAL, {"timber"}, "sparky"));
    const auto holder = game.assemble(TrainType::LOCAL, {"timber"}, "sparky");
    game.advance(10'000);
    ASSERT_TRUE(rails->hasTrain(train->uid()) && rails->hasTrain(holder->uid()));
    game.send(train, "forest");
    game.advance(10'000);
    const auto npc = visitor(R"("locomotive_def_id": "express", "arrival": 1699990000)");
    game.trains()->processTrains({npc});
    game.advance(400'000);
    ASSERT_EQ(train->state(), TrainState::LOCAL_AT_STATION);
    ASSERT_FALSE(rails->hasTrain(train->uid()));

    const auto built = game.assemble(TrainType::LOCAL, {"timber"}, "sparky");
    game.advance(10'000);
    EXPECT_FALSE(rails->hasTrain(built->uid()));
    game.send(holder, "forest");
    game.advance(20'000);
    EXPECT_TRUE(rails->hasTrain(train->uid()));
    EXPECT_FALSE(rails->hasTrain(built->uid()));
}

// A train that leaves a rail has its station refilled, which happens often: once the refill's lists have their
// storage, another allocates nothing, whether it places a train or finds no rail for one.
TEST_F(Rails, ARefillOfAStationOfThePlayersAllocatesNothingOnceItsListsHaveGrown) {
    game.initialData.set("train_npc",
                         Value::list({TrainsGame::trainData(TrainType::NPC, R"({"train_id": "1", "total_load": "1,5",
                                          "arrival": 1699990900})"),
                                      TrainsGame::trainData(TrainType::NPC, R"({"train_id": "2", "total_load": "1,5",
                                          "arrival": 1699990000})")}));
    game.start();
    rails = game.mainRails();
    game.frames.step();
    ASSERT_THAT(rails->getTrains(), SizeIs(1));
    const auto waiting = game.trains()->getNPCTrainsOnStation();
    ASSERT_THAT(waiting, SizeIs(2));

    game.stations()->updateRails(StationGame::MAIN_STATION);
    std::size_t before = bench::allocationCount();
    game.stations()->updateRails(StationGame::MAIN_STATION);
    game.stations()->updateRails(StationGame::MAIN_STATION);
    EXPECT_EQ(bench::allocationCount() - before, 0) << "with no free rail";
    EXPECT_THAT(rails->getTrains(), SizeIs(1));

    // A second rail: the refill places the other visitor.
    rails->updateRailsCount(2, 0, 0);
    before = bench::allocationCount();
    game.stations()->updateRails(StationGame::MAIN_STATION);
    const std::size_t placing = bench::allocationCount() - before;
    EXPECT_THAT(rails->getTrains(), UnorderedElementsAreArray(waiting));
    before = bench::allocationCount();
    game.stations()->updateRails(StationGame::MAIN_STATION);
    EXPECT_EQ(bench::allocationCount() - before, 0) << "with both placed, after " << placing << " to place one";
}

TEST_F(Rails, AnEmptyBatchOfVisitorsIsNotAskedForAgainInTheSamePeriod) {
    const auto timer = game.get<NPCTimerService>();
    timer->sendNPCToStation(false);
    game.answer(R"({"ok": true, "data": {"done": true, "results": []}})");
    game.frames.step(2);
    timer->sendNPCToStation(false);
    EXPECT_THAT(game.connection()->requests, SizeIs(1));

    timer->resetAndStopNPCTimer();
    timer->sendNPCToStation(false);
    EXPECT_THAT(game.connection()->requests, SizeIs(2));
}

} // namespace
} // namespace duzeva::game
