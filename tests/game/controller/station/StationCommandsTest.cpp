/*
 * Posts the actions on a whole buildline, on expired flags and on items in storage, and checks
 * positions, amounts, gold and tasks. Buildline actions need edit mode, a chosen buildline and a
 * Yes in the dialog, in that order, so the fixture starts with edit mode on and answer() replies
 * to the latest dialog. Actions from storage are posted directly and are limited by what the
 * storage holds and by the flag and decoration limits. Events are recorded only after the fixture
 * has opened edit mode, so its own start does not appear in the results.
 */
#include "game/core/MaterialId.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/station/BuildableEvents.h"
#include "game/model/station/BuildableVO.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/storage/StorageEvents.h"
#include "game/model/storage/StorageItemVO.h"
#include "support/game/model/StationGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// The main station 37 cells wide, in edit mode, with the building "shed" of 4 cells and the decoration "statue",
/// which sells for 150.
class StationActions : public Test {
protected:
    // A decoration limit of 1 means that one standing statue already uses it up. The flag "free"
    // has no upkeep, so it takes none of the ten flag places. The station is added after start()
    // and must exist before it is made current.
    StationActions() {
        game.definitions.add(ObjectType::BUILDING, {{"id", "shed"}, {"content_width", 4}, {"sell_price", 90}})
            .add(ObjectType::DECORATION, {{"id", "statue"}, {"width", 20}, {"sell_price", 150}})
            .add(ObjectType::FLAG, {{"id", "free"}, {"width", 10}, {"flag_upkeep", 0}})
            .setting("max_flags", 10)
            .setting(GameSettingId::DECO_LIMIT, 1);
        game.start();
        game.addStation(R"({"width": 37})");
        game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
        game.stations()->startEditMode();
        game.record({BuildablePlacementEvent::START, BuildablePlacementEvent::FINISH});
    }

    // The buildline travels in a field of the event and not in its constructor, so it has to be
    // set before the dispatch.
    void onBuildline(const char* type, int buildline) {
        const auto event = make<StationEvent>(type, TestGame::MAIN_STATION);
        event->selectedBuildline = buildline;
        game.dispatch(event);
    }

    // Replies to the dialog opened last, so at least one must have been opened; an older dialog
    // can no longer be answered this way.
    void answer(const char* action) {
        const auto responder = game.gui()->dialogs.back().responder;
        responder->onAction().dispatch(responder, action);
    }

    // Looks the building up again by id, so the position compared is the one the station holds
    // now.
    int x(const BuildableVO* building) const {
        return game.mainStation()->getBuildable("building", building->id())->x();
    }

    StationGame game;
};

// Half of 37, rounded down, is 18. Packing left starts at -18, and the next shed follows 4 cells
// on at -14. Packing right ends at 18, so the last shed starts at 18 - 4 = 14 and the one before
// it at 10. The order of the sheds stays the same both ways, and all new positions go out in one
// task.
TEST_F(StationActions, ABuildlinePacksLeftAndRightInItsOrder) {
    const auto left = game.stations()->addBuilding(TestGame::MAIN_STATION, 3, 1, "shed");
    const auto right = game.stations()->addBuilding(TestGame::MAIN_STATION, 10, 1, "shed");
    onBuildline(StationEvent::ALIGN_LEFT, 1);
    answer(ActionResponder::ACTION_YES);
    EXPECT_EQ(x(left), -18);
    EXPECT_EQ(x(right), -14);
    EXPECT_THAT(
        game.takeTasks(),
        ElementsAre(fmt::format(
            R"(station/move_station_objects {{"station_id":"1","items":{{"{}":-18,"{}":-14}},"type":"building"}})",
            left->id(), right->id())));

    onBuildline(StationEvent::ALIGN_RIGHT, 1);
    answer(ActionResponder::ACTION_YES);
    EXPECT_EQ(x(left), 10);
    EXPECT_EQ(x(right), 14);
    game.takeTasks();
    // Packing right a second time moves nothing, so no task is sent although the question was
    // answered with Yes.
    onBuildline(StationEvent::ALIGN_RIGHT, 1);
    answer(ActionResponder::ACTION_YES);
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    EXPECT_THAT(game.takeEvents(), Each(BuildablePlacementEvent::FINISH));
}

// Of the four requests only the second opens a dialog: the first has no buildline, and the last
// two come after edit mode has ended. The No leaves the shed at 3 and sends nothing.
TEST_F(StationActions, NothingHappensOutsideEditModeOrWithoutABuildlineOrAYes) {
    const auto shed = game.stations()->addBuilding(TestGame::MAIN_STATION, 3, 1, "shed");
    onBuildline(StationEvent::ALIGN_LEFT, StationEvent::NO_BUILDLINE);
    EXPECT_THAT(game.gui()->dialogs, IsEmpty());
    onBuildline(StationEvent::ALIGN_LEFT, 1);
    answer(ActionResponder::ACTION_NO);
    game.stations()->endEditMode();
    onBuildline(StationEvent::ALIGN_LEFT, 1);
    onBuildline(StationEvent::STREET_TO_STORAGE, 1);
    EXPECT_THAT(game.gui()->dialogs, SizeIs(1));
    EXPECT_EQ(x(shed), 3);
    EXPECT_THAT(game.takeTasks(), IsEmpty());
}

// The statue on buildline 2 stays where it is, so only one statue reaches the storage. Buildings
// and decorations go out in a single task with separate id fields.
TEST_F(StationActions, ABuildlineGoesToStorageWholeEvenWithItemsTheStorageNeverListed) {
    const auto shed = game.stations()->addBuilding(TestGame::MAIN_STATION, 3, 1, "shed");
    const auto statue = game.stations()->addDecoration(TestGame::MAIN_STATION, 40, 1, "statue");
    game.stations()->addDecoration(TestGame::MAIN_STATION, 40, 2, "statue");
    onBuildline(StationEvent::STREET_TO_STORAGE, 1);
    answer(ActionResponder::ACTION_YES);
    EXPECT_EQ(game.storage()->getStorageItem("player", "building", "shed")->amountInStorage(), 1);
    EXPECT_EQ(game.storage()->getStorageItem("player", "decoration", "statue")->amountInStorage(), 1);
    EXPECT_THAT(
        game.takeTasks(),
        ElementsAre(fmt::format(
            R"(station/move_objects_to_storage {{"station_id":"1","building_ids":"{}","decoration_ids":"{}","contractor_def_id":null}})",
            shed->id(), statue->id())));
}

// 100 sheds fill the storage, so the player gets an error alert at once in place of the question,
// and there is nothing to confirm.
TEST_F(StationActions, AFullStorageTakesNoBuildline) {
    game.storage()->addItem("player", "building", "shed", 100);
    game.stations()->addBuilding(TestGame::MAIN_STATION, 3, 1, "shed");
    onBuildline(StationEvent::STREET_TO_STORAGE, 1);
    ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
    EXPECT_EQ(cast<AlertData>(game.gui()->dialogs[0].data)->alertType, AlertData::ERROR);
}

// The flags are added straight to the station with ids of the test's choosing, which makes the
// tasks predictable. Of the two registered pennants one expires, so the total falls to 1. The flag
// that is not registered has no total to lower but is reported all the same, and the order of the
// two reports is left open.
TEST_F(StationActions, AnExpiredFlagIsReportedWhetherOrNotTheStorageListsIt) {
    const auto pennant = game.get<IDefinitionsDatabase>()->getDefinition("flag", "pennant");
    game.storage()->addItemToRegister("player", pennant, 2);
    game.mainStation()->addFlag("listed", "pennant", 0, 0);
    game.mainStation()->addFlag("unlisted", "free", 0, 0);
    game.advance(10'000);
    EXPECT_EQ(game.storage()->getStorageItem("player", "flag", "pennant")->amountTotal(), 1);
    EXPECT_THAT(game.takeTasks(),
                UnorderedElementsAre(R"(station/flag_expired {"station_id":"1","flag_id":"listed"})",
                                     R"(station/flag_expired {"station_id":"1","flag_id":"unlisted"})"));
}

// The amount is cut down to whole items: 3.7 becomes 3, which brings 3 * 150 = 450 gold and leaves
// 5 - 3 = 2 statues. The request to sell a material changes no gold and sends no task.
TEST_F(StationActions, SellingFromStoragePaysTheOwnerForWhatLeavesIt) {
    game.storage()->addItem("player", "decoration", "statue", 5);
    const double gold = game.amount(MaterialId::GOLD);
    game.dispatch(make<StorageEvent>(StorageEvent::SELL_ITEM, "decoration", "statue", "player", 3.7));
    game.dispatch(make<StorageEvent>(StorageEvent::SELL_ITEM, "material", "1", "player", 2));
    EXPECT_EQ(game.amount(MaterialId::GOLD), gold + 450);
    EXPECT_EQ(game.storage()->getStorageItem("player", "decoration", "statue")->amountInStorage(), 2);
    EXPECT_THAT(
        game.takeTasks(),
        ElementsAre(
            R"(shop/sell_object_from_storage {"storage_id":"player","type":"decoration","def_id":"statue","amount":3})"));
}

// Edit mode is ended first, because the fixture opened it and the test has to see that placing an
// item opens it again. Two requests are accepted with a START each, the shed and the pennants; the
// other two end in a dialog each.
TEST_F(StationActions, PlacingFromStorageChecksTheFlagAndDecorationLimits) {
    game.stations()->endEditMode();
    game.dispatch(make<StorageEvent>(StorageEvent::PLACE_ITEM_TO_STATION, "flag", "free", "player", 1));
    game.dispatch(make<StorageEvent>(StorageEvent::PLACE_ITEM_TO_STATION, "building", "shed", "player", 1));
    EXPECT_TRUE(game.stations()->inEditMode());
    game.stations()->endEditMode();
    game.stations()->addDecoration(TestGame::MAIN_STATION, 40, 1, "statue");
    game.dispatch(make<StorageEvent>(StorageEvent::PLACE_ITEM_TO_STATION, "decoration", "statue", "player", 1));
    game.dispatch(make<StorageEvent>(StorageEvent::PLACE_ITEM_TO_STATION, "flag", "pennant", "player", 5));
    // The flag that takes no place, and the decoration beyond the limit, are refused; five flags need one place.
    EXPECT_THAT(game.takeEvents(), ElementsAre(BuildablePlacementEvent::START, BuildablePlacementEvent::START));
    EXPECT_THAT(game.gui()->dialogs, SizeIs(2));
}

} // namespace
} // namespace duzeva::game
