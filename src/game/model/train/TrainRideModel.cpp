/*
 * Runs the collecting game for one train at a time on a chain of single timers. Starting a ride
 * fixes its limits and arms the first timer; each firing drops the piece left uncollected, offers
 * the next and arms the timer again. A click books the piece in the train's own ride data, and the
 * amounts left are worked out from there, so a ride begun on a train goes on from what that data
 * holds. The chain ends when the experience is used up, the arrival is near or the ride is
 * stopped.
 */
#include "game/model/train/TrainRideModel.h"

#include "core/context/IApplicationContext.h"
#include "core/time/TimeUtils.h"
#include "core/util/RandomUtil.h"
#include "game/core/CargoType.h"
#include "game/core/MaterialId.h"
#include "game/core/connection/ITimeService.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/model/player/PlayerBonuses.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainEvents.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Exception.h"

#include <algorithm>

namespace duzeva::game {

namespace {

constexpr int EXPERIENCE_EVERY = 3;

// Tells how many pieces, this one included, are left to the end. Experience grows by one a piece,
// so with 3 offered and 7 left the next piece of 4 is the last, and 7 <= 2 * 3 + 1 gives 2.
int countToEnd(double amount, double amountLeft) {
    if (amount == amountLeft) {
        return 1;
    }
    return amountLeft <= 2 * amount + 1 ? 2 : LootVO::FAR_FROM_END;
}

} // namespace

void TrainRideModel::describe(ClassBuilder<TrainRideModel>& c) {
    c.inject(&TrainRideModel::timeService)
        .inject(&TrainRideModel::trainsModel)
        .inject(&TrainRideModel::context)
        .inject(&TrainRideModel::gameSettingsDefinitions)
        .preDestroy(&TrainRideModel::destroy);
}

void TrainRideModel::startTrainRide(const std::string& trainUid) {
    if (_train) {
        throw Exception("TrainsModel:startTrainRide - There is already some train on train ride");
    }
    const auto train = trainsModel->getTrain(trainUid);
    _themeId = train->destinationDef()->trainrideThemeId();
    _materialIds = train->getCargoWagonsMaterials();
    _totalGold = getTrainRideMaterialLimit(train->cargoType());
    _totalMaterial = _totalGold;
    // Counting from 1 makes the third piece experience, after two of gold or cargo have been
    // collected or missed.
    _lootCount = 1;
    _cumulatedAmount = 1;
    _train = train;
    setNextSpawnTime();
}

void TrainRideModel::stopTrainRide() {
    cancelSpawnCheck();
    _train = nullptr;
}

void TrainRideModel::destroy() {
    cancelSpawnCheck();
}

std::string TrainRideModel::trainServerId() const {
    return _train ? _train->serverId() : "-1";
}

std::string TrainRideModel::getTrainDesinationId() const {
    return _train && _train->destinationDef() ? _train->destinationDef()->id() : "";
}

double TrainRideModel::getTrainRideMaterialLimit(const std::string& cargoType) const {
    // The settings are crossed, and the bonus counts twice: the experience limit holds it already. Both are how the
    // game is balanced.
    const double limit = gameSettingsDefinitions->getSettingInt(cargoType == CargoType::CARGO
                                                                    ? GameSettingId::TRAIN_RIDE_GOLD_LIMIT
                                                                    : GameSettingId::TRAIN_RIDE_MATERIAL_LIMIT);
    // With an experience limit of 20, a setting of 2 and a bonus of 1.5, the ride yields at most
    // 20 * (2 * 1.5) = 60.
    return PlayerBonuses::instance->trainRideXpLimit() * (limit * PlayerBonuses::instance->trainRide());
}

double TrainRideModel::xpLeft() const {
    return PlayerBonuses::instance->trainRideXpLimit() - _train->trainRideData()->xpGained;
}

double TrainRideModel::goldLeft() const {
    return _totalGold - _train->trainRideData()->goldGained;
}

double TrainRideModel::materialLeft() const {
    return _totalMaterial - _train->trainRideData()->matGained;
}

void TrainRideModel::clickOutLoot() {
    // A click can come after the piece was taken or the ride has ended, and then books nothing.
    if (!_loot || !_train) {
        return;
    }
    TrainRideData& ride = *_train->trainRideData();
    if (_loot->materialId == MaterialId::GOLD) {
        ride.goldGained += _loot->amount;
    } else if (_loot->materialId == MaterialId::_XP) {
        ride.xpGained += _loot->amount;
        // The next piece of experience is one larger than this one: after 3 comes 4.
        _cumulatedAmount = _loot->amount + 1;
    } else {
        ride.matGained += _loot->amount;
    }
    _loot = nullptr;
    ++_lootCount;
}

void TrainRideModel::setNextSpawnTime() {
    // A listener of the last piece may have stopped the ride.
    if (_train && xpLeft() > 0) {
        // Clearing the old timer first keeps at most one check pending.
        cancelSpawnCheck();
        _delayedCallId = core::TimeUtils::setTimeout(bound(this, &TrainRideModel::onCheckSpawn), SPAWN_DELAY);
    }
}

void TrainRideModel::cancelSpawnCheck() {
    core::TimeUtils::clearTimeout(std::exchange(_delayedCallId, NO_TIMER));
}

void TrainRideModel::onCheckSpawn() {
    cancelSpawnCheck();
    // A piece still here was not clicked in time. Missed experience puts the growth back to 1 and
    // leaves the count alone, so the next offer is experience again.
    if (const auto missed = std::exchange(_loot, nullptr)) {
        if (missed->materialId == MaterialId::_XP) {
            _cumulatedAmount = 1;
        } else {
            ++_lootCount;
        }
    }
    // Once the arrival is near, no new timer is armed, and the offers end for this ride.
    if (isFarFromArrival() && xpLeft() > 0) {
        spawnLoot();
        setNextSpawnTime();
    }
}

bool TrainRideModel::isFarFromArrival() const {
    const double now = timeService->currentServerTime();
    if (_train->state() == TrainState::LOCAL_TO_DESTINATION) {
        return _train->arrivalToDestination() - now > ARRIVAL_TIME_OFFSET;
    }
    return _train->state() == TrainState::LOCAL_TO_STATION && _train->arrival() - now > ARRIVAL_TIME_OFFSET;
}

void TrainRideModel::spawnLoot() {
    if (_lootCount % EXPERIENCE_EVERY == 0) {
        _cumulatedAmount = std::min(_cumulatedAmount, xpLeft());
        offer(MaterialId::_XP, _cumulatedAmount, xpLeft());
        return;
    }
    std::string materialId = MaterialId::GOLD;
    if (_train->cargoType() == CargoType::CARGO) {
        if (_materialIds.empty()) {
            return;
        }
        materialId = _materialIds[core::RandomUtil::getRandomInt(0, static_cast<int>(_materialIds.size()))];
    }
    if (materialId == MaterialId::GOLD) {
        offer(materialId, GOLD_MULTIPLIER, goldLeft());
    } else {
        offer(materialId, GOODS_MULTIPLIER, materialLeft());
    }
}

void TrainRideModel::offer(const std::string& materialId, double mostAmount, double amountLeft) {
    const double amount = std::min(mostAmount, amountLeft);
    if (amount > 0) {
        // The piece is stored before the event goes out, so a listener that asks for `loot()` gets
        // the new one.
        _loot = make<LootVO>(materialId, amount, countToEnd(amount, amountLeft), std::to_string(++ID));
        context->dispatch(make<TrainRideModelEvent>(TrainRideModelEvent::LOOT_SPAWNED, _loot->id));
    }
}

} // namespace duzeva::game
