#pragma once

#include "game/definitions/scenery/MovableData.h"
#include "game/view/station/planes/Plane.h"

#include <vector>

namespace duzeva::game {

/// Scenery drawn once from one queue, which only the parallax moves.
class ScreenPlane : public Plane {
public:
    using Plane::Plane;

    void draw() override;

    const Ref<zentile::GNode>& environment() const { return _environment; }

protected:
    Ref<zentile::GNode> _environment;
};

/// Scenery with cars that drive left to right in front of it, and a foreground before them.
class ScreenPlaneRiverside final : public ScreenPlane {
public:
    using ScreenPlane::ScreenPlane;

    void draw() override;
    void onFrame(double delta) override;

    const std::vector<MovableData>& cars() const { return _cars; }

private:
    std::vector<MovableData> _cars;
    int _carStartX = 0;
    int _carEndX = 0;
};

/// Scenery that stands the further right, the narrower the station.
class ScreenPlaneLondon final : public ScreenPlane {
public:
    static constexpr int OFFSET_DIVIDER = 6;

    using ScreenPlane::ScreenPlane;

    void onStationWidthUpdate() override;
};

/// Scenery shifted by the stage's width and a divisor of the theme.
class ScreenPlaneOffseted final : public ScreenPlane {
public:
    ScreenPlaneOffseted(ThemeDefinitionPlane* planeDefinition, IStationVO* stationVO, ThemeAtlas* themeAtlas);

    void onStationWidthUpdate() override;

private:
    double _offsetDivider;
};

/// Scenery that floats up and down, by the theme's "speed,change".
class ScreenPlaneClockwork final : public ScreenPlane {
public:
    using ScreenPlane::ScreenPlane;

    void draw() override;
    void onFrame(double delta) override;

private:
    /// In seconds.
    double _totalTime = 0;
    double _speed = 0;
    double _change = 0;
};

} // namespace duzeva::game
