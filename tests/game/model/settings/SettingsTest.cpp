/*
 * Checks how settings reach the game from three sides: definitions with timed overrides,
 * configuration chosen by the player's variant, and options kept on the device and sent to the
 * server. Tests add definitions and account data before game.start(), then advance the clock or
 * change options and look at values, events and server tasks. GameSettingValues and some option
 * getters are static, so they are read without a service.
 */
#include "game/core/GameSettingValues.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/model/settings/GameSettingsService.h"
#include "game/model/settings/IGameConfigurationService.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/settings/SettingsEvents.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SettingsTest : public testing::Test {
protected:
    // The times count from TestGame::START_SECONDS, so a negative fromSecond describes an override
    // that is already running when the game starts.
    void overrideSetting(const char* id, int value, int fromSecond, int toSecond) {
        game.definitions.add(ObjectType::GAME_SETTING_OVERRIDE, {{"id", id},
                                                                 {"setting_value", value},
                                                                 {"start_time", TestGame::START_SECONDS + fromSecond},
                                                                 {"end_time", TestGame::START_SECONDS + toSecond}});
    }

    Ref<IGameSettingsDefinitions> settings() const { return game.get<IGameSettingsDefinitions>(); }
    Ref<GameSettingsService> options() const { return game.get<GameSettingsService>(); }

    TestGame game;
};

TEST_F(SettingsTest, ASpeedOverrideHalvesTripsWithinHalfASecondOfItsStartAndLapsesAsFast) {
    game.definitions.add(ObjectType::DESTINATION, {{"id", 1}, {"time", 600}});
    overrideSetting(GameSettingId::TRAIN_SPEED, 2, 10, 20);
    game.start();
    const auto destination = game.definition<DestinationDefinition>("1");

    // The override runs from 10 to 20 seconds. The checks fall at 9.98, 10.5, 19.98 and 20.5
    // seconds, which leaves half a second for each change to be noticed; a speed of 2 turns 600
    // into 300 in between.
    game.advance(9980);
    EXPECT_EQ(destination->time(), 600);
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    game.advance(520);
    EXPECT_EQ(destination->time(), 300);
    game.advance(9480);
    EXPECT_EQ(destination->time(), 300);
    game.advance(520);
    EXPECT_EQ(destination->time(), 600);

    // Two tasks are expected for the two changes of speed. They are looked for 5 seconds after the
    // last check, so their exact moment is left open.
    game.advance(5000);
    EXPECT_THAT(game.takeTasks(), ElementsAre("event_material/compensate {}", "event_material/compensate {}"));
}

TEST_F(SettingsTest, OfOverlappingOverridesTheFirstInTheTableWins) {
    overrideSetting(GameSettingId::WHISTLE_MAX, 20, -1, 2);
    overrideSetting(GameSettingId::WHISTLE_MAX, 30, -5, 9);
    game.definitions.add(ObjectType::VIDEO_REWARD, {{"id", 1}});
    game.definitions.add(ObjectType::VIDEO_REWARD_OVERRIDE, {{"id", 1}});
    game.start();
    // Both overrides are active now. The first entry wins, although the second began earlier.
    EXPECT_EQ(settings()->getSettingInt(GameSettingId::WHISTLE_MAX), 20);
    // At 2.5 seconds the first override has ended and the second, which runs until 9, takes over.
    game.advance(2500);
    EXPECT_EQ(settings()->getSettingInt(GameSettingId::WHISTLE_MAX), 30);
}

TEST_F(SettingsTest, UnreadableSettingsFallBackAndNeverBecomeADivisor) {
    game.definitions.setting(GameSettingId::TRAIN_SPEED, "fast").setting(GameSettingId::SHIPMENT_TRAIN_SPEED, 0);
    game.start();
    // A value that is not a number and a setting that does not exist give the same fallbacks: -1,
    // NaN or null, depending on the getter.
    for (const char* id : {GameSettingId::TRAIN_SPEED, "absent"}) {
        EXPECT_EQ(settings()->getSettingInt(id), -1);
        EXPECT_TRUE(std::isnan(settings()->getSettingFloat(id)));
        EXPECT_TRUE(settings()->getSettingJSON(id).isNull());
    }
    // Neither the fallback -1 nor the defined 0 gets through: both speeds become 1, so dividing a
    // trip time by them leaves it unchanged.
    EXPECT_EQ(GameSettingValues::TRAIN_SPEED, 1);
    EXPECT_EQ(GameSettingValues::SHIPMENT_TRAIN_SPEED, 1);
    EXPECT_EQ(GameSettingValues::SHIPMENT_CANCEL_TIME, 600'000);
}

TEST_F(SettingsTest, TheConfigurationIsReadInThePlayersVariant) {
    game.definitions.add(ObjectType::GAME_CONFIGURATION,
                         {{"id", 1}, {"module", "shop"}, {"name", "max"}, {"values", R"({"value": "5", "b": "1"})"}});
    game.start();
    // Without a player_config the field "value" is read. Its "5" is a number but does not count as
    // true.
    EXPECT_EQ(game.get<IGameConfigurationService>()->getPropertyNumber("shop", "max"), 5);
    EXPECT_FALSE(game.get<IGameConfigurationService>()->getPropertyBool("shop", "max"));

    // The variant "b" now selects the field "b" of the same row, whose "1" counts as true.
    game.addData(R"({"player_config": {"game_configuration_field": "b"}})");
    game.start();
    EXPECT_TRUE(game.get<IGameConfigurationService>()->getPropertyBool("shop", "max"));
    EXPECT_FALSE(game.get<IGameConfigurationService>()->getPropertyBool("train", "max"));
}

TEST_F(SettingsTest, TheServerSuppliesOnlyTheOptionsThatTheDeviceNeverStored) {
    game.addData(R"({"player_setting": {"fxVol": 0.3, "isHints": "0", "isBA": true}})");
    game.start();
    EXPECT_EQ(options()->fxVolume(), 0.3);
    EXPECT_FALSE(options()->hintsOn());
    EXPECT_FALSE(GameSettingsService::BUILDABLE_ANIMATIONS());
    // These two calls store their options on the device. The hints were only read from the server
    // and never set here, so the next start still takes them from there.
    options()->setFxVolume(0.8);
    options()->setTroleyAnimationsOn(false);

    game.addData(R"({"player_setting": {"isHints": 1}})");
    game.start();
    EXPECT_EQ(options()->fxVolume(), 0.8);
    EXPECT_TRUE(options()->hintsOn());
    EXPECT_FALSE(GameSettingsService::TROLEY_ANIMATIONS());
    // The getter is static and still answers after the stop, with true again instead of this
    // player's choice.
    game.stop();
    EXPECT_TRUE(GameSettingsService::TROLEY_ANIMATIONS());
}

TEST_F(SettingsTest, ChangedOptionsReachTheServerOnceAndPushNotificationsAtOnce) {
    game.start();
    game.record({GameSettingsServiceEvent::FX_TOGGLE, GameSettingsServiceEvent::MUSIC_TOGGLE});
    // Hints end where they began but are still sent later, because an option that was changed in
    // between stays marked.
    options()->setHintsOn(false);
    options()->setHintsOn(true);
    // Music at 1 and the animations below raise no event and send no task, as setting them to
    // these values changes nothing.
    options()->setMusicVolume(1);
    options()->setFxVolume(0.5);
    options()->setBuildableAnimationsOn(true);
    options()->setPushNotificationsOn(true);
    EXPECT_THAT(game.takeEvents(), ElementsAre(GameSettingsServiceEvent::FX_TOGGLE));
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(setting/save_setting {"property":"push_notifications","value":"1"})"));

    options()->saveChangesToServer();
    // The first call has sent the pending changes, so the second adds no task.
    options()->saveChangesToServer();
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(setting/save_setting {"property":"fxVol","value":"0.5"})",
                                              R"(setting/save_setting {"property":"isHints","value":"1"})"));
}

} // namespace
} // namespace duzeva::game
