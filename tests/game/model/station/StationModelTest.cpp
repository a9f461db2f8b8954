/*
 * Tests the model that holds all stations: summaries, widths, replaced records, building roles and
 * bonuses, flag expiry, edit mode and refused calls. The fixture puts summaries into the initial
 * data and starts the game with the main station; the tests add a suburb or a contractor's station
 * when they need one. Adding a record for a station that exists replaces it, and several tests use
 * this to see what carries over. Where events matter, recording begins after the set-up, so that
 * the set-up's own events stay out.
 */
#include "AllocationHook.h"
#include "game/model/player/PlayerBonuses.h"
#include "game/model/station/StationEvents.h"
#include "runtime/Exception.h"
#include "support/game/model/StationGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

using Event = StationModelEvent;

constexpr const char* SUBURB = R"({"id": 2, "is_main": false, "station_index": 1})";
constexpr const char* CONTRACTOR = R"({"type": "contractor", "id": 30, "contractor_def_id": 4, "is_main": false})";

class Stations : public Test {
protected:
    Stations() {
        // The contractor's summary arrives before its station does. It is keyed by the station's
        // id, 30, and is applied when addStation brings that station in.
        game.addData(R"({"station_summary": {
            "player": {"1": {"passengerLimit": 300, "passengerIncome": 20, "unusedGrids": 5, "decorationsCount": 3}},
            "contractor": {"30": {"passengerLimit": 70, "passengerIncome": 7, "unusedGrids": 9, "decorationsCount": 0,
                                  "contractorId": 4}}}})");
        game.start();
        model = game.stations();
    }

    StationGame game;
    Ref<IStationModel> model;
};

TEST_F(Stations, ASummaryReachesItsStationOrWaitsForIt) {
    EXPECT_EQ(game.mainStation()->passengerLimit(), 300);
    EXPECT_EQ(game.mainStation()->passengerIncome(), 20);
    EXPECT_EQ(game.addStation(CONTRACTOR)->passengerLimit(), 70);
}

TEST_F(Stations, WideningAddsFreeCells) {
    const auto contractor = game.addStation(CONTRACTOR);
    model->incrementPlayerStationWidth(0, 2);
    // The contractor is addressed by its definition id, 4, not by its station id, 30. The width
    // 23.2 is rounded up to 24, which is 4 more than before, and each added column gives one free
    // cell on each of 3 build lines.
    model->setContractorStationWidth("4", 23.2);
    EXPECT_EQ(game.mainStation()->unusedGridCount(), 5 + 2 * 3);
    EXPECT_EQ(contractor->width(), 24);
    EXPECT_EQ(contractor->unusedGridCount(), 9 + 4 * 3);
}

TEST_F(Stations, AReplacedStationKeepsItsPlaceItsRailsAndItsRefit) {
    const auto suburb = game.addStation(SUBURB);
    const auto rails = game.mainRails();
    const auto train = game.assemble(TrainType::LOCAL);
    game.addStation(R"({"rail_count": 3})");
    model->updateHyperLoopRefitValue(0, 1, true);

    const auto replaced = game.addStation(R"({"rail_count": 5})");
    EXPECT_THAT(model->getPlayerStations(), ElementsAre(replaced, suburb));
    EXPECT_EQ(model->getPlayerStationByIndex(0), replaced);
    EXPECT_EQ(replaced->railsModel(), rails);
    // The new record's five rails are split 4, 0 and 1, because the refit set on the replaced
    // station still claims one of them.
    EXPECT_TRUE(rails->hasRailCounts(4, 0, 1));
    EXPECT_THAT(rails->getTrains(), ElementsAre(train));

    // The list is emptied first, since the earlier steps may have played sounds of their own.
    game.sound()->played.clear();
    game.addStation(R"({"rail_count": 5})");
    EXPECT_THAT(game.sound()->played, IsEmpty()) << "With the same rails, no train drives in again";
}

TEST_F(Stations, TheNpcRoleFollowsItsBuildingAndSurvivesNewRecords) {
    game.addStation(SUBURB);
    const auto first = model->addBuilding("player_2", 0, 1, "halt");
    const auto second = model->addBuilding("player_2", 1, 1, "halt");
    // One of the two halts is left, so the role stays with "player_2". It falls back to the main
    // station only when the second halt goes too.
    model->removeBuilding("player_2", first->id());
    game.addStation("{}");
    EXPECT_EQ(model->getPlayerNPCStationUid(), "player_2");
    EXPECT_EQ(model->getPlayerITStationUid(), TestGame::MAIN_STATION);

    game.record({Event::NPC_STATION_CHANGED});
    // Only a train on the rails of the station with the NPC role raises the event; one on the main
    // station's rails does not.
    game.mainRails()->addTrainToRail(game.assemble(TrainType::LOCAL));
    EXPECT_THAT(game.takeEvents(), IsEmpty());
    model->getStation("player_2")->railsModel()->addTrainToRail(game.assemble(TrainType::LOCAL));
    EXPECT_THAT(game.takeEvents(), SizeIs(1));

    model->removeBuilding("player_2", second->id());
    EXPECT_EQ(model->getPlayerNPCStationUid(), TestGame::MAIN_STATION);
}

TEST_F(Stations, OnlyThePlayersSpecialBuildingsGiveAndTakeBonuses) {
    const std::string contractor = game.addStation(CONTRACTOR)->uniqueId();
    model->addBuilding(TestGame::MAIN_STATION, 0, 1, "mast");
    model->addBuilding(contractor, 0, 1, "mast");
    // The player's mast raises the limit from 5 to 7. The contractor's mast adds nothing, and so
    // its removal must not take anything away.
    EXPECT_EQ(model->maxFlags(), 7);
    EXPECT_THAT(model->removeAllFromBuildline(contractor, 1), SizeIs(1));
    EXPECT_EQ(model->maxFlags(), 7);
    model->removeAllFromBuildline(TestGame::MAIN_STATION, 1);
    EXPECT_EQ(model->maxFlags(), 5);
}

TEST_F(Stations, AFlagComesDownWithinAMinuteOfItsTime) {
    // The time of the check that the first advance reaches. A pennant lasts 3600 s, so placing it
    // 3600 s before a moment makes it end at that moment: "due" ends 59 s after the check and
    // already comes down, "later" ends 100 s after it and stays.
    const int check = TestGame::START_SECONDS + 10;
    game.mainStation()->addFlag("due", "pennant", 0, check + 59 - 3600);
    game.mainStation()->addFlag("overdue", "pennant", 0, 0);
    game.mainStation()->addFlag("later", "pennant", 0, check + 100 - 3600);
    game.record({Event::FLAG_EXPIRED, Event::FLAGS_COUNT_CHANGED});
    game.advance(10'000);
    // Two flags expire in one check, but the count is announced once, after both.
    EXPECT_THAT(game.takeEvents(), ElementsAre(Event::FLAG_EXPIRED, Event::FLAG_EXPIRED, Event::FLAGS_COUNT_CHANGED));
    EXPECT_TRUE(game.mainStation()->getFlag("later"));
    // Only "later" is left, and a single pennant counts as two flags.
    EXPECT_EQ(model->flagsCount(), 2);

    // The check finds nothing due now, in storage that it has.
    const std::size_t before = bench::allocationCount();
    // 90 s remain for "later" at this second check, still more than a minute.
    game.advance(10'000);
    EXPECT_EQ(bench::allocationCount() - before, 0);
    EXPECT_THAT(game.takeEvents(), IsEmpty());
}

TEST_F(Stations, EditModeNeedsAnEditableStationAndMayEndAfterOneItem) {
    game.record({Event::STATION_CHANGED});
    model->startEditMode();
    // Leaving the main station ends the edit mode begun there, and the destination, whose index is
    // -1, does not let a new one start.
    model->changeCurrentStation(model->getDestinationStation("town")->uniqueId());
    model->startEditMode();
    EXPECT_FALSE(model->inEditMode());
    EXPECT_EQ(model->currentStationIndex(), -1);

    model->changeCurrentStation(TestGame::MAIN_STATION);
    // Changing to the station that is already current raises no event, so the two events are the
    // trips to the town and back.
    model->changeCurrentStation(TestGame::MAIN_STATION);
    EXPECT_THAT(game.takeEvents(), SizeIs(2));
    model->startEditMode();
    // Edit mode is already on without the one-item flag, and this call does not turn it into a
    // one-item session. Hence endEditMode(true) leaves it on, while it does end the session that
    // startEditMode(true) opened itself.
    model->startEditMode(true);
    model->endEditMode(true);
    EXPECT_TRUE(model->inEditMode());
    model->endEditMode();
    model->startEditMode(true);
    model->endEditMode(true);
    EXPECT_FALSE(model->inEditMode());
}

TEST_F(Stations, UnknownStationsAndTypesAreRefused) {
    EXPECT_THAT([&] { model->changeCurrentStation("x"); },
                ThrowsMessage<Exception>(StrEq("No station with this id! stationUid: x")));
    EXPECT_THAT([&] { model->addObject(TestGame::MAIN_STATION, ObjectType::FLAG, "pennant", 0, 0); },
                ThrowsMessage<Exception>(StrEq("Wrong object type!")));
    // An unknown station makes changeCurrentStation throw, but removeBuilding just returns false.
    EXPECT_FALSE(model->removeBuilding("x", "1"));
}

} // namespace
} // namespace duzeva::game
