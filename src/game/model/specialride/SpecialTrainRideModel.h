#pragma once

#include "game/model/train/TrainProfitCalculator.h"

#include "game/model/specialride/ISpecialTrainRideModel.h"
#include "runtime/ClassBuilder.h"

#include <map>

namespace duzeva::core {
class DispatcherEvent;
class IApplicationContext;
class IDispatcher;
} // namespace duzeva::core

namespace duzeva::game {

class IGameConfigurationService;
class IMaterialsModel;
class IPlayerModel;
class ITimeService;
class ITrainsModel;
class SpecialTrainRideJourneyDefinition;

/// Offers now and then one of the player's travelling local trains for a themed ride, and keeps that ride's state.
///
/// The ride works on a copy of the train; the player's train goes on as before.
class SpecialTrainRideModel final : public ISpecialTrainRideModel {
public:
    static constexpr int UPDATE_SPECIAL_TRAIN_RIDE_INTERVAL = 10000;
    static constexpr int UNLOCK_SPECIAL_TRAIN_RIDE_AT_LEVEL = 16;

    using SuccessMap = std::map<std::string, std::string>;

    static void describe(ClassBuilder<SpecialTrainRideModel>& c);

    void initialize(const Value& data) override;
    /// Stops the timer and the listener with the game.
    void destroy();
    bool isActive() const override { return _inProgress; }
    void allowSpecialTrainRide() override;
    void enterSpecialTrainRide() override;
    bool resourcesReady() const override { return _resourcesReady; }
    void setResourcesReady(bool value) override { _resourcesReady = value; }
    void startSpecialTrainRide() override;
    void stopSpecialTrainRide() override;
    void cancelSpecialTrainRide(bool disallow) override;
    Ref<TrainLoad> getTrainBonusLoad(double percentage, DestinationDefinition* destinationDef) const override;
    void updatePlayerAndMaterials(MaterialsAndXpLoad* profit) override;
    bool canEnterSpecialTrainRide() const override;
    Ref<TrainModel> train() const override { return _train; }
    std::string themeId() const override;
    const std::vector<Ref<SpecialTrainRideStationVO>>& stations() const override { return _stations; }
    bool resume() const override { return _resume; }

    /// In milliseconds, from the game configuration.
    double getDepartureRestriction() const;
    double getArrivalRestriction() const;
    double getLastDispatchRestriction() const;
    /// A weighted draw by era among the trains that may ride; null when none may.
    Ref<TrainModel> pickTrainForTrainRide() const;
    void prepareSpecialTrainRide(bool resume, const std::string& trainServerId,
                                 Ref<SpecialTrainRideJourneyDefinition> journeyDef,
                                 const SuccessMap& stationSuccessMap);
    /// Withdraws an offer whose train may no longer ride, or makes one.
    void updateSpecialTrainRide();
    /// Travelling, and away from both ends of its trip.
    bool isTrainAllowed(const TrainModel* train) const;

    static Ref<TrainModel> cloneTrainForTrainRide(const TrainModel* train);
    /// What the ride's copy of a train earns at a destination for a braking result from 0 to 1: the full load of a
    /// cargo journey's train, or of a passenger train filled to every seat at those fares, scaled by the result, and
    /// never a whistle. The stand-in server makes the same sums.
    static Ref<TrainLoad> bonusLoadOf(const TrainModel* train, bool cargo, const DestinationDefinition* destination,
                                      double percentage, const TrainProfitCalculator::Fares& fares);
    /// A spawnable journey of the train's era and cargo, at random; null when none fits.
    static Ref<SpecialTrainRideJourneyDefinition> getJourneyForTrain(const TrainModel* train);
    static std::vector<Ref<SpecialTrainRideStationVO>>
    getJourneyStations(const SpecialTrainRideJourneyDefinition& journeyDef, const SuccessMap& stationSuccessMap);
    static Ref<SpecialTrainRideJourneyDefinition> getJourneyById(const std::string& id);
    static Ref<SpecialTrainRideDifficultyLevelDefinition> getDifficultyLevelById(const std::string& id);

private:
    void onTrainStateChanged(core::DispatcherEvent* event);
    void dispatchUpdate();

    Ref<ITrainsModel> _trainsModel;
    Ref<IMaterialsModel> _materialModel;
    Ref<IPlayerModel> _playerModel;
    Ref<ITimeService> _timeService;
    Ref<IGameConfigurationService> _gameConfigurationService;
    Ref<core::IApplicationContext> _context;
    Ref<core::IDispatcher> _dispatcher;

    Ref<TrainModel> _train;
    bool _isSpecialTrainRideAllowed = false;
    Ref<SpecialTrainRideJourneyDefinition> _journeyDef;
    std::vector<Ref<SpecialTrainRideStationVO>> _stations;
    bool _resume = false;
    bool _inProgress = false;
    bool _resourcesReady = false;
    int _updateTimerId = -1;
    bool _listening = false;
};

} // namespace duzeva::game
