#pragma once

#include "game/view/station/planes/Plane.h"

namespace duzeva::game {

/// A water surface below the station, stretched over the band that the camera shows and down to the screen's foot.
class WaterPlane final : public Plane {
public:
    using Plane::Plane;

    void draw() override;
    void weatherUpdated() override;
    void setPosition(double cameraX, double cameraY, double planeScale, bool discrete) override;

    const Ref<zentile::GNode>& water() const { return _water; }

private:
    Ref<zentile::GNode> _water;
};

} // namespace duzeva::game
