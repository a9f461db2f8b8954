/*
 * Checks when station balloons rise, when they leave and when the next batch is requested.
 * Balloons received through `updateData` wait in line, and one timer lets them rise one after
 * another. A balloon leaves when it is clicked or when its lifetime ends, and once none is left
 * the model raises `GET_BATCH`. The tests move the game clock and compare the recorded events with
 * it.
 */
#include "game/model/station/BalloonsModel.h"
#include "AllocationHook.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/station/StationEvents.h"
#include "runtime/Json.h"
#include "support/game/model/StationGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

using Event = BalloonModelEvent;

class Balloons : public Test {
protected:
    Balloons() {
        // Equal minimum and maximum take the chance out of the wait: it is 10 seconds, so the
        // tests can name exact moments.
        game.definitions.setting(GameSettingId::BALLOON_SPAWN_TIME_MIN, 10)
            .setting(GameSettingId::BALLOON_SPAWN_TIME_MAX, 10)
            .setting(GameSettingId::BALLOON_SPAWN_TIME_IDLE_COEFFICIENT, 1.5)
            .add(ObjectType::BALLOON, {{"id", "red"}, {"lifetime_coefficient", 0.5}});
        game.start();
        game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
        game.record({Event::BALLOON_SPAWNED, Event::GET_BATCH});
        model = game.get<BalloonsModel>();
    }

    // Passes a list of one balloon, which joins those already waiting instead of replacing them.
    void receive(const char* id) {
        const Value reward = parseJson(R"({"object_def_type": "material", "object_def_id": 1, "amount": 5})");
        model->updateData(Value::list({Value::map({{"balloon_id", id}, {"def_id", "red"}, {"reward", reward}})}));
    }

    StationGame game;
    Ref<BalloonsModel> model;
};

// Balloon "b" arrives at 4,000 ms and starts the wait again, so nothing has risen at 13,000 ms
// although "a" has waited longer than 10 seconds. They then rise at 14,000 and 24,000 ms.
TEST_F(Balloons, RiseOneAtATimeOnOneTimerAndTheLastToGoFetchesMore) {
    receive("a");
    game.advance(4000);
    receive("b");
    game.advance(9000);
    EXPECT_THAT(game.takeEvents(), IsEmpty());

    game.advance(11'000);
    EXPECT_THAT(game.takeEvents(), ElementsAre(Event::BALLOON_SPAWNED, Event::BALLOON_SPAWNED));
    EXPECT_EQ(model->getOldestSpawnTime(), TestGame::START_TIME + 14'000);
    model->clickOutBalloon("b");
    model->clickOutBalloon("b");
    EXPECT_EQ(model->getOldestSpawnTime(), TestGame::START_TIME + 24'000);
    EXPECT_TRUE(model->getSpawnedBalloon("a"));

    // "b" was clicked away while "a" was still up, so that asked for nothing. The batch is
    // requested once, when the lifetime of "a" runs out.
    game.advance(40'000);
    EXPECT_FALSE(model->getSpawnedBalloon("a"));
    EXPECT_THAT(game.takeEvents(), ElementsAre(Event::GET_BATCH));
}

// While a balloon is in the air and none waits, each check only waits again, in storage and on a timer that it has.
TEST_F(Balloons, ACheckThatLetsNoneRiseAllocatesNothing) {
    receive("a");
    game.advance(10'000);
    ASSERT_THAT(game.takeEvents(), ElementsAre(Event::BALLOON_SPAWNED));

    // Read after the events are taken, because the matcher and the event list may allocate
    // themselves.
    const std::size_t before = bench::allocationCount();
    game.advance(10'000);
    EXPECT_EQ(bench::allocationCount() - before, 0);
    EXPECT_THAT(game.takeEvents(), IsEmpty());
    EXPECT_TRUE(model->getSpawnedBalloon("a"));
}

// The wait becomes 10 × 1.5 = 15 seconds: nothing at 14,900 ms, and the balloon is up at 15,000
// ms. The train stands on the rails before the balloon arrives, so the whole wait is stretched.
TEST_F(Balloons, AnIdleLocalTrainStretchesTheWait) {
    game.mainRails()->addTrainToRail(game.assemble(TrainType::LOCAL));
    receive("a");
    game.advance(14'900);
    EXPECT_FALSE(model->getSpawnedBalloon("a"));
    game.advance(100);
    EXPECT_TRUE(model->getSpawnedBalloon("a"));
}

} // namespace
} // namespace duzeva::game
