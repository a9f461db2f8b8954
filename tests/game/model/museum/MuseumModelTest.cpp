/*
 * Covers the museum's collection of locomotives, its levels and rewards, and the question of
 * whether a locomotive can be bought. The collected ids are loaded as one comma-separated text,
 * and the number collected decides the level. Buying depends on the special offers and on the
 * shop's subcategories, so some tests add prices before starting the game. Locomotives are asked
 * for by era, with "81" for steam and "82" for diesel.
 */
#include "game/model/museum/MuseumModel.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/MuseumLevelDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/model/museum/MuseumEvents.h"
#include "game/model/shop/ISpecialOfferModel.h"
#include "runtime/Json.h"
#include "support/game/model/ShopGame.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Locomotives 1 to 3 are steam and 4 is diesel; 5 has no place in the museum. Levels begin at 0, 2 and 4 of them.
class MuseumModelTest : public testing::Test {
protected:
    MuseumModelTest() {
        for (const int id : {1, 2, 3, 4, 5}) {
            game.definitions.add(ObjectType::LOCOMOTIVE,
                                 {{"id", id}, {"era_id", id == 4 ? 2 : 1}, {"is_in_museum", id == 5 ? 0 : 1}});
        }
        // The levels are added out of order, so the model can't depend on the order of the
        // definitions.
        for (const int level : {3, 1, 2}) {
            game.definitions.add(ObjectType::MUSEUM_LEVEL, {{"id", level},
                                                            {"level", level},
                                                            {"count_from", (level - 1) * 2},
                                                            {"reward_type", "whistle"},
                                                            {"reward_amount", 1}});
        }
    }

    // The collection has to be in the initial data before the game starts, as the model takes its
    // first contents from there.
    Ref<MuseumModel> start(const std::string& collected) {
        game.initialData["museum2"].set("data", collected);
        game.start();
        return game.get<MuseumModel>();
    }

    Ref<LocomotiveDefinition> loco(const char* id) const { return game.definition<LocomotiveDefinition>(id); }

    /// An offer of these prices that lasts a minute from now.
    static Value offerOf(std::string_view prices) {
        // Doubled braces are how fmt writes a literal brace, so the result is a plain JSON object.
        // The prices are inserted as ready JSON, for example "[11, 99, 10]".
        return parseJson(fmt::format(R"({{"start_time": {}, "end_time": {}, "prices": {}}})", TestGame::START_TIME,
                                     TestGame::START_TIME + 60'000, prices));
    }

    ShopGame game;
};

// The gap between the two commas is read as an empty id, which is logged and skipped without
// losing the 5 after it.
TEST_F(MuseumModelTest, SortsTheLoadedCollectionAndSkipsUnknownIds) {
    const auto museum = start("4,,5");
    EXPECT_THAT(game.log.takeMessages(), testing::Contains(HasSubstr("Locomotive with this id:'' not exist!")));
    EXPECT_THAT(museum->getLocomotives("", MuseumModel::COLLECTED), ElementsAre(loco("4"), loco("5")));
    EXPECT_THAT(museum->getLocomotives("82", MuseumModel::ALL), ElementsAre(loco("4")));
    EXPECT_THAT(museum->getLocomotives("82", MuseumModel::UNCOLLECTED), IsEmpty());

    std::vector<std::string> rows;
    for (const auto& row : museum->getStatisticsItems()) {
        rows.push_back(fmt::format("{}/{}", row->currentValue, row->maxValue));
    }
    // The first row is the total and the rest are the eras. Locomotive 5 counts as collected but
    // not towards the maximum, since it has no place in the museum. That gives 2 of 4 overall and
    // 1 of 3 for steam, where the 1 is locomotive 5 itself.
    EXPECT_THAT(rows, ElementsAre("2/4", "1/3", "1/1", "0/0", "0/0", "0/0", "0/0", "0/0"));
}

// A duplicate, a locomotive outside the museum and null are all refused with false, and none of
// them sends an event. The one successful addition makes two collected, which is where level 2
// begins.
TEST_F(MuseumModelTest, ALocomotiveIsCollectedOnceAndIsNewUntilSeen) {
    const auto museum = start("1");
    game.record({MuseumModelEvent::NEW_LOCOS_COUNT_CHANGED});
    EXPECT_TRUE(museum->addLoco(loco("2")));
    EXPECT_FALSE(museum->addLoco(loco("2")));
    EXPECT_FALSE(museum->addLoco(loco("5")));
    EXPECT_FALSE(museum->addLoco(nullptr));

    EXPECT_EQ(game.takeEvents().size(), 1U);
    EXPECT_EQ(museum->currentMuseumLevel(), 2);
    EXPECT_THAT(museum->getLocomotives("81", MuseumModel::UNCOLLECTED), ElementsAre(loco("3")));
    EXPECT_TRUE(museum->isNewLoco(loco("2")));
    // Resetting clears the mark for new locomotives but leaves the collection as it is.
    museum->resetNewLocosInMuseum();
    EXPECT_FALSE(museum->isNewLoco(loco("2")));
    EXPECT_TRUE(museum->hasLoco(loco("2")));
}

TEST_F(MuseumModelTest, RewardsAreClaimedInOrderOneLevelBehind) {
    const auto museum = start("1,2,3,4");
    std::vector<int> claimed;
    game.context->dispatcher()->addEventListener(
        MuseumModelEvent::MUSEUM_LEVEL_REWARD_CLAIMED,
        unowned([&](MuseumModelEvent* event) { claimed.push_back(event->museumLevel->level()); }));
    // Four locomotives reach level 3. Claims go through levels 1 and 2, and the third is refused
    // because the current level itself can't be claimed yet. The refusal is logged and doesn't
    // throw.
    for (int i = 0; i < 3; ++i) {
        museum->claimMuseumLevelReward();
    }
    EXPECT_THAT(claimed, ElementsAre(1, 2));
    EXPECT_THAT(game.log.takeMessages(), ElementsAre(HasSubstr("Cannot claim level! confirmedLevel:2 currentLevel:3")));
    EXPECT_EQ(museum->getNextMuseumLevel(museum->getMuseumLevel(2))->level(), 3);
    // Level 3 is the last one, so there is no next level and callers get null.
    EXPECT_TRUE(museum->getNextMuseumLevel(museum->getMuseumLevel(3)) == nullptr);
}

TEST_F(MuseumModelTest, AFriendsCollectionHasItsOwnLevel) {
    const auto museum = start("");
    EXPECT_EQ(museum->getFriendMuseumLevel()->level(), 1);
    // Three locomotives lie between the starts of level 2 at 2 and level 3 at 4, so the friend is
    // at level 2. Two of them are steam; number 4 is diesel.
    museum->setFriendLocos(LocoStorageParser::parse("1,2,4"));
    EXPECT_EQ(museum->getFriendLocosCount("81"), 2);
    EXPECT_EQ(museum->getFriendMuseumLevel()->level(), 2);
}

TEST_F(MuseumModelTest, FollowsTheLocomotivesOfTheSpecialOffer) {
    game.definitions.add(ObjectType::PRICE, {{"id", 10}, {"object_def_type", "locomotive"}, {"object_def_id", 1}});
    game.definitions.add(ObjectType::PRICE, {{"id", 11}, {"object_def_type", "wagon"}, {"object_def_id", 2}});
    const auto museum = start("");
    const auto offers = game.get<ISpecialOfferModel>();

    // The offer mixes a wagon price, an id without a definition and the locomotive's price, and 10
    // must still be found after the other two. The wagon has the id 2 as well, so locomotive 2
    // would be listed by mistake if the type were not checked.
    offers->updateOffer("1", offerOf("[11, 99, 10]"));
    EXPECT_THAT(museum->getLocoSOPrice(loco("1")), ElementsAre(game.definition<PriceDefinition>("10")));
    EXPECT_FALSE(museum->isLocoInSO(loco("2")));
    EXPECT_TRUE(museum->canBuy(loco("1")));

    // Price 10 is in no subcategory, so the offer was the one thing that made the locomotive
    // available. Once the offer is empty and the museum has refreshed its list, it can no longer
    // be bought.
    offers->updateOffer("1", offerOf("[]"));
    museum->updateCurrentLocosInSO();
    EXPECT_FALSE(museum->isLocoInSO(loco("1")));
    EXPECT_FALSE(museum->canBuy(loco("1")));
}

// Both locomotives have a price, but only price 20 is placed in a subcategory. Price 21 therefore
// doesn't count as on sale, and getLocoPrices leaves it out too.
TEST_F(MuseumModelTest, ALocomotiveCanBeBoughtWhileTheShopSellsIt) {
    game.price("20", ObjectType::LOCOMOTIVE, "2", "1,100");
    game.price("21", ObjectType::LOCOMOTIVE, "3", "1,100");
    game.subcategory("steam", {"20"});
    const auto museum = start("");
    EXPECT_TRUE(museum->canBuy(loco("2")));
    EXPECT_FALSE(museum->canBuy(loco("3")));
    EXPECT_THAT(museum->getLocoPrices(loco("2")), ElementsAre(game.definition<PriceDefinition>("20")));
    EXPECT_THAT(museum->getLocoPrices(loco("3")), IsEmpty());
}

} // namespace
} // namespace duzeva::game
