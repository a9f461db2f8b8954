/*
 * Checks the reward shown for a contractor's quest and the name of the state the contractor is in.
 * The fixture defines the quests; start() then adds the player's level and the contractor's
 * record, starts the game and returns that record, which the tests pass to the reward helper or to
 * the state rules. Two tests run through tables of cases on one game, so they stop it before each
 * new start.
 */
#include "game/core/MaterialId.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/ContractsHelper.h"
#include "game/model/contractors/ContractsSharedRewardDTO.h"
#include "game/model/contractors/ContractsSharedRewardStates.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/items/BaseItemDTO.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

/// Contractor "c", from level 3, with five quests: the first pays the contractor gold and then the player wood and
/// whistles; the second a lamp; the third twenty thousand xp and nothing for the player; the fourth starts in 2027;
/// the fifth whistles. Level 6 has no row.
class ContractRewards : public testing::Test {
protected:
    // The levels are made to differ in their rewards: "contractor" rewards are not the player's,
    // "player" and "player_final" ones are. Whistles have no object id.
    ContractRewards() {
        game.addDefinitions(R"({
            "decoration": [{"id": "lamp", "name_loca_key": "LAMP"}],
            "contractor": [{"id": "c", "from_level": 3, "order_id": 1, "start_time": 0, "end_time": 0,
                            "quest_count": 5}],
            "quest": [{"id": "q1", "contractor_id": "c", "quest_level": 1, "xp": 1234.7, "start_time": 0,
                       "objective": [], "reward": [
                {"id": "1", "context": "contractor", "object_def_type": "material", "object_def_id": "1", "amount": 9},
                {"id": "2", "context": "player", "object_def_type": "material", "object_def_id": "5", "amount": 30},
                {"id": "3", "context": "player_final", "object_def_type": "whistle", "amount": 2}]},
                      {"id": "q2", "contractor_id": "c", "quest_level": 2, "xp": 1, "start_time": 0, "objective": [],
                       "reward": [{"id": "1", "context": "player_final", "object_def_type": "decoration",
                                   "object_def_id": "lamp", "amount": 2}]},
                      {"id": "q3", "contractor_id": "c", "quest_level": 3, "xp": 20000, "start_time": 0,
                       "objective": [], "reward": [{"id": "1", "context": "contractor", "object_def_type": "material",
                                                     "object_def_id": "1", "amount": 5}]},
                      {"id": "q4", "contractor_id": "c", "quest_level": 4, "xp": 1, "start_time": 1800000000,
                       "objective": [], "reward": []},
                      {"id": "q5", "contractor_id": "c", "quest_level": 5, "xp": 1, "start_time": 0, "objective": [],
                       "reward": [{"id": "1", "context": "player", "object_def_type": "whistle", "amount": 4}]}]})");
    }

    /// Starts with contractor "c" at a quest of `level`, and gives its record.
    Ref<ContractorVO> start(int level, bool questFinished = false, std::string_view progress = "{}",
                            bool contractorFinished = false, int playerLevel = 5) {
        // The player's level has to be in the data before the start. The default of 5 is above the
        // contractor's from_level of 3.
        game.addData(fmt::format(R"({{"trains_player": {{"level": {}}}}})", playerLevel));
        game.initialData.set("contractor", parseJson(fmt::format(R"({{"c": {{"contractor_def_id": "c",
            "station_id": "s", "is_finished": {}, "quest": {{"level": {}, "is_finished": {}, "progress": {}}}}}}})",
                                                                 contractorFinished, level, questFinished, progress)));
        game.start();
        return model().getContractor("c");
    }

    const IContractorsModel& model() const { return *game.get<IContractorsModel>(); }

    // The state depends on four things: the contractors model, the player, the contractor's record
    // and the server time, which is compared with the start of a quest.
    std::string state(const ContractorVO& contractor) const {
        return ContractsSharedRewardStates::getState(model(), *game.player()->duzevaPlayer(), contractor,
                                                     game.serverTime());
    }

    TestGame game;
};

TEST_F(ContractRewards, TheFirstRewardOfThePlayersIsShown) {
    struct Case {
        int level;
        int amount;
        const char* materialId;
        bool object;
        const char* xp;
    };
    // Level 1 passes over the contractor's 9 gold, shows the 30 wood and leaves out the whistles
    // behind it. Its xp of 1234.7 is cut to 1 234, not rounded to 1 235. Level 2 gives an object
    // and no material id. Level 3 has nothing for the player, so the amount is 0, but the xp still
    // shows. Level 5 has no object id and is shown as the whistle material.
    for (const Case& c : {Case{1, 30, "5", false, "1 234"}, Case{2, 2, "", true, "1"}, Case{3, 0, "", false, "20 000"},
                          Case{5, 4, MaterialId::_WHISTLE, false, "1"}}) {
        SCOPED_TRACE(c.level);
        // All cases share the fixture's game, so the last run must end before start() sets the
        // next level. The first pass stops a game that has not started yet.
        game.stop();
        // The quest is marked finished, which is why the reward can be collected in each case.
        const auto contractor = start(c.level, true);
        const auto dto = ContractsHelper::createContractRewardDTO(contractor, model());
        ASSERT_TRUE(dto);
        EXPECT_TRUE(dto->canCollect());
        EXPECT_EQ(dto->contractorVO(), contractor);
        EXPECT_EQ(dto->amount(), c.amount);
        EXPECT_EQ(dto->materialId(), c.materialId);
        EXPECT_EQ(dto->rewardXP(), c.xp);
        // An assert, because the lines below read through this pointer when an object is expected.
        ASSERT_EQ(dto->objectItemDTO() != nullptr, c.object);
        if (c.object) {
            EXPECT_EQ(dto->objectItemDTO()->definition()->id(), "lamp");
        }
    }
}

TEST_F(ContractRewards, NoQuestOrNoDefinitionGivesNoRewardModel) {
    // The record itself loads at a level without a quest row; only the reward is missing.
    const auto contractor = start(6);
    EXPECT_FALSE(ContractsHelper::createContractRewardDTO(contractor, model())) << "Level 6 has no row";
    // A null contractor is allowed and gives null, so callers need to check the result only.
    EXPECT_FALSE(ContractsHelper::createContractRewardDTO(nullptr, model()));
}

TEST_F(ContractRewards, TheStateIsTheFirstRuleThatHolds) {
    struct Case {
        int level;
        bool questFinished;
        const char* progress;
        bool contractorFinished;
        int playerLevel;
        const char* expected;
    };
    // The order of the rules shows where several could hold. A finished contractor comes first,
    // and its quest picks FINISHED or UNFINISHED. A start still ahead beats a reward to collect:
    // levels 4 and 2 are both finished, but 4 gives NEXT_CONTRACT and 2 gives COLLECT. At level 1
    // an unfinished quest without progress gives PLAY_AGAIN; one entry of progress, or level 2,
    // turns that into "default".
    for (const Case& c : {
             Case{1, false, R"({"exists": {"amount": 0}})", true, 5, "UNFINISHED"},
             Case{1, true, "{}", true, 5, "FINISHED"},
             Case{4, true, "{}", false, 5, "NEXT_CONTRACT"},
             Case{2, true, "{}", false, 5, "COLLECT"},
             Case{1, true, "{}", false, 2, "PLAY_AGAIN"},
             Case{1, false, "{}", false, 5, "PLAY_AGAIN"},
             Case{2, false, "{}", false, 5, "default"},
             Case{1, false, R"({"1": {"amount": 1}})", false, 5, "default"},
             // Without a definition for its level the contractor is not waiting for a start time.
             Case{6, false, "{}", false, 5, "default"},
         }) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.progress << " " << c.playerLevel);
        game.stop();
        // The record returned by start() is held by a temporary that lives until the whole
        // expression ends, so the reference passed to state() stays valid.
        EXPECT_EQ(state(*start(c.level, c.questFinished, c.progress, c.contractorFinished, c.playerLevel)), c.expected);
    }
}

} // namespace
} // namespace duzeva::game
