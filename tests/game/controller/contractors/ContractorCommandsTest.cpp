/*
 * Checks the commands that pin contractors and those that take in contractor results and
 * level-ups. The fixture loads two contractors, "a" from level 5 with pin order 3 and "b" from
 * level 9 with pin order 7. Pins are dispatched as events and end as queued tasks, while server
 * answers change the records and the marks of newly unlocked contractors.
 */
#include "game/controller/contractors/ContractorCommands.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/gui/PopupId.h"
#include "support/game/controller/ServerAnswer.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The first gap takes the id. The second follows the quest, so the extra fields land in the outer
// record and have to begin with a comma.
constexpr const char* RECORD =
    R"({"contractor_def_id": "%s", "station_id": "s", "is_finished": false, "quest": {"level": 1, "is_finished": false,
        "progress": {}}%s})";

std::string record(const std::string& id, const std::string& extra = "") {
    std::string text = RECORD;
    // Each search finds the first gap still left, so the id has to be filled in before the extra
    // fields.
    text.replace(text.find("%s"), 2, id);
    text.replace(text.find("%s"), 2, extra);
    return text;
}

class ContractorCommandsTest : public testing::Test {
protected:
    ContractorCommandsTest() {
        // The counter is static and survives from one game to the next. Reset to 1, it depends
        // only on the orders 3 and 7 that are loaded below.
        ContractorVO::NEXT_PIN_ORDERO_ID = 1;
        game.addDefinitions(R"({"contractor": [
            {"id": "a", "from_level": 5, "order_id": 1, "start_time": 0, "end_time": 0, "loca_name": "Bakery"},
            {"id": "b", "from_level": 9, "order_id": 2, "start_time": 0, "end_time": 0}]})");
        game.addData("{\"contractor\": {\"a\": " + record("a", R"(, "order_id": 3)") +
                     ", \"b\": " + record("b", R"(, "order_id": 7)") + "}}");
        game.start();
        model = game.get<IContractorsModel>();
    }

    TestGame game;
    Ref<IContractorsModel> model;
};

TEST_F(ContractorCommandsTest, APinAfterOrdersThreeAndSevenSendsEight) {
    const auto a = model->getContractor("a");
    a->clearPinOrderId();
    game.dispatch(make<ContractorPinEvent>(ContractorPinEvent::UNPIN_CONTRACTOR, "a", 0));
    // The call both stores the new order in the record and returns it for the event. It is one
    // above the highest order seen, 7 + 1, and the freed 3 is not used again.
    game.dispatch(make<ContractorPinEvent>(ContractorPinEvent::PIN_CONTRACTOR, "a", a->assignNextPinOrderId()));
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(contractor/unpin {"contractor_id":"a"})",
                                              R"(contractor/pin {"contractor_id":"a","order_id":8})"));
}

TEST_F(ContractorCommandsTest, AContractorResultUpdatesTheRecordsAndALevelUpMarksTheUnlocked) {
    game.record({ContractorsModelEvent::CONTRACTORS_CHANGED});
    // The record now holds its finished flag twice, first false and then true, and the later one
    // has to win.
    respond(game, R"([{"module": "contractor", "success": true, "data": {"contractor": {"a": )" +
                      record("a", R"(, "is_finished": true)") + "}}}]");
    EXPECT_TRUE(model->getContractor("a")->isFinished());

    // Only a contractor whose first level is the one just reached is marked: "b" starts at 9, "a"
    // was open since 5.
    respond(game, R"([{"module": "player", "success": true, "data": {"level_up": {"level": 9,
        "xp_to_reach_next_level": 100, "timestamp": 1, "rewards": []}}}])");
    EXPECT_TRUE(model->getContractor("b")->isJustUnlocked);
    EXPECT_FALSE(model->getContractor("a")->isJustUnlocked);
    // One change comes from the contractor result and one from the level-up.
    EXPECT_EQ(game.takeEvents().size(), 2U);

    // Level 5 would match "a", but a silent level-up neither marks it nor announces a change.
    respond(game, R"([{"module": "player", "success": true, "data": {"level_up": {"level": 5, "silent": true,
        "xp_to_reach_next_level": 100, "timestamp": 1, "rewards": []}}}])");
    EXPECT_FALSE(model->getContractor("a")->isJustUnlocked);
    EXPECT_THAT(game.takeEvents(), IsEmpty());
}

} // namespace
} // namespace duzeva::game
