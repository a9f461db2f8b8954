/*
 * Runs the shop and storage searches over the same three named items. The shop search takes price
 * ids and returns price ids, while the storage search takes view models and returns them. Both
 * accept an optional list of types that selects and orders the results. The shop search also
 * depends on the global environment setting, which the tests change and the fixture puts back.
 */
#include "game/core/Config.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/Localization.h"
#include "game/model/items/ItemDTOFactoty.h"
#include "game/model/items/LocoItemDTO.h"
#include "game/model/items/ShopSearchService.h"
#include "game/model/items/StorageSearchService.h"
#include "support/game/model/ShopGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// Prices 1 to 3 sell "Žltý Express" (locomotive 7, in the "Coal set"), the "Red wagon" 8 and "Yellow house" 9; 4
/// sells a wagon that does not exist.
class Search : public Test {
protected:
    Search() {
        game.definitions.add(ObjectType::LOCOMOTIVE, {{"id", 7}, {"name_loca_key", "L7"}});
        game.definitions.add(ObjectType::WAGON, {{"id", 8}, {"name_loca_key", "W8"}});
        game.definitions.add(ObjectType::DECORATION, {{"id", 9}, {"name_loca_key", "D9"}});
        game.definitions.add("train_set",
                             {{"id", "s"}, {"locomotive_def_id", 7}, {"bonus", 10}, {"name_loca_key", "SET"}});
        game.price("1", ObjectType::LOCOMOTIVE, "7", "1,1");
        game.price("2", ObjectType::WAGON, "8", "1,1");
        game.price("3", ObjectType::DECORATION, "9", "1,1");
        game.price("4", ObjectType::WAGON, "404", "1,1");
        game.start();
        cast<Localization>(StaticContext::getLocalization())
            ->parseCSV("L7,Žltý Express\nW8,Red wagon\nD9,Yellow house\nSET,Coal set");
    }

    // The environment is static and outlives the fixture, so leaving it changed would affect tests
    // that run later in the same process.
    ~Search() override { Config::ENVIRONMENT = _environment; }

    ShopGame game;

private:
    // This copy is taken before the test body runs, and so before the test assigns its own
    // environment.
    std::string _environment = Config::ENVIRONMENT;
};

// Results keep the order of the candidates, and price 1 appears once although it is listed twice.
// "coal" finds the locomotive through its set name. Price 4 is logged and skipped because its
// wagon has no definition. In a live environment the id 7 is not searched.
TEST_F(Search, TheShopFindsNamesInAnyCaseOncePerPrice) {
    Config::ENVIRONMENT = "live";
    const std::vector<std::string> candidates = {"3", "1", "2", "4", "1"};
    EXPECT_THAT(ShopSearchService::find("žltý", candidates), ElementsAre("1"));
    EXPECT_THAT(ShopSearchService::find("coal", candidates), ElementsAre("1"));
    EXPECT_THAT(ShopSearchService::find("LL", candidates), ElementsAre("3"));
    EXPECT_THAT(ShopSearchService::find("", candidates), ElementsAre("3", "1", "2"));
    EXPECT_THAT(ShopSearchService::find("7", candidates), IsEmpty());
    EXPECT_THAT(game.log.takeMessages(), Contains(HasSubstr("Definition not exist priceDef.id:4")));
}

TEST_F(Search, TheShopGroupsByTypeAndOutsideALiveBuildFindsIds) {
    Config::ENVIRONMENT = "dev";
    const std::vector<std::string> candidates = {"3", "2", "1"};
    // Types decide the order here: locomotive price 1 comes before decoration price 3, although
    // the candidates list 3 first. The wagon also has an "e" in its name but is left out because
    // its type is not asked for.
    EXPECT_THAT(ShopSearchService::find("E", candidates, {ObjectType::LOCOMOTIVE, ObjectType::DECORATION}),
                ElementsAre("1", "3"));
    // Outside live the id follows the name directly in the searched text, so "Express" and 7 match
    // as one word.
    EXPECT_THAT(ShopSearchService::find("EXPRESS7", candidates), ElementsAre("1"));
}

TEST_F(Search, TheStorageFindsItemsByNameAndEveryTrainPartByItsSetList) {
    const auto item = [&](const std::string& type, const std::string& id) {
        return ItemDTOFactoty::createDTO(game.get<IDefinitionsDatabase>()->getDefinition(type, id), ObjectType::PLAYER,
                                         nullptr, nullptr);
    };
    const auto loco = item(ObjectType::LOCOMOTIVE, "7");
    const auto wagon = item(ObjectType::WAGON, "8");
    const auto house = item(ObjectType::DECORATION, "9");
    const StorageSearchService::Items items = {house, loco, wagon, house};
    EXPECT_THAT(StorageSearchService::find("žltý", items), ElementsAre(loco));
    // The bracket opens the set list, which wagons carry even when they belong to no set. The
    // decoration has none and is not found.
    EXPECT_THAT(StorageSearchService::find("[", items), ElementsAre(loco, wagon));
    EXPECT_THAT(StorageSearchService::find("[coal set (+10%)]", items), ElementsAre(loco));
    // Unlike the shop search, this one keeps duplicates: the house is in the list twice and is
    // returned twice.
    EXPECT_THAT(StorageSearchService::find("yellow", items), ElementsAre(house, house));
    EXPECT_THAT(StorageSearchService::find("e", items, {ObjectType::WAGON, ObjectType::LOCOMOTIVE}),
                ElementsAre(wagon, loco));
}

} // namespace
} // namespace duzeva::game
