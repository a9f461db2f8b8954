/*
 * Checks which view state the contracts screen and a contracts list row choose for a contractor.
 * The fixture loads fixed definitions once; start() then restarts the game with one combination of
 * quest level, finished flags and player level, and screen() and row() ask the two state functions
 * for their answer. Both read the running game's model, player and server time, so start() has to
 * come first. The results are plain state names, compared as strings without building a view.
 */
#include "game/core/Config.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/view/contracts/ContractsScreenStates.h"
#include "game/view/contracts/list/ContractsListRendererStates.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

/// Contractor "c", from level 3, whose fourth quest starts in 2027 and whose sixth has no row; "s", a season whose
/// last quest for now is reached; "f", a fleet that is finished.
class ContractsStates : public testing::Test {
protected:
    ContractsStates() {
        // Quest rows exist for levels 1, 2 and 4 of "c". Levels 3, 5 and 6 have none, and neither
        // "s" nor "f" has a row at all.
        game.addDefinitions(R"({
            "contractor": [{"id": "c", "from_level": 3, "order_id": 1, "start_time": 0, "end_time": 0, "quest_count": 5},
                           {"id": "s", "from_level": 1, "order_id": 2, "start_time": 0, "end_time": 1900000000,
                            "quest_count": 2},
                           {"id": "f", "from_level": 1, "order_id": 3, "start_time": 0, "end_time": 0,
                            "fleet_scale": true}],
            "quest": [{"id": "q1", "contractor_id": "c", "quest_level": 1, "xp": 1, "start_time": 0, "objective": [],
                       "reward": []},
                      {"id": "q2", "contractor_id": "c", "quest_level": 2, "xp": 1, "start_time": 0, "objective": [],
                       "reward": []},
                      {"id": "q4", "contractor_id": "c", "quest_level": 4, "xp": 1, "start_time": 1800000000,
                       "objective": [], "reward": []}]})");
    }

    // The flag is static and outlives the fixture, so it goes back to false; otherwise a phone
    // case would leak into the tests that run next.
    ~ContractsStates() override { Config::IS_MOBILE = false; }

    /// Starts with "c" at a quest of `level`; the player is at `playerLevel`.
    void start(int level, bool questFinished, bool contractorFinished, int playerLevel) {
        // Each table case calls this again on the same game, so the previous run ends before new
        // player and contractor data go in. The data must be in place before the start() below,
        // which loads it.
        game.stop();
        game.addData(fmt::format(R"({{"trains_player": {{"level": {}}}}})", playerLevel));
        // Doubled braces are fmt's escape for literal ones. The three placeholders take
        // contractorFinished, level and questFinished, in the order of the JSON and not in that of
        // this function's parameters.
        game.initialData.set("contractor", parseJson(fmt::format(R"({{
            "c": {{"contractor_def_id": "c", "station_id": "c1", "is_finished": {},
                   "quest": {{"level": {}, "is_finished": {}, "progress": {{}}}}}},
            "s": {{"contractor_def_id": "s", "station_id": "s1", "is_finished": false,
                   "quest": {{"level": 2, "is_finished": false, "progress": {{"exists": {{"amount": 0}}}}}}}},
            "f": {{"contractor_def_id": "f", "station_id": "f1", "is_finished": true}}}})",
                                                                 contractorFinished, level, questFinished)));
        game.start();
    }

    std::string screen(const char* id) const {
        const auto& model = *game.get<IContractorsModel>();
        return ContractsScreenStates::getState(model, *game.player()->duzevaPlayer(), *model.getContractor(id),
                                               game.serverTime());
    }

    std::string row(const char* id) const {
        const auto& model = *game.get<IContractorsModel>();
        return ContractsListRendererStates::getViewState(game.player()->duzevaPlayer()->level(),
                                                         *model.getContractor(id), model, game.serverTime());
    }

    TestGame game;
};

TEST_F(ContractsStates, TheScreenShowsTheStartScreenOnlyOnTablets) {
    struct Case {
        int level;
        bool questFinished;
        bool contractorFinished;
        bool phone;
        const char* expected;
    };
    // Level 1 unfinished gives the start screen on a tablet, while the same data on a phone goes
    // straight to the detail. Level 4 waits because its start time, 1800000000, is still ahead of
    // the server time.
    for (const Case& c : {Case{1, false, false, false, "PLAY_AGAIN"}, Case{1, false, false, true, "DETAIL"},
                          Case{2, false, false, false, "DETAIL"}, Case{2, true, false, false, "DETAIL"},
                          Case{2, true, true, false, "FINISHED"}, Case{4, false, false, true, "NEXT_CONTRACT"},
                          // No row for the level: no start time to wait for, and no crash.
                          Case{6, false, false, false, "DETAIL"}}) {
        SCOPED_TRACE(testing::Message() << c.level << (c.phone ? " phone" : " tablet"));
        Config::IS_MOBILE = c.phone;
        start(c.level, c.questFinished, c.contractorFinished, 5);
        EXPECT_EQ(screen("c"), c.expected);
    }
    // Still runs on the game and the tablet setting that the last case left; "f" is the same in
    // every case.
    EXPECT_EQ(screen("f"), "DETAIL") << "A finished fleet goes on";
}

TEST_F(ContractsStates, ARowIsLockedBeforeItIsFinishedAndWaitsOnlyForAStartTimeThatExists) {
    struct Case {
        int level;
        bool contractorFinished;
        int playerLevel;
        const char* expected;
    };
    // Contractor "c" opens at level 3, so a player at level 2 sees it locked even though it is
    // finished; the same data at level 3 reads as finished.
    for (const Case& c : {Case{2, true, 2, "LOCKED"}, Case{2, false, 3, "default"}, Case{2, true, 3, "FINISHED"},
                          Case{4, false, 3, "NEXT_CONTRACT"}, Case{6, false, 3, "default"}}) {
        SCOPED_TRACE(testing::Message() << c.level << " at player level " << c.playerLevel);
        start(c.level, false, c.contractorFinished, c.playerLevel);
        EXPECT_EQ(row("c"), c.expected);
    }
    // Its own is_finished is false: the state follows from being at quest 2 with a quest_count of
    // 2.
    EXPECT_EQ(row("s"), "FINISHED") << "A season at its last quest for now";
}

} // namespace
} // namespace duzeva::game
