/*
 * Checks when a subscription's claims fall due and how buying and claiming change that. One test
 * loads stored subscriptions and moves the server time, the other buys one and claims it while
 * events are recorded. The definitions are added in the fixture's constructor, before either test
 * starts the game.
 */
#include "game/core/ObjectType.h"
#include "game/model/purchases/ISubscriptionsModel.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// Subscription 5 pays once a day, 30 times; 6 pays once a day for ever.
class Subscriptions : public Test {
protected:
    Subscriptions() {
        game.definitions.add(ObjectType::SUBSCRIPTION, {{"id", 5}, {"claim_count", 30}, {"period", 86400}});
        game.definitions.add(ObjectType::SUBSCRIPTION, {{"id", 6}, {"claim_count", -1}, {"period", 86400}});
    }

    TestGame game;
};

TEST_F(Subscriptions, CountTheClaimsThatAreDueNow) {
    const int hourAgo = TestGame::START_SECONDS - 3600;
    const int twoDaysAgo = TestGame::START_SECONDS - 2 * 86400;
    game.addData(fmt::format(R"({{"subscription": {{
        "a": {{"def_id": 5, "remaining_claims": 3, "last_claim": {}}},
        "b": {{"def_id": 6, "remaining_claims": -1, "last_claim": {}}},
        "c": {{"def_id": 5, "remaining_claims": 0, "last_claim": {}}}}}}})",
                             hourAgo, twoDaysAgo, twoDaysAgo));
    game.start();
    const auto model = game.get<ISubscriptionsModel>();
    EXPECT_THAT(model->getSubscriptions(), SizeIs(3));
    // "a" was claimed an hour ago and is not due, "c" has no claims left, and "b" is due.
    EXPECT_EQ(model->getTotalClaimsCount(), 1);
    // "a" is now 1 + 23 = 24 hours old, exactly its period of 86400 seconds, and counts as due.
    // "b" still adds one claim, however long it has waited.
    game.setServerTime(game.serverTime() + 23 * 3600 * 1000.0);
    EXPECT_EQ(model->getTotalClaimsCount(), 2);
}

TEST_F(Subscriptions, ABoughtOneIsDueAtOnceAndEndsWithItsLastClaim) {
    game.start();
    const auto model = game.get<ISubscriptionsModel>();
    game.record({SubscriptionsModelEvent::SUBSCRIPTION_CHANGED});
    model->addSubscription("5");
    ASSERT_TRUE(model->getSubscription("5"));
    EXPECT_EQ(model->getSubscription("5")->remainingClaims, 30);
    EXPECT_EQ(model->getTotalClaimsCount(), 1);
    model->claim("5");
    EXPECT_EQ(model->getTotalClaimsCount(), 0);
    EXPECT_EQ(model->getSubscription("5")->remainingClaims, 29);
    // One event comes from the purchase and one from the claim.
    EXPECT_THAT(game.takeEvents(), SizeIs(2));
}

} // namespace
} // namespace duzeva::game
