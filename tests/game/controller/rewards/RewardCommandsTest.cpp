/*
 * Dispatches reward events into a started game and checks what is granted, what the server is told
 * and what is shared or shown. A timed reward lives in its model until it is collected: a collect
 * event reads it, stores the items, queues a task, may share a story and then empties the model,
 * so a repeat finds nothing. A daily reward brings its kind, id and amount in the event itself and
 * needs no such model. The task list is emptied whenever it is read, so each check covers just the
 * steps since the last one.
 */
#include "game/controller/rewards/RewardCommands.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/model/gui/PopupId.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/rewards/RewardEvents.h"
#include "game/model/rewards/TimedRewardModel.h"
#include "game/model/social/ISocialService.h"
#include "game/model/social/ShareData.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageItemVO.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// Notes each share with its story.
class NotedShares final : public ISocialService {
public:
    // The time is optional so that a share without one can be told apart from a share at second 0.
    struct Share {
        std::string type;
        Value data;
        std::string storyTitle;
        std::optional<double> timestampSec;
    };

    std::string share(ShareData* shareData, ShareStoryData* story, std::optional<double> timestampSec) override {
        // A share may come without a story; its title is then noted as an empty string instead of
        // reading through a null pointer.
        shares.push_back({shareData->type, shareData->data, story ? story->contentTitle : "", timestampSec});
        return {};
    }
    void invite() override {}

    std::vector<Share> shares;
};

/// A started game that holds a timed reward of two mail vans, ready at 1700000000 s.
class TimedRewardCollect : public Test {
protected:
    TimedRewardCollect() {
        game.definitions.add(ObjectType::WAGON, {{"id", 4}});
        game.start();
        // The service is mapped as borrowed, so the fixture keeps its own reference in a member
        // for the whole test.
        game.context->mapBorrowed<ISocialService>(social);
        model = game.get<TimedRewardModel>();
        model->initWith(parseJson(R"({"available_time": 1700000000, "reward_collected": false,
            "reward": {"object_def_type": "wagon", "object_def_id": "4", "amount": 2},
            "wallpost_data": {"caption": "A mail van", "ref": "timed_reward"}})"));
        // Drops tasks left from starting the game, so the tests see just those caused by a
        // collect.
        game.takeTasks();
    }

    void collect(bool publish) {
        game.dispatch(make<TimedRewardCollectEvent>(TimedRewardCollectEvent::COLLECT, publish));
    }

    // Gives 0 when storage has no entry for the wagon, so a test can check that nothing was
    // granted without handling null.
    int stored() const {
        const auto item = game.storage()->getStorageItem(ObjectType::PLAYER, ObjectType::WAGON, "4");
        return item ? item->amountInStorage() : 0;
    }

    TestGame game;
    Ref<NotedShares> social = make<NotedShares>();
    Ref<TimedRewardModel> model;
};

// Two vans are stored and both count as bought for gems. The second collect asks for a share, yet
// it adds no items, no task and no share, because the first one left the model empty.
TEST_F(TimedRewardCollect, StoresTheItemsAsBoughtForGemsTellsTheServerOnceAndEmptiesTheModel) {
    collect(false);
    const auto item = game.storage()->getStorageItem(ObjectType::PLAYER, ObjectType::WAGON, "4");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->amountInStorage(), 2);
    EXPECT_EQ(item->amountForGems(), 2);
    EXPECT_THAT(game.takeTasks(), ElementsAre("timed_reward/add_to_storage null"));
    EXPECT_THAT(social->shares, IsEmpty());
    EXPECT_FALSE(model->hasTimedReward());

    collect(true);
    EXPECT_EQ(stored(), 2) << "a second collect finds nothing to grant";
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    EXPECT_THAT(social->shares, IsEmpty());
}

// The story's title comes from the caption the server sent, and the shared data holds just the
// item's id. The time is passed on in seconds, as it came.
TEST_F(TimedRewardCollect, SharesTheServersStoryWithTheTimeItBecameReady) {
    collect(true);
    ASSERT_THAT(social->shares, SizeIs(1));
    EXPECT_EQ(social->shares[0].type, "timed_reward");
    EXPECT_EQ(toJson(social->shares[0].data), R"({"id":"4"})");
    EXPECT_EQ(social->shares[0].storyTitle, "A mail van");
    EXPECT_EQ(social->shares[0].timestampSec, 1700000000);
}

TEST_F(TimedRewardCollect, ARewardTheServerCountsAsCollectedIsNotGrantedAgain) {
    // This replaces the fixture's reward and leaves out the wallpost data. Collecting grants
    // nothing and tells the server nothing, but it still clears the model.
    model->initWith(parseJson(R"({"available_time": 10, "reward_collected": true,
        "reward": {"object_def_type": "wagon", "object_def_id": "4", "amount": 2}})"));
    collect(true);
    EXPECT_EQ(stored(), 0);
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    EXPECT_THAT(social->shares, IsEmpty()) << "a reward without the server's story is not shared";
    EXPECT_FALSE(model->hasTimedReward());
}

TEST_F(TimedRewardCollect, ANewRewardShowsItsPopupOnceAStationIsCurrent) {
    // The event carries no reward; the popup depends on the current station and on what the model
    // holds when it is dispatched.
    const auto trigger = [&] { game.dispatch(make<TimedRewardEvent>(TimedRewardEvent::ITEM_AVAILABLE)); };
    trigger();
    EXPECT_THAT(game.gui()->popups, IsEmpty()) << "the station's first showing opens it";

    game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
    trigger();
    EXPECT_THAT(game.gui()->popups, ElementsAre(Field(&RecordingGUI::Opening::id, PopupId::TIMED_REWARD)));

    // With the reward gone, the same event leaves the popup count at one even though a station is
    // current.
    model->resetTimedReward();
    trigger();
    EXPECT_THAT(game.gui()->popups, SizeIs(1)) << "nothing to show without a reward";
}

/// Today's reward reported by the daily reward's popup.
class DailyRewardShowed : public Test {
protected:
    DailyRewardShowed() { game.start(); }

    void showed(const char* kind, const char* id, int amount) {
        game.dispatch(make<DailyRewardEvent>(DailyRewardEvent::SHOWED, kind, id, amount));
    }

    TestGame game;
};

TEST_F(DailyRewardShowed, GrantsEachKindAtOnceAndTellsTheServer) {
    // Amounts are compared with what the player held before, so the test does not depend on the
    // starting balance.
    const double gems = game.amount(MaterialId::GEM);
    const double experience = game.player()->getExperience();
    showed("material", MaterialId::GEM, 3);
    showed("xp", "xp", 25);
    EXPECT_EQ(game.amount(MaterialId::GEM), gems + 3);
    EXPECT_EQ(game.player()->getExperience(), experience + 25);
    // Each showing queues its own task, so two rewards give two equal entries and they are not
    // merged.
    EXPECT_THAT(game.takeTasks(), ElementsAre("daily_reward/update null", "daily_reward/update null"));

    const double whistles = game.player()->getWhistleCount();
    showed("whistle", "whistle", 2);
    EXPECT_EQ(game.player()->getWhistleCount(), whistles + 2);
    EXPECT_THAT(game.takeTasks(), ElementsAre("daily_reward/update null"));
}

// Both an unknown kind and an empty one are refused before the server is told, so no update task
// is queued. The log names the kind that was not recognised.
TEST_F(DailyRewardShowed, AnUnknownKindGrantsNothingAndTellsTheServerNothing) {
    showed("gift", "7", 1);
    showed("", "", 1);
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    EXPECT_THAT(game.log.takeMessages(), Contains(HasSubstr("unknown event.objectTypeId: gift")));
}

} // namespace
} // namespace duzeva::game
