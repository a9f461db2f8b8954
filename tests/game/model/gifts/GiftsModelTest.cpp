/*
 * Checks the gift box, the sending limits, the time rules between friends and the choice of gifts
 * by weekday. In the box tests start() loads gifts as initial data and returns the running model,
 * so settings and gifts must be given before it. Changes are then observed through the box content
 * and the recorded events. The weekday tests call static functions with explicit times, offsets or
 * definitions.
 */
#include "game/model/gifts/GiftsModel.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/GiftDefinition.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/FriendVO.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The sender is always "f" plus the gift id, so gift "C" comes from "fC" and a test can tell
// senders apart without naming them. `extra` needs its own leading comma.
std::string gift(const std::string& id, const std::string& type, const std::string& definitionId, int count = 1,
                 std::string_view extra = "") {
    return fmt::format(R"({{"gift_id": "{}", "friend_id": "f{}", "sent_time": 5, "object_def_type": "{}",
                           "object_def_id": "{}", "object_def_amount": {}, "status": "new"{}}})",
                       id, id, type, definitionId, count, extra);
}

class GiftsModelTest : public testing::Test {
protected:
    // `gifts` may be a JSON array or an object, and both forms are used below. The default is an
    // empty box.
    Ref<GiftsModel> start(const std::string& gifts = "{}") {
        game.addData(R"({"friends": {"fA": {"first_name": "Ann"}}})");
        game.initialData.set("gift", parseJson(gifts));
        game.start();
        return game.get<GiftsModel>();
    }

    // Keeps the order of the box, which matters because the tests compare with ElementsAre.
    static std::vector<std::string> keys(const GiftsModel::Gifts& gifts) {
        std::vector<std::string> ids;
        for (const auto& gift : gifts) {
            ids.push_back(gift->key());
        }
        return ids;
    }

    TestGame game;
};

TEST_F(GiftsModelTest, TheBoxStartsFromTheInitialDataWithItsLimitsFromTheSettings) {
    game.definitions.setting("init_gifts_max", 20);
    game.definitions.setting("init_gifts_day", 4);
    const auto box = start("[" + gift("A", "material", "2") + ", " + gift("B", "building", "7", 3) + "]");
    EXPECT_THAT(keys(box->giftBoxContent()), ElementsAre("A", "B"));
    EXPECT_EQ(box->giftBoxCapacity(), 20);
    EXPECT_EQ(box->sendGiftsLimit(), 4);
    EXPECT_EQ(box->newGiftsCount(), 2);
    // The amount covers the 3 buildings but not the gem gift "A"; with it the sum would be 4.
    EXPECT_EQ(box->storageGiftsAmount(), 3);
    EXPECT_TRUE(box->getGift("A")->isGemGift());
    EXPECT_TRUE(box->getGift("B")->canBePlaced());
}

TEST_F(GiftsModelTest, AGiftAlreadyInTheBoxIsKeptAsItWas) {
    // The box is given as an object here, but the gift is still found under its gift_id "A" and
    // not under "x".
    const auto box = start("{\"x\": " + gift("A", "flag", "2") + "}");
    // A local change that a repeated delivery must not undo. If "A" were read again it would be
    // new once more.
    box->getGift("A")->setIsNew(false);
    game.record({GiftModelEvent::GIFT_BOX_UPDATED});
    const auto senders = box->addGifts(parseJson("[" + gift("A", "flag", "9") + ", " + gift("C", "flag", "1") + "]"));
    // Only senders of gifts really added are returned, so "fA" doesn't appear.
    EXPECT_THAT(senders, ElementsAre("fC"));
    EXPECT_FALSE(box->getGift("A")->isNew());
    // The definition id "2" alone doesn't make a gem gift. The type must be material, and this is
    // a flag.
    EXPECT_FALSE(box->getGift("A")->isGemGift());
    // A null value adds nothing and returns no senders, but still sends GIFT_BOX_UPDATED. That is
    // the second of the two events expected below.
    EXPECT_THAT(box->addGifts(Value()), IsEmpty());
    EXPECT_THAT(game.takeEvents(), ElementsAre(GiftModelEvent::GIFT_BOX_UPDATED, GiftModelEvent::GIFT_BOX_UPDATED));
}

TEST_F(GiftsModelTest, AcceptingAllTakesEveryGiftButTheGemsNewestFirst) {
    const auto box = start("[" + gift("A", "building", "1") + ", " + gift("G", "material", "2") + ", " +
                           gift("B", "material", "5") + "]");
    game.record({GiftModelEvent::GIFT_BOX_UPDATED, GiftModelEvent::GIFT_CONSUMED});
    // The gifts arrived as A, G, B and come back from the last to the first, without the gem gift
    // "G".
    EXPECT_THAT(keys(box->batchRemoveGifts()), ElementsAre("B", "A"));
    EXPECT_THAT(keys(box->giftBoxContent()), ElementsAre("G"));
    // Only the gem gift is left, so there is nothing to take. Neither this call nor the removal of
    // an unknown id sends an event, and the two gifts taken above share one event of each kind.
    EXPECT_THAT(box->batchRemoveGifts(), IsEmpty());
    box->removeGift("missing");
    EXPECT_THAT(game.takeEvents(), ElementsAre(GiftModelEvent::GIFT_BOX_UPDATED, GiftModelEvent::GIFT_CONSUMED));
    EXPECT_EQ(box->getGift("A"), nullptr);
}

TEST_F(GiftsModelTest, TheLimitsAnnounceAsTheirRulesSay) {
    const auto box = start();
    game.record({GiftModelEvent::GIFT_BOX_CAPACITY_CHANGE, GiftModelEvent::GIFTS_SEND_LIMIT_CHANGED});
    // Setting the same capacity again still sends its event. The send limit behaves differently
    // and is announced only when the number changes, so of its two calls below just one counts.
    box->setGiftBoxCapacity(box->giftBoxCapacity());
    box->setSendGiftsLimit(box->sendGiftsLimit());
    box->setSendGiftsLimit(box->sendGiftsLimit() + 1);
    EXPECT_THAT(game.takeEvents(),
                ElementsAre(GiftModelEvent::GIFT_BOX_CAPACITY_CHANGE, GiftModelEvent::GIFTS_SEND_LIMIT_CHANGED));
}

TEST_F(GiftsModelTest, FriendsCountAsSendersForADayAndAreBlockedForTheSettingsTime) {
    // Both settings are in seconds, while the times of a friend are in milliseconds: 3600 becomes
    // 3,600,000 and 60 becomes 60,000.
    game.definitions.setting("gifts_send_delay", 3600);
    game.definitions.setting("gifts_friends_exclude_time", 60);
    start();
    const double now = game.serverTime();
    FriendVO friendVO("fB", parseJson(R"({"first_name": "Bo"})"));
    struct Case {
        double received, sent;
        bool sender, recent, blocked;
    };
    // Each limit is tried on both sides. A gift received exactly 86,400,000 ms ago still makes a
    // sender, one millisecond more doesn't. A gift sent is recent at 3,599,999 ms but no longer at
    // 3,600,000, and it blocks the friend at 59,999 ms. Zero times give false for all three.
    for (const Case& c : {Case{now - 86'400'000, now - 3'599'999, true, true, false},
                          Case{now - 86'400'001, now - 3'600'000, false, false, false},
                          Case{0.5, now - 59'999, false, true, true}, Case{0, 0, false, false, false}}) {
        friendVO.lastReceivedGiftMs = c.received;
        friendVO.lastGiftSentMs = c.sent;
        EXPECT_EQ(GiftsModel::isSender(friendVO, now), c.sender) << c.received;
        EXPECT_EQ(GiftsModel::hasRecentSend(friendVO, now), c.recent) << c.sent;
        EXPECT_EQ(GiftsModel::isFriendBlocked(friendVO, now), c.blocked) << c.sent;
    }
}

TEST(GiftDay, IsTheLocalDayOfTheWeekFromMondayOneToSundaySeven) {
    constexpr double MONDAY_0900_UTC_MS = 1767603600000.0; // 2026-01-05
    constexpr double HOUR_MS = 3'600'000;
    // The offset is added to the UTC time before the day is taken: one second before Sunday 23:00
    // UTC is 23:59:59 at +1 h, still day 7. Time 0 was a Thursday, hence 4. One second earlier
    // must give Wednesday, 3, so the division into days has to round down; rounding toward zero
    // would give Thursday again.
    const struct {
        double timeMs;
        double offsetMs;
        int day;
    } cases[] = {
        {MONDAY_0900_UTC_MS, 0, 1},
        // The last second of Sunday at +1 h, and the first of Monday.
        {MONDAY_0900_UTC_MS - 10 * HOUR_MS - 1000, HOUR_MS, 7},
        {MONDAY_0900_UTC_MS - 10 * HOUR_MS, HOUR_MS, 1},
        // West of Greenwich it is still Sunday evening.
        {MONDAY_0900_UTC_MS - 9 * HOUR_MS + 1000, -5 * HOUR_MS, 7},
        {0, 0, 4},
        {-1000, 0, 3},
    };
    for (const auto& [timeMs, offsetMs, day] : cases) {
        EXPECT_EQ(GiftsModel::giftDay(timeMs, offsetMs), day) << timeMs << " " << offsetMs;
    }
}

TEST(GiftDay, OffersOnlyTheEnabledGiftsOfThatDayInTheirOrder) {
    TestGame game;
    // "b" belongs to another day and "c" is switched off, so only "a" and "d" remain for day 1.
    game.addDefinitions(R"({"gift": [
        {"id": "a", "day": 1, "object_def_type": "material", "object_def_id": "1", "amount": 1, "is_enabled": true},
        {"id": "b", "day": 2, "object_def_type": "material", "object_def_id": "1", "amount": 1, "is_enabled": true},
        {"id": "c", "day": 1, "object_def_type": "material", "object_def_id": "5", "amount": 1, "is_enabled": false},
        {"id": "d", "day": 1, "object_def_type": "material", "object_def_id": "6", "amount": 1, "is_enabled": true}]})");
    game.start();
    std::vector<std::string> ids;
    for (const auto& gift : GiftsModel::giftsOfDay(*game.get<IDefinitionsDatabase>(), 1)) {
        ids.push_back(gift->id());
    }
    EXPECT_THAT(ids, ElementsAre("a", "d"));
    // A day without gifts gives an empty list.
    EXPECT_THAT(GiftsModel::giftsOfDay(*game.get<IDefinitionsDatabase>(), 6), IsEmpty());
}

} // namespace
} // namespace duzeva::game
