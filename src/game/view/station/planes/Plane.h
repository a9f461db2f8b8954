#pragma once

#include "runtime/Object.h"

namespace duzeva::zentile {
class GNode;
}

namespace duzeva::game {

class IStationControllerViewDelegate;
class IStationVO;
class ThemeAtlas;
struct ThemeDefinitionPlane;

/// One layer of the station scene, drawn from one plane of the theme. It follows the camera at a speed of its own, so
/// that near planes slide faster than far ones, and remembers which band of it the camera shows.
///
/// A plane of a kind that draws nothing is a bare `Plane`: an empty container that still takes part in the layout.
class Plane : public virtual Object {
public:
    static constexpr double MAX_SPEED_X = 1.0;
    static constexpr double MIN_SPEED_X = 0.3;
    static constexpr double MAX_SPEED_Y = 0.6;
    static constexpr double MIN_SPEED_Y = 0.2;
    /// Scales the scrolling of the train-ride planes; a paused ride sets it to 0.
    static inline double SPEED_MULTIPLIER = 1.0;

    Plane(ThemeDefinitionPlane* planeDefinition, IStationVO* stationVO, ThemeAtlas* themeAtlas);

    virtual void setStationController(IStationControllerViewDelegate* stationController);
    /// Makes a new, empty container.
    virtual void draw();
    virtual void init();
    virtual void weatherUpdated() {}
    virtual void balloonAndChestGraphicsUpdated() {}
    /// Follows the camera. With `discrete` the container stands on whole pixels of the screen, its units times
    /// `planeScale`.
    virtual void setPosition(double cameraX, double cameraY, double planeScale, bool discrete);

    double speedX() const { return _speedX; }
    /// Scales the theme's own factor by `value`, and returns the result.
    double setSpeedX(double value);
    double speedY() const { return _speedY; }
    double setSpeedY(double value);

    /// In scene units: the theme's figures are twice that.
    virtual double getHeight() const;
    virtual double getDistanceFromPrevious() const;
    const Ref<zentile::GNode>& container() const { return _container; }
    virtual void onStationWidthUpdate() {}
    virtual bool isTrainPlane() const { return false; }
    /// `delta` in milliseconds.
    virtual void onFrame(double /*delta*/) {}
    virtual void destroy();
    void setVisible(bool value);

    const Ref<ThemeDefinitionPlane>& planeDefinition() const { return _planeDefinition; }
    const Ref<ThemeAtlas>& themeAtlas() const { return _themeAtlas; }

    /// The container's position with the camera at (0, 0).
    double defaultX = 0;
    double defaultY = 0;
    /// 0 for the nearest plane, and negative behind it.
    double zDistance = 0;
    // The band of the plane that the camera shows, in the container's units
    double camEdgeLeft = 0;
    double camEdgeRight = 0;
    double camEdgeTop = 0;
    double camEdgeBottom = 0;

protected:
    /// During any train ride the sky, the clouds and the water are those of a clear day.
    std::string dayPartId() const;
    std::string weatherId() const;

    Ref<IStationControllerViewDelegate> _stationController;
    Ref<ThemeDefinitionPlane> _planeDefinition;
    Ref<ThemeAtlas> _themeAtlas;
    Ref<IStationVO> _stationVO;
    Ref<zentile::GNode> _container;

private:
    double _speedX = 0;
    double _speedY = 0;
};

} // namespace duzeva::game
