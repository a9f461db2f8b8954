/*
 * Checks how a contractor's quest is turned into what the player sees: the materials still needed,
 * the sentence that names the objectives and the note about quests to come. The first test hands a
 * single objective straight to the helper. The others call build(), which stores the contractor's
 * record, starts the game, loads the texts and then asks for the finished model. All of them draw
 * on the stocks, prices and quests that the fixture sets up before any start.
 */
#include "game/model/contractors/ContractObjectiveDTO.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/QuestDefinitionObjective.h"
#include "game/model/contractors/ContractsHelper.h"
#include "game/model/contractors/IContractorsModel.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// An objective of `amount` hut, paid with `price`.
QuestDefinitionObjective objective(double amount, const char* price) {
    // Doubled braces come out of the format as single ones. The price is the id of a price row and
    // not an amount.
    return QuestDefinitionObjective(
        parseJson(fmt::format(R"({{"id": "1", "action": "add", "object_def_type": "building", "object_def_id": "hut",
                                  "amount": {}, "price": "{}"}})",
                              amount, price)));
}

/// Contractor "c" holds 60 wood and 100 gold; the player 7 gems and 20 gold. The huts cost 50 wood; the halls gold
/// and gems. Contractor "c" has five quests, of which the last for now is the player's.
class ContractObjectives : public testing::Test {
protected:
    ContractObjectives() {
        // A price lists pairs of material id and amount: "5,50" is 50 of material "5", and
        // "1,10,2,5" is 10 of "1" and 5 of "2". The game is not started here, because build()
        // still has to add the contractor's record.
        game.addDefinitions(R"({
            "building": [{"id": "hut", "name_loca_key": "HUT"}, {"id": "hall", "name_loca_key": "HALL"}],
            "price": [{"id": "p-hut", "object_def_type": "building", "object_def_id": "hut", "price": "5,50"},
                      {"id": "p-hall", "object_def_type": "building", "object_def_id": "hall", "price": "1,10,2,5"}],
            "contractor": [{"id": "c", "from_level": 1, "order_id": 1, "start_time": 0, "end_time": 0,
                            "quest_count": 5}],
            "quest": [{"id": "q3", "contractor_id": "c", "quest_level": 3, "name_loca_key": "BUILD3", "xp": 1,
                       "final": false, "dual_condition": true, "start_time": 0, "reward": [], "objective": [
                {"id": "1", "action": "add", "object_def_type": "building", "object_def_id": "hut", "amount": 1},
                {"id": "2", "action": "get", "object_def_type": "material", "amount": 5},
                {"id": "3", "action": "add", "object_def_type": "building", "object_def_id": "hall", "amount": 1}]},
                      {"id": "q4", "contractor_id": "c", "quest_level": 4, "name_loca_key": "LATER", "xp": 1,
                       "final": false, "start_time": 1800000000, "reward": [], "objective": []},
                      {"id": "q5", "contractor_id": "c", "quest_level": 5, "name_loca_key": "LATER", "xp": 1,
                       "final": false, "start_time": 1800000000, "reward": [], "objective": []},
                      {"id": "q6", "contractor_id": "c", "quest_level": 6, "name_loca_key": "LATER", "xp": 1,
                       "final": false, "start_time": 0, "reward": [], "objective": []}]})");
        game.addData(R"({"material": {"c": {"1": {"amount": 100}, "5": {"amount": 60}},
                                      "player": {"1": {"amount": 20}, "2": {"amount": 7}}}})");
    }

    /// Starts with contractor "c" at a quest of `level` with this progress.
    Ref<ContractObjectiveDTO> build(int level, std::string_view progress, bool isFinished = false) {
        // The progress goes in as raw JSON, keyed by objective id, so a test can leave an entry
        // out.
        game.initialData.set("contractor", parseJson(fmt::format(R"({{"c": {{"contractor_def_id": "c",
            "station_id": "s", "is_finished": {}, "quest": {{"level": {}, "is_finished": false, "progress": {}}}}}}})",
                                                                 isFinished, level, progress)));
        game.start();
        // Texts are loaded after the start and before the model is made, since the model carries
        // finished sentences.
        StaticContext::getLocalization()->parseCSV(
            "HUT,Hut\nHALL,Hall\nBUILD3,Build a %s and a %s.\nQP11,or\nCES0001,Soon\nCES0002,More soon\n"
            "CES0003,All done\n");
        return ContractsHelper::createContractObjectiveDTOVorlixk("c", *game.get<IContractorsModel>(),
                                                                  *game.materials(), game.serverTime());
    }

    TestGame game;
};

TEST_F(ContractObjectives, WhatIsStillNeededIsMeasuredAgainstWhoPays) {
    game.start();
    const auto& materials = *game.materials();
    // Four of the ten huts are built, so six are left: 6 times 50 wood is 300. The wood is the
    // contractor's, 60.
    const auto wood = ContractsHelper::createMaterialsProgressDTOs("c", objective(10, "p-hut"), 4, materials);
    ASSERT_TRUE(wood);
    ASSERT_EQ(wood->size(), 1U);
    const auto row = wood->at(0)->getDto("5");
    EXPECT_EQ(row->priceValue(), 300) << "Six more at 50 wood";
    EXPECT_EQ(row->currentValue(), 60);
    // Enough for one looks at a single hut: 60 covers 50, even though it is far from the 300 for
    // all.
    EXPECT_TRUE(row->isEnoughForOne());
    // Takes the stock from 60 to 49, one short of a hut, to test the limit itself. The reference
    // above sees the change, and the rows are built anew.
    game.materials()->addMaterial("c", "5", -11);
    EXPECT_FALSE(ContractsHelper::createMaterialsProgressDTOs("c", objective(10, "p-hut"), 4, materials)
                     ->at(0)
                     ->getDto("5")
                     ->isEnoughForOne())
        << "49 wood";

    // Gold and gems are the player's, as the purchase charges them.
    const auto hall = ContractsHelper::createMaterialsProgressDTOs("c", objective(1, "p-hall"), 0, materials);
    EXPECT_THAT(hall->at(0)->materialIds(), ElementsAre("1", "2"));
    // The contractor has 100 gold, so 20 shows that the player's stock was read.
    EXPECT_EQ(hall->at(0)->getDto("1")->currentValue(), 20);
    EXPECT_EQ(hall->at(0)->getDto("2")->currentValue(), 7);

    // Two failures that callers must tell apart: no price gives no list at all, while a price id
    // without a row gives a list that is empty.
    EXPECT_FALSE(ContractsHelper::createMaterialsProgressDTOs("c", objective(1, ""), 0, materials));
    EXPECT_THAT(*ContractsHelper::createMaterialsProgressDTOs("c", objective(1, "p-none"), 0, materials), IsEmpty());
}

TEST_F(ContractObjectives, TheSentenceNamesTheObjectsThatTheObjectivesName) {
    // The second objective has no object id, so the two placeholders are filled by the first and
    // the third. Progress for the third is left out on purpose.
    const auto dto = build(3, R"({"1": {"amount": 1}, "2": {"amount": 2}})");
    ASSERT_TRUE(dto);
    EXPECT_EQ(dto->objectiveText(), "Build a Hut and a Hall.") << "The second names nothing";
    // The word between alternatives is there because this quest sets dual_condition.
    EXPECT_EQ(dto->conditionText(), "or");
    EXPECT_EQ(dto->finishText(), "");
    ASSERT_EQ(dto->objectives().size(), 3U);
    EXPECT_EQ(dto->objectives()[1]->currentProgressAmount(), 2);
    // An objective without an object id keeps its place in the list but has a null definition,
    // which readers must expect.
    EXPECT_FALSE(dto->objectives()[1]->objectDefinition());
    // The third has no entry: it counts as nothing done, which the log tells.
    EXPECT_EQ(dto->objectives()[2]->currentProgressAmount(), 0);
    EXPECT_THAT(game.log.takeMessages(), testing::Contains(HasSubstr("Progress for objectiveId: 3 not found in")));
}

TEST_F(ContractObjectives, TheNoteTellsOfTheLastQuestForNowAndOfOneNotYetStarted) {
    struct Case {
        int level;
        const char* progress;
        const char* note;
    };
    // The last for now outweighs a start that is still ahead.
    for (const Case& c :
         {Case{6, R"({"exists": {"amount": 0}})", "All done"}, Case{5, R"({"exists": {"amount": 0}})", "More soon"},
          Case{4, "{}", "Soon"}, Case{3, "{}", ""}}) {
        SCOPED_TRACE(c.level);
        const auto dto = build(c.level, c.progress);
        ASSERT_TRUE(dto);
        EXPECT_EQ(dto->finishText(), c.note);
    }
    // What matters is the missing row, not the quest count: level 6 is past the count too, but has
    // a row and gives a model.
    EXPECT_FALSE(build(7, "{}")) << "The table has no such quest";
}

} // namespace
} // namespace duzeva::game
