#include "ClientOnStandIn.h"

#include "game/core/MaterialId.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gifts/GiftEvents.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/station/BuildableDTO.h"
#include "game/model/station/BuildableEvents.h"
#include "game/model/station/IStationModel.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageItemVO.h"
#include "runtime/Json.h"

#include <gmock/gmock.h>

namespace duzeva::devserver {
namespace {

using game::GiftBoxEvent;
using game::MaterialId;
using testing::ElementsAre;
using testing::IsEmpty;

// The seeded gifts of the new player, by id.
constexpr const char* TOWNHOUSE = "1";
constexpr const char* FLAG = "2";
constexpr const char* COACHES = "3";
constexpr const char* WOOD = "4";
constexpr const char* GEMS = "5";

/// The new player of the sample content, with five gifts from the seeded friends Mr Zize ("1"), Mira ("2") and
/// Tomas ("3").
class GiftRules : public testing::Test {
protected:
    // Builds a raw task for the gift module. The parameters are parsed from JSON text, so the text
    // null gives a task whose params are null rather than a map without entries.
    static Value task(const char* action, std::string_view params) {
        return Value::map({{"module_id", "gift"}, {"action", action}, {"params", parseJson(params)}});
    }

    game::TestGame& client() { return play.client(); }
    Ref<game::GiftsModel> box() { return client().get<game::GiftsModel>(); }

    // Gives one gift command as the player would: dispatches the event, answers OK to the last
    // dialog that it opened, if any, and flushes, so that the server has dealt with the command by
    // the time this returns. Tests can therefore read the server's state right after it.
    void act(const char* type, const std::string& key, const std::string& resendTo = {}) {
        client().dispatch(make<GiftBoxEvent>(type, key, resendTo));
        if (!client().gui()->dialogs.empty()) {
            // The responder is copied out first, because clearing the list destroys the entry that
            // holds it. The list is cleared so that the next act() does not answer this dialog a
            // second time.
            const auto responder = client().gui()->dialogs.back().responder;
            client().gui()->dialogs.clear();
            responder->onAction().dispatch(responder, game::ActionResponder::ACTION_OK);
        }
        play.flush();
    }

    // The client's box in the order in which the model gives it. That order matters, since the
    // tests compare it with ElementsAre and with the box after a login.
    std::vector<std::string> boxKeys() {
        std::vector<std::string> keys;
        for (const auto& gift : box()->giftBoxContent()) {
            keys.push_back(gift->key());
        }
        return keys;
    }

    /// The server's box, by id, as a login gets it.
    std::vector<std::string> serverBox() {
        std::vector<std::string> keys;
        for (const auto& entry : play.initialData()["gift"].entries()) {
            keys.push_back(entry.first);
        }
        return keys;
    }

    /// A login gives the client the box that it holds.
    void expectLoginAgrees() {
        // The keys are noted before the restart, after which boxKeys() reads the box of the
        // restarted client. The server time is handed over too, so that no time passes between the
        // two. Only ids and their order are compared, not a gift's status or amount.
        const std::vector<std::string> held = boxKeys();
        play.restartClient(play.initialData(), client().serverTime());
        EXPECT_EQ(boxKeys(), held);
    }

    // An item without a storage entry counts as 0, so that a test can compare before and after
    // even for something that the player never held.
    int total(const char* type, const char* id) {
        const auto item = client().storage()->getStorageItem("player", type, id);
        return item ? item->amountTotal() : 0;
    }

    // googletest builds a new fixture for each test, so a gift that one test uses up is in the box
    // again for the next.
    ClientOnStandIn play;
};

// The amounts are read before the two accepts, because the checks are on the gain: the wood gift
// brings 20 and the coaches gift 2, whatever the player held already.
TEST_F(GiftRules, AcceptingCreditsTheMaterialAndStoresTheItemsAndALoginAgrees) {
    EXPECT_THAT(boxKeys(), ElementsAre(TOWNHOUSE, FLAG, COACHES, WOOD, GEMS));
    EXPECT_EQ(box()->newGiftsCount(), 5);
    const double wood = client().amount(MaterialId::WOOD);
    const int coaches = total("wagon", "1");

    act(GiftBoxEvent::ACCEPT_GIFT, WOOD);
    act(GiftBoxEvent::ACCEPT_GIFT, COACHES);
    const Value server = play.initialData();
    EXPECT_EQ(server["material"]["player"]["5"]["amount"].asDouble(), wood + 20);
    EXPECT_EQ(server["storage"]["player"]["wagon"]["1"]["count_total"].asInt(), coaches + 2);
    EXPECT_THAT(serverBox(), ElementsAre(TOWNHOUSE, FLAG, GEMS));
    expectLoginAgrees();
    // The client has been restarted by now, so these two read what the login data brought, not
    // what the old client added up for itself.
    EXPECT_EQ(client().amount(MaterialId::WOOD), wood + 20);
    EXPECT_EQ(total("wagon", "1"), coaches + 2);
}

// Placing a gift takes two events: PLACE names the gift and the station, then BUILDABLE_PLACE
// carries the building. There is no flush in between, so both belong to one command of the player.
TEST_F(GiftRules, APlacedGiftStandsOnTheStationAndCountsAsHeldOnly) {
    const int townhouses = total("building", "4");
    auto place = make<GiftBoxEvent>(GiftBoxEvent::PLACE, TOWNHOUSE);
    place->targetStationUId = game::TestGame::MAIN_STATION;
    client().dispatch(place);
    const auto definition =
        cast<game::BuildableDefinition>(client().get<game::IDefinitionsDatabase>()->getDefinition("building", "4"));
    // The third argument is the gift's key, which ties the building to the gift in the box. A
    // purchase would give a price id as the second argument instead.
    auto item = game::BuildableDTO::createFromDefinition(definition, "", TOWNHOUSE, 1, 1);
    // The position is the mark by which the loop below knows this townhouse from others of the
    // same definition.
    item->x = 40;
    client().dispatch(make<game::StationBuildableEvent>(game::StationBuildableEvent::BUILDABLE_PLACE,
                                                        game::TestGame::MAIN_STATION, "building",
                                                        game::BuildableDTO::NEW_ID, item));
    play.flush();

    const Value server = play.initialData();
    const Value stored = server["storage"]["player"]["building"]["4"];
    // The total rises by one while none lies in storage: the gift went straight to the station,
    // and is counted as held without being a spare.
    EXPECT_EQ(stored["count_total"].asInt(), townhouses + 1);
    EXPECT_EQ(stored["count_in_storage"].asInt(), 0);
    bool standing = false;
    for (const Value& building : server["station"]["1"]["building"].items()) {
        standing = standing || (building["def_id"].toText() == "4" && building["x"].asInt() == 40);
    }
    EXPECT_TRUE(standing) << toJson(server["station"]["1"]["building"]);
    EXPECT_THAT(serverBox(), ElementsAre(FLAG, COACHES, WOOD, GEMS));
    expectLoginAgrees();
}

// The gem gift is passed on to a friend, so the player's own gems have to stay at the amount read
// at the start. Marking as viewed comes after both commands and so concerns the three gifts that
// remain.
TEST_F(GiftRules, RejectedAndPassedOnGiftsLeaveTheBoxAndMoveNoGems) {
    const double gems = client().amount(MaterialId::GEM);
    act(GiftBoxEvent::REJECT_GIFT, FLAG);
    act(GiftBoxEvent::RESEND_GIFT, GEMS, "1");
    client().dispatch(make<game::MarkGiftsViewedEvent>(game::MarkGiftsViewedEvent::MARK_ALL_VIEWED));
    play.flush();
    const Value server = play.initialData();
    EXPECT_THAT(serverBox(), ElementsAre(TOWNHOUSE, COACHES, WOOD));
    EXPECT_EQ(server["material"]["player"]["2"]["amount"].asDouble(), gems);
    for (const auto& [id, gift] : server["gift"].entries()) {
        EXPECT_EQ(gift["status"], "viewed") << id;
    }
    expectLoginAgrees();
    // Read from the restarted client, so a count of 0 shows that the viewed status came back with
    // the login.
    EXPECT_EQ(box()->newGiftsCount(), 0);
}

// The refused commands go out as raw tasks, each in a request of its own. Gift 99 is not in the
// box, gift 4 is wood and not gems, and 77 is no friend. One unknown friend is enough to refuse a
// whole send_gift, even though friend 1 is in the same list.
TEST_F(GiftRules, WhatDoesNotBelongToThePlayerIsRefusedAndChangesNothing) {
    const Value before = play.initialData();
    const struct {
        const char* action;
        const char* params;
    } refused[] = {
        {"accept_gift", R"({"gift_id": "99", "friend_id": "1"})"},
        {"reject_gift", R"({"gift_id": "99", "friend_id": "1"})"},
        {"send_gems", R"({"gift_id": "4", "friend_id": "1"})"},
        {"send_gems", R"({"gift_id": "5", "friend_id": "77"})"},
        {"send_gift", R"({"gift_def_id": "99", "friend_ids": ["1"]})"},
        {"send_gift", R"({"gift_def_id": "1", "friend_ids": ["1", "77"]})"},
        {"accept_gift", R"({"gift_id": "1", "friend_id": "2", "stationId": "99", "x": 0, "y": 1, "id": "9"})"},
    };
    for (const auto& [action, params] : refused) {
        // The results are nested: the outer list has an entry for each request, and that entry
        // lists the results of its tasks. The first of the first is the answer to the one task
        // sent.
        const Value results = play.sendTasks(Value::list({task(action, params)}));
        EXPECT_EQ(results.at(0).at(0)["success"], Value(false)) << action << " " << params;
    }
    // Comparing the sections as text catches a change in any field, such as a sending time noted
    // for friend 1 although the send was refused.
    EXPECT_EQ(toJson(play.initialData()["gift"]), toJson(before["gift"]));
    EXPECT_EQ(toJson(play.initialData()["friends"]), toJson(before["friends"]));

    // A list skips the gifts that are not there, and takes the rest.
    const Value results = play.sendTasks(Value::list({task("accept_list", R"({"gift_ids": ["99", "4"]})")}));
    // The answer has no result entry at all, so the missing gift 99 was not reported as a refusal.
    EXPECT_EQ(results.at(0).size(), 0u) << toJson(results);
    EXPECT_THAT(serverBox(), ElementsAre(TOWNHOUSE, FLAG, COACHES, GEMS));
}

// The returns fall due 60 seconds after the send. The first wait ends at 30 seconds, too early for
// them; the second ends at 65 seconds, so they come with the answer to the accept-all.
TEST_F(GiftRules, FriendsSendTheSameGiftBackAMinuteLater) {
    const auto friends = client().get<game::FriendModel>();
    act(GiftBoxEvent::ACCEPT_GIFT, WOOD);
    client().dispatch(make<game::SendGiftEvent>(game::SendGiftEvent::SEND_GIFT_TO_FRIENDS, "1",
                                                std::vector<std::string>{"1", "2", "3"}));
    play.flush();
    // The client's time is in milliseconds and the server's stamps are in seconds, hence the
    // division. It is read right after the flush, before any time is moved on.
    const std::int64_t sentS = static_cast<std::int64_t>(client().serverTime() / 1000);
    EXPECT_EQ(play.initialData()["friends"]["2"]["last_gift_sent"].asInt64(), sentS);
    // A second send while the first return waits brings no second return.
    client().dispatch(
        make<game::SendGiftEvent>(game::SendGiftEvent::SEND_GIFT_TO_FRIENDS, "2", std::vector<std::string>{"3"}));
    play.flush();

    play.advance(30'000);
    act(GiftBoxEvent::ACCEPT_GIFT, COACHES);
    // Five seeded gifts less the wood and the coaches leave three, so no return has come yet.
    EXPECT_EQ(box()->giftCount(), 3);

    play.advance(35'000);
    act(GiftBoxEvent::ACCEPT_ALL_GIFTS, "");
    // The accept-all took the townhouse and the flag; the three flags that came back with its answer are new.
    ASSERT_EQ(box()->giftCount(), 4);
    std::vector<std::string> senders;
    for (const auto& gift : box()->giftBoxContent()) {
        // The accept-all leaves the gem gift in the box. It is the fourth gift there and not a
        // return, so it is passed over.
        if (!gift->isGemGift()) {
            EXPECT_EQ(gift->objectDefinitionType(), "flag");
            EXPECT_TRUE(gift->isNew());
            EXPECT_FALSE(gift->canResend());
            senders.push_back(gift->friendId());
        }
    }
    EXPECT_THAT(senders, testing::UnorderedElementsAre("1", "2", "3"));
    EXPECT_GT(friends->getFriend("3")->lastReceivedGiftMs, 0);
    // The stamp is the moment at which the return fell due, not the one at which it was handed
    // over five seconds later.
    EXPECT_EQ(play.initialData()["friends"]["3"]["last_received_gift"].asInt64(), sentS + 60);
    // Nothing is left waiting, which also shows that the second send to friend 3 queued no return
    // of its own.
    EXPECT_THAT(play.initialData()["gift_returns"].entries(), IsEmpty());
    expectLoginAgrees();
}

TEST_F(GiftRules, ALookAtTheBoxLeavesNewTheGiftsThatHadNotReachedTheGame) {
    client().dispatch(make<game::SendGiftEvent>(game::SendGiftEvent::SEND_GIFT_TO_FRIENDS, "1",
                                                std::vector<std::string>{"1", "2", "3"}));
    play.flush();
    // Reads the server's data anew on each call, so the same lambda gives the statuses before and
    // after the looks.
    const auto statuses = [&] {
        std::map<std::string, std::string> found;
        for (const auto& [id, gift] : play.initialData()["gift"].entries()) {
            found[id] = gift["status"].toText();
        }
        return found;
    };
    const std::map<std::string, std::string> seeded = statuses();
    play.advance(65'000);

    // Two looks at the box go in one request: the returns come with the answer to the first, after the second.
    play.sendTasks(Value::list({task("view", "null"), task("view", "null")}));
    int returned = 0;
    // An id that was not in the box at the start belongs to a return. Those have to stay new,
    // while the seeded gifts are viewed.
    for (const auto& [id, status] : statuses()) {
        EXPECT_EQ(status, seeded.contains(id) ? "viewed" : "new") << id;
        returned += seeded.contains(id) ? 0 : 1;
    }
    EXPECT_GT(returned, 0);
    // The looks went out as raw tasks, past the client's model. The restart gives the client the
    // box with the returns in it, which its own look below then covers.
    play.restartClient(play.initialData(), client().serverTime());
    EXPECT_EQ(box()->newGiftsCount(), returned);

    // A look once they have been shown takes them in too.
    play.advance(1'000);
    client().dispatch(make<game::MarkGiftsViewedEvent>(game::MarkGiftsViewedEvent::MARK_ALL_VIEWED));
    play.flush();
    for (const auto& [id, status] : statuses()) {
        EXPECT_EQ(status, "viewed") << id;
    }
}

// Of the five seeded gifts four are ordinary and one is gems. With sixteen more there are 20
// ordinary gifts and 21 entries, so both returns wait in gift_returns although they are due.
// Rejecting f0 leaves 20 entries, the login adds one return to make 21 again, and one still waits.
TEST_F(GiftRules, AFullBoxKeepsTheReturnsUntilALoginFindsRoom) {
    client().dispatch(
        make<game::SendGiftEvent>(game::SendGiftEvent::SEND_GIFT_TO_FRIENDS, "2", std::vector<std::string>{"1", "3"}));
    play.flush();
    // Sixteen more ordinary gifts fill the box of twenty; the gems do not count.
    play.changeOnServer([](const Value& sections) {
        // The ids f0 to f15 cannot clash with the numeric ids of the seeded gifts.
        for (int i = 0; i < 16; ++i) {
            const std::string id = "f" + std::to_string(i);
            sections["gift"].set(id, parseJson(R"({"gift_id": ")" + id + R"(", "friend_id": "1", "sent_time": 1,
                "object_def_type": "material", "object_def_id": "5", "object_def_amount": 1, "status": "new"})"));
        }
    });
    play.advance(65'000);
    play.sendTasks(Value::list({task("view", "null")}));
    EXPECT_EQ(play.initialData()["gift"].size(), 21u);
    EXPECT_EQ(play.initialData()["gift_returns"].size(), 2u);

    // With room for one, a login brings the older return.
    play.sendTasks(Value::list({task("reject_gift", R"({"gift_id": "f0", "friend_id": "1"})")}));
    const Value login = play.initialData();
    EXPECT_EQ(login["gift"].size(), 21u);
    EXPECT_EQ(login["gift_returns"].size(), 1u);
}

} // namespace
} // namespace duzeva::devserver
