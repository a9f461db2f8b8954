#pragma once

#include "runtime/Object.h"
#include "runtime/Value.h"

#include <string>
#include <vector>

namespace duzeva::game {

class DestinationDefinition;
class MaterialsAndXpLoad;
class SpecialTrainRideDifficultyLevelDefinition;
class TrainLoad;
class TrainModel;

/// One station of a special ride's journey, and how well the player braked there.
class SpecialTrainRideStationVO final : public virtual Object {
public:
    /// The result of a station that has not been played.
    static constexpr int STATION_NOT_FINISHED = -1;

    SpecialTrainRideStationVO(std::string stationId, Ref<DestinationDefinition> destinationDef,
                              Ref<SpecialTrainRideDifficultyLevelDefinition> difficultyDef)
        : _stationId(std::move(stationId)),
          _destinationDef(std::move(destinationDef)),
          _difficultyDef(std::move(difficultyDef)) {}

    const std::string& stationId() const { return _stationId; }
    /// Null when the table has no such destination.
    const Ref<DestinationDefinition>& destinationDef() const { return _destinationDef; }
    const Ref<SpecialTrainRideDifficultyLevelDefinition>& difficultyDef() const { return _difficultyDef; }
    /// In percent, or `STATION_NOT_FINISHED`.
    int success() const { return _success; }
    int setSuccess(int value) { return _success = value; }
    bool isDone() const { return _success != STATION_NOT_FINISHED; }

private:
    std::string _stationId;
    Ref<DestinationDefinition> _destinationDef;
    Ref<SpecialTrainRideDifficultyLevelDefinition> _difficultyDef;
    int _success = STATION_NOT_FINISHED;
};

/// The two rewards that the server offers at the end of a ride: the plain one and the one for a video.
class SpecialTrainRideRewardsCollection final : public virtual Object {
public:
    /// Looks at the plain reward when there is one, else at the video's.
    bool hasReward() const;
    const Ref<MaterialsAndXpLoad>& standardProfit() const { return _standardProfit; }
    void setStandardProfit(Ref<MaterialsAndXpLoad> value) { _standardProfit = std::move(value); }
    const Ref<MaterialsAndXpLoad>& videoRewardProfit() const { return _videoProfit; }
    void setVideoRewardProfit(Ref<MaterialsAndXpLoad> value) { _videoProfit = std::move(value); }

private:
    Ref<MaterialsAndXpLoad> _standardProfit;
    Ref<MaterialsAndXpLoad> _videoProfit;
};

/// The special train ride, which ends with braking at a station. At most one runs at a time.
class ISpecialTrainRideModel : public virtual Object {
public:
    /// Null when no ride is set.
    virtual Ref<TrainModel> train() const = 0;
    virtual bool isActive() const = 0;
    /// The scenery of the ride's journey.
    virtual std::string themeId() const = 0;
    /// The journey's stations, in ride order.
    virtual const std::vector<Ref<SpecialTrainRideStationVO>>& stations() const = 0;

    /// Once, with the "special_train_ride" section, which is null when the server knows no ride.
    virtual void initialize(const Value& data) = 0;
    /// The server offers rides again; they come from the unlock level on.
    virtual void allowSpecialTrainRide() = 0;
    /// A ride is offered and may be entered.
    virtual bool canEnterSpecialTrainRide() const = 0;

    /// Marks the ride under way, once a train is set.
    virtual void startSpecialTrainRide() = 0;
    virtual void stopSpecialTrainRide() = 0;
    /// Starts a ride that may be entered, or resumed.
    virtual void enterSpecialTrainRide() = 0;
    /// Withdraws the offer; `disallow` also tells the server and offers no more until allowed again.
    virtual void cancelSpecialTrainRide(bool disallow) = 0;

    /// What the train earns at that station for a braking result from 0 to 1.
    virtual Ref<TrainLoad> getTrainBonusLoad(double percentage, DestinationDefinition* destinationDef) const = 0;
    /// Adds the ride's final reward to the player.
    virtual void updatePlayerAndMaterials(MaterialsAndXpLoad* profit) = 0;

    /// Whether the station's pictures are ready for the ride.
    virtual bool resourcesReady() const = 0;
    virtual void setResourcesReady(bool value) = 0;
    /// Whether an interrupted ride is to go on.
    virtual bool resume() const = 0;
};

} // namespace duzeva::game
