/*
 * Plays the loot game that runs while a train travels. The fixture sends a local train, sets what
 * was gained before and starts the ride; the clock then brings one piece after another to tap or
 * miss. What is tapped adds to the train's own ride data, and the offers end at a limit, near the
 * destination or when the ride is stopped.
 */
#include "game/model/train/ITrainRideModel.h"
#include "support/game/model/TrainsGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

class TrainRide : public Test {
protected:
    /// Starts a ride with room for 4 experience, and for 400 gold or cargo less what was `gainedBefore`.
    void ride(const char* wagon, double gainedBefore = 0) {
        game.definitions.setting("train_ride_xp_limit", 4);
        game.start();
        const auto train = game.assemble(TrainType::LOCAL, {wagon});
        game.send(train);
        train->trainRideData()->goldGained = gainedBefore;
        train->trainRideData()->matGained = gainedBefore;
        model = game.get<ITrainRideModel>();
        model->startTrainRide(train->uid());
        game.advance(100);
    }

    /// What is offered while the player taps ('x') or misses ('.') one piece after another.
    std::vector<std::string> play(std::string_view taps) {
        std::vector<std::string> pieces;
        for (const char tap : taps) {
            // An untapped piece stays on offer until the clock moves on, so a test may still take
            // it after play has returned.
            game.advance(3000);
            const auto loot = model->loot();
            pieces.push_back(loot ? fmt::format("{} of {}", loot->amount, loot->materialId) : "none");
            if (tap == 'x') {
                model->clickOutLoot();
            }
        }
        return pieces;
    }

    TrainsGame game;
    Ref<ITrainRideModel> model;
};

TEST_F(TrainRide, EveryThirdPieceIsExperienceThatGrowsUntilItIsMissed) {
    ride("timber");
    // The missed 2 of xp is followed at once by another piece of experience, but back at 1; the
    // missed cargo in second place changes nothing.
    EXPECT_THAT(play("x.xxx.x"), ElementsAre("3 of 5", "3 of 5", "1 of xp", "3 of 5", "3 of 5", "2 of xp", "1 of xp"));
    EXPECT_EQ(model->train()->trainRideData()->matGained, 9);
    EXPECT_EQ(model->train()->trainRideData()->xpGained, 2);
}

TEST_F(TrainRide, GoldRunsOutAtTheLimit) {
    ride("coach", 383);
    play(".");
    EXPECT_EQ(model->loot()->countToEnd, 2);
    model->clickOutLoot();
    // Of 400 gold 383 were gained, leaving 17: the 10 taken first leave 7 for the second piece.
    EXPECT_THAT(play("xxx"), ElementsAre("7 of 1", "1 of xp", "none"));
}

TEST_F(TrainRide, LootStopsTenSecondsBeforeTheDestination) {
    ride("timber");
    play("..........");
    // The eleventh piece comes about 33 seconds into the ride; the twelfth would come at 36.
    EXPECT_THAT(play(".."), ElementsAre(Ne("none"), "none"));
}

TEST_F(TrainRide, OnlyOneRideRunsAtATime) {
    ride("timber");
    EXPECT_THROW(model->startTrainRide(model->train()->uid()), Exception);
    model->stopTrainRide();
    EXPECT_EQ(model->trainServerId(), "-1");
    EXPECT_THAT(play("."), ElementsAre("none"));
}

} // namespace
} // namespace duzeva::game
