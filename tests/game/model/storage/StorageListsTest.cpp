/*
 * Checks how stored items are rated, ordered and listed for display. The fixture fills a test game
 * with locomotives, wagons, flags and a bulk definition but leaves the start to the tests, because
 * some of them add storage data first. The earlier tests rate locomotives and compare items
 * directly; the later ones take records from the player's storage, turn them into DTOs and check
 * the order or choice of the resulting lists. Items are told apart by definition id, so the ids in
 * the constructor must agree with those in the tests' JSON.
 */
#include "game/definitions/BulkDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/filter/FilterItem.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/ItemDTOFactoty.h"
#include "game/model/station/StationVO.h"
#include "game/model/storage/StorageHelper.h"
#include "game/model/storage/StorageItemsComparator.h"
#include "game/model/storage/StorageSorter.h"
#include "runtime/Json.h"
#include "runtime/Sort.h"
#include "support/game/model/TestGame.h"
#include "ui/list/ListProvider.h"

#include <gmock/gmock.h>
#include <set>

namespace duzeva::game {
namespace {

using namespace testing;

// One locomotive and the rating it should get. The expected charge is the tax times a factor that
// depends on the row: a tax of 10 becomes 40 for era 82 and 50 for era 83, while the other rows
// keep the tax as it is.
struct PowerCase {
    const char* era;
    int oldEra;
    int level;
    int power;
    int tax;
    double expectedPower;
    double expectedCharge;
};

/// Locomotives 1 and up are those of the cases; wagons 20 (cargo, bonus 5), 21 (xp, bonus 9) and 22 (cargo, no sale).
class StorageLists : public Test {
protected:
    // The last two rows differ only in tax, so that a tie in power has to be settled by the
    // charge. New rows belong at the end, since the tests refer to rows by index.
    static constexpr PowerCase CASES[] = {
        {"82", 2, 3, 1000, 10, 6160, 40}, {"144", 4, 2, 500, 10, 3960, 10}, {"581", 5, 1, 800, 10, 9600, 10},
        {"83", 3, 1, 100, 10, 150, 50},   {"81", 1, 1, 140, 10, 140, 10},   {"81", 1, 1, 140, 5, 140, 5},
    };

    StorageLists() {
        int id = 1;
        std::set<std::string> eraLevels;
        for (const PowerCase& c : CASES) {
            const std::string eraLevel = std::string(c.era) + "_" + std::to_string(c.level);
            // Rows can share an era level, as the last two share 81_1; insert then returns false
            // and the level is defined only once.
            if (eraLevels.insert(eraLevel).second) {
                game.definitions.add(ObjectType::ERA_LEVEL, {{"id", eraLevel}, {"era_id", c.era}, {"level", c.level}});
            }
            // Ids count up from 1 in row order, which is what loco() relies on.
            game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", id++},
                                                          {"era_id", c.oldEra},
                                                          {"locomotive_era_id", c.era},
                                                          {"locomotive_era_level", c.level},
                                                          {"power", c.power},
                                                          {"dispatch_tax", c.tax}});
        }
        game.definitions.add(ObjectType::WAGON, {{"id", 20},
                                                 {"wagon_type", "cargo"},
                                                 {"cy_ordering_total_bonus", 5},
                                                 {"sell_price", 5},
                                                 {"is_sellable", 1}});
        game.definitions.add(
            ObjectType::WAGON,
            {{"id", 21}, {"wagon_type", "xp"}, {"cy_ordering_total_bonus", 9}, {"sell_price", 9}, {"is_sellable", 1}});
        game.definitions.add(ObjectType::WAGON, {{"id", 22}, {"wagon_type", "cargo"}, {"is_sellable", 0}});
        game.definitions.add(ObjectType::FLAG, {{"id", 30}, {"sell_price", 1}});
        game.definitions.add(ObjectType::FLAG, {{"id", 31}, {"sell_price", 1}});
        game.definitions.add("bulk", {{"id", 40}});
    }

    // Takes an index into CASES: row 0 is locomotive 1.
    Ref<LocomotiveDefinition> loco(int index) const {
        return game.definition<LocomotiveDefinition>(std::to_string(index + 1));
    }
    Ref<BaseItemDTO> dto(const std::string& type, const std::string& id) const {
        return ItemDTOFactoty::createDTO(game.get<IDefinitionsDatabase>()->getDefinition(type, id), ObjectType::PLAYER,
                                         nullptr, nullptr);
    }

    TestGame game;
};

TEST_F(StorageLists, RateLocomotivesByEraLevelAndPower) {
    game.start();
    for (int index = 0; index < static_cast<int>(std::size(CASES)); ++index) {
        EXPECT_DOUBLE_EQ(StorageSorter::getPower(loco(index)), CASES[index].expectedPower) << CASES[index].era;
        EXPECT_DOUBLE_EQ(StorageSorter::getCharge(loco(index)), CASES[index].expectedCharge) << CASES[index].era;
    }
    // Electric 100 rates 150 against steam 140, and of two equal ones the cheaper to send goes first.
    EXPECT_EQ(StorageSorter::sortLoco(loco(3), loco(4)), -1);
    // Both rate 140, so the charge decides: 10 against 5 gives 1, which puts the second one first.
    EXPECT_EQ(StorageSorter::sortLoco(loco(4), loco(5)), 1);
    EXPECT_EQ(StorageSorter::sortLoco(loco(5), loco(5)), 0);
}

TEST_F(StorageLists, SortsByKindAndLeavesItemsOfDifferentKindsEqual) {
    game.start();
    const auto cargo = dto(ObjectType::WAGON, "20");
    const auto xp = dto(ObjectType::WAGON, "21");
    // The result is a difference and not just a sign: 9 for wagon 21 less 5 for wagon 20 gives 4,
    // and being positive it puts wagon 21 first.
    EXPECT_EQ(StorageItemsComparator::compare(cargo, xp), 4);
    EXPECT_EQ(StorageItemsComparator::compare(cargo, dto(ObjectType::LOCOMOTIVE, "1")), 0);

    // Equality does not carry over here: wagon 20 equals locomotive 5, which equals wagon 21, yet
    // 21 goes before 20. The final order therefore depends on which pairs the sort compares, and
    // the test asks only that four items remain.
    std::vector<Ref<BaseItemDTO>> items = {cargo, dto(ObjectType::LOCOMOTIVE, "5"), xp,
                                           dto(ObjectType::LOCOMOTIVE, "4")};
    stableSort(items, [](const Ref<BaseItemDTO>& a, const Ref<BaseItemDTO>& b) {
        return StorageItemsComparator::compare(a, b);
    });
    EXPECT_THAT(items, SizeIs(4));
}

TEST_F(StorageLists, FindTheStoredRecordsOfAnItemOrOfAPacksItem) {
    game.addData(R"({"storage": {"player": {"owner_id": "player", "capacity": 10,
        "wagon": {"20": {"def_id": "20", "count_total": 1, "count_in_storage": 0}}}}})");
    game.start();
    const auto storage = game.storage()->getStorage(ObjectType::PLAYER);
    // No definition gives no list at all, while a pack without an item gives an empty list.
    // Callers have to tell the two apart before they dereference the result.
    EXPECT_EQ(StorageHelper::getStorageItems(storage, nullptr), std::nullopt);
    EXPECT_THAT(*StorageHelper::getStorageItems(storage, game.definition<BulkDefinition>("40")), IsEmpty());
    EXPECT_THAT(*StorageHelper::getStorageItems(storage, game.definition<WagonDefinition>("20")), SizeIs(1));
    EXPECT_THAT(*StorageHelper::getStorageItemsById(storage, ObjectType::WAGON, "20"), SizeIs(1));
    EXPECT_EQ(StorageHelper::getStorageItemsById(storage, ObjectType::WAGON, "404"), std::nullopt);
    // Wagon 20 has a record, so the lookups above find it, but none of it is in storage, so it is
    // not listed here.
    EXPECT_THAT(StorageHelper::getAllItemsForStorage(storage, {}), IsEmpty());
}

TEST_F(StorageLists, ListFlagsThenWhatSellsThenTheRestAndMarkNewItems) {
    game.addData(R"({"storage": {"player": {"owner_id": "player", "capacity": 10,
        "wagon": {"22": {"def_id": "22", "count_total": 1, "count_in_storage": 1},
                  "20": {"def_id": "20", "count_total": 1, "count_in_storage": 1},
                  "21": {"def_id": "21", "count_total": 1, "count_in_storage": 1}},
        "flag": {"30": {"def_id": "30", "count_total": 1, "count_in_storage": 1},
                 "31": {"def_id": "31", "count_total": 1, "count_in_storage": 1}},
        "locomotive": {"1": {"def_id": "1", "count_total": 1, "count_in_storage": 0}}}}})");
    game.start();
    // Added through the model, because what comes with the loaded data does not count as new.
    game.storage()->addItem(ObjectType::PLAYER, ObjectType::WAGON, "20", 1);
    const auto storage = game.storage()->getStorage(ObjectType::PLAYER);

    const auto provider = StorageHelper::getAllInList(storage, 5, 5, game.storage());
    std::vector<std::string> order;
    for (int index = 0; index < provider->length(); ++index) {
        order.push_back(as<BaseItemDTO>(provider->getItemAt(index).object())->objectDefinitionId());
    }
    // After the flags come 21 and 20, which sell at 9 and 5, and then 22, which cannot be sold.
    // Locomotive 1 is missing because none of it is in storage.
    EXPECT_THAT(order, ElementsAre("31", "30", "21", "20", "22"));
    const auto flag = as<BaseItemDTO>(provider->getItemAt(0).object());
    // The list was built with 5 and 5, under which a flag cannot be used. With 4 and 5 it can, and
    // the update changes the same item in place.
    EXPECT_FALSE(flag->canUse());
    StorageHelper::updateFlags(flag, 4, 5);
    EXPECT_TRUE(flag->canUse());
    EXPECT_EQ(as<BaseItemDTO>(provider->getItemAt(3).object())->watermarkIcon(), "new_mark");

    // Looked up before the removal, which moves wagon 22 from index 4 to 3.
    EXPECT_EQ(StorageHelper::getCurrentDataProviderDTOIndex(provider, ObjectType::WAGON, "22"), 4);
    StorageHelper::removeItemListData(provider, ObjectType::WAGON, "21");
    // An id that is not in the list is ignored, so the length falls from 5 to 4 and no further.
    StorageHelper::removeItemListData(provider, ObjectType::WAGON, "404");
    EXPECT_EQ(provider->length(), 4);
}

TEST_F(StorageLists, AStationListsWhatItsFilterAndTierLetThrough) {
    game.addData(R"({"storage": {"player": {"owner_id": "player", "capacity": 10,
        "locomotive": {"1": {"def_id": "1", "count_total": 1, "count_in_storage": 1},
                       "4": {"def_id": "4", "count_total": 1, "count_in_storage": 1}},
        "wagon": {"20": {"def_id": "20", "count_total": 1, "count_in_storage": 1}}}}})");
    game.start();
    const auto storage = game.storage()->getStorage(ObjectType::PLAYER);
    const auto station = game.stations()->getStation(TestGame::MAIN_STATION);
    const auto items = StorageHelper::getAllItemsForStorage(storage, {});
    const auto ids = [](const StorageHelper::DTOs& dtos) {
        std::vector<std::string> listed;
        for (const auto& dto : dtos) {
            listed.push_back(dto->objectDefinitionId());
        }
        return listed;
    };
    // Tier 3 keeps locomotive 1, of level 3, and drops locomotive 4, of level 1. Wagon 20 has no
    // level and stays.
    EXPECT_THAT(ids(StorageHelper::createStorageDTOs(items, station, 0, 5, 3, nullptr, nullptr)),
                ElementsAre("1", "20"));
    const auto locomotives =
        make<FilterItem>(parseJson(R"({"id": "l", "conditions": {"where": {"object_type": "locomotive"}}})"));
    // Tier 0 holds back neither locomotive, and the filter's object type drops the wagon.
    EXPECT_THAT(ids(StorageHelper::createStorageDTOs(items, station, 0, 5, 0, locomotives, nullptr)),
                ElementsAre("1", "4"));
}

} // namespace
} // namespace duzeva::game
