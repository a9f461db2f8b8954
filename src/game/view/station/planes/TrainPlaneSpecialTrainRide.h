#pragma once

#include "game/view/station/planes/TrainPlaneTrainRide.h"

namespace duzeva::game {

class ISpecialTrainRideModel;

/// The train of a special ride on its rails, and the holder of the station at which it is to stop once the player
/// has braked.
class TrainPlaneSpecialTrainRide final : public Plane {
public:
    /// The most of the ride that one frame plays, ms, here and on the ride's screen alike. A frame that comes later
    /// than this (the desktop stalled, or a station's scenery took long to draw) plays only this much: the rest of its
    /// wait would otherwise run a braking game or a countdown out before a single picture of it was shown.
    static constexpr double LONGEST_FRAME_STEP_MS = 250;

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
