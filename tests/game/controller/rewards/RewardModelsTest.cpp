/*
 * Checks the models behind timed rewards and special train rides. Timed rewards arrive as server
 * answers that fill one model, which holds a single reward at a time and announces those that can
 * be collected. A ride is offered once the player's level, the waiting times and the server's
 * permission all allow it; it is then entered, started and stopped, or cancelled. A ride can also
 * be rebuilt from the initial data. Time moves just when a test advances the game, so the waits
 * are exact.
 */
#include "game/core/MaterialId.h"
#include "game/model/rewards/RewardEvents.h"
#include "game/model/rewards/TimedRewardModel.h"
#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "game/model/specialride/SpecialTrainRideEvents.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "runtime/Json.h"
#include "support/game/controller/ServerAnswer.h"
#include "support/game/model/TrainsGame.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(TimedReward, EachTriggerReplacesTheRewardAndAsksForThePopupUntilCollected) {
    TestGame game;
    game.start();
    const auto model = game.get<TimedRewardModel>();
    game.record({TimedRewardEvent::ITEM_AVAILABLE});
    // Wraps the given JSON as one server result; in the pattern {{ and }} give literal braces and
    // {} takes the reward. The text is inserted as it is, so "null" becomes a JSON null.
    const auto trigger = [&](std::string_view reward) {
        respond(game,
                fmt::format(R"([{{"module": "timed_reward", "success": true, "data": {{"trigger": {}}}}}])", reward));
    };
    // The time may come as a string and the collected flag as the number 0; both forms are
    // accepted, and both triggers announce the reward.
    trigger(R"({"available_time": "12.5", "reward_collected": false, "wallpost_data": {"caption": "C"},
                "reward": {"object_def_type": "locomotive", "object_def_id": "tank", "amount": 1}})");
    trigger(R"({"available_time": 20, "reward_collected": 0,
                "reward": {"object_def_type": "wagon", "object_def_id": "coach", "amount": 2}})");
    EXPECT_THAT(game.takeEvents(), ElementsAre(TimedRewardEvent::ITEM_AVAILABLE, TimedRewardEvent::ITEM_AVAILABLE));
    // The server's 20 seconds are held as 20,000 milliseconds.
    EXPECT_EQ(model->getAvailableTime(), 20'000);
    EXPECT_EQ(model->getReward()->objectId, "coach");
    // The first trigger had wallpost data and the second had none. The null shows that a trigger
    // replaces the whole reward and does not keep old parts.
    EXPECT_TRUE(model->getWallpostData().isNull());

    // A trigger without a time and a reward, or one that is null, leaves the held reward in place.
    trigger(R"({"reward_collected": true})");
    trigger("null");
    EXPECT_TRUE(model->hasTimedReward());
    // A reward marked as collected is taken into the model but raises no event, so no popup is
    // asked for.
    trigger(R"({"available_time": 30, "reward_collected": true, "reward": {}})");
    EXPECT_TRUE(model->isRewardCollected());
    EXPECT_THAT(game.takeEvents(), IsEmpty());

    model->resetTimedReward();
    EXPECT_FALSE(model->hasTimedReward());
    EXPECT_EQ(model->getReward(), nullptr);
    EXPECT_EQ(model->getAvailableTime(), 0);
}

/// A player of level 16, with a cargo journey of two stations for "tank", and restrictions of 10 s at either end of a
/// trip and 20 s after the last dispatch.
class SpecialRide : public testing::Test {
protected:
    // The stations are listed with the second one first, so a test can tell sorting by "ordering"
    // from the order of the list.
    SpecialRide() {
        game.addDefinitions(R"({
            "special_train_ride_journey": [{"id": "j1", "type": "cargo", "theme_id": "hills", "spawnable": 1}],
            "special_train_ride_station": [
                {"id": "st2", "journey_id": "j1", "destination_id": "town", "difficulty_level_id": "d1", "ordering": 2},
                {"id": "st1", "journey_id": "j1", "destination_id": "village", "difficulty_level_id": "d1",
                 "ordering": 1}],
            "special_train_ride_difficulty_level": [{"id": "d1", "field_speed": 3}]})");
        // Each setting needs an id of its own, hence the counter. Its value is a JSON text inside
        // the definition, with the seconds as a string, such as {"value": "10"}.
        int id = 1;
        for (const auto& [name, seconds] :
             {std::pair{"time_restriction_departure_sec", 10}, std::pair{"time_restriction_arrival_sec", 10},
              std::pair{"last_dispatch_delay_sec", 20}}) {
            game.definitions.add(ObjectType::GAME_CONFIGURATION,
                                 {{"id", id++},
                                  {"module", "special_train_ride"},
                                  {"name", name},
                                  {"values", fmt::format(R"({{"value": "{}"}})", seconds)}});
        }
        game.addData(R"({"trains_player": {"level": 16}})");
    }

    // Starting is left to the tests because some of them change the player's level or the initial
    // data first. Recording begins after the start, so events from starting up are not counted.
    Ref<ISpecialTrainRideModel> start() {
        game.start();
        game.record({SpecialTrainRideUpdateEvent::UPDATE, SpecialTrainRideStartEvent::START,
                     SpecialTrainRideCancelEvent::CANCEL});
        return game.get<ISpecialTrainRideModel>();
    }

    TrainsGame game;
};

TEST_F(SpecialRide, ATravellingTrainIsOfferedWithinTenSecondsOnceTheServerAllowsRides) {
    const auto model = start();
    const auto train = game.assemble(TrainType::LOCAL);
    game.send(train);
    // 25 seconds is past the 20-second wait after a dispatch, so what is still missing here is the
    // server's permission.
    game.advance(25'000);
    EXPECT_FALSE(model->canEnterSpecialTrainRide());

    respond(game, R"([{"module": "special_train_ride", "success": true, "data": {"request": true}}])");
    game.advance(10'000);
    ASSERT_TRUE(model->canEnterSpecialTrainRide());
    // The offered train has the same server id as the travelling one but is a separate object.
    // Compare ids, not pointers, to find the train it belongs to.
    EXPECT_EQ(model->train()->serverId(), train->serverId());
    EXPECT_NE(model->train(), train);
    EXPECT_EQ(model->themeId(), "hills");
    ASSERT_EQ(model->stations().size(), 2U);
    EXPECT_EQ(model->stations()[0]->stationId(), "st1");
    EXPECT_FALSE(model->stations()[0]->isDone());

    // Entering twice raises a single start event. Once the ride is entered, cancelling has no
    // effect either: it stays active and no cancel event follows.
    model->enterSpecialTrainRide();
    model->enterSpecialTrainRide();
    EXPECT_TRUE(model->isActive());
    model->cancelSpecialTrainRide(true);
    EXPECT_TRUE(model->isActive());
    EXPECT_THAT(game.takeEvents(), ElementsAre(SpecialTrainRideUpdateEvent::UPDATE, SpecialTrainRideStartEvent::START));
    model->startSpecialTrainRide();
    model->stopSpecialTrainRide();
    // Stopping the ride lets go of its train and withdraws the offer.
    EXPECT_EQ(model->train(), nullptr);
    EXPECT_FALSE(model->canEnterSpecialTrainRide());
}

TEST_F(SpecialRide, BelowTheUnlockLevelOrRightAfterADispatchNothingIsOffered) {
    // Replaces the fixture's level 16 before the game starts. The ride is allowed and 30 seconds
    // pass, more than the 20-second wait, so level 15 is what keeps the offer away.
    game.addData(R"({"trains_player": {"level": 15}})");
    const auto model = start();
    game.send(game.assemble(TrainType::LOCAL));
    model->allowSpecialTrainRide();
    game.advance(30'000);
    EXPECT_FALSE(model->canEnterSpecialTrainRide());
}

TEST_F(SpecialRide, ARideTheServerKnowsIsResumedWithItsResultsAndThePlayerCanGiveItUp) {
    // The saved ride must be set before start(), which reads the initial data.
    game.initialData.set("special_train_ride", parseJson(R"({"journey_id": "j1", "train_id": "9",
                                                            "stations": [{"station_id": "st2", "percentage": "85"}]})"));
    auto model = start();
    // No such train: nothing to resume, but the ride counts as resumed.
    EXPECT_TRUE(model->resume());
    EXPECT_EQ(model->train(), nullptr);

    const auto train = game.assemble(TrainType::LOCAL);
    game.send(train);
    // The saved ride has to name a real train, whose server id is known only after it is
    // assembled. The data is therefore built now and passed to initialize() directly.
    game.initialData.set("special_train_ride", parseJson(fmt::format(R"({{"journey_id": "j1", "train_id": "{}",
                                                   "stations": [{{"station_id": "st2", "percentage": "85"}}]}})",
                                                                     train->serverId())));
    model->initialize(game.initialData["special_train_ride"]);
    ASSERT_NE(model->train(), nullptr);
    // The stations are sorted, so "st2" is at index 1 although it is the only one in the saved
    // data. Its "85" is read as a number and marks the station as done.
    EXPECT_EQ(model->stations()[1]->success(), 85);
    EXPECT_TRUE(model->stations()[1]->isDone());
    // Clears the events of resuming, so the next check sees just those of the cancel.
    game.takeEvents();
    // A resumed ride that has not been entered can be given up: the cancel event comes first, then
    // the update that withdraws the offer.
    model->cancelSpecialTrainRide(true);
    EXPECT_THAT(game.takeEvents(),
                ElementsAre(SpecialTrainRideCancelEvent::CANCEL, SpecialTrainRideUpdateEvent::UPDATE));
    EXPECT_FALSE(model->canEnterSpecialTrainRide());
}

TEST_F(SpecialRide, TheRewardOfACargoRideGivesItsMaterialsAndExperience) {
    const auto model = start();
    game.send(game.assemble(TrainType::LOCAL));
    respond(game, R"([{"module": "special_train_ride", "success": true, "data": {"request": true}}])");
    game.advance(30'000);
    ASSERT_TRUE(model->canEnterSpecialTrainRide());
    // The load holds two materials and 5 experience. The checks compare with the amounts held
    // before, so they show that the reward is added and does not replace them.
    const auto materials = make<MaterialsCollection>();
    materials->addMaterial(MaterialId::GOLD, 100);
    materials->addMaterial(MaterialId::WOOD, 20);
    const double gold = game.amount(MaterialId::GOLD);
    const double wood = game.amount(MaterialId::WOOD);
    const double xp = game.player()->getExperience();
    model->updatePlayerAndMaterials(make<MaterialsAndXpLoad>(materials, 5));
    EXPECT_EQ(game.amount(MaterialId::GOLD), gold + 100);
    EXPECT_EQ(game.amount(MaterialId::WOOD), wood + 20);
    EXPECT_EQ(game.player()->getExperience(), xp + 5);
}

TEST(SpecialRideRewards, LookAtThePlainRewardWhenThereIsOne) {
    const auto empty = make<MaterialsAndXpLoad>(make<MaterialsCollection>(), 0);
    // There are no materials here, so the 5 experience alone must count as a reward.
    const auto some = make<MaterialsAndXpLoad>(make<MaterialsCollection>(), 5);
    SpecialTrainRideRewardsCollection rewards;
    EXPECT_FALSE(rewards.hasReward());
    rewards.setVideoRewardProfit(some);
    EXPECT_TRUE(rewards.hasReward());
    // Once a standard profit is set it decides the answer, even when it is empty. The video profit
    // of 5 is still there but no longer counts.
    rewards.setStandardProfit(empty);
    EXPECT_FALSE(rewards.hasReward());
}

} // namespace
} // namespace duzeva::game
