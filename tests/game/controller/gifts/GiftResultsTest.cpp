/*
 * Feeds a player result holding one gift into a started game, reads back the gift box and the
 * sender's mark, then compares the parameters of the gift tasks with exact JSON text. Both tests
 * build their gift with the same helper, so a change to its fields reaches both. The text
 * comparisons depend on the order of the keys as well as on their values.
 */
#include "game/controller/gifts/GiftTasks.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gifts/GiftsModel.h"
#include "runtime/Json.h"
#include "support/game/controller/ServerAnswer.h"
#include "support/game/model/TestGame.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

// The sender is derived from the gift: "A" comes from "fA", and the assertions rely on that
// pairing.
std::string gift(const std::string& id, const std::string& type, const std::string& definitionId) {
    return fmt::format(R"({{"gift_id": "{}", "friend_id": "f{}", "sent_time": 5, "object_def_type": "{}",
                           "object_def_id": "{}", "object_def_amount": 1, "status": "new"}})",
                       id, id, type, definitionId);
}

TEST(GiftResults, GiftsOfAPlayerResultGoInTheBoxAndMarkTheirSenders) {
    TestGame game;
    game.addData(R"({"friends": {"fA": {"first_name": "Ann"}}})");
    game.start();
    const auto box = game.get<GiftsModel>();
    // Moving the clock off the start time shows that the mark holds the time of receipt, not the
    // gift's sent_time of 5.
    game.setServerTime(TestGame::START_TIME + 1000);
    respond(game,
            R"([{"module": "player", "success": true, "data": {"gift": {"1": )" + gift("A", "flag", "3") + "}}}]");
    ASSERT_EQ(box->giftCount(), 1);
    EXPECT_EQ(box->giftBoxContent()[0]->key(), "A");
    EXPECT_EQ(game.get<FriendModel>()->getFriend("fA")->lastReceivedGiftMs, TestGame::START_TIME + 1000);
}

TEST(GiftTasks, CarryTheirGiftsAsTheServerReadsThem) {
    const auto place = PlaceGiftTask::createPlaceGift(*make<GiftVO>(parseJson(gift("A", "flag", "3"))));
    EXPECT_EQ(toJson(place->params()),
              R"({"friend_id":"fA","gift_id":"A","stationId":null,"x":0,"y":0,"z_plane":0,"id":null})");
    // The same task is read again, so a position set after creation must reach its parameters;
    // until then they hold null ids and zeros.
    place->setPosition("st1", 4, 1, 2, "b9");
    EXPECT_EQ(place->action(), "accept_gift");
    EXPECT_EQ(toJson(place->params()),
              R"({"friend_id":"fA","gift_id":"A","stationId":"st1","x":4,"y":1,"z_plane":2,"id":"b9"})");
    EXPECT_EQ(toJson(SendGemsGiftTask("A", "newFriend").params()), R"({"friend_id":"newFriend","gift_id":"A"})");
    EXPECT_EQ(toJson(AcceptGiftsTask({}).params()), R"({"gift_ids":[]})");
    EXPECT_EQ(toJson(SendGiftTask("g1", {"f1", "f2"}).params()), R"({"gift_def_id":"g1","friend_ids":["f1","f2"]})");
    EXPECT_TRUE(MarkGiftsViewedTask().params().isNull());
    EXPECT_EQ(RejectGiftTask("A", "fA").module(), "gift");
}

} // namespace
} // namespace duzeva::game
