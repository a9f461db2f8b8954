/*
 * Tests the data behind one slot of the trains list, made from a train model and services of a
 * running game. The slot helper builds it, and the tests then change the train or the clock and
 * ask the same object again, since it follows both.
 */
#include "game/core/connection/ITimeService.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/MaterialsAndXpLoad.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/view/trains/TrainSlotDTO.h"
#include "support/game/model/TrainsGame.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::IsEmpty;

class TrainSlot : public testing::Test {
protected:
    TrainSlot() { game.start(); }

    Ref<TrainSlotDTO> slot(TrainModel* train) const {
        return make<TrainSlotDTO>(Ref<TrainModel>(train), game.get<ITimeService>(), game.get<IContractorsModel>(),
                                  game.get<FriendModel>());
    }

    TrainsGame game;
};

TEST_F(TrainSlot, StartsWithNoSearchAndTheTaxAffordable) {
    const auto dto = slot(game.assemble(TrainType::LOCAL));
    EXPECT_EQ(dto->filterCount, -1);
    EXPECT_FALSE(dto->isResendAvailable());
    EXPECT_TRUE(dto->hasEnoughtMaterials());
    EXPECT_FALSE(dto->videoRewardsSupported());
    EXPECT_FALSE(dto->destinationManager());
    // A local train has neither a capacity of its own nor receivers.
    EXPECT_FALSE(dto->maxTrainCapacity());
    EXPECT_FALSE(dto->recipients());
}

TEST_F(TrainSlot, CountsTheTimeLeftInWholeSecondsRoundedUp) {
    const auto train = game.assemble(TrainType::LOCAL);
    const auto dto = slot(train);
    // A train that was not sent has nothing to count, so the text is empty rather than zeros.
    EXPECT_EQ(dto->getTimeLeft(), "");
    game.send(train);
    ASSERT_EQ(train->state(), TrainState::LOCAL_TO_DESTINATION);
    const double arrival = train->arrivalToDestination();
    // 1500 ms rounds up to 2 s and 999 ms to 1 s. From zero down the text is empty, unlike the
    // ride's countdown, which stays at 00:00:00. 360,000,000 ms is 100 hours: the hours grow to
    // three digits and do not turn into days.
    const std::pair<double, const char*> cases[] = {
        {1500, "00:00:02"}, {1000, "00:00:01"}, {999, "00:00:01"}, {0, ""}, {-5000, ""}, {360'000'000, "100:00:00"}};
    for (const auto& [left, expected] : cases) {
        // The arrival stays fixed and the clock moves around it.
        game.setServerTime(arrival - left);
        EXPECT_EQ(dto->getTimeLeft(), expected) << left;
    }
}

TEST_F(TrainSlot, AnInternationalTrainListsOnlyTheReceiversThatAreKnown) {
    // The game knows neither receiver, so both drop out. The list is then present but empty,
    // whereas a local train has no list at all.
    const auto train = game.addTrain(TrainType::IT, R"({"train_id": "9", "state": "it_idle",
        "contractor_ids": ["nobody"], "friend_ids": ["stranger"]})");
    const auto dto = slot(train);
    ASSERT_TRUE(dto->recipients());
    EXPECT_THAT(*dto->recipients(), IsEmpty());
    const auto capacity = dto->maxTrainCapacity();
    ASSERT_TRUE(capacity);
    // Asking again gives an equal capacity.
    EXPECT_EQ(dto->maxTrainCapacity(), capacity);
}

} // namespace
} // namespace duzeva::game
