/*
 * Sends the storage request through a started game and checks which filter sets the opened screen
 * is given, first outside and then inside station edit mode. The fixture registers the player's
 * filter sets and moves to the player's main station. Its helper dispatches the request and hands
 * back the view config that the GUI recorded, and the test reads the filters from that.
 */
#include "game/core/StaticObjectId.h"
#include "game/definitions/data/FiltersStructure.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/definitions/filter/FiltersSet.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/items/FiltersStructureStorage.h"
#include "game/model/storage/StorageViewConfig.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

/// A set for every kind of item, and one for the locomotives, which cannot be placed on a station.
constexpr const char* PLAYER_FILTERS = R"([
    {"id": "all", "filters": [{"id": "all", "conditions": {"where": {}}}]},
    {"id": "locomotives", "filters": [{"id": "locos", "conditions": {"where": {"object_type": "locomotive"}}}]},
    {"id": "buildings", "filters": [{"id": "houses", "conditions": {"where": {"object_type": "building"}}}]},
    {"id": "flags", "filters": [{"id": "flags", "conditions": {"where": {"object_type": "flag"}}}]}])";

class OpenStorage : public testing::Test {
protected:
    OpenStorage() {
        game.start();
        game.get<IStaticDataDatabase>()->addObject(
            StaticObjectType::FILTER, make<FiltersStructure>(StaticObjectId::STORAGE_PLAYER, PLAYER_FILTERS));
        game.stations()->changeCurrentStation(game.stations()->getPlayerMainStationUid());
    }

    Ref<StorageViewConfig> open() {
        // Old openings are dropped first, so the size check and index 0 refer to this request
        // alone and a test may open the storage repeatedly.
        game.gui()->screens.clear();
        game.dispatch(make<MainUIMediatorEvent>(MainUIMediatorEvent::REQUESTED_OPEN_STORAGE));
        EXPECT_EQ(game.gui()->screens.size(), 1);
        EXPECT_EQ(game.gui()->screens.at(0).id, ScreenName::STORAGE);
        return cast<StorageViewConfig>(game.gui()->screens.at(0).data);
    }

    TestGame game;
};

TEST_F(OpenStorage, InEditModeListsOnlyWhatCanBePlacedUnderAKeyOfItsOwn) {
    EXPECT_EQ(open()->filterDefinition->id(), "storage_player");

    game.stations()->startEditMode();
    const auto config = open();
    EXPECT_EQ(config->ownerId, "player");
    const auto filters = config->filterDefinition;
    EXPECT_EQ(filters->id(), "storage_player_buildable");
    // Four sets go in. In edit mode "buildings" stands at index 0 and "flags" at index 2, while
    // index 1 yields no set although it lies below the size of 3. A caller therefore has to check
    // the result for an index inside the range too, not only for 3 or -1.
    ASSERT_EQ(filters->getAllFiltersSet().size(), 3);
    EXPECT_EQ(filters->getFilterSet(0)->id(), "buildings");
    EXPECT_FALSE(filters->getFilterSet(1));
    EXPECT_EQ(filters->getFilterSet(2)->id(), "flags");
    EXPECT_FALSE(filters->getFilterSet(3));
    EXPECT_FALSE(filters->getFilterSet(-1));
    // Opening the storage must not end edit mode, or nothing could be placed from it.
    EXPECT_TRUE(game.stations()->inEditMode());
}

} // namespace
} // namespace duzeva::game
