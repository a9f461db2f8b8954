/*
 * Builds small definition tables, lets them be linked into a database and checks the references
 * between the records. Rows are added one by one or written as table text; building resolves the
 * ids in them to other records. Some links are required and throw when their target is missing,
 * while others are skipped or stay empty. Several links also leave a mark on the target, such as a
 * list of users or a reward flag.
 */
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/AchievementDefinition.h"
#include "game/definitions/AchievementGroupDefinition.h"
#include "game/definitions/BulkDefinition.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/ContractorEndlessConfDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/TrainSetDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "support/core/RecordedLog.h"
#include "support/game/definitions/TestDefinitions.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

class LinkDefinitions : public Test {
protected:
    TestDefinitions definitions;
    core::RecordedLog log;
};

TEST_F(LinkDefinitions, ALocomotiveFindsItsEraLevelAndRaisesTheUnlockLevel) {
    // An era level's own id column is not used: its id is put together from era and level, here
    // "82_3".
    definitions.add("era_level_configuration", {{"id", "ignored"}, {"era_id", 82}, {"level", 3}});
    definitions.add("era_level_configuration", {{"era_id", 82}, {"level", 6}});
    definitions.add("locomotive", {{"id", 1}, {"locomotive_era_id", 82}, {"locomotive_era_level", 3}});
    definitions.add("locomotive", {{"id", 2}});
    EXPECT_EQ(definitions.build()->get<LocomotiveDefinition>("1")->eraLevelDef()->id(), "82_3");
    // The unlock level follows the level that a locomotive refers to. Level 6 is defined as well,
    // but no locomotive uses it, and the second locomotive has no era at all.
    EXPECT_EQ(DefinitionLinks::UNLOCK_LEVEL, 3);
}

TEST_F(LinkDefinitions, AMissingTargetThatIsNeededIsAnErrorThatNamesIt) {
    // In the table text the columns stand before the tilde and the cells of a row after it, both
    // split by carets; a line break starts the next table. So the first locomotive asks for era 82
    // at level 4, which no table defines.
    const std::pair<const char*, const char*> cases[] = {
        {"locomotive:id^era_id^locomotive_era_id^locomotive_era_level~1^2^82^4",
         "EraLevelDefinition with id: 82_4 is missing!"},
        {"achievement:id^achievement_group_id~1^7", "AchievementGroupDefinition with id: 7 is missing!"},
        {"achievement_group:id~7\nachievement:id^achievement_group_id^reward_def_type^reward_def_id~1^7^locomotive^8",
         "LocomotiveDefinition with id: 8 is missing!"},
        {"bulk_item:id^bulk_id~1^9", "BulkDefinition with id: 9 is missing!"},
        {"contractor_endless_conf:id^contractor_id~1^5", "ContractorDefinition with id: 5 is missing!"},
    };
    for (const auto& [table, message] : cases) {
        // The text is copied into the lambda under a new name because a structured binding cannot
        // be captured directly before C++20.
        EXPECT_THAT([text = table] { loadDefinitions(text); }, ThrowsMessage<Exception>(StrEq(message)));
    }
}

TEST_F(LinkDefinitions, ATrainSetSkipsItsMissingParts) {
    definitions.add("locomotive", {{"id", 1}, {"dispatch_tax", 40}});
    definitions.add("wagon", {{"id", 5}}).add("wagon", {{"id", 6}}).add("wagon", {{"id", 7}});
    definitions.add("train_set", {{"id", "a"}, {"locomotive_def_id", 1}, {"wagon_def_ids", "6,404,5,6"}});
    definitions.add("train_set", {{"id", "b"}, {"locomotive_def_id", 404}, {"wagon_def_ids", ""}});
    const auto database = definitions.build();

    const auto set = database->get<TrainSetDefinition>("a");
    // Wagon 404 does not exist and is left out, and the others close up: 6, 5, 6. Index 1 is
    // therefore "5" and index 3 is past the end, which gives null.
    EXPECT_EQ(set->numWagons(), 3);
    EXPECT_EQ(set->getWagonDefinition(1)->id(), "5");
    EXPECT_EQ(set->getWagonDefinition(3), nullptr);
    // The set has no tax column; the 40 is its locomotive's.
    EXPECT_EQ(set->dispatchTax(), 40);
    EXPECT_EQ(set->chargeMaterialId(), "1");
    EXPECT_THAT(set->getLocoDefinition()->trainSets(), ElementsAre(set));
    // Wagon 6 stands twice in the set, so the set is listed twice with it. Code that goes through
    // this list has to expect repeats.
    EXPECT_THAT(database->get<WagonDefinition>("6")->trainSets(), ElementsAre(set, set));
    EXPECT_FALSE(database->get<WagonDefinition>("7")->hasTrainSet());
    // A set whose locomotive is missing stays in the database with a null link, so callers have to
    // check for it.
    EXPECT_EQ(database->get<TrainSetDefinition>("b")->getLocoDefinition(), nullptr);
}

TEST_F(LinkDefinitions, AchievementLevelsAreSortedAndMarkTheirRewards) {
    definitions.add("locomotive", {{"id", 1}}).add("locomotive", {{"id", 2}}).add("achievement_group", {{"id", 7}});
    // Added out of order on purpose, so that the order in the group can only come from sorting by
    // level.
    for (const int level : {3, 1, 2}) {
        // Levels 1 and 3 name wagons as their reward although this test adds none, and the build
        // still goes through, unlike with a missing locomotive.
        definitions.add("achievement", {{"id", level},
                                        {"achievement_group_id", 7},
                                        {"achievement_level", level},
                                        {"reward_def_type", level == 2 ? "locomotive" : "wagon"},
                                        {"reward_def_id", level}});
    }
    const auto database = definitions.build();

    const auto group = database->get<AchievementGroupDefinition>("7");
    const auto level = [&](const char* id) { return database->get<AchievementDefinition>(id); };
    EXPECT_THAT(group->achievements(), ElementsAre(level("1"), level("2"), level("3")));
    EXPECT_EQ(level("3")->achievementGroup(), group);
    // The achievement with reward id 1 means a wagon. The type has to match as well as the id, so
    // locomotive 1 stays unmarked.
    EXPECT_FALSE(database->get<LocomotiveDefinition>("1")->isAchievementReward());
    EXPECT_TRUE(database->get<LocomotiveDefinition>("2")->isAchievementReward());
}

TEST_F(LinkDefinitions, TheLastItemOfABulkWinsAndAnUnknownOneLeavesItEmpty) {
    definitions.add("wagon", {{"id", 5}}).add("flag", {{"id", 6}}).add("bulk", {{"id", 1}}).add("bulk", {{"id", 2}});
    // Two items for one bulk: the wagon row comes later and replaces the flag together with its
    // amount, so 8 remains and not 2, and a warning is logged.
    definitions.add("bulk_item", {{"bulk_id", 1}, {"object_def_type", "flag"}, {"object_def_id", 6}, {"amount", 2}});
    definitions.add("bulk_item", {{"bulk_id", 1}, {"object_def_type", "wagon"}, {"object_def_id", 5}, {"amount", 8}});
    definitions.add("bulk_item", {{"bulk_id", 2}, {"object_def_type", "wagon"}, {"object_def_id", 404}, {"amount", 8}});
    const auto database = definitions.build();

    EXPECT_TRUE(database->get<BulkDefinition>("1")->containsObjectType("wagon"));
    EXPECT_EQ(database->get<BulkDefinition>("1")->getAmount(), 8);
    // The bulk itself exists but its item points at an unknown wagon. That leaves the bulk empty,
    // whereas an item with an unknown bulk is an error.
    EXPECT_FALSE(database->get<BulkDefinition>("2")->hasBulkIdem());
    EXPECT_THAT(log.takeMessages(), Contains(HasSubstr("BulkDefinition with id 1 has multiple items!")));
}

TEST_F(LinkDefinitions, ADestinationCountsDownOnlyWithAnActiveCountdown) {
    definitions.add("destination_countdown", {{"id", "on"}, {"is_active", 1}});
    definitions.add("destination_countdown", {{"id", "off"}, {"is_active", 0}});
    for (const char* countdown : {"on", "off", "unknown", "null"}) {
        definitions.add("destination", {{"destination_countdown_id", countdown}});
    }
    for (const auto& destination : definitions.build()->getAll<DestinationDefinition>()) {
        // Only "on" is both known and active. An inactive, an unknown and a null countdown all
        // have to give false.
        EXPECT_EQ(destination->isCountdownType(), destination->countdownDestinationDefId() == "on");
    }
}

TEST_F(LinkDefinitions, AContractorGetsItsEndlessTexts) {
    definitions.add("contractor", {{"id", 5}});
    // The texts arrive as JSON inside a single cell, and the row finds its contractor through
    // contractor_id.
    definitions.add(
        "contractor_endless_conf",
        {{"contractor_id", 5}, {"loca_codes", R"({"conditionDoubleAND":"THREE","storyList":["S1","S2"]})"}});
    const auto texts = definitions.build()->get<ContractorDefinition>("5")->contractorEndlessConfDef();
    // The text for three objectives is read from the key conditionDoubleAND. A key that the JSON
    // lacks, as for the single objective, gives an empty text.
    EXPECT_EQ(texts->trippleObjectiveLoca(), "THREE");
    EXPECT_EQ(texts->singleObjectiveLoca(), "");
    EXPECT_THAT(texts->storyList(), ElementsAre("S1", "S2"));
}

TEST_F(LinkDefinitions, LinkedRecordsEndWithTheirDatabase) {
    definitions.add("locomotive", {{"id", 1}}).add("train_set", {{"id", 2}, {"locomotive_def_id", 1}});
    // The database is a temporary that ends with this statement, and weak references do not
    // prolong the life of the records.
    const Weak<TrainSetDefinition> set = loadDefinitions(definitions.table())->get<TrainSetDefinition>("2");
    const Weak<LocomotiveDefinition> locomotive = set->getLocoDefinition();
    // Set and locomotive refer to each other, so this checks that such a pair goes away with a
    // collection once the database is gone.
    collectGarbage();
    EXPECT_EQ(set.get(), nullptr);
    EXPECT_EQ(locomotive.get(), nullptr);
}

} // namespace
} // namespace duzeva::game
