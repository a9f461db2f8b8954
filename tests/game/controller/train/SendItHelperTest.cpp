/*
 * Runs isTrainAffectingQuest over a table of quest objectives against one train and one load, and
 * compares each answer with the expected flag. Prices and quests are registered as definitions
 * before the game starts. Each quest takes its table index as its id, which is how the second loop
 * finds it again.
 */
#include "game/controller/train/SendItHelper.h"
#include "game/definitions/QuestDefinition.h"
#include "support/game/model/TrainsGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

TEST(SendItHelper, AQuestIsServedByTheFirstObjectiveThatTheTrainOrTheLoadMeets) {
    TrainsGame game;
    for (const auto& [id, materials] : {std::pair{"10", "1,100"}, {"11", "2,5"}, {"12", "5,3"}}) {
        game.definitions.add(ObjectType::PRICE, {{"id", id},
                                                 {"object_def_type", "building"},
                                                 {"object_def_id", "1"},
                                                 {"price", materials},
                                                 {"start_time", 0}});
    }
    // A price counts when one of its listed ids asks for a material in the load: 11 asks for
    // material 2 and fails, while "11,12" passes because 12 asks for 3 of material 5. An objective
    // that does not match does not end the search, so timber is still found after nails.
    const std::pair<const char*, bool> cases[] = {
        {R"([{"action": "remove"}, {"action": "find_in_md"}])", false},
        {R"([{"action": "get", "object_def_id": "5"}])", true},
        {R"([{"action": "get", "object_def_id": "6"}])", false},
        {R"([{"action": "add", "price": "11"}])", false},
        {R"([{"action": "add", "price": "10,11"}])", false},
        {R"([{"action": "add", "price": "11,12"}])", true},
        {R"([{"action": "add"}])", true},
        {R"([{"action": "send_loco", "object_def_id": "tank"}])", true},
        {R"([{"action": "send_wagons", "object_def_id": "nails"}, {"action": "send_wagons", "object_def_id": "timber"}])",
         true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        game.definitions.add(ObjectType::QUEST, {{"id", static_cast<int>(i)}, {"objective", cases[i].first}});
    }
    game.start();
    // No locomotive is named, so the send_loco case relies on assemble choosing "tank".
    const auto train = game.assemble(TrainType::IT, {"timber"});
    const auto load = MaterialsAndXpLoad::createWithOneMaterial("5", 4);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto quest = game.definition<QuestDefinition>(std::to_string(i));
        EXPECT_EQ(SendItHelper::isTrainAffectingQuest(quest, train, load), cases[i].second) << cases[i].first;
    }
}

} // namespace
} // namespace duzeva::game
