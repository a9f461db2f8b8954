#pragma once

#include "game/view/station/planes/TrainPlaneTrainRide.h"

namespace duzeva::game {

class ISpecialTrainRideModel;

/// The train of a special ride on its rails, and the holder of the station at which it is to stop once the player
/// has braked.
class TrainPlaneSpecialTrainRide final : public Plane {
public:
    TrainPlaneSpecialTrainRide(ThemeDefinitionPlane* planeDefinition, IStationVO* stationVO, ThemeAtlas* themeAtlas,
                               ISpecialTrainRideModel* specialTrainRideModel);

    void init() override;
    double getHeight() const override { return 0; }
    bool isTrainPlane() const override { return true; }
    void onFrame(double delta) override;
    void destroy() override;

    /// Null while the train's drawing is not there.
    const Ref<ITrainGraphics>& getTrain() const { return _train; }
    /// Puts the station where a train that brakes for `brakeTime` seconds stops.
    void setStation(zentile::GNode* station, double brakeTime);

private:
    Ref<ITrainGraphics> createTrain();
    double scrollSpeed() const;

    Ref<ISpecialTrainRideModel> _trainrideSpecialModelDelegate;
    Ref<zentile::GNode> _environment;
    RideRails _rails;
    Ref<ITrainGraphics> _train;
    Ref<zentile::GNode> _stationHolder;
};

} // namespace duzeva::game
