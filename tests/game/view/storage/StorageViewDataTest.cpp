/*
 * Checks the data behind the storage screen without drawing it. One test parses a storage from
 * JSON, builds the screen's header from it and compares owner name, player flag and capacity. The
 * other builds two view configurations over one shared layout and compares their keys and search
 * filters. The header test puts its texts into the global StaticContext, so the headers are made
 * between setting and clearing them.
 */
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/Localization.h"
#include "game/definitions/data/FiltersStructure.h"
#include "game/model/items/FiltersStructureStorage.h"
#include "game/model/items/SearchDataProvider.h"
#include "game/model/storage/StorageVO.h"
#include "game/model/storage/StorageViewConfig.h"
#include "game/view/storage/StorageScreenDTO.h"
#include "runtime/Json.h"
#include "runtime/Value.h"
#include "support/game/definitions/TestDefinitions.h"
#include "ui/list/ListProvider.h"

#include <gtest/gtest.h>

namespace duzeva::game {
namespace {

TEST(StorageHeaderData, NamesThePlayerByTheGivenNameAndAContractorByItsDefinition) {
    TestDefinitions definitions;
    // The definition holds a text key, not a name, so "Miller's yard" takes two lookups: c7 gives
    // CONTRACTOR_MILLER, and the CSV turns that into the text.
    definitions.add(ObjectType::CONTRACTOR, {{"id", "c7"}, {"loca_name", "CONTRACTOR_MILLER"}});
    const auto database = definitions.build();
    const auto texts = make<Localization>();
    texts->parseCSV("CONTRACTOR_MILLER,Miller's yard\n");
    StaticContext::setLocalization(texts);

    struct Case {
        const char* owner;
        const char* playerName;
        const char* shown;
        bool isPlayer;
    };
    // An empty player name stays empty, with no fallback text. The id c99 has no definition, and
    // its header is still built, with an empty name.
    const Case cases[] = {{"player", "Ada", "Ada", true},
                          {"player", "", "", true},
                          {"c7", "Ada", "Miller's yard", false},
                          {"c99", "Ada", "", false}};
    for (const auto& [owner, playerName, shown, isPlayer] : cases) {
        const auto storage = StorageVO::parseFromJSON(
            parseJson(std::string(R"({"owner_id": ")") + owner + R"(", "capacity": 100})"), database);
        const auto header = StorageScreenDTO::create(*storage, playerName, *database);
        EXPECT_EQ(header->storageOwnerName, shown) << owner;
        EXPECT_EQ(header->isPlayer, isPlayer) << owner;
        EXPECT_EQ(header->capacity, 100) << owner;
    }
    // The localization is global and would otherwise outlive this test.
    StaticContext::setLocalization(nullptr);
}

TEST(StorageViewData, EachOwnerKeepsItsOwnFilterPositionsAndSearchIcons) {
    const auto layout = make<FiltersStructureStorage>(make<FiltersStructure>("storage_player", R"({"sets": []})"));
    const StorageViewConfig player(ObjectType::PLAYER, "s1", layout);
    // Same layout as the player's, so the two uids can differ only in the owner before the dash.
    const StorageViewConfig contractor("c7", "s2", layout);
    EXPECT_EQ(player.uid(), "player-storage_player");
    EXPECT_EQ(contractor.uid(), "c7-storage_player");
    EXPECT_EQ(player.searchFilterData(), SearchDataProvider::getFilterData(ObjectType::PLAYER));
    EXPECT_EQ(contractor.searchFilterData()->length(), 3);
}

} // namespace
} // namespace duzeva::game
