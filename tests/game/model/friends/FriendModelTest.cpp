/*
 * Checks how the friend model reads its section, keeps friends in order, and manages their groups,
 * train arrivals and the trains of Mr Zize. The fixture loads three friends, starts the game and
 * then records the two model events, so takeEvents() sees only what a test itself causes. Requests
 * to the server are followed through the count of sent messages and a scripted answer.
 */
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/FriendEvents.h"
#include "game/model/friends/FriendViewData.h"
#include "game/model/gui/PopupId.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

// The entries are deliberately not in name order. The mask 2 puts Nell in LIST_2, and the spawn of
// Mr Zize holds 100 of material "1".
constexpr const char* FRIENDS = R"({"friends": {
    "7": {"first_name": "Nell", "last_name": "Gwyn", "level": 8, "xp": 300, "custom_list_mask": 2, "eras": ["1"]},
    "3": {"first_name": "Ada", "last_name": "Lovelace", "level": 12, "xp": 900, "is_new": true},
    "1": {"first_name": "Mr", "last_name": "Zize", "is_mr_bill": true, "has_train": false,
          "bonus_trains_bill_publish_time": 1700, "npc_spawn": "1,100,xp,20"}}})";

class Friends : public Test {
protected:
    Friends() {
        game.addData(FRIENDS);
        game.start();
        model = game.get<FriendModel>();
        // Only these two event names are recorded, and only after the start, so loading the
        // friends leaves no trace in the expected lists.
        game.record({FriendModelEvent::FRIEND_CHANGE, FriendModelEvent::SENDER_LIST_CHANGED});
    }

    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const FriendVO* friendVO : model->getFriends()) {
            result.push_back(friendVO->fullName());
        }
        return result;
    }

    TestGame game;
    Ref<FriendModel> model;
};

TEST_F(Friends, AreReadFromTheirSectionAndKeptInTheOrderOfTheirNames) {
    // The order follows the full name, first name first. By last name Gwyn would come before
    // Lovelace.
    EXPECT_THAT(names(), ElementsAre("Ada Lovelace", "Mr Zize", "Nell Gwyn"));
    const Ref<FriendVO> nell = model->getFriend("7");
    ASSERT_TRUE(nell);
    EXPECT_EQ(nell->level(), 8);
    EXPECT_TRUE(nell->hasLocomotiveEra("1"));
    EXPECT_FALSE(nell->hasLocomotiveEra("2"));
    // A friend with no known arrival carries this marker value, so check for it before using the
    // field as a time.
    EXPECT_EQ(nell->lastTrainArrival, FriendVO::NO_TRAIN_ARRIVAL);
    // An ordinary friend has no contractor avatar, while the friend marked is_mr_bill gets "bill".
    EXPECT_EQ(nell->contractorAvatarId(), std::nullopt);
    EXPECT_EQ(model->getFriend("1")->contractorAvatarId(), "bill");
    EXPECT_TRUE(model->getFriend("3")->isNew());
    // Empty and unknown ids both give a null result, not an exception.
    EXPECT_FALSE(model->getFriend(""));
    EXPECT_FALSE(model->getFriend("99"));
}

TEST_F(Friends, GroupsChangeOnlyWhenTheyDifferAndAnnounceIt) {
    EXPECT_THAT(model->getFriendsInCustomList(FriendCustomListEnum::LIST_2), ElementsAre(model->getFriend("7")));
    // Nell is already in this group, so the call returns false and sends no event.
    EXPECT_FALSE(model->setInCustomList("7", FriendCustomListEnum::LIST_2, true));
    // Each group is one bit of the mask: 2 with 4 added gives 6, and taking LIST_2 out again
    // leaves 4.
    EXPECT_TRUE(model->setInCustomList("7", FriendCustomListEnum::LIST_3, true));
    EXPECT_EQ(model->getFriend("7")->customListMask(), 6);
    EXPECT_TRUE(model->setInCustomList("7", FriendCustomListEnum::LIST_2, false));
    EXPECT_EQ(model->getFriend("7")->customListMask(), 4);
    // Three calls but two events, since the first changed nothing.
    EXPECT_THAT(game.takeEvents(), ElementsAre(FriendModelEvent::FRIEND_CHANGE, FriendModelEvent::FRIEND_CHANGE));
}

TEST_F(Friends, TheSenderListIsAskedForOnceAndHandsEachSenderItsArrival) {
    // Starting the game may already have sent messages, so the test counts from here.
    const std::size_t sentBefore = game.sentCount();
    // No list has arrived yet, which shows as null and not as an empty list. This call and the
    // update after it lead to one request between them.
    EXPECT_FALSE(model->getSenderList());
    model->updateSenderList("7", 5);
    ASSERT_EQ(game.sentCount(), sentBefore + 1);
    EXPECT_EQ(game.field("data"), "friend/get_sender_list");

    game.answer(R"({"ok": true, "data": {"done": true, "results": [[{"module": "friend", "success": true,
        "data": {"sender_list": {"7": 120, "40": 80}}}]]}})");
    // The time from the server, 120, stands in place of the 5 passed before the answer came.
    EXPECT_EQ(model->getFriend("7")->lastTrainArrival, 120);
    EXPECT_THAT(game.takeEvents(),
                ElementsAre(FriendModelEvent::SENDER_LIST_CHANGED, FriendModelEvent::SENDER_LIST_CHANGED));
    // Once the list is known an update takes effect at once and needs no further request.
    model->updateSenderList("7", 150);
    EXPECT_EQ(model->getFriend("7")->lastTrainArrival, 150);
    // Sender "40" stays in the list although no such friend exists. It comes before "7" because
    // the ids compare as text.
    EXPECT_THAT(*model->getSenderList(), ElementsAre(Pair("40", 80), Pair("7", 150)));
    EXPECT_EQ(game.sentCount(), sentBefore + 1);
}

TEST_F(Friends, EverySenderIsKnownByTheFirstAnnouncement) {
    std::vector<int> seenAtFirst;
    game.context->dispatcher()->addEventListener(
        FriendModelEvent::SENDER_LIST_CHANGED, unowned([&](core::DispatcherEvent*) {
            // Only the first event is looked at. If arrivals were stored and announced one friend
            // at a time, the second friend would still show the old value here.
            if (seenAtFirst.empty()) {
                seenAtFirst = {model->getFriend("3")->lastTrainArrival, model->getFriend("7")->lastTrainArrival};
            }
        }));
    model->setSenderList({{"3", 40}, {"7", 90}});
    EXPECT_THAT(seenAtFirst, ElementsAre(40, 90));
}

TEST_F(Friends, ARemovedFriendLeavesTheListOnce) {
    EXPECT_TRUE(model->removeFriend("7"));
    // A second removal finds nobody and returns false without an event, so the recorded list holds
    // just one.
    EXPECT_FALSE(model->removeFriend("7"));
    EXPECT_THAT(names(), ElementsAre("Ada Lovelace", "Mr Zize"));
    EXPECT_FALSE(model->getFriend("7"));
    EXPECT_THAT(game.takeEvents(), ElementsAre(FriendModelEvent::FRIEND_CHANGE));
}

TEST_F(Friends, CollectingAllThatMrZizeOffersClearsItAndAnnouncesHisBonus) {
    // Takes 40 of the 100, which leaves 60. A partial collection sends no FRIEND_CHANGE.
    model->removeTrainSpawn("1", MaterialsAndXpLoad::createWithOneMaterial("1", 40, 5));
    EXPECT_THAT(game.takeEvents(), IsEmpty());
    EXPECT_EQ(model->getFriend("1")->npcSpawn()->getMaterialAmount("1"), 60);
    model->removeTrainSpawn("1", MaterialsAndXpLoad::createWithOneMaterial("1", 60));
    // Taking the remaining 60 empties the spawn, and it becomes null instead of staying as an
    // empty load. Only now is the change announced.
    EXPECT_FALSE(model->getFriend("1")->npcSpawn());
    EXPECT_THAT(game.takeEvents(), ElementsAre(FriendModelEvent::FRIEND_CHANGE));
    // The ASSERT protects the access to the second popup, which carries the publish time 1700 from
    // the friend's record.
    ASSERT_THAT(game.gui()->popups, SizeIs(2));
    EXPECT_EQ(game.gui()->popups[1].id, PopupId::BILLS_TRAIN_BONUS);
    EXPECT_EQ(cast<BillsTrainBonusDTO>(game.gui()->popups[1].data)->publishTimeSec, 1700);
}

} // namespace
} // namespace duzeva::game
