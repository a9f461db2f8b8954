#pragma once

#include "game/view/station/planes/Plane.h"

namespace duzeva::game {

class ISpecialTrainRideModel;
class ITrainRideModel;

/// Scenery of a train ride, which scrolls left at the train's speed and wraps around.
class ScreenPlaneTrainRide final : public Plane {
public:
    ScreenPlaneTrainRide(ThemeDefinitionPlane* planeDefinition, IStationVO* stationVO, ThemeAtlas* themeAtlas,
                         ITrainRideModel* trainrideModel, ISpecialTrainRideModel* specialTrainRideModel);

    void draw() override;
    void onFrame(double delta) override;

private:
    Ref<ITrainRideModel> _trainrideModelDelegate;
    Ref<ISpecialTrainRideModel> _specialTrainRideModelDelegate;
    Ref<zentile::GNode> _environment;
    int _leftMostQuadId = 0;
};

} // namespace duzeva::game
