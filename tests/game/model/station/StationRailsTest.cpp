#include "AllocationHook.h"
#include "game/definitions/RailType.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/station/StationType.h"
#include "game/model/train/NPCTimerService.h"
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

// A train of the player's that is far behind, as one is after the game was away for its whole trip, moves one state
// a step: at the destination it lowers its pantograph, and the rails then move it on to the way home at once. The
// every-second update may come in the same frame, with the train's arrival home long past: it must not have the train
// home while it still stands on the destination's rail, where no frame would drive it off again.
TEST_F(Rails, AFarBehindTrainDrivesOffTheDestinationsRailBeforeItIsHome) {
    game.addDefinitions(R"({"destination": [{"id": "forest", "time": 300, "profit_multiplier": 10, "click_xp": 3,
                                             "rail_count": 1, "has_electrification": true}]})");
    const int sent = TestGame::START_SECONDS - 3600;
    game.initialData.set(
        "train", Value::list({TrainsGame::trainData(TrainType::LOCAL, fmt::format(R"({{"locomotive_def_id": "sparky",
                                          "total_load": "5,5", "state": "local_to_destination",
                                          "destination_def_id": "forest", "departure": {}, "arrival": {}}})",
                                                                                  sent, sent + 300))}));
    game.start();
    rails = game.mainRails();
    const auto trains = cast<TrainsModel>(game.trains());
    const auto train = trains->getTrainsByType(TrainType::LOCAL).at(0);
    const auto standsInTheForest = [&] {
        const auto forest = game.stations()->getStation(StationUid::ofDestination("forest"));
        return forest && forest->railsModel()->hasTrain(train->uid());
    };
    std::vector<std::string> phases;
    for (int frame = 0; frame < 60 * 60 && !rails->hasTrain(train->uid()); ++frame) {
        game.frames.step();
        const std::string phase = train->state() + " " + train->subState();
        if (phases.empty() || phases.back() != phase) {
            phases.push_back(phase);
            if (phase == "local_to_station IDLE" && standsInTheForest()) {
                trains->updateTrainStates();
            }
        }
        if (train->state() == TrainState::LOCAL_AT_STATION) {
            ASSERT_FALSE(standsInTheForest()) << "home, and still in the forest";
        }
    }
    EXPECT_TRUE(rails->hasTrain(train->uid())) << PrintToString(phases);
    EXPECT_THAT(phases, IsSupersetOf({"local_in_destination PANTOGRAPH_DOWN", "local_to_station DEPARTURING",
                                      "local_at_station ARRIVING"}));
    EXPECT_THAT(game.log.takeMessages(), Not(Contains(HasSubstr("different station"))));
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
