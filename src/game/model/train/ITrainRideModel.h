#pragma once

#include "runtime/Object.h"

#include <limits>

namespace duzeva::game {

class TrainModel;

/// One piece of loot beside the track of a train ride.
class LootVO final : public Object {
public:
    /// The `countToEnd` of all but the last two pieces of a kind.
    static constexpr int FAR_FROM_END = std::numeric_limits<int>::max();

    /// How it is shown, in seconds.
    static constexpr double lifeTime = 3;
    static constexpr double fadeOutDelay = 2.5;
    static constexpr double fadeOutTime = 0.5;

    LootVO(std::string materialId, double amount, int countToEnd, std::string id)
        : materialId(std::move(materialId)), amount(amount), countToEnd(countToEnd), id(std::move(id)) {}

    /// A material, or `MaterialId::_XP`.
    const std::string materialId;
    const double amount;

    /// 1 for the ride's last piece of its kind, and 2 for the one before.
    const int countToEnd;
    const std::string id;
};

/// The ride on which the player follows a local train and taps loot. There is at most one at a time.
class ITrainRideModel : public virtual Object {
public:
    /// Throws while a ride runs.
    virtual void startTrainRide(const std::string& trainUid) = 0;
    virtual void stopTrainRide() = 0;
    virtual bool isActive() const = 0;

    /// Null, "-1" and empty when no ride runs.
    virtual Ref<TrainModel> train() const = 0;
    virtual std::string trainServerId() const = 0;
    virtual std::string getTrainDesinationId() const = 0;

    /// The scenery of the latest ride.
    virtual const std::string& themeId() const = 0;

    /// The piece on screen, if any. Each new one is announced by a `TrainRideModelEvent`.
    virtual Ref<LootVO> loot() const = 0;

    /// Books that piece in the train's ride data. Crediting the player is up to the caller.
    virtual void clickOutLoot() = 0;
};

} // namespace duzeva::game
