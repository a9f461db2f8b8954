#pragma once

#include "game/definitions/scenery/MovableData.h"
#include "game/view/station/planes/Plane.h"
#include "zentile2d/geom/GPoint.h"

#include <vector>

namespace duzeva::zentile {
class GFrameAnimation;
class GSprite;
} // namespace duzeva::zentile

namespace duzeva::game {

struct ThemeDefinitionPlaneFlock;

/// A bird of a flock: it wanders about the flock's point, and flaps the faster the faster it goes.
class CloudPlaneFlockBird final : public virtual Object {
public:
    /// Units a second.
    static constexpr int MAX_SPEED = 35;

    explicit CloudPlaneFlockBird(zentile::GNode* sprite);

    void init(double posX, double posY, int totalFrames);
    /// `dt` in seconds.
    void update(double dt, double flockX, double flockY);
    /// The frame to show.
    int frame() const;

    const Ref<zentile::GNode>& sprite() const { return _sprite; }
    /// The sprite on that node, if it has one, found once rather than at every frame.
    const Ref<zentile::GSprite>& look() const { return _look; }
    double speedX() const { return _speedX; }
    double speedY() const { return _speedY; }
    void setSpeed(double x, double y) {
        _speedX = x;
        _speedY = y;
    }
    void setFramePosition(double value) { _frame = value; }

    double x = 0;
    double y = 0;

private:
    double _speedX = 0;
    double _speedY = 0;
    double _lastX = 0;
    double _lastY = 0;
    int _totalFrames = 0;
    double _frame = 0;
    Ref<zentile::GNode> _sprite;
    Ref<zentile::GSprite> _look;
};

/// A flock of birds that crosses the world from left to right, gliding up and down on waves of 3 or 4 seconds, and
/// starts again from the left.
class CloudPlaneFlock final : public virtual Object {
public:
    CloudPlaneFlock(zentile::GNode* container, ThemeAtlas* themeAtlas, ThemeDefinitionPlaneFlock* flockDefinition,
                    int endX);

    void update(double milliseconds);
    void resetFlock();
    /// A new height for the next wave.
    static int getNewEndY();
    /// Cut towards zero.
    static int linearTween(double time, double begin, double change, double duration);

    int posX() const { return _posX; }
    int posY() const { return _posY; }
    int altitude() const { return _altitude; }
    int flightTime() const { return _flightTime; }
    double flightTimeNow() const { return _flightTimeNow; }
    void setFlightTimeNow(double value) { _flightTimeNow = value; }
    const std::vector<Ref<CloudPlaneFlockBird>>& birds() const { return _birds; }

private:
    Ref<ThemeDefinitionPlaneFlock> _flockDefinition;
    Ref<zentile::GNode> _container;
    Ref<ThemeAtlas> _themeAtlas;
    int _posX = 0;
    int _posY = 0;
    int _endX = 0;
    int _endY = 0;
    int _altitude = 0;
    /// In seconds.
    int _flightTime = 0;
    int _waveTime = 0;
    double _waveTimeNow = 0;
    std::vector<Ref<CloudPlaneFlockBird>> _birds;
    int _totalAnimations = 0;
    double _flightTimeNow = 0;
    std::vector<zentile::GPoint> _textureOffsets;
};

/// The drifting clouds of a theme and, on clear days, flocks of birds.
class CloudPlane final : public Plane {
public:
    using Plane::Plane;

    void draw() override;
    void weatherUpdated() override;
    void onFrame(double delta) override;

    const std::vector<MovableData>& clouds() const { return _cloudPool; }
    const std::vector<Ref<CloudPlaneFlock>>& flocks() const { return _flocks; }

private:
    void renderClouds();
    void renderFlocks();

    Ref<zentile::GNode> _cloudContainer;
    std::vector<MovableData> _cloudPool;
    std::vector<Ref<CloudPlaneFlock>> _flocks;
};

} // namespace duzeva::game
