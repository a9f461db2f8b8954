/*
 * Plays through what a player does with a contractor's station: visiting it, collecting quest
 * rewards, being sent home when a fair ends, and opening its shop to help build. The fixture sets
 * up two contractors and their quests, and a test then dispatches a contractor event and answers
 * the waiting requests by hand. A station that the game does not have yet must be fetched first,
 * so a test either adds it beforehand or expects an extra request. Progress dialogs, screens, sent
 * requests and log messages are recorded, which lets the tests check the order of steps as well as
 * the result.
 */
#include "game/controller/contractors/CollectContractorRewardsCommand.h"
#include "game/controller/contractors/VisitContractorCommand.h"
#include "game/core/StaticContext.h"
#include "game/core/StaticObjectId.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/QuestDefinitionObjective.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/definitions/data/ShopStructure.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/shop/ShopViewData.h"
#include "game/model/station/BuildableVO.h"
#include "game/model/station/StationEvents.h"
#include "game/model/storage/StorageVO.h"
#include "runtime/Json.h"
#include "support/game/controller/ServerAnswer.h"
#include "support/game/model/StationGame.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

constexpr int MINUTE_MS = 60'000;

/// The station of contractor "1", as the server sends it: a house held in place and a rock in the way.
constexpr const char* STATION_101 = R"({"type": "contractor", "id": "100001", "contractor_def_id": "1",
    "is_main": false, "building": [{"id": "7", "def_id": "house", "x": 4, "y": 1,
    "cant_sell_and_move_at_contractor": true}], "decoration": [], "blocker": [{"id": "8", "def_id": "rock", "x": 12,
    "y": 2}], "flag": []})";

/// Contractor "1" has finished quest 1, whose rewards are 300 gold for the player and a bench at x 20 of line 1 of
/// its station, and a final quest 2 that gives 2 whistles. Contractor "3" is a fair that ends a quarter of an hour
/// into the game.
class ContractorStation : public Test {
protected:
    ContractorStation() {
        // The text goes through the formatter, so its own braces are doubled, and the single gap
        // is the end of the fair, 15 × 60 seconds after the start. Rewards 3 and 4 of the first
        // quest, a flag and the action "dance", are ones that collecting must pass over. The quest
        // of level 3 lies beyond the contractor's count of two and serves the test of the full
        // storage.
        game.addDefinitions(fmt::format(R"({{"contractor": [
            {{"id": "1", "from_level": 1, "order_id": 1, "start_time": 0, "end_time": 0, "quest_count": 2}},
            {{"id": "3", "from_level": 1, "order_id": 3, "start_time": 0, "end_time": {}, "quest_count": 1}}],
            "quest": [
            {{"id": "11", "contractor_id": "1", "quest_level": 1, "xp": 40, "final": false,
              "objective": [{{"id": "1", "action": "add", "object_def_type": "building", "object_def_id": "hut",
                              "object_additional_info": "", "amount": 1, "price": "p-hut"}}],
              "reward": [{{"id": "1", "x": 0, "y": 0, "z": 0, "context": "player", "amount": 300,
                          "reward_action": "add", "object_def_type": "material", "object_def_id": "1"}},
                        {{"id": "2", "x": 20, "y": 1, "z": 0, "context": "", "amount": 1,
                          "reward_action": "add_to_station", "object_def_type": "decoration",
                          "object_def_id": "bench"}},
                        {{"id": "3", "x": 0, "y": 0, "z": 0, "context": "", "amount": 1,
                          "reward_action": "add_to_station", "object_def_type": "flag", "object_def_id": "pennant"}},
                        {{"id": "4", "x": 0, "y": 0, "z": 0, "context": "", "amount": 1,
                          "reward_action": "dance", "object_def_type": "material", "object_def_id": "1"}}]}},
            {{"id": "12", "contractor_id": "1", "quest_level": 2, "xp": 80, "final": true, "objective": [],
              "reward": [{{"id": "1", "x": 0, "y": 0, "z": 0, "context": "player_final", "amount": 2,
                          "reward_action": "add", "object_def_type": "whistle", "object_def_id": "whistle"}}]}},
            {{"id": "13", "contractor_id": "1", "quest_level": 3, "xp": 60, "final": false, "objective": [],
              "reward": [{{"id": "1", "x": 0, "y": 0, "z": 0, "context": "player", "amount": 2,
                          "reward_action": "add_to_storage", "object_def_type": "wagon", "object_def_id": "77"}},
                        {{"id": "2", "x": 0, "y": 0, "z": 0, "context": "player", "amount": 5,
                          "reward_action": "add_to_storage", "object_def_type": "wagon", "object_def_id": "78"}}]}}],
            "wagon": [{{"id": "77", "name_loca_key": "WAGON_COACH", "is_sellable": 1, "sell_price": 5}},
                      {{"id": "78", "name_loca_key": "WAGON_HERITAGE", "is_sellable": 0}}],
            "price": [{{"id": "p-hut", "object_def_type": "building", "object_def_id": "hut", "price": "1,10"}}]}})",
                                        TestGame::START_SECONDS + 15 * 60));
        game.definitions.setting("whistle_max", 10);
        // Contractor "1" starts with its first quest finished and uncollected, and the player with
        // 50 gold and a storage of 10 places.
        game.addData(R"({"contractor": {
            "1": {"contractor_def_id": "1", "station_id": "100001", "is_finished": false,
                  "quest": {"level": 1, "is_finished": true, "progress": {"1": {"amount": 1}}}},
            "3": {"contractor_def_id": "3", "station_id": "100003", "is_finished": false,
                  "quest": {"level": 1, "is_finished": false, "progress": {}}}},
            "material": {"1": {"1": {"amount": 50}}}, "storage": {"1": {"owner_id": "1", "capacity": 10}}})");
        game.start();
        // An open contracts screen gives the tests something that a successful visit has to close
        // and a refused one has to leave.
        game.gui()->screens.push_back({ScreenName::CONTRACTS2, nullptr});
        // Requests made by the start are left out of the later counts.
        _sentAtStart = game.sentCount();
    }

    /// The server's news that contractor "1" has finished its quest at this level.
    void respondAtLevel(int level) {
        // The whole record is replaced, so the level may also be one for which no quest is
        // defined.
        respond(game, fmt::format(R"([{{"module": "contractor", "success": true, "data": {{"contractor": {{"1": {{
            "contractor_def_id": "1", "station_id": "100001", "is_finished": false,
            "quest": {{"level": {}, "is_finished": true, "progress": {{}}}}}}}}}}}}])",
                                  level));
    }

    bool logged(const std::string& text) {
        // Taking the messages empties the log, so a later call finds only what was written since.
        const auto messages = game.log.takeMessages();
        return std::ranges::any_of(messages,
                                   [&](const std::string& message) { return message.find(text) != std::string::npos; });
    }

    /// The answer to the oldest waiting request: the station of contractor "1", or a refusal.
    void answerStation(bool accepted = true) {
        // The answer lists the station under the server's id "100001", while the game keeps it as
        // "contractor_101". A refusal carries no results at all.
        const std::string station = game.stationData(STATION_101).deepCopy().toText();
        game.answer(accepted ? R"({"ok": true, "data": {"done": true, "results": [[{"module": "contractor",
                                   "success": true, "data": {"get_station_data": {"station": {"100001": )" +
                                   station + "}}}}]]}}"
                             : R"({"ok": false, "error": {"code": 1001, "message": "No."}})");
    }

    void collect(const char* type = ContractorEvent::COLLECT) { game.dispatch(make<ContractorEvent>(type, "1")); }

    std::string contractorStation() const { return game.stations()->getContractorStationUid("1"); }
    // Only the dialog opened last is looked at, and it is open as long as it is not among the
    // closed ones. A dialog closed and shown again therefore counts as open, and with none ever
    // shown the answer is false.
    bool modalOpen() const {
        const auto& gui = *game.gui();
        return !gui.progressDialogs.empty() && !gui.closedProgressDialogs.contains(gui.progressDialogs.back().get());
    }

    /// The requests sent since the game started.
    std::size_t sent() const { return game.sentCount() - _sentAtStart; }

    StationGame game;

private:
    std::size_t _sentAtStart = 0;
};

TEST_F(ContractorStation, TheFirstVisitFetchesTheStationOnceAndMakesItCurrent) {
    game.dispatch(make<ContractorEvent>(ContractorEvent::VISIT, "1"));
    ASSERT_EQ(sent(), 1U);
    EXPECT_EQ(game.field("data"), "contractor/get_station_data");
    EXPECT_EQ(game.field("station_id"), "100001");
    // The dialog covers the time until the answer, and this stops the test before it is looked up
    // as closed.
    ASSERT_THAT(game.gui()->progressDialogs, SizeIs(1));
    answerStation();
    EXPECT_FALSE(modalOpen());
    EXPECT_EQ(game.stations()->currentStationUid(), "contractor_101");
    EXPECT_THAT(game.gui()->screens, IsEmpty());

    // The player goes home first, so that the second visit has a station to change to. It finds
    // the station already loaded and sends nothing.
    game.stations()->changeCurrentStation(game.stations()->getPlayerMainStationUid());
    game.dispatch(make<ContractorEvent>(ContractorEvent::VISIT, "1"));
    EXPECT_EQ(sent(), 1U) << "The station is known now";
    EXPECT_EQ(game.stations()->currentStationUid(), "contractor_101");
}

TEST_F(ContractorStation, ARefusedStationLeavesTheScreensAndTheStationAsTheyWere) {
    const std::string before = game.stations()->currentStationUid();
    game.dispatch(make<ContractorEvent>(ContractorEvent::VISIT, "1"));
    answerStation(false);
    EXPECT_FALSE(modalOpen());
    EXPECT_EQ(game.stations()->currentStationUid(), before);
    // The contracts screen from the fixture is still there, so the player can try again from it.
    EXPECT_THAT(game.gui()->screens, SizeIs(1));

    // Nor does anything come of a contractor that the player does not have: its loading says so.
    std::vector<bool> completions;
    // The completions are kept in a list so that a command that never reports, or reports twice,
    // fails as well as one that reports success.
    game.context->executeAsyncCommandPayload<GetContractorStationCommand>(
        unowned([&](bool success) { completions.push_back(success); }),
        core::Payload().with<GetContractorStationPayload>(make<GetContractorStationPayload>("9")));
    EXPECT_THAT(completions, ElementsAre(false));
    EXPECT_EQ(sent(), 1U);
}

TEST_F(ContractorStation, CollectingGivesTheExperienceFirstAndNamesThePlacedBenchToTheServer) {
    // With the station already known, collecting goes straight to the rewards, and the only
    // request is the collection itself.
    game.addStation(STATION_101);
    game.record({PlayerModelEvent::EXPERIENCE_CHANGED, "MaterialsModelEvent.MATERIALS_UPDATED"});
    const double experience = game.player()->getExperience();
    const double gold = game.amount("1");
    collect();
    // The experience has to be announced before the materials, and two events in all means that
    // the gold is booked in a single change.
    EXPECT_THAT(game.takeEvents(), ElementsAre(PlayerModelEvent::EXPERIENCE_CHANGED, _));
    EXPECT_EQ(game.player()->getExperience(), experience + 40);
    EXPECT_EQ(game.amount("1"), gold + 300);
    const auto station = game.stations()->getStation(contractorStation());
    ASSERT_THAT(station->getAllDecorations(), SizeIs(1));
    const auto& bench = station->getAllDecorations()[0];
    EXPECT_EQ(bench->x(), 20);
    EXPECT_EQ(bench->planeIndex(), 1);
    EXPECT_THAT(station->getAllFlags(), IsEmpty()) << "A flag is no reward that a station takes";

    ASSERT_EQ(sent(), 1U);
    EXPECT_EQ(game.field("data"), "contractor/collect_reward");
    EXPECT_EQ(game.field("contractor_id"), "1");
    // The key is the id of the reward, 2, and the value the id that the client gave the new bench.
    // Only rewards placed on the station are named, so the gold does not appear.
    EXPECT_EQ(game.field("reward_instance_ids"), R"({"2":")" + bench->id() + R"("})");
    EXPECT_EQ(game.field("wallpost_timestamp"), "null");
    // The rewards are already given at this point; the dialog waits only for the server to
    // confirm.
    EXPECT_TRUE(modalOpen());
    game.answer();
    EXPECT_FALSE(modalOpen());
    // An unknown action is logged and passed over, and the other rewards of the quest are still
    // given.
    EXPECT_TRUE(logged("No handle reward.action:dance"));
}

TEST_F(ContractorStation, WhileTheStationIsFetchedTheModalStaysUntilTheCollectionIsAnswered) {
    // The station is not known here, so collecting first turns into a fetch and goes on by itself
    // when the answer arrives.
    collect();
    ASSERT_EQ(sent(), 1U);
    EXPECT_EQ(game.field("data"), "contractor/get_station_data");
    answerStation();
    // The second request follows the first answer without another event from the player.
    ASSERT_EQ(sent(), 2U);
    EXPECT_EQ(game.field("data"), "contractor/collect_reward");
    EXPECT_TRUE(modalOpen()) << "Shown again once the station's answer closed it";
    game.answer();
    EXPECT_FALSE(modalOpen());
}

TEST_F(ContractorStation, ARefusedStationOrAMissingQuestGivesNothingAndSendsNothing) {
    const double experience = game.player()->getExperience();
    collect();
    // Without the station the bench could not be placed, so the collection stops before anything
    // is given: no experience, and no request after the first.
    answerStation(false);
    EXPECT_FALSE(modalOpen());
    EXPECT_EQ(game.player()->getExperience(), experience);
    EXPECT_EQ(sent(), 1U);

    // The station is added now, so that only the missing quest of level 7 can stop the second
    // attempt.
    game.addStation(STATION_101);
    respondAtLevel(7);
    collect();
    EXPECT_FALSE(modalOpen());
    EXPECT_EQ(game.player()->getExperience(), experience);
    // Still the one request for the station from the first attempt.
    EXPECT_EQ(sent(), 1U);
    EXPECT_TRUE(logged("No quest definition to collect! contractorId: 1"));
}

TEST_F(ContractorStation, ARewardThatFindsNoRoomInTheStorageWaitsUntilThereIsSome) {
    game.addStation(STATION_101);
    respondAtLevel(3);
    // Two coaches need two places; the heritage wagons cannot be sold and take none.
    const auto storage = game.storage()->getStorage("player");
    // One free place for two coaches: the collection has to be refused as a whole, not given in
    // part.
    storage->setCapacity(storage->capacityUsed() + 1);
    const double experience = game.player()->getExperience();
    game.record({"ContractorsModelEvent.CONTRACTORS_CHANGED"});
    collect();
    EXPECT_FALSE(modalOpen());
    EXPECT_THAT(game.takeEvents(), SizeIs(1)) << "the contractor is drawn again, its reward still to collect";
    EXPECT_EQ(sent(), 0U) << "the server is not told of a reward that was not given";
    EXPECT_EQ(game.player()->getExperience(), experience);
    // Not even the one coach that would fit is stored, so the same reward can be collected in full
    // later.
    EXPECT_EQ(game.storage()->getStorageItem("player", "wagon", "77"), nullptr);
    ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::ALERT);
    EXPECT_EQ(cast<AlertData>(game.gui()->dialogs[0].data)->message,
              StaticContext::getLocalization()->getString("STORAGE_NO_ROOM_REWARD"));

    // Exactly the two places that the coaches need. The five heritage wagons must fit as well
    // without using any.
    storage->setCapacity(storage->capacityUsed() + 2);
    collect();
    EXPECT_EQ(game.player()->getExperience(), experience + 60);
    EXPECT_EQ(game.storage()->getStorageItem("player", "wagon", "77")->amountInStorage(), 2);
    EXPECT_EQ(game.storage()->getStorageItem("player", "wagon", "78")->amountInStorage(), 5);
    // Two coaches fill the two places. Had the heritage wagons counted, seven would have been
    // needed.
    EXPECT_EQ(storage->freeRoom(), 0);
    ASSERT_EQ(sent(), 1U);
    EXPECT_EQ(game.field("data"), "contractor/collect_reward");
}

TEST_F(ContractorStation, CollectingTheFinalQuestClearsTheBlockersAndUnblocksTheStation) {
    game.addStation(STATION_101);
    // Level 2 is the quest marked as final, and only that mark sets off the clearing checked
    // below.
    respondAtLevel(2);
    collect();
    const auto station = game.stations()->getStation(contractorStation());
    // The rock of the station is gone, so the whole ground is open to the player.
    EXPECT_THAT(station->getAllBlockers(), IsEmpty());
    ASSERT_THAT(station->getAllBuildings(), SizeIs(1));
    // The house was sent with the flag that holds it in place. It stays where it is but may now be
    // sold and moved.
    EXPECT_FALSE(station->getAllBuildings()[0]->cantSellAndMoveAtContractor());
    // Rewards of the context "player_final" go to the player like those of "player".
    EXPECT_EQ(game.player()->getWhistleCount(), 2);
}

TEST_F(ContractorStation, AtTheFairsStationItsEndTakesThePlayerHomeUnderTheDialog) {
    game.addStation(R"({"type": "contractor", "id": "100003", "contractor_def_id": "3", "is_main": false})");
    // Both ways to answer the dialog, confirming it and closing it, have to end the same.
    for (const char* answer : {ActionResponder::ACTION_OK, ActionResponder::ACTION_CLOSE}) {
        SCOPED_TRACE(answer);
        // The first round sends the player home, so the second has to go back to the fair before
        // it can end again.
        game.stations()->changeCurrentStation("contractor_103");
        // The answer of the first round closes the screens, so each round opens one to have
        // something to close.
        game.gui()->screens.push_back({ScreenName::SHOP, nullptr});
        // Each round lets the fair end once more.
        game.dispatch(make<ContractorEvent>(ContractorEvent::HAS_EXPIRED, "3"));
        ASSERT_THAT(game.gui()->dialogs, Not(IsEmpty()));
        const auto& dialog = game.gui()->dialogs.back();
        EXPECT_EQ(dialog.id, DialogId::CONTRACTOR_EXPIRED);
        // The change of station does not wait for the answer; only the closing of the screens
        // does.
        EXPECT_EQ(game.stations()->currentStationUid(), game.stations()->getPlayerMainStationUid());
        EXPECT_THAT(game.gui()->screens, Not(IsEmpty())) << "Until the player answers";
        // The recorded dialog has no buttons, so the answer is given by dispatching the action on
        // its responder.
        dialog.responder->onAction().dispatch(dialog.responder, answer);
        EXPECT_THAT(game.gui()->screens, IsEmpty());
    }
    // At home, nothing comes of it.
    const std::size_t dialogs = game.gui()->dialogs.size();
    // The player is at the main station after the loop, and the end of a fair elsewhere opens no
    // further dialog.
    game.dispatch(make<ContractorEvent>(ContractorEvent::HAS_EXPIRED, "3"));
    EXPECT_EQ(game.gui()->dialogs.size(), dialogs);
}

TEST_F(ContractorStation, TheFairEndsByItsClockAndIsThenNoLongerVisitedOrHelpedWith) {
    game.addStation(R"({"type": "contractor", "id": "100003", "contractor_def_id": "3", "is_main": false})");
    game.stations()->changeCurrentStation("contractor_103");
    // The edit mode belongs to the station being shown, so it has to be over before the player is
    // moved to another one.
    game.stations()->startEditMode();
    // The fair ends after 900,000 ms. One second more lets the clock pass that moment, and no
    // event is dispatched by hand.
    game.advance(15 * MINUTE_MS + 1000);
    EXPECT_FALSE(game.stations()->inEditMode()) << "Ended before the station changed";
    ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
    EXPECT_EQ(game.stations()->currentStationUid(), game.stations()->getPlayerMainStationUid());

    const std::size_t before = sent();
    // Asking for help with an objective of the ended fair brings a second dialog instead of a
    // journey: the player stays at home and nothing is sent.
    game.dispatch(make<ContractorEvent>(ContractorEvent::OBJECTIVE_DETAIL, "3",
                                        make<QuestDefinitionObjective>(parseJson(
                                            R"({"id": "1", "action": "add", "object_def_type": "building",
                                                "object_def_id": "hut", "amount": 1, "price": "p-hut"})"))));
    EXPECT_THAT(game.gui()->dialogs, SizeIs(2)) << "The contract has ended";
    EXPECT_EQ(game.stations()->currentStationUid(), game.stations()->getPlayerMainStationUid());
    EXPECT_EQ(sent(), before);
}

TEST_F(ContractorStation, HelpToBuildOpensTheContractorsShopOnceItsStationHasArrived) {
    // The shop has to exist in the database before it can be opened. Its list of collections may
    // be empty, since only its owner and prices matter here.
    game.get<IStaticDataDatabase>()->addObject(
        StaticObjectType::SHOP, make<ShopStructure>(StaticObjectId::SHOP_CONTRACTOR, R"({"collections": []})"));
    game.dispatch(make<ContractorEvent>(
        ContractorEvent::OBJECTIVE_DETAIL, "1",
        make<QuestDefinitionObjective>(parseJson(R"({"id": "1", "action": "add", "object_def_type": "building",
                                                     "object_def_id": "hut", "amount": 1, "price": "p-hut"})"))));
    // The contracts screen closes at once, while the shop waits for the station that it belongs
    // to.
    EXPECT_THAT(game.gui()->screens, IsEmpty()) << "Not before the station is there";
    answerStation();
    ASSERT_THAT(game.gui()->screens, SizeIs(1));
    const auto shop = cast<ShopViewConfig>(game.gui()->screens[0].data);
    EXPECT_EQ(shop->stationUId, "contractor_101");
    // The shop is shared by the contractors, so the owner has to be filled in for the one being
    // helped.
    EXPECT_EQ(shop->shopStructure->ownerId(), "1");
    // The price comes from the objective, so the hut is sold for what the quest asks.
    EXPECT_EQ(shop->forcedPrices, std::vector<std::string>{"p-hut"});
    EXPECT_EQ(game.stations()->currentStationUid(), "contractor_101");
}

TEST_F(ContractorStation, PlayingAgainIsTheClientsOwnAndAnnouncedEachTime) {
    game.record({ContractorEvent::PLAY_AGAIN_CONFIRMED});
    const auto contractor = game.get<IContractorsModel>()->getContractor("3");
    EXPECT_TRUE(contractor->showPlayAgain());
    game.dispatch(make<ContractorEvent>(ContractorEvent::CONFIRM_PLAY_AGAIN, "3"));
    // The second confirmation finds nothing left to change, yet it is announced again, which makes
    // two events.
    game.dispatch(make<ContractorEvent>(ContractorEvent::CONFIRM_PLAY_AGAIN, "3"));
    EXPECT_FALSE(contractor->showPlayAgain());
    EXPECT_THAT(game.takeEvents(), SizeIs(2));
    // The mark lives in the client alone, so neither a request nor a queued task may come of it.
    EXPECT_EQ(sent(), 0U);
    EXPECT_THAT(game.takeTasks(), IsEmpty());
}

} // namespace
} // namespace duzeva::game
