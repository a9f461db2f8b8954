/*
 * Sends requests of the interface to a started game and looks at the screens that the recording
 * GUI has collected, with their ids and data. The current station decides much of the outcome, so
 * most tests switch between the player's main station, a contractor's and a friend's before they
 * dispatch. The screen list grows with each opening, which is why the loops clear it before a
 * request.
 */
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/contractors/ContractsConfig.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/materials/MaterialViewData.h"
#include "game/model/museum/FriendMuseumData.h"
#include "game/model/tracking/TrackingActions.h"
#include "support/game/model/StationGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The station's id 30 differs from the contractor's 4, so an expected "4" proves that the
// definition id is what gets passed on.
constexpr const char* CONTRACTOR = R"({"type": "contractor", "id": 30, "contractor_def_id": 4, "is_main": false})";
constexpr const char* FRIEND = R"({"type": "friend", "id": 40, "friend_id": "77", "is_main": false})";

class OpenScreens : public testing::Test {
protected:
    OpenScreens() { game.start(); }

    // Adds a new station with these fields, then switches to it by its uniqueId().
    void lookAt(const char* stationFields) {
        game.stations()->changeCurrentStation(game.addStation(stationFields)->uniqueId());
    }

    StationGame game;
};

TEST_F(OpenScreens, ContractsSelectTheRequestedContractorElseThatOfTheStationShown) {
    struct Case {
        const char* station;
        std::string requested;
        bool fromPlayerStation;
        std::string contractorId;
    };
    // A requested id is passed on and turns the player flag off even at the player's own station;
    // without one, the contractor's station yields its "4" and the friend's yields an empty id
    // with the flag off.
    for (const Case& expected : {Case{nullptr, "", true, ""}, Case{nullptr, "9", false, "9"},
                                 Case{CONTRACTOR, "", false, "4"}, Case{FRIEND, "", false, ""}}) {
        SCOPED_TRACE(expected.requested + (expected.station ? expected.station : ""));
        // Earlier rows leave another station current, so each row starts again from the player's
        // main one.
        game.stations()->changeCurrentStation(game.stations()->getPlayerMainStationUid());
        if (expected.station) {
            lookAt(expected.station);
        }
        game.gui()->screens.clear();
        game.dispatch(make<OpenContractsEvent>(OpenContractsEvent::REQUESTED_OPEN_CONTRACTS, expected.requested));

        ASSERT_EQ(game.gui()->screens.size(), 1);
        EXPECT_EQ(game.gui()->screens[0].id, ScreenName::CONTRACTS2);
        const auto config = cast<ContractsConfig>(game.gui()->screens[0].data);
        EXPECT_EQ(config->isFromPlayerStation, expected.fromPlayerStation);
        EXPECT_EQ(config->contractorId, expected.contractorId);
    }
}

TEST_F(OpenScreens, MaterialsAreThoseOfTheStationsOwnerAndAFriendsStationOpensNone) {
    game.stations()->changeCurrentStation(game.stations()->getPlayerMainStationUid());
    game.dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_MATERIALS));
    lookAt(CONTRACTOR);
    game.dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_MATERIALS));
    ASSERT_EQ(game.gui()->screens.size(), 2);
    EXPECT_EQ(cast<MaterialsViewConfig>(game.gui()->screens[0].data)->ownerId, "player");
    EXPECT_EQ(cast<MaterialsViewConfig>(game.gui()->screens[1].data)->ownerId, "4");

    lookAt(FRIEND);
    // Messages logged so far are taken out first, since the matcher below accepts exactly one.
    game.log.takeMessages();
    game.dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_MATERIALS));
    // Still the two screens from above: the friend's station added none.
    EXPECT_EQ(game.gui()->screens.size(), 2);
    EXPECT_THAT(game.log.takeMessages(), ElementsAre(HasSubstr("No handle stationType: friend")));
}

TEST_F(OpenScreens, AFriendsMuseumOpensAndIsTrackedEvenWithoutTheFriend) {
    lookAt(FRIEND);
    game.dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_MUSEUM));
    ASSERT_EQ(game.gui()->screens.size(), 1);
    EXPECT_EQ(game.gui()->screens[0].id, ScreenName::FRIEND_MUSEUM);
    // Friend "77" is named by the station but not added as a friend here, so the data comes
    // without one, yet the screen opens and the event is tracked.
    EXPECT_FALSE(cast<FriendMuseumData>(game.gui()->screens[0].data)->friendVO);
    ASSERT_EQ(game.tracking()->events.size(), 1);
    EXPECT_EQ(game.tracking()->events[0].first, MuseumTrackingAction::MUSEUM_OPEN);
}

TEST_F(OpenScreens, EachPlainRequestOfTheMainInterfaceOpensItsScreenWithoutData) {
    const std::pair<const char*, const char*> cases[] = {
        {MainUIMediatorEvent::REQUESTED_OPEN_GIFTS, ScreenName::GIFTS},
        {MainUIMediatorEvent::REQUESTED_OPEN_STATION_SUMMARY, ScreenName::STATION_SUMMARY},
        {MainUIMediatorEvent::REQUESTED_OPEN_ACHIEVEMENTS, ScreenName::ACHIEVEMENTS},
        {MainUIMediatorEvent::REQUESTED_OPEN_TODO, ScreenName::TODO},
        {MainUIMediatorEvent::REQUESTED_OPEN_LEADERBOARD, ScreenName::LEADERBOARD},
    };
    for (const auto& [request, screen] : cases) {
        game.gui()->screens.clear();
        game.dispatch(make<MainUIMediatorEvent>(request));
        ASSERT_EQ(game.gui()->screens.size(), 1) << request;
        EXPECT_EQ(game.gui()->screens[0].id, screen);
        EXPECT_FALSE(game.gui()->screens[0].data) << request;
    }
}

} // namespace
} // namespace duzeva::game
