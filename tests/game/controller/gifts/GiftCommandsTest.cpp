/*
 * Runs the gift box through a whole game: accepting one gift or all, rejecting, passing on,
 * placing on a station, marking as viewed and sending. The fixture fills the box with five gifts
 * of different kinds, and act() dispatches a request for one of them or for the whole box. Results
 * are checked in the box, the storage, the material amounts, the recorded events and the tasks for
 * the server. A gift that is to be placed takes two steps: the request starts the placement, and
 * only a confirmed position takes the gift out of the box.
 */
#include "game/controller/gifts/GiftCommands.h"
#include "game/core/MaterialId.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gifts/GiftEvents.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/station/BuildableDTO.h"
#include "game/model/station/BuildableEvents.h"
#include "game/model/station/IStationModel.h"
#include "game/model/storage/StorageItemVO.h"
#include "game/model/storage/StorageVO.h"
#include "support/game/model/StationGame.h"

#include <gmock/gmock.h>

#include <regex>

namespace duzeva::game {
namespace {

using namespace testing;

/// Three friends, and a box of (oldest first) 20 wood, a house, 5 gems that may be passed on, a pennant and two huts.
constexpr const char* GIFTS = R"({
    "friends": {"7": {"first_name": "Nell"}, "8": {"first_name": "Ada"}, "9": {"first_name": "Otto"}},
    "gift": {
        "g1": {"gift_id": "g1", "friend_id": "7", "sent_time": 100, "object_def_type": "material",
               "object_def_id": "5", "object_def_amount": 20, "status": "new"},
        "g2": {"gift_id": "g2", "friend_id": "8", "sent_time": 200, "object_def_type": "building",
               "object_def_id": "house", "object_def_amount": 1, "status": "new"},
        "g3": {"gift_id": "g3", "friend_id": "9", "sent_time": 300, "object_def_type": "material",
               "object_def_id": "2", "object_def_amount": 5, "status": "new", "can_resend": true},
        "g4": {"gift_id": "g4", "friend_id": "7", "sent_time": 400, "object_def_type": "flag",
               "object_def_id": "pennant", "object_def_amount": 1, "status": "viewed"},
        "g5": {"gift_id": "g5", "friend_id": "8", "sent_time": 500, "object_def_type": "building",
               "object_def_id": "hut", "object_def_amount": 2, "status": "viewed"}}})";

class GiftCommands : public Test {
protected:
    GiftCommands() {
        // Has to be set before the start. With a limit of 1, a single flag on the station is
        // enough for the next one to be refused.
        game.definitions.setting("max_flags", 1);
        game.addData(GIFTS);
        game.start();
        box = game.get<GiftsModel>();
        game.takeTasks();
        // Only these four event types are recorded, so an empty takeEvents() means none of them
        // came, not that nothing was dispatched.
        game.record({GiftModelEvent::GIFT_CONSUMED, GiftModelEvent::GIFT_BOX_UPDATED,
                     ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS, BuildablePlacementEvent::START});
    }

    // Sets the room relative to what is stored now, so a call stays right after earlier gifts were
    // taken in. With 3 places used, setFreeRoom(2) makes the capacity 5.
    void setFreeRoom(int places) {
        const auto storage = game.storage()->getStorage("player");
        storage->setCapacity(storage->capacityUsed() + places);
    }

    // The key stays empty for requests that concern the whole box, and resendTo matters only when
    // a gift is passed on.
    void act(const char* type, const std::string& key = {}, const std::string& resendTo = {}) {
        game.dispatch(make<GiftBoxEvent>(type, key, resendTo));
    }

    void answerDialog(const std::string& action) {
        ASSERT_FALSE(game.gui()->dialogs.empty());
        const auto& responder = game.gui()->dialogs.back().responder;
        responder->onAction().dispatch(responder, action);
    }

    // Returns the keys in the box's own order, which the tests compare too.
    std::vector<std::string> boxKeys() const {
        std::vector<std::string> keys;
        for (const auto& gift : box->giftBoxContent()) {
            keys.push_back(gift->key());
        }
        return keys;
    }

    // Items already built on a station count in amountTotal() but not in amountInStorage(). A
    // placed house therefore gives 1 with inStorageOnly false and 0 with it true. An item the
    // storage does not know counts as 0.
    int stored(const char* type, const char* id, bool inStorageOnly = true) const {
        const auto item = game.storage()->getStorageItem("player", type, id);
        return !item ? 0 : inStorageOnly ? item->amountInStorage() : item->amountTotal();
    }

    StationGame game;
    Ref<GiftsModel> box;
};

// With no free place only g1, the wood, can be taken. The house, the pennant and the huts need
// places, and the gems stay because they may be passed on. The task names just the gift that was
// accepted.
TEST_F(GiftCommands, AcceptingAllWithoutRoomCreditsOnlyTheMaterialsAndOpensTheStorageExtensions) {
    setFreeRoom(0);
    const double wood = game.amount(MaterialId::WOOD);
    act(GiftBoxEvent::ACCEPT_ALL_GIFTS);
    EXPECT_EQ(game.amount(MaterialId::WOOD), wood + 20);
    // Here the accepted gift reports GIFT_CONSUMED; when everything fits, one GIFT_BOX_UPDATED
    // stands for the whole lot.
    EXPECT_THAT(game.takeEvents(),
                ElementsAre(GiftModelEvent::GIFT_CONSUMED, ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS));
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(gift/accept_list {"gift_ids":["g1"]})"));
    EXPECT_THAT(boxKeys(), ElementsAre("g2", "g3", "g4", "g5"));
    ASSERT_EQ(game.gui()->dialogs.size(), 1);
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::ALERT);
}

TEST_F(GiftCommands, AcceptingAllWithRoomTakesEveryGiftButTheGemsNewestFirst) {
    // The house, the pennant and two huts fill exactly 4 places, so this is the smallest room in
    // which they all fit. Wood takes none.
    setFreeRoom(4);
    const double gems = game.amount(MaterialId::GEM);
    act(GiftBoxEvent::ACCEPT_ALL_GIFTS);
    EXPECT_THAT(game.takeEvents(), ElementsAre(GiftModelEvent::GIFT_BOX_UPDATED));
    // The ids run from the latest sent_time, 500 for g5, down to 100 for g1, with g3 left out.
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(gift/accept_list {"gift_ids":["g5","g4","g2","g1"]})"));
    EXPECT_THAT(boxKeys(), ElementsAre("g3"));
    EXPECT_EQ(stored("building", "hut"), 2);
    EXPECT_EQ(stored("building", "house"), 1);
    EXPECT_EQ(stored("flag", "pennant"), 1);
    // The gems are neither credited nor removed.
    EXPECT_EQ(game.amount(MaterialId::GEM), gems);

    // With gems alone nothing leaves, yet the server still hears of it.
    act(GiftBoxEvent::ACCEPT_ALL_GIFTS);
    EXPECT_THAT(game.takeEvents(), IsEmpty());
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(gift/accept_list {"gift_ids":[]})"));
}

// A gift is taken whole or not at all. The two huts of g5 do not fit into 1 place and the gift
// stays; with 2 places both go in. The wood of g1 is accepted with no place free.
TEST_F(GiftCommands, AcceptingOneGiftNeedsRoomOnlyForItems) {
    const struct {
        const char* key;
        int freeRoom;
        bool accepted;
    } cases[] = {
        {"g5", 1, false},
        {"g5", 2, true},
        {"g1", 0, true},
    };
    for (const auto& [key, freeRoom, accepted] : cases) {
        setFreeRoom(freeRoom);
        // The sender has to be read before the request, because an accepted gift is no longer in
        // the box when the task is checked.
        const std::string sender = box->getGift(key)->friendId();
        act(GiftBoxEvent::ACCEPT_GIFT, key);
        EXPECT_EQ(box->getGift(key) == nullptr, accepted) << key << " " << freeRoom;
        if (accepted) {
            EXPECT_THAT(game.takeEvents(), ElementsAre(GiftModelEvent::GIFT_CONSUMED));
            EXPECT_THAT(game.takeTasks(),
                        ElementsAre(R"(gift/accept_gift {"friend_id":")" + sender + R"(","gift_id":")" + key + "\"}"));
        } else {
            EXPECT_THAT(game.takeEvents(), ElementsAre(ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS));
            EXPECT_THAT(game.takeTasks(), IsEmpty());
            ASSERT_FALSE(game.gui()->dialogs.empty());
            EXPECT_EQ(game.gui()->dialogs.back().id, DialogId::ALERT);
            // The alert's text is compared with the localized one, so the check does not depend on
            // the wording.
            EXPECT_EQ(cast<AlertData>(game.gui()->dialogs.back().data)->message,
                      StaticContext::getLocalization()->getString("GIFT_NO_ROOM"));
        }
    }
    EXPECT_EQ(stored("building", "hut"), 2);
}

// Accepting, rejecting and passing on share the same check and log the same message. An unknown
// key must stop each of them before a dialog opens or a task is queued.
TEST_F(GiftCommands, AGiftThatIsNotThereIsLeftAlone) {
    for (const char* type : {GiftBoxEvent::ACCEPT_GIFT, GiftBoxEvent::REJECT_GIFT, GiftBoxEvent::RESEND_GIFT}) {
        // Clears the log for each type, so the message found has to come from this request.
        game.log.takeMessages();
        act(type, "nope", "8");
        EXPECT_THAT(game.log.takeMessages(), Contains(HasSubstr("No gift to accept"))) << type;
    }
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    EXPECT_THAT(game.gui()->dialogs, IsEmpty());
    EXPECT_EQ(box->giftCount(), 5);
}

TEST_F(GiftCommands, RejectingAsksFirstAndTellsTheServerTheSender) {
    act(GiftBoxEvent::REJECT_GIFT, "g2");
    ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::REMOVE_GIFT);
    // Closing the dialog counts as a refusal: the gift stays and the server hears nothing.
    answerDialog(ActionResponder::ACTION_CLOSE);
    EXPECT_TRUE(box->getGift("g2"));
    EXPECT_THAT(game.takeTasks(), IsEmpty());

    act(GiftBoxEvent::REJECT_GIFT, "g2");
    answerDialog(ActionResponder::ACTION_OK);
    EXPECT_FALSE(box->getGift("g2"));
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(gift/reject_gift {"friend_id":"8","gift_id":"g2"})"));
    // Looks at the total, so the house may be neither in storage nor on a station.
    EXPECT_EQ(stored("building", "house", false), 0);

    // A gift that went while the dialog was open is not rejected twice.
    act(GiftBoxEvent::REJECT_GIFT, "g1");
    // The gift is accepted while its reject dialog is still open. The task of that acceptance is
    // taken away next, so anything left after the answer could only come from the rejection.
    act(GiftBoxEvent::ACCEPT_GIFT, "g1");
    game.takeTasks();
    answerDialog(ActionResponder::ACTION_OK);
    EXPECT_THAT(game.takeTasks(), IsEmpty());
}

// The friend_id in the task is the receiver "7", not "9", who sent the gems. They go from the box
// straight to the next friend, so the player's amount must not change.
TEST_F(GiftCommands, PassingGemsOnMovesNoGems) {
    const double gems = game.amount(MaterialId::GEM);
    act(GiftBoxEvent::RESEND_GIFT, "g3", "7");
    EXPECT_FALSE(box->getGift("g3"));
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(gift/send_gems {"friend_id":"7","gift_id":"g3"})"));
    EXPECT_EQ(game.amount(MaterialId::GEM), gems);
}

// Adds the two steps of a placement to the gift fixture: place() starts it, confirm() sets the
// item down. Box, storage and recorded events come from the base class.
class PlacingGifts : public GiftCommands {
protected:
    /// Places the gift from the box on the main station, as the screen asks for it.
    void place(const char* key) {
        auto event = make<GiftBoxEvent>(GiftBoxEvent::PLACE, key);
        event->targetStationUId = TestGame::MAIN_STATION;
        game.dispatch(event);
    }

    /// Drops the item being placed at `x` of the lowest plane.
    void confirm(const char* type, const char* id, const char* key, int x) {
        // The gift's key travels in the dto. It links the item being set down to the gift that has
        // to leave the box, while NEW_ID marks an item that is not on the station yet.
        const auto definition = cast<BuildableDefinition>(game.get<IDefinitionsDatabase>()->getDefinition(type, id));
        auto dto = BuildableDTO::createFromDefinition(definition, "", key, 0, 1);
        dto->x = x;
        game.dispatch(make<StationBuildableEvent>(StationBuildableEvent::BUILDABLE_PLACE, TestGame::MAIN_STATION, type,
                                                  BuildableDTO::NEW_ID, dto));
    }

    // The id of a placed item is new at each placement, so it is masked before comparing. The
    // pattern needs a quote right before id, so "id":"57" becomes "id":"*" while "gift_id" and
    // "friend_id" keep their values.
    std::vector<std::string> tasksWithoutNewIds() {
        std::vector<std::string> tasks = game.takeTasks();
        for (auto& task : tasks) {
            task = std::regex_replace(task, std::regex(R"("id":"\d+")"), R"("id":"*")");
        }
        return tasks;
    }
};

TEST_F(PlacingGifts, APlacedBuildingLeavesTheBoxAndCountsInStorage) {
    const auto friendsStation = game.addStation(R"({"type": "friend", "friend_id": "7", "id": "4"})");
    // The player starts out at a friend's station, so the checks after place() show that the
    // request itself switches to the main station and turns on the edit mode.
    game.stations()->changeCurrentStation(friendsStation->uniqueId());
    place("g2");
    EXPECT_EQ(game.stations()->currentStationUid(), TestGame::MAIN_STATION);
    EXPECT_TRUE(game.stations()->inEditMode());
    EXPECT_THAT(game.takeEvents(), ElementsAre(BuildablePlacementEvent::START));
    // Starting the placement must not take the gift yet, or cancelling would lose it.
    EXPECT_TRUE(box->getGift("g2"));

    confirm("building", "house", "g2", 2);
    // One task both accepts the gift and gives the position; there is no separate task for the
    // building.
    EXPECT_THAT(tasksWithoutNewIds(),
                ElementsAre(R"(gift/accept_gift {"friend_id":"8","gift_id":"g2","stationId":"1","x":2,"y":1,)"
                            R"("z_plane":0,"id":"*"})"));
    EXPECT_FALSE(box->getGift("g2"));
    EXPECT_EQ(stored("building", "house", false), 1);
    EXPECT_EQ(stored("building", "house"), 0);
}

// The cancel arrives after the placement has started and before any position is confirmed, so
// there is nothing to take back from the server.
TEST_F(PlacingGifts, ACancelledPlacementKeepsTheGift) {
    place("g4");
    game.dispatch(make<StationBuildableEvent>(StationBuildableEvent::BUILDABLE_CANCEL, TestGame::MAIN_STATION));
    EXPECT_TRUE(box->getGift("g4"));
    EXPECT_THAT(game.takeTasks(), IsEmpty());
}

TEST_F(PlacingGifts, AFlagBeyondTheLimitStaysInTheBox) {
    // This flag uses up the limit of 1, so the pennant from the box is one too many.
    game.stations()->addFlag(TestGame::MAIN_STATION, -40, "pennant");
    place("g4");
    confirm("flag", "pennant", "g4", 20);
    ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
    // The message has to contain the limit itself, here 1.
    EXPECT_THAT(cast<AlertData>(game.gui()->dialogs[0].data)->message, HasSubstr("1"));
    // The refusal comes only when the position is confirmed, after the placement has begun, and it
    // must still leave the gift in the box.
    EXPECT_TRUE(box->getGift("g4"));
    EXPECT_THAT(game.takeTasks(), IsEmpty());
}

// The gift g5 holds two huts. The request logs that it cannot place several, yet the placement
// starts, and only once.
TEST_F(PlacingGifts, SeveralItemsOfOneGiftPlaceOne) {
    game.log.takeMessages();
    place("g5");
    EXPECT_THAT(game.log.takeMessages(), Contains(HasSubstr("cannot place multiple items from giftbox")));
    EXPECT_THAT(game.takeEvents(), ElementsAre(BuildablePlacementEvent::START));
}

// Uses a game of its own with friends but no gifts, since sending does not involve the box.
TEST(SendingGifts, MarksEveryKnownFriendAtOneTimeAndSendsThemInOrder) {
    StationGame game;
    game.addData(R"({"friends": {"7": {"first_name": "Nell"}, "8": {"first_name": "Ada"},
                                 "9": {"first_name": "Otto"}}})");
    game.start();
    game.takeTasks();
    const auto friends = game.get<FriendModel>();
    // Moves the server's time off the start time, so that the stamps checked at the end can only
    // come from this sending.
    game.setServerTime(TestGame::START_TIME + 5000);
    game.dispatch(make<SendGiftEvent>(SendGiftEvent::SEND_GIFT_TO_FRIENDS, "d1", std::vector<std::string>{}));
    // An empty list of friends still queues a task, with an empty friend_ids.
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(gift/send_gift {"gift_def_id":"d1","friend_ids":[]})"));

    game.log.takeMessages();
    game.dispatch(make<SendGiftEvent>(SendGiftEvent::SEND_GIFT_TO_FRIENDS, "d1",
                                      std::vector<std::string>{"9", "stranger", "7", "8"}));
    // The unknown id is logged and left out, and the others keep the order in which they were
    // given.
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(gift/send_gift {"gift_def_id":"d1","friend_ids":["9","7","8"]})"));
    EXPECT_THAT(game.log.takeMessages(), Contains(HasSubstr("stranger")));
    for (const char* id : {"7", "8", "9"}) {
        EXPECT_EQ(friends->getFriend(id)->lastGiftSentMs, TestGame::START_TIME + 5000) << id;
    }
}

TEST_F(GiftCommands, MarkingViewedClearsEveryNewGift) {
    game.dispatch(make<MarkGiftsViewedEvent>(MarkGiftsViewedEvent::MARK_ALL_VIEWED));
    // The box starts with three new gifts, g1 to g3, while g4 and g5 were viewed before. One
    // request covers them all, and its task carries no data, hence the null.
    EXPECT_EQ(box->newGiftsCount(), 0);
    EXPECT_THAT(game.takeEvents(), ElementsAre(GiftModelEvent::GIFT_BOX_UPDATED));
    EXPECT_THAT(game.takeTasks(), ElementsAre("gift/view null"));
}

} // namespace
} // namespace duzeva::game
