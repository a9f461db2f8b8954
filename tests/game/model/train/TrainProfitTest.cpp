/*
 * Works out what trains bring home, as loads of materials, gold and experience, for the player's
 * own trains and for international ones shared among receivers. Loads are read from the server's
 * comma-separated text, passed through static calculators and compared as JSON, so one string
 * checks keys, amounts and rounding together. The fixture sets its percentages before the game
 * starts and assembles trains from wagon ids.
 */
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/model/train/ITTrainProfitCalculator.h"
#include "game/model/train/TrainProfitCalculator.h"
#include "runtime/Json.h"
#include "support/game/model/TrainsGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

std::string json(const MaterialsAndXpLoad* load) {
    return toJson(load->getLoadDynamicMap());
}

Ref<MaterialsAndXpLoad> load(const std::string& text) {
    return MaterialsAndXpLoad::parseRawLoadObject(text);
}

TEST(Load, ReadsTheServersTextAndWritesTaskParameters) {
    // The text is a row of key and amount pairs. An amount of zero, one that is no number, and a
    // last key without an amount are dropped: 1,0,5,-2,xp,many leaves just 5 with -2. That load
    // still counts as empty, though its map is not.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"1,100,5,20,xp,25,wstl,1", R"({"xp":25,"wstl":1,"1":100,"5":20})", false},
        {"", "{}", true},
        {"1,100,1,50,3", R"({"1":50})", false},
        {"1,0,5,-2,xp,many", R"({"5":-2})", true},
    };
    for (const auto& [text, parameters, isEmpty] : cases) {
        EXPECT_EQ(json(load(text)), parameters) << text;
        EXPECT_EQ(load(text)->isEmpty(), isEmpty) << text;
    }
}

class TrainProfit : public Test {
protected:
    TrainProfit() {
        game.definitions.setting("prc_shipment_receivers_capacity_inc", 25).setting("shipment_goods_boost", 10);
        game.definitions.setting("prc_click_mail", 50).setting("whistles_per_batch", 80);
        game.start();
    }

    Ref<TrainModel> train(const std::vector<std::string>& wagons) { return game.assemble(TrainType::DEPOT, wagons); }
    Ref<DestinationDefinition> to(const char* id) { return game.definition<DestinationDefinition>(id); }

    TrainsGame game;
};

TEST_F(TrainProfit, CargoWagonsAreRoundedUpOneByOne) {
    const auto profit = [&](const std::vector<std::string>& wagons) {
        return json(TrainProfitCalculator::calculateCargoTrainProfitSummary(train(wagons), to("village")));
    };
    EXPECT_EQ(profit({"timber", "nails", "parlour"}), R"({"xp":14,"5":10,"6":15})");
    // Both wagons carry material 5, so their amounts add up under one key.
    EXPECT_EQ(profit({"timber", "timber"}), R"({"xp":8,"5":26})");
}

TEST_F(TrainProfit, PassengersFillFromTheFrontAndEmptyCoachesEarnNothing) {
    const auto coaches = train({"coach", "coach", "coach", "parlour"});
    const auto profit = [&](double people, double mail) {
        return json(TrainProfitCalculator::calculatePassengerTrainProfitSummary(coaches, people, mail, to("town")));
    };
    EXPECT_EQ(profit(25, 3), R"({"xp":14,"3":25,"4":3,"1":53})");
    // With nobody and no mail aboard, the keys 3, 4 and 1 are missing rather than zero, and the
    // experience falls from 14 to 8.
    EXPECT_EQ(profit(0, 0), R"({"xp":8})");
}

TEST_F(TrainProfit, WhistleRollMatchesTheServers) {
    const auto sent = game.addTrain("local", R"({"train_id": "123456789", "departure": 17e8, "arrival": 1700000600})");
    EXPECT_EQ(sent->whistleSeed(), 140282u);

    const std::pair<std::uint32_t, int> rolls[] = {{140282, 16}, {1, 0}, {2, 22}, {1000, 2}, {123456789, 91}};
    for (const auto& [seed, roll] : rolls) {
        EXPECT_EQ(TrainProfitCalculator::getTrainRandom100(seed, 0, 100), roll) << seed;
        EXPECT_EQ(TrainProfitCalculator::getTrainRandom100(seed, 100, 0), roll) << seed;
    }

    // The chance falls to exactly 16 at level 20.
    EXPECT_TRUE(TrainProfitCalculator::computeWhistle(sent->whistleSeed(), 19));
    // The roll of this seed is 16 too, which does not lie below a chance of 16: the comparison is
    // strict.
    EXPECT_FALSE(TrainProfitCalculator::computeWhistle(sent->whistleSeed(), 20));
}

TEST_F(TrainProfit, ScalingAndSharingRoundUpAndDropWhistles) {
    // Half of 5 is 2.5 and becomes 3; a tenth of 7 is 0.7 and becomes 1.
    EXPECT_EQ(json(TrainProfitCalculator::scaleProfit(load("5,5,xp,7,wstl,1"), 0.5, 0.1)), R"({"xp":1,"5":3})");
    // A third of 10 becomes 4, so the three shares add up to 12, more than was divided.
    EXPECT_EQ(json(ITTrainProfitCalculator::divideTrainLoad(load("3,10,xp,7,wstl,1"), 3)), R"({"xp":3,"3":4})");
}

TEST_F(TrainProfit, InternationalCapacityGrowsWithTheReceivers) {
    const auto cargo = train({"timber", "nails", "parlour"});
    EXPECT_EQ(json(ITTrainProfitCalculator::calculateTrainCapacity(cargo, 1)), R"({"xp":3,"5":10,"6":15})");
    // Two receivers beyond the first add 25 per cent each: 10 becomes 15, and 15 becomes 22.5,
    // rounded up to 23.
    EXPECT_EQ(json(ITTrainProfitCalculator::calculateTrainCapacity(cargo, 3)), R"({"xp":4,"5":15,"6":23})");
    EXPECT_EQ(json(ITTrainProfitCalculator::calculateTrainCapacityOptimizedDefault(train({"coach", "coach"}))),
              R"({"3":40,"4":20,"1":6})");
    EXPECT_EQ(ITTrainProfitCalculator::calculateDispatchXp(cargo, 3), 18);
}

TEST_F(TrainProfit, InternationalLoadEarnsGoldIfItFits) {
    const auto era = game.definition<LocomotiveDefinition>("tank")->eraLevelDef();
    const auto capacity = make<TrainLoad>(load("3,40,4,20,xp,2"));
    const auto grant = [&](const char* text) {
        return json(ITTrainProfitCalculator::calculateRealTrainProfit(load(text), capacity, era));
    };
    EXPECT_EQ(grant("4,20,3,31,xp,2"), R"({"xp":2,"3":31,"4":20,"1":5})");
    // The capacity may be reached but not passed: 20 of 4 went through above, 41 of 3 does not,
    // nor does material 5, for which there is no room at all.
    for (const char* tooMuch : {"xp,3", "3,41", "5,1"}) {
        EXPECT_THROW(grant(tooMuch), Exception) << tooMuch;
    }
}

} // namespace
} // namespace duzeva::game
