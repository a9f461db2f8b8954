/*
 * Checks that a bonus tied to something the player owns is withdrawn with it, whether the account
 * changes or a building is removed. The tests start a StationGame from JSON definitions, change
 * the account or the buildings, and read the resulting multiplier, limit or station uid.
 * DISPATCH_MULTIPLIER is static, so it outlives a single start and the next one has to set it
 * again.
 */
#include "game/model/player/PlayerBonuses.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/settings/GameSettingId.h"
#include "support/game/model/StationGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

TEST(Bonuses, TheDispatchMultiplierDoesNotPassToTheNextAccount) {
    StationGame game;
    game.addDefinitions(R"({"extension2": [
        {"id": "whistle", "affecting": ["dispatch_multiplier"], "levels": {"1": {"_old_extension_id": "7", "value": "50"}}}]})");
    // Copied before the whistle is added, so the second start gets an account that does not own
    // it.
    const Value newPlayer = game.initialData.deepCopy();
    game.addData(R"({"extension2": {"player": {"owned_extension": {"whistle": 1}}}})");
    game.start();
    // The value 50 acts as a percentage on top of 1: 1 + 50 / 100 = 1.5.
    EXPECT_EQ(LocomotiveDefinition::DISPATCH_MULTIPLIER, 1.5);

    game.initialData = newPlayer;
    game.start();
    EXPECT_EQ(LocomotiveDefinition::DISPATCH_MULTIPLIER, 1);
}

TEST(Bonuses, TheRideFactorFallsBackToTheLastBuildingThatStands) {
    StationGame game;
    game.definitions.setting(GameSettingId::TRAIN_RIDE_XP_LIMIT, 100);
    game.addDefinitions(R"({"building": [
        {"id": "double", "content_width": 1, "special_ability": "train_ride", "special_value": 2},
        {"id": "triple", "content_width": 1, "special_ability": "train_ride", "special_value": 3}]})");
    game.start();
    const auto first = game.stations()->addBuilding(TestGame::MAIN_STATION, 0, 1, "double");
    const auto second = game.stations()->addBuilding(TestGame::MAIN_STATION, 1, 1, "triple");
    // The factors do not combine: the building added last wins, so 100 * 3 = 300. Without it the
    // earlier one counts again, 100 * 2 = 200, and with neither the plain 100 remains.
    EXPECT_EQ(PlayerBonuses::instance->trainRideXpLimit(), 300);
    game.stations()->removeBuilding(TestGame::MAIN_STATION, second->id());
    EXPECT_EQ(PlayerBonuses::instance->trainRideXpLimit(), 200);
    game.stations()->removeBuilding(TestGame::MAIN_STATION, first->id());
    EXPECT_EQ(PlayerBonuses::instance->trainRideXpLimit(), 100);
}

TEST(Bonuses, InternationalTrainsFallBackToTheLastSuburbThatStands) {
    StationGame game;
    game.addDefinitions(R"({"building": [{"id": "suburb", "content_width": 1, "special_ability": "suburb_station"}]})");
    game.start();
    game.addStation(R"({"id": 2, "is_main": false, "station_index": 1})");
    game.addStation(R"({"id": 3, "is_main": false, "station_index": 2})");
    const auto stations = game.stations();
    const auto first = stations->addBuilding("player_2", 0, 1, "suburb");
    const auto second = stations->addBuilding("player_3", 0, 1, "suburb");
    game.addStation("{}");
    EXPECT_EQ(stations->getPlayerITStationUid(), "player_3") << "A new record of the main station takes no role";
    stations->removeBuilding("player_3", second->id());
    EXPECT_EQ(stations->getPlayerITStationUid(), "player_2");
    stations->removeBuilding("player_2", first->id());
    EXPECT_EQ(stations->getPlayerITStationUid(), TestGame::MAIN_STATION);
}

} // namespace
} // namespace duzeva::game
