/*
 * Checks trains from parsing and assembly through a trip to the arrival, along with the helpers
 * for cargo type, set, width and horn. Most tests get a train from sent(), which leaves at time 0,
 * or from parse(), which builds one from JSON, and then pass times of their own to calls such as
 * updateModel(), clickOut() or cancelTrain(). The model works in milliseconds, while the JSON
 * gives departure and arrival in seconds. The way out, the stop and the way back take 45, 10 and
 * 45 percent of a local trip, which is where many of the times below come from.
 */
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/train/ITHistoryTrain.h"
#include "game/model/train/TrainCargoType.h"
#include "game/model/train/TrainHorn.h"
#include "game/model/train/TrainParser.h"
#include "game/model/train/TrainUtil.h"
#include "runtime/Json.h"
#include "support/game/model/TrainsGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

class Train : public Test {
protected:
    Train() {
        // A row holds from its start up to, but not including, its end. For m minutes left the
        // cost is A * m * m + B * m + C.
        game.definitions.setting("local_speed_up_matrix", parseJson(R"([
            {"from": 0, "to": 10, "A": 0, "B": 1, "C": 1}, {"from": 10, "to": 60, "A": 0.1, "B": 0, "C": 20}])"));
        // No rail, so that no train is held up by a drive in or out.
        game.addData(R"({"station": {"1": {"rail_count": 0}}})");
        game.start();
    }

    // The fields are laid over default train data of the type, so a test names only what matters
    // to it.
    Ref<TrainModel> parse(const std::string& type, std::string_view fields = "{}") {
        return TrainModel::parseFromJSON(TrainsGame::trainData(type, fields), game.get<IDefinitionsDatabase>());
    }

    /// A train that left at time 0 on a trip of 100 s.
    Ref<TrainModel> sent(const std::vector<std::string>& wagons = {"timber"}) {
        const auto train = game.assemble(TrainType::LOCAL, wagons);
        train->sendToDestination(game.definition<DestinationDefinition>("village"), 0, 1, 5, 0);
        return train;
    }

    TrainsGame game;
};

// Each phase still holds at the exact time it ends: the way out ends at 45'000, and 45'001 moves
// the train on. The wagons are drawn loaded only once the train has left the destination.
TEST_F(Train, LocalTripPassesItsPhasesOnlyOnceTheirTimeIsOver) {
    const auto train = sent();
    const std::tuple<double, const char*, bool> steps[] = {
        {45'000, TrainState::LOCAL_TO_DESTINATION, false}, {45'001, TrainState::LOCAL_IN_DESTINATION, false},
        {55'000, TrainState::LOCAL_IN_DESTINATION, false}, {55'001, TrainState::LOCAL_TO_STATION, true},
        {100'000, TrainState::LOCAL_TO_STATION, true},     {100'001, TrainState::LOCAL_AT_STATION, true},
    };
    for (const auto& [time, state, isDrawnLoaded] : steps) {
        train->updateModel(time);
        EXPECT_EQ(train->state(), state) << time;
        EXPECT_EQ(train->isWagonFull(0), isDrawnLoaded) << time;
    }
    // The train is home but keeps its load until the click-out, and until then its type is locked.
    EXPECT_FALSE(train->canChangeType());

    train->clickOut(100'001);
    EXPECT_TRUE(train->isEmpty());
    EXPECT_TRUE(train->isLocoHighlighted());
    EXPECT_EQ(train->destinationLastDef()->id(), "village");
}

// A train whose times have left it more than one state behind, as after a suspend, skips what it missed; one state
// behind, or while it holds a rail, it moves one state, which lets the rails drive it off first.
TEST_F(Train, FarBehindTrainSkipsToTheStateItsTimesGiveUnlessARailHoldsIt) {
    // At 50'000 the train is one state behind and moves one; at 60'000 the stop is over as well
    // and it moves two. Rail 0 is a real rail, unlike NO_RAIL, so the last train moves one state
    // although its whole trip is over.
    const struct {
        double time;
        int railId;
        const char* state;
    } cases[] = {
        {50'000, TrainModel::NO_RAIL, TrainState::LOCAL_IN_DESTINATION},
        {60'000, TrainModel::NO_RAIL, TrainState::LOCAL_TO_STATION},
        {1e6, TrainModel::NO_RAIL, TrainState::LOCAL_AT_STATION},
        {1e6, 0, TrainState::LOCAL_IN_DESTINATION},
    };
    for (const auto& [time, railId, state] : cases) {
        const auto train = sent();
        train->setRailId(railId);
        train->updateModel(time);
        EXPECT_EQ(train->state(), state) << time << " on rail " << railId;
    }

    const auto held = sent();
    held->updateModel(50'000);
    held->setRailId(0);
    held->updateModel(1e6);
    // The second update must change nothing: the train stays on its way back while it holds the
    // rail, however late it is.
    held->updateModel(1e6);
    EXPECT_EQ(held->state(), TrainState::LOCAL_TO_STATION) << "the rails let it go first";
    held->setRailId(TrainModel::NO_RAIL);
    held->updateModel(1e6);
    EXPECT_EQ(held->state(), TrainState::LOCAL_AT_STATION);
}

TEST_F(Train, AnimatedTrainWaitsHoweverFarBehindItIs) {
    const auto train = sent();
    // A sub state other than idle blocks more than a rail does: not even the one step is taken.
    train->setSubState(TrainSubState::DEPARTING);
    train->updateModel(1e6);
    EXPECT_EQ(train->state(), TrainState::LOCAL_TO_DESTINATION);

    train->setSubState(TrainSubState::IDLE);
    train->updateModel(1e6);
    EXPECT_EQ(train->state(), TrainState::LOCAL_AT_STATION);
}

// Only a train that time brought home long after its arrival skips its drive in, and only for a moment, so that one
// that waits for a rail still drives in when it gets one.
TEST_F(Train, OnlyATrainBroughtHomeLongAfterItsArrivalCameHomeUnseen) {
    // Each update moves one state, and the last comes 500 ms after the arrival at 100'000, too
    // soon to count as unseen.
    const auto onTime = sent();
    for (const double time : {45'001.0, 55'001.0, 100'500.0}) {
        onTime->updateModel(time);
    }
    EXPECT_EQ(onTime->state(), TrainState::LOCAL_AT_STATION);
    EXPECT_FALSE(onTime->cameHomeUnseen(100'500));

    const auto late = sent();
    late->updateModel(1e6);
    EXPECT_TRUE(late->cameHomeUnseen(1e6));
    // The moment is counted from the update that brought the train home, not from its arrival, and
    // is over at 1000 ms.
    EXPECT_TRUE(late->cameHomeUnseen(1e6 + 999));
    EXPECT_FALSE(late->cameHomeUnseen(1e6 + 1000));
}

TEST_F(Train, ATrainIsLeftBehindTenSecondsAfterItsStateShouldHaveEnded) {
    const auto train = sent();
    // The way out should end at 45'000, and ten seconds are allowed on top.
    EXPECT_FALSE(train->isLeftBehind(55'000));
    EXPECT_TRUE(train->isLeftBehind(55'001));
    train->updateModel(50'000);
    train->clickOut(50'000);
    // 50'000, plus 45'000 for the way back, plus the 10'000 allowed.
    EXPECT_FALSE(train->isLeftBehind(105'000)) << "the click-out started the way back at 50 s";
    EXPECT_TRUE(train->isLeftBehind(105'001));

    const auto cancelled = sent();
    cancelled->cancelTrain(10'000);
    // The cancelled train arrives at 420'000, so its limit is 430'000.
    EXPECT_FALSE(cancelled->isLeftBehind(430'000));
    EXPECT_TRUE(cancelled->isLeftBehind(430'001));
    EXPECT_FALSE(parse(TrainType::NPC)->isLeftBehind(1e12));
}

// A long drive out of the station may outlast the first share of a short trip: the train is then a little late, and
// still calls at its destination.
TEST_F(Train, ATrainALittleLateStillPassesEveryState) {
    // Thirty seconds there and back: in the destination from 13.5 s to 16.5 s.
    const auto train = parse(TrainType::LOCAL, R"({"state": "local_to_destination", "destination_def_id": "village",
                                                  "departure": 0, "arrival": 30})");
    // 17 s is past the end of the stop, but only 3.5 s after the way out ended. That is within the
    // ten seconds that isLeftBehind() allows, and the train moves one state where its times alone
    // would give two.
    train->updateModel(17'000);
    EXPECT_EQ(train->state(), TrainState::LOCAL_IN_DESTINATION);
}

TEST_F(Train, ClickOutInTheDestinationStartsTheWayBackAtOnce) {
    const auto train = sent();
    train->updateModel(46'000);
    train->trainRideData()->xpGained = 4;
    train->clickOut(46'000);
    EXPECT_EQ(train->state(), TrainState::LOCAL_TO_STATION);
    // 46'000 plus the full 45'000 of the way back, in place of the 100'000 first planned.
    EXPECT_DOUBLE_EQ(train->arrival(), 91'000);
    EXPECT_FALSE(train->isEmpty());
    // The click-out clears what the ride gained but leaves the load on board.
    EXPECT_EQ(train->trainRideData()->xpGained, 0);
}

TEST_F(Train, CancelledTrainComesBackEmptyAndCannotBeCancelledAgain) {
    const auto train = sent();
    train->cancelTrain(10'000);
    EXPECT_EQ(train->arrival(), 420'000);
    EXPECT_TRUE(train->isEmpty());
    // About 6.8 minutes are left, which the matrix has a row for, but a cancelled train cannot be
    // sped up and -1 says so.
    EXPECT_EQ(train->getSpeedUpGemsCost(10'000), -1);
    EXPECT_THAT([&] { train->cancelTrain(0); }, ThrowsMessage<Exception>(StartsWith("Train state is NOT TO_DEST")));
}

TEST_F(Train, SpeedUpFillsThePassengerWagonsAndKeepsTheWhistle) {
    const auto train = sent({"coach"});
    // Added before the speed-up, so that the wstl entry below shows that filling the wagons did
    // not wipe it out.
    train->addWhistle();
    train->speedUp(7000, 1);
    EXPECT_EQ(train->state(), TrainState::LOCAL_AT_STATION);
    EXPECT_EQ(train->arrival(), 7000);
    // The whole text is compared, so the order of the keys counts too.
    EXPECT_EQ(toJson(train->calculateRealProfit()->getLoadDynamicMap()), R"({"xp":3,"wstl":1,"3":20,"4":10,"1":30})");
}

TEST_F(Train, SpeedUpCostsWhatTheRowOfTheMinutesLeftSays) {
    const auto train = sent();
    // 2.5 minutes come to 2.5 + 1 = 3.5, which is charged as 4. 10 minutes already fall in the
    // second row: 0.1 * 100 + 20 = 30. At 60 minutes, and after the arrival, no row fits and the
    // answer is -1.
    const std::pair<double, int> costs[] = {{2.5, 4}, {10, 30}, {60, -1}, {-1, -1}};
    for (const auto& [minutes, gems] : costs) {
        EXPECT_EQ(train->getSpeedUpGemsCost(train->arrival() - minutes * 60'000), gems) << minutes;
    }
}

TEST_F(Train, TravellingTrainRefusesToBeSentMovedOrRebuilt) {
    const auto train = sent();
    // Taken before the refused calls, so that one which changed something before it threw would
    // show.
    const std::string before = train->fullInfo();
    EXPECT_THROW(train->sendToDestination(train->destinationDef(), 5, 1), Exception);
    EXPECT_THROW(train->sendTrainToSlot(TrainType::DEPOT, 5), Exception);
    EXPECT_THROW(train->editTrain(TrainType::LOCAL, parse(TrainType::NPC)), Exception);
    EXPECT_EQ(train->fullInfo(), before);
}

TEST_F(Train, ParsedStateDependsOnTheType) {
    // For npc the state text does not decide: npc_full without an arrival comes out idle, and
    // npc_idle with one comes out full. Both friends' trains come out full, even the one whose
    // data has no state field of its own.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"local", R"({"state": "local_at_station_full"})", "local_at_station"},
        {"npc", R"({"state": "npc_full"})", "npc_idle"},
        {"npc", R"({"state": "npc_idle", "arrival": 5})", "npc_full"},
        {"contractor_it", R"({"state": "npc_full", "contractor_def_id": "mill"})", "npc_idle"},
        {"friend_it", R"({"state": "it_on_the_road"})", "npc_full"},
        {"friend_npc", "{}", "npc_full"},
    };
    for (const auto& [type, fields, state] : cases) {
        EXPECT_EQ(parse(type, fields)->state(), state) << type << fields;
    }
}

TEST_F(Train, ParsesTimesLoadsAndReceivers) {
    const auto local = parse("local", R"({"state": "local_in_destination", "departure": 10, "arrival": "20",
        "in_depot_ts": 500, "destination_def_id": "village", "total_load": "5,3", "is_clicked_out_at_destination": 1})");
    // 10 s plus 45 percent of the 10 s trip, in milliseconds. The arrival may come as a string,
    // and the depot time is kept as given.
    EXPECT_EQ(local->arrivalToDestination(), 14'500);
    EXPECT_EQ(local->depotTime(), 500);
    // The click-out at the destination makes the train count as empty, although its real load
    // still holds 3 of material 5.
    EXPECT_TRUE(local->isEmpty());
    EXPECT_EQ(local->calculateRealLoad()->getMaterialAmount("5"), 3);

    const auto abroad =
        parse("it", R"({"state": "it_on_the_road", "friend_ids": "7,8", "contractor_ids": "", "total_load": "3,50"})");
    EXPECT_EQ(abroad->shipmentReceiversCount(), 2);
    EXPECT_EQ(toJson(abroad->getITTrainLoadWithProfit()->getLoadDynamicMap()), R"({"3":50,"1":5})");

    const Value history = Value::list({TrainsGame::trainData("it", R"({"locomotive_def_id": "gone", "arrival": 9})")});
    const auto entry = TrainParser::parseITHistoryTrains(history, game.get<IDefinitionsDatabase>()).at(0);
    // The history keeps an entry whose locomotive has no definition, where parsing a train would
    // throw, and its arrival stays in seconds.
    EXPECT_FALSE(entry->locoDef);
    EXPECT_EQ(entry->arrivalSec, 9);
}

TEST_F(Train, UnknownPartsFailTheParse) {
    // The last case names an existing contractor, so that the wagon is what fails the parse.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"locomotive_def_id": null})", "NO locomotive_def_id in train!"},
        {R"({"locomotive_def_id": 9})", "Locomotive definition not exists! defId:9"},
        {R"({"contractor_def_id": 9})", "Contractor definition not exists!"},
        {R"({"contractor_def_id": "mill", "wagon_ids": [9]})", "Wagon definition no exists! defId:9"},
    };
    for (const auto& bad : cases) {
        EXPECT_THAT([&] { parse("contractor_it", bad.first); }, ThrowsMessage<Exception>(StrEq(bad.second)));
    }
}

TEST_F(Train, OnlyFriendsTrainsKeepTheirUidAcrossParses) {
    // A friend's uid is built from the data, with the arrival rounded up from 100.2 to 101, so
    // parsing the same data again gives the same uid.
    EXPECT_EQ(parse("friend_it", R"({"arrival": 100.2})")->uid(), "friend_it|friendId:7|trainId:1|arrival:101");
    EXPECT_NE(parse("local")->uid(), parse("local")->uid());
}

TEST_F(Train, NewSubStateTimesTheDriveAndSignalsOnce) {
    const auto train = parse("npc");
    std::vector<std::string> heard;
    train->onSignal.add(unowned([&](const TrainModelSignalData& data) { heard.emplace_back(data.type); }));
    train->renderData()->endPos = 100;
    train->setSubState(TrainSubState::ARRIVING);
    // Setting the sub state that already holds must signal nothing.
    train->setSubState(TrainSubState::ARRIVING);
    EXPECT_THAT(heard, ElementsAre(TrainModelSignalData::IS_HIGHLIGHT_CHANGED, TrainModelSignalData::SUBSTATE_CHANGED));
    EXPECT_DOUBLE_EQ(train->arrivalTime(), 10.03);
    EXPECT_FALSE(train->isLocoHighlighted());
}

TEST_F(Train, CloneKeepsTheTripAndLoadButNotTheRide) {
    const auto train = sent();
    train->trainRideData()->xpGained = 4;
    const auto copy = TrainModel::Clone(train, train->state());
    EXPECT_EQ(copy->fullInfo(), train->fullInfo());
    EXPECT_EQ(copy->trainRideData()->xpGained, 0);
}

TEST_F(Train, WagonsDecideCargoTypeSetAndWidth) {
    // One cargo wagon is enough, whatever else the train pulls.
    EXPECT_EQ(game.assemble("depot", {"parlour", "timber", "coach"})->cargoType(), CargoType::CARGO);
    const auto onlyExperience = game.assemble("depot", {"parlour"});
    // An experience wagon alone gives the type PEOPLE, yet isPeopleTrain() says no, so the two
    // checks cannot replace each other.
    EXPECT_EQ(onlyExperience->cargoType(), CargoType::PEOPLE);
    EXPECT_FALSE(CargoType::isPeopleTrain(onlyExperience));

    const auto set = game.assemble("depot", {"timber", "timber"});
    EXPECT_TRUE(TrainUtil::isSet(set, "logger"));
    EXPECT_FALSE(TrainUtil::isSet(set, "other"));
    // One wagon is no set even if it belongs to one, and neither are two that do not match.
    EXPECT_FALSE(TrainUtil::isSet(game.assemble("depot", {"timber"})));
    EXPECT_FALSE(TrainUtil::isSet(game.assemble("depot", {"timber", "nails"})));

    const auto longTrain = game.assemble("depot", {"timber", "timber", "timber", "timber"});
    EXPECT_EQ(longTrain->renderedWidth(), 6300);
    EXPECT_EQ(TrainUtil::computeTotalWidth(longTrain), 8300);
}

} // namespace
// The horn's name sits in a JSON text inside the era level's own JSON, hence the escaped quotes. A
// locomotive finds it through its era and level.
TEST_F(Train, TheHornIsTheOneOfTheEraLevelAndNoneWithoutItsSounds) {
    game.addDefinitions(R"({
        "era_level_configuration": [
            {"era_id": "81", "level": 1, "sound_config": "{\"horn_name\": \"horn_steam\"}"},
            {"era_id": "82", "level": 1}],
        "locomotive": [
            {"id": "puffer", "locomotive_era_id": "81", "locomotive_era_level": 1, "speed": 3, "width2": 600},
            {"id": "hauler", "locomotive_era_id": "82", "locomotive_era_level": 1, "speed": 3, "width2": 600}]})");
    // The fixture has already started the game, so it is started again once the definitions are
    // added.
    game.start();
    EXPECT_EQ(hornOf(game.definition<LocomotiveDefinition>("puffer").get()), "horn_steam");
    // An era level whose sound column is empty sounds nothing, nor does a train without a locomotive.
    EXPECT_EQ(hornOf(game.definition<LocomotiveDefinition>("hauler").get()), "");
    EXPECT_EQ(hornOf(nullptr), "");
}

} // namespace duzeva::game
