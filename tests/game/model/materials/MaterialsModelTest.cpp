/*
 * Exercises the player's and contractors' material amounts through the model and through
 * dispatched events. The tests load a starting balance as JSON, change it, and compare the amounts
 * with the recorded events, dialogs, log lines and server tasks. Passenger income is driven by
 * advancing the game clock. Settings and definitions have to be added before start is called.
 */
#include "game/core/MaterialId.h"
#include "game/core/connection/RequestMessageResponder.h"
#include "game/core/connection/RequestMessages.h"
#include "game/definitions/MaterialDefinition.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/model/gui/DialogId.h"
#include "game/model/materials/MaterialEvents.h"
#include "game/model/materials/MaterialUtils.h"
#include "game/model/materials/MaterialViewData.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "support/game/model/TestGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

constexpr const char* UPDATED = MaterialsModelEvent::MATERIALS_UPDATED;
constexpr const char* LIMIT = MaterialLimitEvent::MATERIAL_MAXIMUM_CAP_REACHED;

class MaterialsModelTest : public testing::Test {
protected:
    // Recording begins once the game has started, so events raised during loading don't appear in
    // takeEvents.
    Ref<IMaterialsModel> start(std::string_view data = "{}") {
        game.addData(data);
        game.start();
        game.record({UPDATED, LIMIT});
        return game.materials();
    }

    // The sale goes through the dispatcher instead of a direct call to the model. The fixed time
    // of 77 comes back as created_time in the task for the server.
    void sell(const std::string& ownerId, const std::string& materialId, double amount) {
        const auto event = make<MaterialsEvent>(MaterialsEvent::SELL_MATERIAL);
        event->materialOwnerId = ownerId;
        event->sellId = materialId;
        event->sellAmount = amount;
        event->sellTimeSec = 77;
        game.dispatch(event);
    }

    TestGame game;
};

TEST_F(MaterialsModelTest, EachRiseTowardsTheCapWarnsOnceAndTheExcessIsLost) {
    game.definitions.setting(GameSettingId::MAXIMUM_MATERIAL, 1000);
    const auto materials = start();
    // With a cap of 1000 the levels begin at 900, 950, 980 and 1000. Going from 1000 to 1500 stays
    // at level 4 and gives no new warning. Falling to 500 resets the level, so the jump to 2000
    // warns again, and just once although it passes four levels.
    const struct {
        double gold;
        int level;
        bool warns;
    } steps[] = {{899, 0, false}, {900, 1, true},   {950, 2, true},  {980, 3, true},
                 {1000, 4, true}, {1500, 4, false}, {500, 0, false}, {2000, 4, true}};

    for (const auto& [gold, level, warns] : steps) {
        SCOPED_TRACE(gold);
        materials->setPlayerMaterial(MaterialId::GOLD, gold);
        EXPECT_EQ(game.amount(MaterialId::GOLD), std::min(gold, 1000.0));
        EXPECT_EQ(materials->getMaterialMaximumCapLevel("player", MaterialId::GOLD).value(), level);
        EXPECT_EQ(std::ranges::count(game.takeEvents(), LIMIT), warns ? 1 : 0);
    }

    // There is one dialog for each of the five warnings, showing the room left below the cap: 1000
    // - 900 = 100, then 50 and 20, and 0 for both times the cap is reached.
    std::vector<double> roomShown;
    for (const auto& dialog : game.gui()->dialogs) {
        EXPECT_EQ(dialog.id, DialogId::MATERIAL_LIMIT_REACHED);
        roomShown.push_back(cast<MaterialLimitReachedInfoDialogDTO>(dialog.data)->needCollectToLimitReach);
    }
    EXPECT_THAT(roomShown, ElementsAre(100, 50, 20, 0, 0));
}

TEST_F(MaterialsModelTest, LoadedAmountsAndContractorsAreCappedSilently) {
    game.definitions.setting(GameSettingId::MAXIMUM_MATERIAL, 1000);
    const auto materials = start(R"({"material": {"player": {"1": {"amount": 4000}, "99": {"amount": 1}}}})");
    // Owner 7 is a contractor. The same cap cuts 4000 down to 1000, but no dialog is shown. Gems
    // can't be given to a contractor at all, and trying it throws.
    materials->addMaterial("7", MaterialId::WOOD, 4000);

    EXPECT_EQ(game.amount(MaterialId::GOLD), 1000);
    EXPECT_EQ(game.amount("99"), 0);
    EXPECT_EQ(materials->getMaterialAmount("7", MaterialId::WOOD), 1000);
    EXPECT_THAT(game.gui()->dialogs, IsEmpty());
    EXPECT_THROW(materials->addMaterial("7", MaterialId::GEM, 1), Exception);
}

// The player has 100 gold and 2 wood against a price of 60 and 5, so 3 wood are missing. Gold
// alone would be enough, yet it stays at 100: the whole price has to be checked before anything is
// taken.
TEST_F(MaterialsModelTest, APriceWithOneMaterialShortTakesNothing) {
    const auto materials = start(R"({"material": {"player": {"1": {"amount": 100}, "5": {"amount": 2}}}})");
    const auto price = MaterialsCollection::createWithOneMaterial(MaterialId::GOLD, 60);
    price->setMaterial(MaterialId::WOOD, 5);

    EXPECT_EQ(materials->getMissingMaterials("player", price)->toString(), "[ MaterialsCollection 5:3]");
    EXPECT_THAT([&] { materials->removeMaterials("player", price); },
                ThrowsMessage<Exception>(HasSubstr("Not enought material! materialId: 5 ownerId:player")));
    EXPECT_EQ(game.amount(MaterialId::GOLD), 100);
    EXPECT_THAT(game.takeEvents(), IsEmpty());

    // Now both materials suffice. Two amounts change, but a single update event is sent for the
    // whole price.
    price->setMaterial(MaterialId::WOOD, 2);
    materials->removeMaterials("player", price);
    EXPECT_EQ(game.amount(MaterialId::GOLD), 40);
    EXPECT_EQ(game.amount(MaterialId::WOOD), 0);
    EXPECT_THAT(game.takeEvents(), ElementsAre(UPDATED));
}

TEST_F(MaterialsModelTest, OnlyASaleThatHappensReachesTheServer) {
    game.definitions.add(ObjectType::MATERIAL, {{"id", 5}, {"price", 4}});
    start(R"({"material": {"player": {"5": {"amount": 10}}}})");

    // A contractor's sale is logged and ignored, while selling 11 of the player's 10 wood throws.
    // Neither may leave an event or a task behind, which the single entries expected below
    // confirm.
    sell("7", MaterialId::WOOD, 5);
    EXPECT_THAT(game.log.takeMessages(), ElementsAre(HasSubstr("Selling contractor's material!")));
    EXPECT_THROW(sell("player", MaterialId::WOOD, 11), Exception);
    // Five wood at a price of 4 bring 20 gold. Both changes are reported by one event.
    sell("player", MaterialId::WOOD, 5);

    EXPECT_EQ(game.amount(MaterialId::WOOD), 5);
    EXPECT_EQ(game.amount(MaterialId::GOLD), 20);
    EXPECT_THAT(game.takeEvents(), ElementsAre(UPDATED));
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(material/sell {"id":"5","amount":5,"created_time":77})"));
}

TEST_F(MaterialsModelTest, FractionsOfAPassengerCarryOverUntilTheLimitIsReached) {
    // 1200 an hour is one passenger every three seconds, the length of each step below.
    start(R"({"people_income": {"speed_per_hour": 1200, "people_max_limit": 4}})");
    // The fifth step earns a fifth passenger, which the limit leaves out.
    for (const double expected : {0, 1, 2, 3, 4, 4}) {
        game.advance(3000);
        EXPECT_EQ(game.amount(MaterialId::PEOPLE), expected);
    }
}

TEST_F(MaterialsModelTest, OneStepAfterADaysPauseCountsUpToTheLimitAndNoFurther) {
    // A day at 480 an hour would be 11 520 passengers, twelve times what the station holds.
    start(R"({"material": {"player": {"3": {"amount": 60}}},
              "people_income": {"speed_per_hour": 480, "people_max_limit": 959.5}})");
    // The whole day passes in one step, so the income itself has to stop at the limit. The limit
    // of 959.5 is not a whole number, and the count ends at 960.
    game.advance(86'400'000, 86'400'000);
    EXPECT_EQ(game.amount(MaterialId::PEOPLE), 960);
}

// The speed is 0, so nothing is earned and a wrong count can only come from the income's own
// bookkeeping. If that missed a sale or a payment, the next step would bring the passengers back.
// Instead 50 - 20 stays at 30, and 30 - 10 at 20.
TEST_F(MaterialsModelTest, TheIncomeGivesBackNeitherSoldNorSpentPassengers) {
    const auto materials = start(R"({"material": {"player": {"3": {"amount": 50}}},
                                     "people_income": {"speed_per_hour": 0, "people_max_limit": 100}})");
    sell("player", MaterialId::PEOPLE, 20);
    game.advance(3000);
    EXPECT_EQ(game.amount(MaterialId::PEOPLE), 30);

    materials->removeMaterials("player", MaterialsCollection::createWithOneMaterial(MaterialId::PEOPLE, 10));
    game.advance(3000);
    EXPECT_EQ(game.amount(MaterialId::PEOPLE), 20);
}

TEST_F(MaterialsModelTest, TheServersCountKeepsWhatWasEarnedSinceTheRequestLeft) {
    const auto materials = start(R"({"material": {"player": {"3": {"amount": 100}}}})");
    // Sending the ping marks the moment the server's count will refer to. The 30 passengers added
    // afterwards are unknown to the server, so its 90 becomes 90 + 30 = 120.
    game.connection()->sendRequestMessage(make<PingMessage>());
    materials->addMaterial("player", MaterialId::PEOPLE, 30);

    materials->updatePeopleIncome(90, 500, 4000);
    EXPECT_EQ(game.amount(MaterialId::PEOPLE), 120);
    // At 4000 an hour, three seconds earn about 3.3 passengers, of which 3 are shown.
    game.advance(3000);
    EXPECT_EQ(game.amount(MaterialId::PEOPLE), 123);
}

TEST_F(MaterialsModelTest, EventMaterialsWithinReachAreListedByTheirEnd) {
    // Material 20 ends in 90 seconds and 21 in 30, so 21 is listed first. Material 22 is left out
    // for its level of 2, and 23 because its end is already reached.
    for (const auto& [id, level, secondsLeft] : {std::tuple{20, 1, 90}, {21, 1, 30}, {22, 2, 30}, {23, 1, 0}}) {
        game.definitions.add(ObjectType::MATERIAL, {{"id", id}, {"level", level}, {"is_event", 1}});
        game.definitions.add(ObjectType::MATERIAL_OVERRIDE,
                             {{"id", id}, {"start_time", 1}, {"end_time", TestGame::START_SECONDS + secondsLeft}});
    }
    const auto materials = start();

    EXPECT_THAT(materials->getActiveEventMaterialDefs(),
                ElementsAre(game.definition<MaterialDefinition>("21"), game.definition<MaterialDefinition>("20")));
    // This check looks at the definition and not at the dates: 23 counts as an event material
    // although its time is up. The unknown id 99 is simply not one.
    EXPECT_TRUE(materials->hasGemOrEventMaterial({MaterialId::GOLD, "23"}));
    EXPECT_FALSE(materials->hasGemOrEventMaterial({MaterialId::GOLD, "99"}));
}

// Loads are written as pairs of id and amount, with xp as one more pair. Material 1 adds up to 5 +
// 2 = 7 and xp to 3 + 1 = 4, while material 5 occurs in one load. An empty list gives null, not an
// empty load.
TEST(MaterialUtilsTest, SumsLoadsMaterialByMaterial) {
    const auto sum = MaterialUtils::sumMaterialAndXpLoad(
        {MaterialsAndXpLoad::parseRawLoadObject("1,5,xp,3"), MaterialsAndXpLoad::parseRawLoadObject("5,1,1,2,xp,1")});
    EXPECT_THAT(sum->getMaterialIds(), ElementsAre("1", "5"));
    EXPECT_EQ(sum->getMaterialAmount("1"), 7);
    EXPECT_EQ(sum->xp(), 4);
    EXPECT_TRUE(MaterialUtils::sumMaterialAndXpLoad({}) == nullptr);
}

} // namespace
} // namespace duzeva::game
