/*
 * Checks how special offers are accepted, expire and are replaced. `updateOffer` stores a record
 * when the current server time lies within its window, and announces it with an event. When a
 * stored offer runs out, the model sends one request for its successor, and the answer comes back
 * as a new offer under the same id. An expired offer stays readable through `getOffer`, so
 * validity has to be asked separately.
 */
#include "game/model/shop/SpecialOfferModel.h"
#include "game/model/shop/ISpecialOfferModel.h"
#include "game/model/shop/ShopEvents.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// An offer record that runs from `start` to `end`, in milliseconds after the game's start.
Value offer(double start, double end, std::string_view prices = "[7]") {
    // `prices` is inserted as it stands and must be a JSON array. The doubled braces are how `fmt`
    // writes literal ones.
    return parseJson(fmt::format(R"({{"start_time": {}, "end_time": {}, "prices": {}}})", TestGame::START_TIME + start,
                                 TestGame::START_TIME + end, prices));
}

class SpecialOffers : public Test {
protected:
    // Saved offers must be added before this call. Recording starts after the game does, so that
    // the events seen are those of the test's own steps.
    Ref<SpecialOfferModel> start() {
        game.start();
        game.record({SpecialOfferModelEvent::NEW_OFFER, SpecialOfferRequestEvent::REQUEST});
        return cast<SpecialOfferModel>(game.get<ISpecialOfferModel>());
    }

    TestGame game;
};

// Both ends of the window count: an offer that starts and ends at the present moment is valid, and
// one that ends at 10 ms is invalid at 11 ms. The expired offer can still be fetched, and an
// unknown id is simply not valid. Two accepted records give two events.
TEST_F(SpecialOffers, AreValidFromTheirStartThroughTheirEnd) {
    const auto offers = start();
    offers->updateOffer("1", offer(0, 0));
    EXPECT_TRUE(offers->isOfferValid("1"));
    offers->updateOffer("2", offer(-10, 10));
    game.setServerTime(TestGame::START_TIME + 11);
    EXPECT_FALSE(offers->isOfferValid("2"));
    EXPECT_TRUE(offers->getOffer("2"));
    EXPECT_FALSE(offers->isOfferValid("3"));
    EXPECT_THAT(game.takeEvents(), ElementsAre(SpecialOfferModelEvent::NEW_OFFER, SpecialOfferModelEvent::NEW_OFFER));
}

// A refused record leaves the stored one as it was, with price 1, and an id that had no offer,
// such as "4", still has none. Refusals raise no event.
TEST_F(SpecialOffers, ARecordThatDoesNotHoldNowIsDroppedAndTheOldOneStays) {
    const auto offers = start();
    offers->updateOffer("1", offer(-10, 1000, "[1]"));
    game.takeEvents();
    game.log.takeMessages();

    offers->updateOffer("1", offer(50, 1000, "[2]"));
    offers->updateOffer("1", offer(-50, -20, "[3]"));
    offers->updateOffer("4", offer(-50, -20));
    EXPECT_THAT(offers->getOffer("1")->getPrices(), ElementsAre("1"));
    EXPECT_FALSE(offers->getOffer("4"));
    EXPECT_THAT(game.takeEvents(), IsEmpty());
    // Each future start is reported, but only the first expired record.
    EXPECT_THAT(game.log.takeMessages(), ElementsAre(HasSubstr("Start time in future!"), HasSubstr("is expired!")));
}

TEST_F(SpecialOffers, AnExpiredOfferAsksTheServerOnceForItsSuccessor) {
    game.addData(fmt::format(R"({{"special_offer": {{"1": {{"start_time": {}, "end_time": {}, "prices": [5]}}}}}})",
                             TestGame::START_TIME, TestGame::START_TIME + 1500.2));
    const auto offers = start();
    // The start may send requests of its own, so the test counts from here.
    const std::size_t sentBefore = game.sentCount();

    // At 1,400 ms the offer still runs. The next step reaches 1,600 ms, past the end at 1,500.2
    // ms, and sends exactly one request with the offer's id.
    game.advance(1400);
    EXPECT_EQ(game.sentCount(), sentBefore);
    game.advance(200);
    EXPECT_THAT(game.takeEvents(), ElementsAre(SpecialOfferRequestEvent::REQUEST));
    ASSERT_EQ(game.sentCount(), sentBefore + 1);
    EXPECT_EQ(game.field("data"), "shop/get_current_so");
    EXPECT_EQ(game.field("so_id"), "1");

    // The answer replaces offer 1 with a window that ends at 60,000 ms. The null for offer 2
    // raises no event.
    game.answer(fmt::format(R"({{"ok": true, "data": {{"done": true, "results": [[{{"module": "shop", "data":
        {{"get_current_so": {{"special_offer": {{"1": {{"start_time": {}, "end_time": {}, "prices": [6]}},
                                                 "2": null}}}}}}}}]]}}}})",
                            TestGame::START_TIME, TestGame::START_TIME + 60'000));
    EXPECT_TRUE(offers->isOfferValid("1"));
    EXPECT_THAT(offers->getOffer("1")->getPrices(), ElementsAre("6"));
    EXPECT_THAT(game.takeEvents(), ElementsAre(SpecialOfferModelEvent::NEW_OFFER));
    // At 3,600 ms the old end is long past and the new one far off, so no further request goes
    // out.
    game.advance(2000);
    EXPECT_EQ(game.sentCount(), sentBefore + 1);
}

// The offer would end at 100 ms and cause a request. Destroying the model before that stops it, so
// advancing to 500 ms adds no event after the first, while the record itself can still be read.
TEST_F(SpecialOffers, AnEndedGameAsksForNothing) {
    const auto offers = start();
    offers->updateOffer("1", offer(0, 100));
    offers->destroy();
    game.advance(500);
    EXPECT_THAT(game.takeEvents(), ElementsAre(SpecialOfferModelEvent::NEW_OFFER));
    EXPECT_FALSE(offers->isOfferValid("1"));
    EXPECT_TRUE(offers->getOffer("1"));
}

} // namespace
} // namespace duzeva::game
