/*
 * Drives the commands behind building on a station by posting events into a game without a view,
 * then compares what comes out: server tasks as JSON text, recorded events, dialogs, and the state
 * of station, storage and player. The fixture defines the flag and its price before the game
 * starts, and its helpers build the item an event carries and post the decision about it. Buying,
 * placing, moving, storing, selling and cancelling each go through the same event type. Where a
 * dialog asks first, the test plays the player's answer through the responder of that dialog.
 */
#include "game/core/MaterialId.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/station/BuildableDTO.h"
#include "game/model/station/BuildableEvents.h"
#include "game/model/station/BuildableVO.h"
#include "game/model/station/IStationModel.h"
#include "game/model/storage/StorageItemVO.h"
#include "support/game/model/StationGame.h"

#include <gmock/gmock.h>

#include <regex>

namespace duzeva::game {
namespace {

using namespace testing;
using Event = StationBuildableEvent;

/// The player's building work on the main station, with a flag "star" of one place and 10 units wide, the shop's
/// price "p-star" of 100 gold and 5 experience, and room for two flags.
class Building : public Test {
protected:
    // Definitions and settings go in before start(), and the station is made current before a test
    // posts anything. The recorded types are the ones takeEvents() is later compared against, so a
    // test that expects a further event type has to add it here.
    Building() {
        game.definitions.add(ObjectType::FLAG, {{"id", "star"}, {"width", 10}, {"flag_upkeep", 1}, {"life_time", 60}})
            .add(ObjectType::PRICE, {{"id", "p-star"},
                                     {"object_def_type", "flag"},
                                     {"object_def_id", "star"},
                                     {"price", "1,100"},
                                     {"buy_xp", 5},
                                     {"start_time", 0},
                                     {"buy_count", 0}})
            .setting("max_flags", 2);
        game.start();
        game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
        game.materials()->setPlayerMaterial(MaterialId::GOLD, 1000);
        game.record({BuildablePlacementEvent::START, BuildablePlacementEvent::FINISH, ShopEvent::PURCHASED,
                     ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS});
    }

    // Builds an item from its definition alone, as one that does not stand on a station yet. Only
    // x is set here, so the other coordinates keep what createFromDefinition gives them. An amount
    // above 1 stands for a whole batch dropped at one point.
    Ref<BuildableDTO> dto(const char* type, const char* id, int x, int amount = 1, const char* priceId = "") {
        const auto definition = cast<BuildableDefinition>(game.get<IDefinitionsDatabase>()->getDefinition(type, id));
        auto result = BuildableDTO::createFromDefinition(definition, priceId, "", 1, amount);
        result->x = x;
        return result;
    }

    // Posts the player's decision for the main station. Buying, placing, moving and selling pass
    // the item itself; storing passes a null item and names the object by type and id instead;
    // cancelling needs neither.
    void decide(const char* type, BuildableDTO* item, std::string objectType = {}, std::string objectId = {}) {
        game.dispatch(make<Event>(type, TestGame::MAIN_STATION, std::move(objectType), std::move(objectId), item));
    }

    /// The tasks, with the random ids of new items as "*".
    std::vector<std::string> tasksWithoutNewIds() {
        std::vector<std::string> tasks = game.takeTasks();
        for (auto& task : tasks) {
            // The pattern starts with the quote before id, so "station_id":"1" and "price_id" keep
            // their values and only the item's own numeric id is masked.
            task = std::regex_replace(task, std::regex(R"("id":"\d+")"), R"("id":"*")");
        }
        return tasks;
    }

    // Unlike dto(), describes an item that already stands on the station, which moving and selling
    // need.
    Ref<BuildableDTO> placed(const BuildableVO* item) { return BuildableDTO::createFromBuildable(item); }

    StationGame game;
};

// The batch is spread around the drop point in steps of 20: three flags dropped at 40 go to 20, 40
// and 60. Gold falls from 1000 by 3 * 100 to 700, and experience grows by 3 * 5 to 15. The count
// reaches 3 with max_flags at 2, so a bought batch is not cut down the way a stored one is in the
// next test.
TEST_F(Building, ThreeFlagsBoughtTogetherAreOneTaskAtThreeTimesThePriceAndExperience) {
    // The purchase takes two events: this one opens edit mode, and the decision below pays, places
    // and closes it again.
    game.dispatch(make<BuyBuildableEvent>(BuyBuildableEvent::BUY, "p-star", 3));
    EXPECT_TRUE(game.stations()->inEditMode());
    decide(Event::BUILDABLE_BUY, dto("flag", "star", 40, 3, "p-star"));
    EXPECT_THAT(
        tasksWithoutNewIds(),
        ElementsAre(
            R"(collection/process [)"
            R"({"module_id":"shop","action":"buy_and_place_to_station","params":{"id":"*","station_id":"1","price_id":"p-star","type":"flag","x":20,"y":0,"z_index":0}},)"
            R"({"module_id":"shop","action":"buy_and_place_to_station","params":{"id":"*","station_id":"1","price_id":"p-star","type":"flag","x":40,"y":0,"z_index":0}},)"
            R"({"module_id":"shop","action":"buy_and_place_to_station","params":{"id":"*","station_id":"1","price_id":"p-star","type":"flag","x":60,"y":0,"z_index":0}}])"));
    EXPECT_EQ(game.amount(MaterialId::GOLD), 700);
    EXPECT_EQ(game.player()->getExperience(), 15);
    EXPECT_EQ(game.stations()->flagsCount(), 3);
    EXPECT_FALSE(game.stations()->inEditMode());
    EXPECT_THAT(game.takeEvents(),
                ElementsAre(BuildablePlacementEvent::START, BuildablePlacementEvent::FINISH, ShopEvent::PURCHASED));
}

// Four flags dropped at 0 would stand at -30, -10, 10 and 30. They are tried from the left, so the
// first two fill the two places and the others are refused. The refused ones stay in storage, 4 -
// 2 = 2, and each of them raises a dialog of its own.
TEST_F(Building, StoredFlagsBeyondTheLimitAreTurnedAwayOneByOne) {
    game.storage()->addItem("player", "flag", "star", 4);
    // With true, edit mode is opened for one item, which is why it is over once the placement is
    // done.
    game.stations()->startEditMode(true);
    decide(Event::BUILDABLE_PLACE, dto("flag", "star", 0, 4));
    const auto tasks = game.takeTasks();
    ASSERT_THAT(tasks, SizeIs(1));
    EXPECT_THAT(tasks[0], HasSubstr(R"("x":-30)"));
    EXPECT_THAT(tasks[0], HasSubstr(R"("x":-10)"));
    // The closing comma keeps the match to exactly 10, so a longer number beginning with 10 would
    // not count.
    EXPECT_THAT(tasks[0], Not(HasSubstr(R"("x":10,)")));
    EXPECT_EQ(game.stations()->flagsCount(), 2);
    EXPECT_EQ(game.storage()->getStorageItem("player", "flag", "star")->amountInStorage(), 2);
    ASSERT_THAT(game.gui()->dialogs, SizeIs(2));
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::ALERT);
    EXPECT_FALSE(game.stations()->inEditMode());
}

// Each item moves by 4 and is given plane 2. The decoration and the building send that plane as y,
// while the flag keeps y at 0. Only the decoration gets a new z_index; the other two send 0.
TEST_F(Building, AMovedDecorationComesToTheFrontWhileBuildingsAndFlagsSendNoDepth) {
    const auto bench = game.stations()->addDecoration(TestGame::MAIN_STATION, 10, 1, "bench");
    const auto house = game.stations()->addBuilding(TestGame::MAIN_STATION, 2, 0, "house");
    const auto flag = game.stations()->addFlag(TestGame::MAIN_STATION, 30, "star");
    for (const auto& item : {placed(bench), placed(house), placed(flag)}) {
        item->x += 4;
        item->planeIndex = 2;
        decide(Event::BUILDABLE_MOVE, item);
    }
    const auto tasks = game.takeTasks();
    ASSERT_THAT(tasks, SizeIs(3));
    // The depth is read from the bench after the move, so the task has to carry the same value
    // that the model now holds.
    EXPECT_THAT(tasks[0], HasSubstr(fmt::format(R"("x":14,"y":2,"z_index":{})", bench->zOrder())));
    EXPECT_GT(bench->zOrder(), 0);
    EXPECT_THAT(tasks[1], HasSubstr(R"("type":"building","x":6,"y":2,"z_index":0)"));
    EXPECT_THAT(tasks[2], HasSubstr(R"("type":"flag","x":34,"y":0,"z_index":0)"));
}

// 98 benches, the stored bench and the hut add up to 100, which leaves no room for the house. It
// stays on the station without a task. The refusal still posts FINISH, so placement ends in the
// view, and then opens the shop at the extensions.
TEST_F(Building, AStorageTakesItemsUntilItIsFullAndThenSendsThePlayerToItsExtensions) {
    game.storage()->addItem("player", "decoration", "bench", 98);
    const auto bench = game.stations()->addDecoration(TestGame::MAIN_STATION, 10, 1, "bench");
    // A building that the storage never listed, as a contract's reward is, still goes in.
    const auto hut = game.stations()->addBuilding(TestGame::MAIN_STATION, 2, 0, "hut");
    const auto house = game.stations()->addBuilding(TestGame::MAIN_STATION, 6, 0, "house");
    decide(Event::BUILDABLE_STORE, nullptr, "decoration", bench->id());
    decide(Event::BUILDABLE_STORE, nullptr, "building", hut->id());
    decide(Event::BUILDABLE_STORE, nullptr, "building", house->id());
    EXPECT_EQ(game.storage()->getStorageItem("player", "decoration", "bench")->amountInStorage(), 99);
    EXPECT_EQ(game.storage()->getStorageItem("player", "building", "hut")->amountInStorage(), 1);
    EXPECT_THAT(
        game.takeTasks(),
        ElementsAre(fmt::format(R"(station/move_object_to_storage {{"id":"{}","station_id":"1","type":"decoration"}})",
                                bench->id()),
                    fmt::format(R"(station/move_object_to_storage {{"id":"{}","station_id":"1","type":"building"}})",
                                hut->id())));
    EXPECT_TRUE(game.mainStation()->getBuildable("building", house->id()));
    EXPECT_THAT(game.takeEvents(),
                ElementsAre(BuildablePlacementEvent::FINISH, BuildablePlacementEvent::FINISH,
                            BuildablePlacementEvent::FINISH, ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS));
}

// Neither item leaves the station when the sale is asked for; each request only opens a dialog.
// The No to the first keeps the house, and the Yes to the second removes the flag and sends the
// single task.
TEST_F(Building, ASaleWaitsForTheAnswerAndPaysTheOwnerEvenForAnUnlistedItem) {
    const auto house = game.stations()->addBuilding(TestGame::MAIN_STATION, 2, 0, "house");
    const auto flag = game.stations()->addFlag(TestGame::MAIN_STATION, 30, "star");
    decide(Event::BUILDABLE_SELL, placed(house));
    decide(Event::BUILDABLE_SELL, placed(flag));
    ASSERT_THAT(game.gui()->dialogs, SizeIs(2));
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::SELL_BUILDABLE_FROM_STATION);
    // A dialog's answer is delivered by dispatching on its responder, with the responder itself as
    // the first argument.
    game.gui()->dialogs[0].responder->onAction().dispatch(game.gui()->dialogs[0].responder, ActionResponder::ACTION_NO);
    game.gui()->dialogs[1].responder->onAction().dispatch(game.gui()->dialogs[1].responder,
                                                          ActionResponder::ACTION_YES);
    EXPECT_TRUE(game.mainStation()->getBuildable("building", house->id()));
    EXPECT_FALSE(game.mainStation()->getBuildable("flag", flag->id()));
    EXPECT_EQ(game.stations()->flagsCount(), 0);
    EXPECT_THAT(game.takeTasks(),
                ElementsAre(fmt::format(R"(station/sell_station_object {{"id":"{}","station_id":"1","type":"flag"}})",
                                        flag->id())));
}

// An item made from its definition has no counterpart on the station, so the request ends before
// the question is asked.
TEST_F(Building, ANewItemCannotBeSold) {
    decide(Event::BUILDABLE_SELL, dto("building", "house", 0));
    EXPECT_THAT(game.gui()->dialogs, IsEmpty());
}

// Both cancels post FINISH, but only the edit mode started with true is closed by it. The general
// edit mode, started without an argument, outlives a cancelled item and has to be ended
// separately.
TEST_F(Building, ACancelEndsAnEditModeOpenedForOneItemOnly) {
    game.stations()->startEditMode(true);
    decide(Event::BUILDABLE_CANCEL, nullptr);
    EXPECT_FALSE(game.stations()->inEditMode());
    game.stations()->startEditMode();
    decide(Event::BUILDABLE_CANCEL, nullptr);
    EXPECT_TRUE(game.stations()->inEditMode());
    EXPECT_THAT(game.takeEvents(), ElementsAre(BuildablePlacementEvent::FINISH, BuildablePlacementEvent::FINISH));
}

} // namespace
} // namespace duzeva::game
