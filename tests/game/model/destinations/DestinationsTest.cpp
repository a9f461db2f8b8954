/*
 * Checks the countdown of timed destinations, the popups it raises and the list of destination
 * cards. The fixture defines a countdown that is active for 3600 seconds and cools down for 7200,
 * and ties the destination "fair" to it. startWithCountdownFrom() sets when that countdown began,
 * starts the game and fills `manager` and `fair`, so it must run before either is used. Extra
 * definitions and player data have to be added before that call.
 */
#include "game/definitions/DestinationDefinition.h"
#include "game/model/destinations/DestinationItemDTO.h"
#include "game/model/destinations/DestinationsHelper.h"
#include "game/model/destinations/IDestinationManager.h"
#include "game/model/gui/PopupId.h"
#include "support/game/model/TrainsGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

using enum CountdownDestinationState;

class Destinations : public Test {
protected:
    Destinations() {
        game.definitions.add(ObjectType::DESTINATION_COUNTDOWN,
                             {{"id", 1}, {"is_active", 1}, {"active_time", 3600}, {"cooldown", 7200}});
        game.definitions.add(ObjectType::DESTINATION,
                             {{"id", "fair"}, {"time", 50}, {"variant", 9}, {"destination_countdown_id", 1}});
    }

    // `startTime` is in seconds. The second entry names a countdown that has no definition, so
    // every test here also shows that such an entry doesn't disturb the first.
    void startWithCountdownFrom(int startTime) {
        game.addData(fmt::format(R"({{"destination_countdowns": [{{"destination_countdown_id": 1, "start_time": {}}},
            {{"destination_countdown_id": "unknown", "start_time": 0}}]}})",
                                 startTime));
        game.start();
        manager = game.get<IDestinationManager>();
        fair = game.definition<DestinationDefinition>("fair");
    }

    std::vector<std::string> popupsWithin(double seconds) {
        game.advance(seconds * 1000, 10'000);
        std::vector<std::string> ids;
        // std::exchange empties the popup list while reading it, so each call returns only what
        // was raised since the previous one.
        for (const auto& popup : std::exchange(game.gui()->popups, {})) {
            ids.push_back(popup.id);
        }
        return ids;
    }

    TrainsGame game;
    Ref<IDestinationManager> manager;
    Ref<DestinationDefinition> fair;
};

TEST_F(Destinations, CountdownIsActiveThenCoolsDownThenIsReady) {
    startWithCountdownFrom(1000);
    // The active phase runs from 1000 up to 4600 (1000 + 3600), where the cooldown takes over. The
    // cooldown still holds at 11800 (4600 + 7200) with 0 seconds left, and READY begins one second
    // later. A ready destination reports the full active time it would get, 3600.
    const std::tuple<int, CountdownDestinationState, int> cases[] = {
        {1000, ACTIVE, 3600}, {4599, ACTIVE, 1}, {4600, COOLDOWN, 7200}, {11800, COOLDOWN, 0}, {11801, READY, 3600}};
    for (const auto& [now, state, remaining] : cases) {
        game.setServerTime(now * 1000.0);
        EXPECT_EQ(manager->getCountdownDestinationState(fair), state) << now;
        EXPECT_EQ(manager->getRemainingTime(fair), remaining) << now;
    }

    const auto village = game.definition<DestinationDefinition>("village");
    EXPECT_EQ(manager->getCountdownDestinationState(village), DISABLED);
    // A destination without a countdown can't be started, and the call says so by returning false.
    EXPECT_FALSE(manager->startTimedDestination(village));
}

TEST_F(Destinations, PopupsTellOfTheClosingAndTheReopening) {
    startWithCountdownFrom(0);
    manager->startTimedDestination(fair);
    // Ends 10 seconds before the active time runs out. The next window, up to 10,790 s, contains
    // the closing at 3600 s but not the reopening at 10,800 s, which falls into the last 30
    // seconds.
    EXPECT_THAT(popupsWithin(3590), IsEmpty());
    EXPECT_THAT(popupsWithin(7200), ElementsAre(PopupId::TIMED_DEST_FINISHED));
    EXPECT_THAT(popupsWithin(30), ElementsAre(PopupId::COUNTDOWN_DEST_UNLOCKED));
}

TEST_F(Destinations, ResetDropsThePopupOfTheOldCooldown) {
    // 10,000 seconds ago lies past the 3600 active seconds and 800 seconds short of the end of the
    // cooldown at 10,800.
    startWithCountdownFrom(TestGame::START_SECONDS - 10'000);
    ASSERT_EQ(manager->getCountdownDestinationState(fair), COOLDOWN);
    // Takes the id of the countdown, not that of the destination.
    manager->resetTimedDestination("1");
    EXPECT_EQ(manager->getCountdownDestinationState(fair), READY);
    // The window of 1000 seconds covers the moment 800 seconds ahead when the old cooldown would
    // have ended, so a popup left scheduled would show up here.
    EXPECT_THAT(popupsWithin(1000), IsEmpty());
}

TEST_F(Destinations, CardsListWhatThePlayerMaySeeByTripTime) {
    const auto add = [&](TestDefinitions::Row row) { game.definitions.add(ObjectType::DESTINATION, std::move(row)); };
    // The player is at level 11, one short of this min_level, yet the card is listed and only
    // marked as locked. A max_level of 0 sets no upper limit.
    add({{"id", "ahead"}, {"time", 300}, {"min_level", 12}, {"max_level", 0}});
    // max_level is inclusive: 11 still admits a player of level 11, while the 10 of "outgrown"
    // shuts him out.
    add({{"id", "locked"}, {"time", 200}, {"is_locked", 1}, {"max_level", 11}});
    add({{"id", "outgrown"}, {"time", 10}, {"max_level", 10}});
    add({{"id", "past"}, {"time", 10}, {"start_time", 1}, {"end_time", 2}});
    // Has the same variant as "fair" but no countdown, and is left out while "fair" is listed.
    add({{"id", "foreign"}, {"time", 10}, {"variant", 9}});
    game.addData(R"({"trains_player": {"level": 11}})");
    startWithCountdownFrom(0);
    game.player()->addDestinationVariant(0);

    const auto cards = DestinationsHelper::getDestionationDTOList(manager, game.materials(), game.player(),
                                                                  game.assemble(TrainType::LOCAL));
    std::vector<std::string> ids;
    for (const auto& card : cards) {
        ids.push_back(card->destinationId());
    }
    // The trip times rise from 50 for "fair" to 200 for "locked" and 300 for "ahead". The checks
    // below use these positions as indexes, hence the ASSERT.
    ASSERT_THAT(ids, ElementsAre("fair", "village", "locked", "ahead"));
    EXPECT_EQ(cards[1]->experienceProfit, 5);
    EXPECT_FALSE(cards[2]->profit);
    EXPECT_TRUE(cards[3]->isLockedByMinLevel);
    EXPECT_EQ(DestinationsHelper::getSomeCountdownDestinationFor(fair->countdownDestinationDef()), fair);
}

} // namespace
} // namespace duzeva::game
