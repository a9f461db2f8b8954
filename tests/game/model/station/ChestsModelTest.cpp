/*
 * Tests how chests come due, are spread over friends and pay out their rewards, with the model
 * running inside a StationGame. The fixture starts the game before it records spawn events, so
 * nothing fired during start-up is in the list. The tests feed chest records through init or
 * update, move the game's clock, and then read back chests, events and the player's holdings.
 */
#include "game/model/friends/FriendModel.h"
#include "game/model/station/IChestsModel.h"
#include "game/model/station/StationEvents.h"
#include "runtime/Json.h"
#include "support/game/model/StationGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

using Event = ChestModelEvent;

// The xp doubles as the friend's id, so getChestsAtOwner("10") asks for the friend with 10 xp.
Ref<FriendVO> makeFriend(int xp) {
    return make<FriendVO>(std::to_string(xp), Value::map({{"xp", xp}}));
}

// dueInSeconds counts from the game's start: -1 is already due, 100.4 is still to come.
Value chest(const char* id, const char* station, double dueInSeconds, const char* rewards = "[]") {
    return Value::map({{"chest_id", id},
                       {"def_id", 1},
                       {"station", station},
                       {"spawn_time", TestGame::START_SECONDS + dueInSeconds},
                       {"reward", parseJson(rewards)}});
}

class Chests : public Test {
protected:
    Chests() {
        game.start();
        game.record({Event::CHEST_SPAWNED});
        model = game.get<IChestsModel>();
    }

    StationGame game;
    Ref<IChestsModel> model;
};

TEST_F(Chests, OnlyThePlayersChestThatComesDueLaterIsReported) {
    model->init(
        Value::list({chest("old", "player", -5), chest("mine", "player", 100.4), chest("theirs", "friend", 100.4)}));
    // 100.9 s is past the due time of 100.4 s, yet the chest shows up only at 101.0 s, on the next
    // whole second.
    game.advance(100'900, 100);
    EXPECT_TRUE(model->getChest("old"));
    EXPECT_FALSE(model->getChest("mine"));
    game.advance(100, 100);
    EXPECT_TRUE(model->getChest("mine"));
    EXPECT_TRUE(model->getChest("theirs"));

    // A chest that is already out raises no second event when an update repeats it. "old", due at
    // init, and the friend's chest raised none either.
    model->update(Value::list({chest("mine", "player", 100.4)}));
    EXPECT_THAT(game.takeEvents(), ElementsAre(Event::CHEST_SPAWNED));
}

TEST_F(Chests, AreSpreadOverTheFriendsUntilOneIsLeft) {
    for (const int xp : {10, 20, 30}) {
        game.get<FriendModel>()->addFriend(makeFriend(xp));
    }
    const Value data = Value::list();
    for (const char* id : {"a", "b", "c", "d", "e"}) {
        data.push(chest(id, "friend", -1));
    }
    model->update(data);
    // Five chests over three friends make 1, 1 and 3, as the last friend left takes the rest.
    // Which one that is stays open, hence the unordered match.
    EXPECT_THAT(
        (std::vector{model->getChestsAtOwner("10"), model->getChestsAtOwner("20"), model->getChestsAtOwner("30")}),
        UnorderedElementsAre(SizeIs(1), SizeIs(1), SizeIs(3)));

    model->clickOutChestsAtOwner("20");
    EXPECT_FALSE(model->isChestAtOwner("20"));
    EXPECT_TRUE(model->isChestAtOwner("10"));
}

TEST_F(Chests, EachRewardGoesWhereItBelongs) {
    model->update(Value::list({chest("a", "player", -1, R"([
        {"object_def_type": "material", "object_def_id": "1", "amount": 100},
        {"object_def_type": "material", "object_def_id": "1", "amount": 50},
        {"object_def_type": "xp", "amount": 20}, {"object_def_type": "whistle", "amount": 1},
        {"object_def_type": "wagon", "object_def_id": "coach", "amount": 2}])")}));
    // Two entries for one material add up, 100 + 50. Building this collection pays nothing out:
    // the stock is 150 after processRewards, not 300.
    EXPECT_EQ(model->createMaterialCollectionFromChestsRewards("player")->getMaterialAmount("1"), 150);

    model->processRewards({model->getChest("a")}, game.materials(), game.storage(), game.player());
    EXPECT_EQ(game.amount("1"), 150);
    EXPECT_EQ(game.player()->getExperience(), 20);
    EXPECT_EQ(game.player()->getWhistleCount(), 1);
    EXPECT_EQ(game.storage()->getStorageItem("player", "wagon", "coach")->amountInStorage(), 2);
    model->clickOutChest("a");
    EXPECT_FALSE(model->getChest("a"));
}

} // namespace
} // namespace duzeva::game
