/*
 * Plays JSON answers of the server into a started game and checks what they leave behind in its
 * models, popups, dialogs, log and outgoing requests. An answer is an array of results, and
 * respond() routes them by module and by the keys under "data". The payment test goes one step
 * further, as its first answer makes the game send a request that the test then answers too. The
 * museum test runs the other way: it dispatches a claim inside the game and reads the tasks meant
 * for the server. Reading the recorded events also empties them, so a later check sees just what
 * came after.
 */
#include "core/net/IRequestMessage.h"
#include "game/controller/levelup/LevelUpResponseResult.h"
#include "game/core/MaterialId.h"
#include "game/definitions/MuseumLevelDefinition.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/PopupId.h"
#include "game/model/messages/MessageViewData.h"
#include "game/model/museum/MuseumEvents.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/purchases/ISubscriptionsModel.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/rewards/DailyRewardDTO.h"
#include "game/model/storage/StorageItemVO.h"
#include "runtime/Conversion.h"
#include "runtime/Json.h"
#include "support/game/controller/ServerAnswer.h"
#include "support/game/model/StationGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// What the server's results do to a running game.
class ServerResults : public Test {
protected:
    ServerResults() {
        // Level 2 pays in wagons, which the game can grant, while level 3 has the type "gift",
        // which it does not know. The museum test needs one of each.
        game.addDefinitions(R"({"museum_level": [
            {"id": 2, "level": 2, "reward_type": "wagon", "reward_def_id": "timber", "reward_amount": 3},
            {"id": 3, "level": 3, "reward_type": "gift", "reward_def_id": "9", "reward_amount": 1}]})");
        game.start();
    }

    // The test framework builds a new fixture for each test, so no state passes from one test to
    // the next.
    StationGame game;
};

// The server's figure is taken as the new total and not as an increase: after 50, a result of 40
// gives 40, not 90, and raises one change event.
TEST_F(ServerResults, ExperienceIsReplacedEvenWhenLowerButNotWithoutACount) {
    game.player()->incrementExperience(50);
    game.record({PlayerModelEvent::EXPERIENCE_CHANGED});
    respond(game, R"([{"module": "xp", "success": true, "data": {"xp_changed": {"xp": 40}}}])");
    EXPECT_EQ(game.player()->getExperience(), 40);
    EXPECT_THAT(game.takeEvents(), SizeIs(1));

    // Neither result carries an "xp" count: the first has just a level and the second is null.
    // Experience stays at 40 without an event, and the missing field is reported in the log.
    respond(game, R"([{"module": "xp", "success": false, "data": {"xp_changed": {"level": 3}}},
                      {"module": "xp", "success": true, "data": {"xp_changed": null}}])");
    EXPECT_EQ(game.player()->getExperience(), 40);
    EXPECT_THAT(game.takeEvents(), IsEmpty());
    EXPECT_THAT(game.log.takeMessages(), Contains(HasSubstr(R"(Mandatory field "xp" is not defined!)")));
}

// The two incomes are totals that replace one another. With 10 people held and results of 4 and 7,
// the player ends with 7, not with 11 or 21.
TEST_F(ServerResults, OnlyTheLastPassengerIncomeCountsAndAfterAllElse) {
    game.materials()->setPlayerMaterial(MaterialId::PEOPLE, 10);
    // The saved amount is 10, higher than either income, so the final 7 also shows that the server
    // may lower the count.
    game.materials()->savePeopleAmountBeforeSync();
    respond(game, R"([
        {"module": "people_income", "success": true,
         "data": {"people_income": {"people_amount": 4, "people_max_limit": 50, "speed_per_hour": 60}}},
        {"module": "people_income", "success": true,
         "data": {"people_income": {"people_amount": 7, "people_max_limit": 50, "speed_per_hour": 60}}},
        {"module": "xp", "success": true, "data": {"xp_changed": {"xp": 1}}}])");
    EXPECT_EQ(game.amount(MaterialId::PEOPLE), 7);
}

TEST_F(ServerResults, AStationIsReplacedAndKeepsTheTrainsOnItsRails) {
    const auto train = game.assemble(TrainType::LOCAL);
    const auto before = game.mainStation();
    // Without a train on the rails beforehand, the same check after the answer would prove nothing
    // about trains being kept.
    ASSERT_THAT(game.mainRails()->getTrains(), ElementsAre(train));
    // In a fmt pattern doubled braces stand for one literal brace, and the single {} takes the
    // station's JSON. The data is the usual station with its width set to 24, so the new width
    // shows that the answer was read.
    respond(game, fmt::format(R"([{{"module": "station", "success": true, "data": {{"station": {{"1": {}}}}}}}])",
                              toJson(game.stationData(R"({"width": 24})"))));
    // The station is a new object, so a pointer taken before the answer no longer refers to the
    // current one. The train on the rails is still the same object.
    EXPECT_NE(game.mainStation(), before);
    EXPECT_EQ(game.mainStation()->width(), 24);
    EXPECT_THAT(game.mainRails()->getTrains(), ElementsAre(train));
}

// Of the three rewards, gold and whistles are granted. The "xp" reward is not a known type here:
// it is logged and skipped, so experience stays 0 and the level-up still goes on to its popup.
TEST_F(ServerResults, ALevelUpGrantsItsRewardsAndQueuesItsPopupUnlessSilent) {
    respond(game, R"([{"module": "player", "success": true, "data": {"level_up": {
        "level": 12, "xp_to_reach_next_level": 5400, "timestamp": 1700000000, "rewards": [
            {"object_def_type": "material", "object_def_id": "1", "amount": 500},
            {"object_def_type": "whistle", "object_def_id": "0", "amount": 2},
            {"object_def_type": "xp", "object_def_id": "0", "amount": 100}]}}}])");
    EXPECT_EQ(game.player()->getLevel(), 12);
    EXPECT_EQ(game.amount(MaterialId::GOLD), 500);
    EXPECT_EQ(game.player()->getWhistleCount(), 2);
    EXPECT_EQ(game.player()->getExperience(), 0);
    EXPECT_THAT(game.log.takeMessages(),
                Contains(HasSubstr("Unknown reward object type! [LevelUpReward typeId:xp definitionId:0 amount:100]")));
    ASSERT_THAT(game.gui()->popups, SizeIs(1));
    EXPECT_EQ(game.gui()->popups[0].id, PopupId::LEVEL_UP);
    EXPECT_EQ(cast<LevelUpResponseResult>(game.gui()->popups[0].data)->level, 12);

    // The silent level-up still raises the level to 13, but the popup count stays at the one left
    // by level 12.
    respond(game, R"([{"module": "player", "success": true, "data": {"level_up": {
        "level": 13, "xp_to_reach_next_level": 6000, "timestamp": 1, "silent": true, "rewards": []}}}])");
    EXPECT_EQ(game.player()->getLevel(), 13);
    EXPECT_THAT(game.gui()->popups, SizeIs(1));
}

TEST_F(ServerResults, APaymentIsDeliveredOnlyOnceVerifiedAndFetchesAPackageThatIsNotHeld) {
    std::vector<std::string> failures;
    // The listener writes to a local vector by reference, so it may run only while this test body
    // is active.
    game.context->dispatcher()->addEventListener(
        PurchaseServiceEvent::PURCHASE_FAILED, unowned([&](core::DispatcherEvent* event) {
            failures.push_back(cast<PurchaseServiceEvent>(event)->errorMessage);
        }));
    // An unverified payment ends in the failure event with its message, and no package is
    // requested.
    respond(game, R"([{"module": "player", "success": true,
                       "data": {"payment": {"verified": false, "order_pcg_id": "44-1-2"}}}])");
    EXPECT_THAT(failures, ElementsAre("Purchase could not be verified."));
    EXPECT_THAT(game.connection()->requests, IsEmpty());

    // The string "1" counts as verified just as a true boolean would. The package id is the part
    // of "44-1-2" before the first dash, so the request asks for "44". Gold is still 0 because the
    // contents are not known until that request is answered.
    respond(game, R"([{"module": "player", "success": true,
                       "data": {"payment": {"verified": "1", "order_pcg_id": "44-1-2"}}}])");
    ASSERT_THAT(game.connection()->requests, SizeIs(1));
    EXPECT_EQ(toJson(game.connection()->requests[0]->variables()), R"({"data":"order_package/fetch","packages":"44"})");
    EXPECT_EQ(game.amount(MaterialId::GOLD), 0);

    // The products cover four kinds at once. The wagon has an amount of 2 and a bonus of 5, yet 2
    // are stored, so the bonus is not added on top. The material is granted although its item type
    // is "hidden".
    game.answer(R"({"ok": true, "data": {"done": true, "results": [[{"module": "order_package", "success": true,
        "data": {"fetch": {"44": {"id": "44", "product": {"1": [
            {"object_type_id": "subscription", "object_def_id": "s1", "item_type": "gem", "amount": 1},
            {"object_type_id": "wagon", "object_def_id": "timber", "item_type": "main", "amount": 2, "bonus_amount": 5},
            {"object_type_id": "extension", "object_def_id": "7", "item_type": "hidden", "amount": 1},
            {"object_type_id": "material", "object_def_id": "1", "item_type": "hidden", "amount": 50}]}}}}}]]}})");
    EXPECT_NE(game.get<ISubscriptionsModel>()->getSubscription("s1"), nullptr);
    const auto wagons = game.storage()->getStorageItem("player", "wagon", "timber");
    EXPECT_EQ(wagons->amountInStorage(), 2);
    // Both wagons are also counted as bought for gems, which is kept beside the plain stored
    // amount.
    EXPECT_EQ(wagons->amountForGems(), 2);
    EXPECT_EQ(game.amount(MaterialId::GOLD), 50);
    // A package whose gems come as a subscription shows no bought-package dialog.
    EXPECT_THAT(game.gui()->dialogs, Each(Field(&RecordingGUI::Opening::id, Ne(DialogId::BOUGHT_PACKAGE_RECEIVED))));
}

TEST_F(ServerResults, APaymentWithoutItsPackageEndsTheRoutingOfItsAnswer) {
    // The payment is verified but names no package, which throws out of respond(). The xp result
    // behind it is therefore never applied and experience remains 0 instead of 9.
    EXPECT_THROW(respond(game, R"([{"module": "player", "success": true, "data": {"payment": {"verified": true}}},
                                   {"module": "xp", "success": true, "data": {"xp_changed": {"xp": 9}}}])"),
                 Exception);
    EXPECT_EQ(game.player()->getExperience(), 0);
}

TEST_F(ServerResults, FriendsTrainsComeInAndTheirSendersAreStampedWithTheWholeSecondOfReceipt) {
    game.get<FriendModel>()->setSenderList({});
    // The clock is in milliseconds and the stamp in whole seconds. 1999 ms after the start gives
    // one second more, so the fraction is cut off and not rounded up to two.
    game.setServerTime(TestGame::START_TIME + 1999);
    // The two trains differ in their id alone, so both must be held side by side and neither may
    // replace the other.
    const auto train = [](int id) {
        return toJson(
            TrainsGame::trainData("friend_it", fmt::format(R"({{"train_id": "{}", "total_load": "5,1"}})", id)));
    };
    respond(game,
            fmt::format(R"([{{"module": "friend", "success": true, "data": {{"train_it": {{"a": {}, "b": {}}}}}}}])",
                        train(1), train(2)));
    EXPECT_THAT(game.trains()->getTrainsByType("friend_it"), SizeIs(2));
    EXPECT_EQ(game.get<FriendModel>()->getSenderList()->at("7"), TestGame::START_SECONDS + 1);
}

TEST_F(ServerResults, TheDailyRewardShowsOnceUntilTheNextDayBegins) {
    // The schema's ids select the kind of reward: "xp" and "whistle" serve as their own type,
    // while the number "2" becomes a material with that id. The counter of 2 arrives as the reward
    // index, and the timestamp stays a string.
    constexpr const char* REWARD = R"([{"module": "daily_reward", "success": true, "data": {"daily_reward": {
        "counter": 2, "timestamp": "1700000000",
        "schema": {"a": {"id": "xp", "amount": 5}, "b": {"id": "whistle", "amount": 1}, "c": {"id": "2", "amount": 3}}}}}])";
    respond(game, REWARD);
    // The same answer again adds no popup, since the day's reward has already been shown.
    respond(game, REWARD);
    ASSERT_THAT(game.gui()->popups, SizeIs(1));
    const auto& reward = *cast<DailyRewardDTO>(game.gui()->popups[0].data);
    EXPECT_EQ(reward.rewardIndex, 2);
    EXPECT_EQ(reward.timestamp, "1700000000");
    EXPECT_EQ(toJson(toValue(reward.rewards)),
              R"([{"id":"xp","objectTypeId":"xp","materialId":"xp","amount":5},)"
              R"({"id":"whistle","objectTypeId":"whistle","materialId":"whistle","amount":1},)"
              R"({"id":"2","objectTypeId":"material","materialId":"2","amount":3}])");

    // The comparison is case-sensitive. After "ok" a repeated reward stays hidden, and just the
    // exact "OK" lets the next one open a second popup.
    respond(game, R"([{"module": "daily_reward", "success": true, "data": {"update": {"daily_reward": "ok"}}}])");
    respond(game, REWARD);
    EXPECT_THAT(game.gui()->popups, SizeIs(1));
    respond(game, R"([{"module": "daily_reward", "success": true, "data": {"update": {"daily_reward": "OK"}}}])");
    respond(game, REWARD);
    EXPECT_THAT(game.gui()->popups, SizeIs(2));
}

TEST_F(ServerResults, TheRatingBoxWaitsWhileOneOfThePlayersTrainsIsAtTheStation) {
    game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
    constexpr const char* REQUEST =
        R"([{"module": "notification", "success": true, "data": {"rate_box_request": {"state": "ask"}}}])";
    // The assembled train stands at the station, which is enough to hold back the request. The
    // request is dropped and not queued, so it has to be sent again once the train has moved to
    // the depot.
    const auto train = game.assemble(TrainType::LOCAL);
    respond(game, REQUEST);
    EXPECT_THAT(game.gui()->popups, IsEmpty());

    game.trains()->sendTrainToSlot(train->uid(), TrainType::DEPOT, 0);
    respond(game, REQUEST);
    ASSERT_THAT(game.gui()->popups, SizeIs(1));
    EXPECT_EQ(cast<RateBoxConfigZentile>(game.gui()->popups[0].data)->state, "ask");

    // A request without a state leaves a message in the log.
    respond(game, R"([{"module": "notification", "success": true, "data": {"rate_box_request": {}}}])");
    EXPECT_THAT(game.log.takeMessages(), Contains(HasSubstr("RateBox status is not set.")));
}

// Level 2 stores its three wagons. Level 3 has an unknown type, so it grants nothing and logs
// that, but the claim is still sent; the tasks follow the order of the claims.
TEST_F(ServerResults, AClaimedMuseumLevelGrantsItsRewardAndTellsTheServerEvenWhenTheRewardIsUnknown) {
    for (const char* level : {"2", "3"}) {
        const auto claim = make<MuseumModelEvent>(MuseumModelEvent::MUSEUM_LEVEL_REWARD_CLAIMED);
        claim->museumLevel = game.definition<MuseumLevelDefinition>(level);
        game.dispatch(claim);
    }
    EXPECT_EQ(game.storage()->getStorageItem("player", "wagon", "timber")->amountInStorage(), 3);
    EXPECT_THAT(game.log.takeMessages(), Contains(HasSubstr("Unknown reward object type! type:gift id:9")));
    EXPECT_THAT(game.takeTasks(),
                ElementsAre(R"(museum/claim_reward {"level":2})", R"(museum/claim_reward {"level":3})"));
}

} // namespace
} // namespace duzeva::game
