/*
 * Tests a single station: how it is parsed from JSON, how its sums of used cells, income,
 * decorations and flags follow each change, and how it is summed up for display. Most tests parse
 * the same built-up record under a chosen station type, because the type decides which sums and
 * locks apply. The fixture subscribes to a station's signal once parsing is done, so the shared
 * list of changes holds only later work. The last tests pass such stations on to the summary and
 * buildable DTOs.
 */
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/DecorationDefinition.h"
#include "game/definitions/FlagDefinition.h"
#include "game/model/station/BuildableDTO.h"
#include "game/model/station/StationFlagSummaryDTO.h"
#include "game/model/station/StationParser.h"
#include "game/model/station/StationSummaryDTO.h"
#include "runtime/Exception.h"
#include "support/game/model/StationGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

using Change = StationVOSignalData;

// The record mixes the shapes that the parser must accept: lists, an object with numbered keys, a
// null section, and an x given as text. On a width of 20 with 3 build lines it has 60 cells, of
// which two houses of 3 and a hut of 2 use 8.
constexpr const char* BUILT_UP = R"({
    "building": [{"id": "a", "def_id": "house", "x": 2, "y": 1, "cant_sell_and_move_at_contractor": true},
                 {"id": "b", "def_id": "house", "x": "7", "y": 1},
                 {"id": "c", "def_id": "hut", "x": 9, "y": 2}],
    "decoration": {"0": {"id": "d", "def_id": "bench", "x": 4, "y": 2, "z_index": 7},
                   "1": {"id": "e", "def_id": "bench", "x": 5, "y": 2, "z_index": 3}},
    "blocker": null,
    "flag": [{"id": "f", "def_id": "pennant", "x": 0, "y": 0, "place_time": 1, "valid_until": 86400}]})";

class Station : public Test {
protected:
    Station() { game.start(); }

    Ref<StationVO> parse(const Value& data) { return StationVO::parseFromJSON(data, game.get<IDefinitionsDatabase>()); }

    Ref<StationVO> builtUp(const char* type = StationType::PLAYER) {
        const Value data = game.stationData(BUILT_UP);
        // The type must be set before parsing, since it decides how the items are counted.
        data.set("type", type);
        const auto station = parse(data);
        // All stations of a test report into the one list, so a test that builds a second one has
        // to clear it first.
        station->onSignal.add(unowned([this](const Change& change) { changes.push_back(change.type); }));
        return station;
    }

    // Build lines count from 1; an index outside 1 to 3 gives -1 rather than a count.
    static std::vector<int> usage(const StationVO* station) {
        return {station->getBuildlineGridUsed(1), station->getBuildlineGridUsed(2), station->getBuildlineGridUsed(3)};
    }

    StationGame game;
    std::vector<std::string> changes;
};

TEST_F(Station, ParsingAddsUpWhatStandsOnIt) {
    game.log.takeMessages();
    const auto station = builtUp();
    EXPECT_THAT(game.log.takeMessages(), IsEmpty());
    EXPECT_THAT(usage(station), ElementsAre(6, 2, 0));
    EXPECT_EQ(station->getBuildlineGridUsed(0), -1);
    EXPECT_EQ(station->getBuildlineGridUsed(4), -1);
    // 60 cells less the 6 and 2 in use.
    EXPECT_EQ(station->unusedGridCount(), 52);
    EXPECT_EQ(station->passengerIncome(), 24);
    EXPECT_EQ(station->decorationCount(), 2);
    EXPECT_EQ(station->flagsCount(), 2);
    EXPECT_EQ(station->getFlag("f")->validUntil(), 86400);
    // The record sets this lock, but it takes effect only at a contractor's station.
    EXPECT_FALSE(station->getBuilding("a")->cantSellAndMoveAtContractor());
    // The building with the larger x comes first: "b" at 7, then "a" at 2.
    EXPECT_THAT(station->getSortedBuildings(1), ElementsAre(station->getBuilding("b"), station->getBuilding("a")));

    const auto friends = builtUp(StationType::FRIEND);
    // A friend's station keeps no use per build line and no flag count, yet its free cells and its
    // flag bonus are worked out as usual.
    EXPECT_THAT(usage(friends), ElementsAre(0, 0, 0));
    EXPECT_EQ(friends->unusedGridCount(), 52);
    EXPECT_EQ(friends->flagsCount(), 0);
    EXPECT_EQ(friends->flagLimitBonus(), 1.25);
}

TEST_F(Station, EachTypeHasItsUniqueIdAndBadDataIsRefused) {
    // The type picks the parts of the id. A friend's station joins the friend's id and its own, as
    // two stations of one friend would otherwise share an id, and a contractor's definition id 7
    // becomes 107.
    for (const auto& [fields, uid] : {std::pair{R"({"id": 812})", "player_812"},
                                      {R"({"type": "contractor", "contractor_def_id": 7})", "contractor_107"},
                                      {R"({"type": "friend", "friend_id": 5521, "id": 812})", "friend_5521_812"},
                                      {R"({"type": "destination", "destination_id": "town"})", "destination_town"}}) {
        EXPECT_EQ(parse(game.stationData(fields))->uniqueId(), uid);
    }
    // An unknown type, flag or destination stops the parse with a message that names the offending
    // value.
    for (const auto& bad :
         {std::pair{R"({"type": "depot"})", "Wrong station type! stationType:depot"},
          {R"({"flag": [{"id": 1, "def_id": 9}]})", "No flag definition! defId: 9"},
          {R"({"type": "destination", "destination_id": 9})", "No destination definition! defId: 9"}}) {
        EXPECT_THAT([&] { parse(game.stationData(bad.first)); }, ThrowsMessage<Exception>(StrEq(bad.second)));
    }
}

TEST_F(Station, BuildingWorkKeepsTheSumsAndSignals) {
    const auto station = builtUp();
    EXPECT_EQ(station->addBuilding("n", "hut", 0, 3, false)->zOrder(), -1);
    station->updateBuilding("a", 1, 3);
    station->removeBuilding("c");
    // Neither this second removal nor the unknown "castle" below leaves a trace in the sums or the
    // signals.
    EXPECT_FALSE(station->removeBuilding("c"));
    EXPECT_THROW(station->addBuilding("x", "castle", 0, 1, false), Exception);
    EXPECT_THAT(usage(station), ElementsAre(3, 0, 5));
    // The sums change before the item is announced, so a listener to an item signal already reads
    // the new use of the grid.
    EXPECT_THAT(changes, ElementsAre(Change::GRIDS_USED_CHANGED, Change::ITEM_ADDED, Change::GRIDS_USED_CHANGED,
                                     Change::ITEM_UPDATED, Change::GRIDS_USED_CHANGED, Change::ITEM_REMOVED));

    station->setBuildlineCount(4);
    // The fourth line adds 20 cells, and 8 are in use as before: 80 - 8 = 72.
    EXPECT_EQ(station->unusedGridCount(), 72);
    // A new decoration goes above the highest z-index, 7. Moving one does the same, which lifts
    // "e" from 3 to 9.
    EXPECT_EQ(station->addDecoration("n", "bench", 0, 0, false)->zOrder(), 8);
    EXPECT_EQ(station->updateDecoration("e", 1, 1)->zOrder(), 9);
}

TEST_F(Station, RemovingEverythingUndoesTheSumsButNeverGoesBelowZero) {
    // A friend's station starts with zeros for its build lines and flags, so subtracting the
    // removed items there would end below zero without a floor.
    for (const char* type : {StationType::PLAYER, StationType::FRIEND}) {
        const auto station = builtUp(type);
        changes.clear();
        station->removeAllBuildings();
        station->removeAllDecorations();
        station->removeAllFlags();
        // Three buildings, two decorations and a flag give one signal each. Unlike removeBuilding,
        // the bulk removal does not announce the grid use.
        EXPECT_THAT(changes, AllOf(SizeIs(6), Each(Change::ITEM_REMOVED)));
        EXPECT_THAT(usage(station), ElementsAre(0, 0, 0));
        EXPECT_EQ(station->unusedGridCount(), 60);
        EXPECT_EQ(station->passengerIncome(), 0);
        EXPECT_EQ(station->decorationCount(), 0);
        EXPECT_EQ(station->flagsCount(), 0);
        // Flag bonuses are factors, so without flags they return to 1 and not to 0.
        EXPECT_DOUBLE_EQ(station->flagIncomeBonus(), 1);
        EXPECT_DOUBLE_EQ(station->flagLimitBonus(), 1);
    }
}

TEST_F(Station, BulkRemovalGoesByPlaceAndSparesAContractorsLockedItems) {
    const auto station = builtUp(StationType::CONTRACTOR);
    EXPECT_THAT(station->removeBuildlingsByPlane(1), SizeIs(1));
    station->unblockAllItems();
    EXPECT_THAT(station->removeBuildlingsByPlane(1), SizeIs(1));

    EXPECT_THAT(station->removeObjectByXAndPlane(ObjectType::DECORATION, "bench", 4, 1), IsEmpty());
    EXPECT_THAT(station->removeObjectByXAndPlane(ObjectType::DECORATION, "bench", 4, 2), SizeIs(1));
    // The bench left over stands at x 5 on plane 2, so zeros for both act as no restriction on the
    // place.
    EXPECT_THAT(station->removeObjectByXAndPlane(ObjectType::DECORATION, "bench", 0, 0), SizeIs(1));
}

TEST_F(Station, ADestinationsPlaceholderIsFilledFromItsTemplate) {
    const auto placeholder = game.stations()->getDestinationStation("village");
    const Value data = game.stationData(BUILT_UP);
    data.set("type", StationType::DESTINATION);
    // The placeholder is filled in place, so whoever already holds it sees the parsed content, and
    // the model goes on returning the same object.
    placeholder->updateFrom(StationParser::parseDestinationStation("village", data, game.get<IDefinitionsDatabase>()));

    EXPECT_EQ(game.stations()->getDestinationStation("village"), placeholder);
    EXPECT_EQ(placeholder->stationId(), "FAKE");
    EXPECT_EQ(placeholder->realWidth(), 200);
    EXPECT_EQ(placeholder->themeDefinitionId(), "1");
    EXPECT_THAT(placeholder->getAllBuildings(), SizeIs(3));
}

TEST_F(Station, TheOverviewAppliesBonusesOnlyToThePlayersStations) {
    const std::vector stations{builtUp(), builtUp(StationType::FRIEND), builtUp(StationType::CONTRACTOR)};
    const auto rows = StationSummaryDTO::fromStations(stations, 1.5, 1.0625);
    // Three stations give two rows. The first has the factors applied, 24 × 1.0625 = 25.5 shown as
    // 26; the second keeps the plain 24.
    ASSERT_THAT(rows, SizeIs(2));
    EXPECT_EQ(rows[0]->passengerLimit(), 36);
    EXPECT_EQ(rows[0]->passengerIncome(), 26);
    EXPECT_EQ(rows[1]->passengerIncome(), 24);

    const auto flags = StationFlagSummaryDTO::fromStations(stations);
    // Three stations with a factor of 1.25 each add up to 75 percent; the bonuses are summed, not
    // multiplied.
    EXPECT_EQ(flags->flagLimitBonusPercent(), 75);
    EXPECT_EQ(flags->flagIncomeBonusPercent(), 30);
    EXPECT_EQ(flags->flagsCount(), 2);
}

TEST_F(Station, ANewItemStartsOnAPlaneThatSuitsItAndCopiesAreCentred) {
    const auto fresh = [](BuildableDefinition* definition, int plane, int amount = 1) {
        return BuildableDTO::createFromDefinition(definition, "", "", plane, amount);
    };
    // The requested plane gives way to one that the item can stand on: a building asked for on 0
    // starts on 1, a flag asked for on 2 starts on 0.
    EXPECT_EQ(fresh(game.definition<BuildingDefinition>("hut"), 0)->planeIndex, 1);
    EXPECT_EQ(fresh(game.definition<FlagDefinition>("pennant"), 2)->planeIndex, 0);
    // Before a flag is placed, this is its lifetime in seconds and not yet a point in time.
    EXPECT_EQ(fresh(game.definition<FlagDefinition>("pennant"), 2)->validUntil, 3600);

    const auto benches = fresh(game.definition<DecorationDefinition>("bench"), 0, 3);
    benches->x = 100;
    // Three copies lie 60 apart around x: 100 - 60, 100 and 100 + 60.
    EXPECT_THAT(benches->getPositions(), ElementsAre(40, 100, 160));
    EXPECT_TRUE(benches->getIsNew());
    EXPECT_EQ(BuildableDTO::createFromBuildable(builtUp()->getDecoration("d"))->zOrder, 7);
}

} // namespace
} // namespace duzeva::game
