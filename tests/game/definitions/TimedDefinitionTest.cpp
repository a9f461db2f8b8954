/*
 * Checks definitions whose values can be replaced for a time by an override, and the time window
 * of the override itself. TestDefinitions collects rows and build() turns them into a database,
 * from which the tests fetch records and overrides. An override takes effect on a record once it
 * is attached with setTimedDefinitionPart, and null takes it away again. Start and end times are
 * given in seconds, but the code works in milliseconds.
 */
#include "game/core/GameSettingValues.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/GameSettingDefinition.h"
#include "game/definitions/ITDestinationDefinition.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/definitions/VideoRewardDefinition.h"
#include "support/game/definitions/TestDefinitions.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

class TimedDefinitions : public Test {
protected:
    TestDefinitions definitions;
};

TEST_F(TimedDefinitions, AnOverrideHoldsFromItsStartUpToItsEnd) {
    definitions.add("material_override", {{"id", 9}, {"start_time", 10}, {"end_time", 20}});
    const auto window = definitions.build()->getAll<MaterialDefinitionOverride>().at(0);
    // The start belongs to the window and the end does not. The next trigger is the start while
    // the window lies ahead, the end while it is open, and NEVER afterwards.
    const std::tuple<double, bool, double> cases[] = {
        {9999, false, 10000}, {10000, true, 20000}, {19999, true, 20000}, {20000, false, ITimedDefinition::NEVER}};
    for (const auto& [now, isValid, trigger] : cases) {
        EXPECT_EQ(window->isValid(now), isValid) << now;
        EXPECT_EQ(window->closestTriggerTimeInTheFuture(now), trigger) << now;
    }
}

TEST_F(TimedDefinitions, AnOverrideWithoutBothTimesNeverHolds) {
    // An empty start and an end that is no number both count as missing. The window then does not
    // open, even at 15 seconds, which lies between the times tried here.
    definitions.add("material_override", {{"id", 9}, {"start_time", ""}, {"end_time", 20}});
    definitions.add("material_override", {{"id", 9}, {"start_time", 10}, {"end_time", "soon"}});
    for (const auto& window : definitions.build()->getAll<MaterialDefinitionOverride>()) {
        EXPECT_FALSE(window->isValid(15000));
        EXPECT_EQ(window->closestTriggerTimeInTheFuture(0), ITimedDefinition::NEVER);
    }
}

/// What `read` gives with the first override in force, and after it has been taken away again.
template <class Override, class Record, class Read>
auto withAndWithoutOverride(const Ref<IDefinitionsDatabase>& database, Read Record::* read) {
    const auto part = database->getAll<Override>().at(0);
    const auto record = database->get<Record>(part->id());
    record->setTimedDefinitionPart(part);
    // The value is copied before the override is removed, so the later call cannot change it.
    const auto overridden = std::invoke(read, *record);
    record->setTimedDefinitionPart(nullptr);
    return std::pair(overridden, std::invoke(read, *record));
}

TEST_F(TimedDefinitions, EachRecordReadsItsOverrideAndThenItsOwnValueAgain) {
    definitions.setting("train_speed", 1).add("game_setting_override", {{"id", "train_speed"}, {"setting_value", 4}});
    // This row has no id and no era level is added here, so the test relies on what
    // TestDefinitions supplies for both.
    definitions.add("era_setting_override", {{"local_click_bonus_cargo", 50}});
    definitions.add("destination_it", {{"id", 1}, {"full_trip_time", 7200}});
    definitions.add("destination_it_override", {{"id", 1}, {"full_trip_time", 600}});
    definitions.add("contractor", {{"id", 1}, {"it_total_duration", 900}});
    definitions.add("contractor_setting_override", {{"id", 1}, {"it_total_duration", 100}});
    // An override with only an end time would not be valid at any moment. It still applies here
    // because the test attaches it directly, without asking isValid.
    definitions.add("material", {{"id", 9}}).add("material_override", {{"id", 9}, {"end_time", 20}});
    const auto database = definitions.build();

    EXPECT_THAT(withAndWithoutOverride<GameSettingOverrideDefinition>(database, &GameSettingDefinition::valueString),
                Pair("4", "1"));
    EXPECT_THAT(
        withAndWithoutOverride<EraSettingOverrideDefinition>(database, &EraLevelDefinition::localMultiplierCargo),
        Pair(1.5, 1));
    EXPECT_THAT(withAndWithoutOverride<ITDestinationSettingOverrideDefinition>(database,
                                                                               &ITDestinationDefinition::fullTripTime),
                Pair(600, 7200));
    EXPECT_THAT(
        withAndWithoutOverride<ContractorSettingOverrideDefinition>(database, &ContractorDefinition::itTotalDuration),
        Pair(100, 900));
    // An end time of 20 seconds is read as 20000, and a record without one gives 0.
    EXPECT_THAT(withAndWithoutOverride<MaterialDefinitionOverride>(database, &MaterialDefinition::endTime),
                Pair(20000, 0));
}

TEST_F(TimedDefinitions, ShipmentTimesFollowTheShipmentSpeed) {
    definitions.add("destination_it", {{"id", 1}, {"full_trip_time", 7200}});
    definitions.add("contractor", {{"id", 1}, {"it_trip_duration", 3601}, {"it_wait_duration", 60}});
    const auto database = definitions.build();
    // The speed is set after build(), so the durations have to be divided when they are read, not
    // when the rows are loaded.
    GameSettingValues::SHIPMENT_TRAIN_SPEED = 3;
    EXPECT_EQ(database->get<ITDestinationDefinition>("1")->fullTripTime(), 2400);
    // 3601 / 3 is cut to the whole number 1200.
    EXPECT_EQ(database->get<ContractorDefinition>("1")->itTripDuration(), 1200);
    EXPECT_EQ(database->get<ContractorDefinition>("1")->itWaitDuration(), 20);
}

TEST_F(TimedDefinitions, AVideoRewardKeepsItsOwnCountAndKnowsItsPlatforms) {
    definitions.add("video_reward", {{"id", "a"}, {"max_count", 3}, {"platform_bit_mask", 13}});
    definitions.add("video_reward", {{"id", "b"}, {"platform_bit_mask", 12}});
    definitions.add("video_reward_override", {{"id", "a"}, {"max_count", 9}});
    const auto database = definitions.build();
    // This override has neither a start nor an end, so it is not valid.
    EXPECT_FALSE(database->getAll<VideoRewardSettingDefinition>().at(0)->isValid(0));
    // The override asks for 9, but a video reward goes on giving its own count. A reward without a
    // count gives 0.
    EXPECT_EQ(database->get<VideoRewardDefinition>("a")->maxCount(), 3);
    EXPECT_EQ(database->get<VideoRewardDefinition>("b")->maxCount(), 0);
    // The masks 13 = 8 + 4 + 1 and 12 = 8 + 4 differ in the lowest bit alone, so that bit decides
    // for the current platform.
    EXPECT_TRUE(database->get<VideoRewardDefinition>("a")->isSupportedAtCurrentProductPlatform());
    EXPECT_FALSE(database->get<VideoRewardDefinition>("b")->isSupportedAtCurrentProductPlatform());
}

} // namespace
} // namespace duzeva::game
