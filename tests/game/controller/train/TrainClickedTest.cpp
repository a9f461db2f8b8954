/*
 * Dispatches clicks on trains in different states and checks what the player's stock gains, which
 * tasks are queued and which tooltip appears. The fixture sets the payout percentages, starts the
 * game and records each tooltip as its profit type followed by the load as JSON. Loads are written
 * as flat lists of key and amount, so "5,3,wstl,2" means 3 of material 5 and 2 whistles. What is
 * credited, what is reported and what stays on the train can differ, so the tests check them
 * separately.
 */
#include "game/core/MaterialId.h"
#include "game/model/destinations/DestinationEvents.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/train/ITrainRideModel.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainTooltipData.h"
#include "runtime/Json.h"
#include "support/game/model/TrainsGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// A tapped train, and the bubble that it got.
class TrainClick : public Test {
protected:
    TrainClick() {
        // The definition and the percentages are put in before start(). The relic has is_in_museum
        // set, which the visitor test depends on; the three percentages explain the reduced
        // payouts in the destination and contractor tests.
        game.addDefinitions(R"({"locomotive": [{"id": "relic", "is_in_museum": 1, "dispatch_tax": 5, "speed": 3,
                                                "brake_time": 2, "acceleration_time": 4, "width2": 600}]})");
        game.definitions.setting("prc_load_wagon_earn_material", 10);
        game.definitions.setting("prc_it_contractor_material_earn", 50);
        game.definitions.setting("prc_it_contractor_xp_earn", 20);
        game.start();
        game.context->dispatcher()->addEventListener(
            TrainProfitEvent::SHOW_TOOLTIP, unowned([this](core::DispatcherEvent* event) {
                const auto& data = *cast<TrainProfitEvent>(event)->profitData;
                tooltips.push_back(fmt::format("{} {}", data.profitType, toJson(data.profit->getLoadDynamicMap())));
            }));
    }

    // The third argument is false, so the click does not count as a tap in the station.
    // VideoRewardCommandsTest shows that such a click collects the train at once and offers no
    // video. With showTooltip false the goods are still paid, but no tooltip event is recorded.
    void click(const TrainModel* train, bool showTooltip = true) {
        game.dispatch(make<StationTrainEvent>(StationTrainEvent::TRAIN_CLICKED, train->uid(), false, showTooltip));
    }

    TrainsGame game;
    std::vector<std::string> tooltips;
};

// An empty train has nothing to collect, so the click only asks for the destination screen. The
// text after the bar stays empty because no destination is chosen yet, and neither a task nor a
// tooltip may follow.
TEST_F(TrainClick, EmptyTrainAtHomeAsksWhereToGo) {
    const auto train = game.assemble(TrainType::LOCAL);
    std::vector<std::string> opened;
    game.context->dispatcher()->addEventListener(DestinationEvent::REQUESTED_OPEN,
                                                 unowned([&](core::DispatcherEvent* event) {
                                                     const auto& open = *cast<DestinationEvent>(event);
                                                     opened.push_back(open.trainUId + "|" + open.destinationId);
                                                 }));
    click(train);
    EXPECT_THAT(opened, ElementsAre(train->uid() + "|"));
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    EXPECT_THAT(tooltips, IsEmpty());
}

// The credited amounts and the reported ones differ on purpose here: the 40 people stay out of the
// player's stock, yet they appear in both the task and the tooltip. Cutting them from the profit
// itself would change what is reported.
TEST_F(TrainClick, PassengerTrainPaysOnlyItsGoldAndExperienceButReportsItsWholeLoad) {
    const auto train = game.addTrain("local", R"({"train_id": "81", "wagon_ids": ["coach"],
                                                  "state": "local_at_station", "total_load": "1,120,3,40,xp,15"})");
    // Read before the click because the starting amount need not be zero; only the difference
    // matters.
    const double people = game.amount(MaterialId::PEOPLE);
    click(train);
    EXPECT_EQ(game.amount(MaterialId::GOLD), 120);
    EXPECT_EQ(game.amount(MaterialId::PEOPLE), people);
    EXPECT_EQ(game.player()->getExperience(), 15);
    EXPECT_THAT(
        game.takeTasks(),
        ElementsAre(R"(train/click_out_train_at_station {"train_id":"81","train_profit":{"xp":15,"1":120,"3":40}})"));
    EXPECT_TRUE(train->isEmpty());
    EXPECT_THAT(tooltips, ElementsAre(R"(1 {"xp":15,"1":120,"3":40})"));
}

// Whistles go to the player's own counter, while the 3 of material 5 in the same load go to the
// stock. The payout happens even though the tooltip is switched off.
TEST_F(TrainClick, WhistlesOfALoadAreCounted) {
    const auto train = game.addTrain("local", R"({"state": "local_at_station", "total_load": "5,3,wstl,2"})");
    click(train, false);
    EXPECT_EQ(game.player()->getWhistleCount(), 2);
    EXPECT_EQ(game.amount("5"), 3);
    EXPECT_THAT(tooltips, IsEmpty());
}

// The player gets 10 percent here, and a fraction is not cut off: 15 of material 5 give 1.5, paid
// as 2, and 7 experience give 0.7, paid as 1. The whistle is neither paid nor reported. The share
// is not taken out of the load: the train heads home still carrying 15, 7 and the whistle.
TEST_F(TrainClick, TrainInItsDestinationPaysItsShareAndHeadsHomeLoaded) {
    const auto train =
        game.addTrain("local", R"({"train_id": "82", "state": "local_in_destination", "destination_def_id": "village",
                     "departure": 1699999990, "arrival": 1700000090, "total_load": "5,15,xp,7,wstl,1"})");
    click(train);
    EXPECT_EQ(game.amount("5"), 2);
    EXPECT_EQ(game.player()->getExperience(), 1);
    EXPECT_EQ(game.player()->getWhistleCount(), 0);
    EXPECT_EQ(train->state(), TrainState::LOCAL_TO_STATION);
    EXPECT_EQ(toJson(train->calculateRealProfit()->getLoadDynamicMap()), R"({"xp":7,"wstl":1,"5":15})");
    EXPECT_THAT(game.takeTasks(),
                Contains(R"(train/click_out_train_at_destination {"train_id":"82","train_profit":{"xp":1,"5":2}})"));
}

// The same locomotive arrives three times. Had the quiet first click put it in the museum, the
// second would show profit type 1 instead of 3. The second click, with its tooltip, does add it,
// so the third shows the ordinary type 1.
TEST_F(TrainClick, VisitorLeavesAndItsLocomotiveJoinsTheMuseumOnlyWithABubble) {
    const auto quiet = game.addTrain("npc", R"({"train_id": "5", "locomotive_def_id": "relic", "arrival": 1699999000,
                                               "total_load": "5,4,xp,2", "clickout_level": "3"})");
    click(quiet, false);
    EXPECT_FALSE(game.trains()->getTrain(quiet->uid()));
    EXPECT_EQ(game.amount("5"), 4);
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(train_npc/click_out_train {"train_id":"5","clickout_level":"3"})"));

    const auto shown = game.addTrain("npc", R"({"train_id": "6", "locomotive_def_id": "relic", "arrival": 1699999000,
                                               "total_load": "5,4"})");
    click(shown);
    EXPECT_THAT(tooltips, ElementsAre(R"(3 {"5":4})"));
    click(game.addTrain("npc", R"({"train_id": "7", "locomotive_def_id": "relic", "arrival": 1699999000,
                                   "total_load": "5,1"})"));
    EXPECT_THAT(tooltips, ElementsAre(R"(3 {"5":4})", R"(1 {"5":1})"));
}

// The goods go to the contractor "mill" and the player gets only experience. At 50 percent, 9 of
// material 5 give 4.5, paid as 5; at 20 percent, 10 experience give 2. The departure is set in
// seconds but appears in the task in milliseconds.
TEST_F(TrainClick, ContractorTrainPaysTheContractorItsShareAndThePlayerTheExperience) {
    const auto train = game.addTrain("contractor_it", R"({"train_id": "9", "contractor_def_id": "mill",
        "departure": 1699990000, "arrival": 1699999900, "total_load": "5,9,xp,10"})");
    game.advance(1000);
    click(train);
    EXPECT_EQ(game.materials()->getMaterialAmount("mill", "5"), 5);
    EXPECT_EQ(game.amount("5"), 0);
    EXPECT_EQ(game.player()->getExperience(), 2);
    EXPECT_THAT(game.takeTasks(),
                ElementsAre(R"(train/click_out_contractor_it {"train_id":"9","contractor_def_id":"mill",)"
                            R"("departure":1699990000000,"train_profit":{"xp":2,"5":5}})"));
    EXPECT_THAT(tooltips, ElementsAre(R"(1 {"xp":2,"5":5})"));
}

// An end of validity that lies in the past blocks the click completely, so no task is queued. The
// second train carries the same load without that limit and pays all 9, with no percentage taken.
TEST_F(TrainClick, FriendsTrainIsCollectedWholeUnlessItHasExpired) {
    const auto expired = game.addTrain("friend_it", R"({"train_id": "3", "state": "npc_full", "total_load": "5,9",
                                                        "client_valid_until": 1600000000})");
    click(expired);
    EXPECT_THAT(game.takeTasks(), IsEmpty());

    const auto train = game.addTrain("friend_it", R"({"train_id": "4", "state": "npc_full", "total_load": "5,9",
                                                      "arrival": 1699999000})");
    click(train);
    EXPECT_EQ(game.amount("5"), 9);
    EXPECT_THAT(game.takeTasks(), ElementsAre(R"(train/click_out_friend_it {"train_id":"4","sender_id":"7",)"
                                              R"("arrival":1699999000000,"train_profit":{"5":9}})"));
    EXPECT_THAT(tooltips, ElementsAre(R"(2 {"5":9})"));
}

// Loot appears only during a ride, so the train must be sent and the ride started before time
// moves on.
TEST_F(TrainClick, RideLootIsCollectedOnceAndReported) {
    const auto train = game.assemble(TrainType::LOCAL);
    game.send(train);
    const auto ride = game.get<ITrainRideModel>();
    ride->startTrainRide(train->uid());
    std::vector<std::string> bubbles;
    game.context->dispatcher()->addEventListener(
        LootClickedProfitEvent::SHOW_TOOLTIP, unowned([&](core::DispatcherEvent* event) {
            bubbles.push_back(toJson(cast<LootClickedProfitEvent>(event)->profit->getLoadDynamicMap()));
        }));
    game.advance(3100);
    ASSERT_TRUE(ride->loot());
    // The amount is read before the first click, since collecting empties the loot, and the
    // expected texts are built from it. In those format strings a doubled brace stands for a
    // single one.
    const double amount = ride->loot()->amount;
    // "any" is not the uid of the train, yet the loot is paid, so it comes from the ride model and
    // not from the id in the event. The second click finds nothing and only logs.
    game.dispatch(make<StationLootEvent>(StationLootEvent::LOOT_CLICKED, "any"));
    game.dispatch(make<StationLootEvent>(StationLootEvent::LOOT_CLICKED, "any"));
    EXPECT_EQ(game.amount("5"), amount);
    EXPECT_THAT(bubbles, ElementsAre(fmt::format(R"({{"5":{}}})", amount)));
    EXPECT_THAT(game.takeTasks(), Contains(fmt::format(R"(train/train_ride {{"train_id":"{}","object_type":"material",)"
                                                       R"("object_def_id":"5","amount":{}}})",
                                                       train->serverId(), amount)));
    EXPECT_THAT(game.log.takeMessages(), Contains(HasSubstr("Empty loot data.")));
}

TEST_F(TrainClick, UnknownTrainIsOnlyLogged) {
    game.dispatch(make<StationTrainEvent>(StationTrainEvent::TRAIN_CLICKED, "nope"));
    EXPECT_THAT(game.log.takeMessages(), Contains(HasSubstr("Train don't exist in model! trainUId:nope")));
    EXPECT_THAT(game.takeTasks(), IsEmpty());
}

} // namespace
} // namespace duzeva::game
