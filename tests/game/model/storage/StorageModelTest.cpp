/*
 * Checks how the storage model counts items, fires events and refuses bad calls. The fixture loads
 * two storages, starts the game and only then records events, so that the recorded list holds just
 * what a test causes. The tests change items through the model and read the result back from
 * counts(), the capacity used, the new-item counter or takeEvents(), which hands over the recorded
 * events and clears them.
 */
#include "game/definitions/WagonDefinition.h"
#include "game/model/storage/StorageEvents.h"
#include "runtime/Json.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

constexpr const char* UPDATED = StorageModelEvent::STORAGE_UPDATED;
constexpr const char* COUNTER = StorageModelEvent::STORAGE_NEW_ITEM_COUNTER_UPDATED;

class StorageModelTest : public testing::Test {
protected:
    StorageModelTest() {
        for (const int id : {1, 2, 3, 4}) {
            game.definitions.add(ObjectType::WAGON, {{"id", id}, {"is_sellable", id == 3 ? 0 : 1}});
        }
        // The keys a, b and c are not item ids: items are found by def_id, so record a is wagon 1.
        game.addData(R"({"storage": {"7": {"owner_id": 7, "capacity": 5}, "player": {"wagon": {
            "a": {"def_id": 1, "count_in_storage": 2, "count_total": 5, "count_for_gems": 0},
            "b": {"def_id": 2, "count_in_storage": 1, "count_total": 3, "count_for_gems": 3},
            "c": {"def_id": 3, "count_in_storage": 10, "count_total": 10, "count_for_gems": 0}}}}})");
        game.start();
        game.record({UPDATED, COUNTER});
        storage = game.storage();
    }

    Ref<WagonDefinition> wagon(const char* id) const { return game.definition<WagonDefinition>(id); }

    /// The total, the amount in storage and the amount for gems.
    std::vector<int> counts(const char* id) const {
        // The item must have a record in the player's storage, as the result is used without a
        // check.
        const auto item = storage->getStorageItem("player", "wagon", id);
        return {item->amountTotal(), item->amountInStorage(), item->amountForGems()};
    }

    TestGame game;
    Ref<IStorageModel> storage;
};

TEST_F(StorageModelTest, OnlyStoredSellableItemsThatCostNoGemsTakeRoom) {
    // Wagon 1 takes 2. Wagon 2 has 1 in storage but 3 for gems and takes 0 rather than less than
    // nothing, and wagon 3 cannot be sold.
    EXPECT_EQ(storage->getStorage("player")->capacityUsed(), 2);
    storage->setUsedItemsOffset("player", 2);
    storage->setUsedItemsOffset("player", 3);
    // Offsets add up instead of replacing each other: 2 + 2 + 3.
    EXPECT_EQ(storage->getStorage("player")->capacityUsed(), 7);

    storage->clearUsedItemsOffset("player");
    storage->addItem("player", "wagon", "4", 3, 2);
    // The 2 of wagon 1, plus the one of wagon 4's three that is not for gems.
    EXPECT_EQ(storage->getStorage("player")->capacityUsed(), 3);
    EXPECT_EQ(storage->getStorage("player")->getItemsByType("wagon").size(), 4U);
}

TEST_F(StorageModelTest, UsingAndRegisteringEachMoveOneCount) {
    storage->useItem("player", "wagon", "1", 2);
    storage->returnItem("player", "wagon", "1", 1);
    storage->addItemToRegister("player", wagon("1"), 2, 1);
    // From 5, 2, 0: using takes 2 out of storage, returning puts 1 back, and registering adds 2 to
    // the total and 1 to the gems without touching the storage.
    EXPECT_THAT(counts("1"), ElementsAre(7, 1, 1));

    storage->removeItemFromRegister("player", "wagon", "2", 2);
    EXPECT_THAT(counts("2"), ElementsAre(1, 1, 1));
    EXPECT_EQ(storage->getNewItemsCountTotal("player"), 0);
}

TEST_F(StorageModelTest, OnlyWhatThePlayerIsGivenShowsAsNew) {
    storage->addItem("7", "wagon", "1", 1);
    storage->addItem("player", "wagon", "1", 1, 0, true);
    storage->addItem("player", "wagon", "1", 2);
    // Only the third call moves the counter: the first goes to another storage, and the second
    // passes true as its last argument.
    EXPECT_THAT(game.takeEvents(), ElementsAre(UPDATED, UPDATED, UPDATED, COUNTER));

    storage->addItem("player", "wagon", "4", 1);
    EXPECT_EQ(storage->getNewItemsCountTotal("player"), 3);
    storage->removeItem("player", wagon("1"), 3);
    EXPECT_THAT(counts("1"), ElementsAre(5, 2, 0));
    // Wagon 1 had 2 new ones, so taking 3 away stops at 0 and leaves the one of wagon 4.
    EXPECT_EQ(storage->getNewItemsCountTotal("player"), 1);
    game.takeEvents();

    storage->clearNewItemsCounter("player", wagon("1"));
    storage->clearNewItemsCounter("player", wagon("4"));
    // Wagon 1 has nothing left to clear, so the two calls fire one event.
    EXPECT_THAT(game.takeEvents(), ElementsAre(COUNTER));
    EXPECT_THAT(storage->getNewItemsDefinitions("player"), IsEmpty());
}

TEST_F(StorageModelTest, ARefusedCallChangesNothing) {
    EXPECT_THROW(storage->useItem("player", "wagon", "1", 3), Exception);
    EXPECT_THAT(game.log.takeMessages(), ElementsAre(HasSubstr("New storage value is negative! storageId:player")));
    // The player has no record of wagon 4 to return anything to.
    EXPECT_THROW(storage->returnItem("player", "wagon", "4", 1), Exception);
    EXPECT_THROW(storage->removeItem("player", wagon("1"), 0), Exception);
    EXPECT_THROW(storage->addItem("player", "wagon", "1", 1, -1), Exception);
    EXPECT_THROW(storage->addItem("player", "wagon", "99", 1), Exception);
    EXPECT_THROW(storage->addItem("8", "wagon", "1", 1), Exception);
    EXPECT_THAT([&] { storage->updateStorageData(parseJson(R"({"player": {"wagon": {"a": {"def_id": 99}}}})")); },
                ThrowsMessage<Exception>("No storage item definition! objectTypeId: wagon, defId: 99"));

    EXPECT_THAT(counts("1"), ElementsAre(5, 2, 0));
    EXPECT_THAT(game.takeEvents(), IsEmpty());
}

TEST_F(StorageModelTest, TheServerReplacesOnlyTheStoragesThatItNames) {
    // The wagons come as an empty array instead of an object, and that must still clear the old
    // ones.
    storage->updateStorageData(parseJson(R"({"player": {"owner_id": "player", "capacity": 9, "wagon": []}})"));
    EXPECT_THAT(storage->getStorage("player")->getAllItems(), IsEmpty());
    EXPECT_EQ(storage->getStorage("player")->capacity(), 9);
    EXPECT_EQ(storage->getStorage("7")->capacity(), 5);
    EXPECT_THAT(game.takeEvents(), ElementsAre(UPDATED));
}

} // namespace
} // namespace duzeva::game
