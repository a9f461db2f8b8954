#pragma once

#include "game/view/station/planes/Plane.h"

#include <map>
#include <vector>

namespace duzeva::zentile {
class GTexture;
}

namespace duzeva::game {

/// One falling star: it fades in, flies in a straight line down to the left or right, and fades out.
class BackgroundPlaneStar final {
public:
    static constexpr int FADE_IN = 0;
    static constexpr int FLIGHT = 1;
    static constexpr int FADE_OUT = 2;
    static constexpr int FINISHED = 3;

    /// In milliseconds.
    static constexpr double FADE_OUT_DURATION = 300;
    static constexpr double FADE_IN_DURATION = 700;

    /// Gives it a new flight. The offsets and size are those of its picture.
    void setup(double offsetX, double offsetY, double width, double height, int x, int y, bool sourceTextureRotated);
    void move(double milliseconds);
    /// Returns the state after the step.
    int update(double milliseconds);

    double getGlobalX() const { return _x + _offsetX; }
    double getGlobalY() const { return _y + _offsetY; }
    /// In radians: the direction of flight.
    double rotation() const { return _rotation; }
    bool sourceTextureRotated() const { return _sourceTextureRotated; }
    double alpha() const { return _alpha; }
    double width() const { return _width; }
    double height() const { return _height; }
    int state() const { return _state; }
    double lifeTime() const { return _lifeTime; }

private:
    double _x = 0;
    double _y = 0;
    /// Units a millisecond.
    double _speed = 0;
    /// Milliseconds of flight left.
    double _lifeTime = 0;
    double _tweenTime = 0;
    double _alpha = 0;
    double _rotation = 0;
    bool _sourceTextureRotated = false;
    double _offsetX = 0;
    double _offsetY = 0;
    double _width = 0;
    double _height = 0;
    int _state = FINISHED;
};

/// The falling stars of a night sky, of the kinds that a table in the draw queues lists.
class BackgroundPlaneFallingStars final : public virtual Object {
public:
    static constexpr int TOTAL_STARS = 1;

    BackgroundPlaneFallingStars(zentile::GNode* container, ThemeAtlas* themeAtlas, int drawQueueOffset);

    void setup(BackgroundPlaneStar& star);
    /// The highest point at which a star may start.
    void setTopBoundary(double value) { _topBoundary = value; }
    void update(double milliseconds);

    const std::vector<BackgroundPlaneStar>& stars() const { return _starsPool; }

private:
    Ref<zentile::GNode> _container;
    Ref<ThemeAtlas> _themeAtlas;
    int _drawQueueOffset;
    double _leftBoundary;
    double _rightBoundary;
    double _bottomBoundary = -800;
    double _topBoundary = -1800;
    std::vector<BackgroundPlaneStar> _starsPool;
    std::vector<Ref<zentile::GNode>> _nodes;
    int _totalTypes = 0;
    unsigned _starsOffset = 0;
};

/// The pulsing stars of the winter holiday's night.
class BackgroundPlaneNorthStars final : public virtual Object {
public:
    /// Only these many pulse.
    static constexpr int PULSING_STARS = 4;

    BackgroundPlaneNorthStars(zentile::GNode* container, ThemeAtlas* themeAtlas, int drawQueueOffset);

    void update(double milliseconds);

private:
    Ref<zentile::GNode> _container;
    Ref<ThemeAtlas> _themeAtlas;
    int _drawQueueOffset;
    /// In seconds.
    double _totalTime = 0;
    int _firstQuadId = 0;
    int _createdCount = 0;
};

/// The sky: a picture stretched over the band that the camera shows, a sun by day, and by night a moon with stars, some
/// of which fall. What it draws follows the station's day part and weather; in a train ride it is always a clear day.
class BackgroundPlane final : public Plane {
public:
    using Plane::Plane;

    void draw() override;
    void weatherUpdated() override;
    void onFrame(double delta) override;
    void setPosition(double cameraX, double cameraY, double planeScale, bool discrete) override;

    const Ref<zentile::GNode>& sky() const { return _containerSky; }
    const Ref<zentile::GNode>& stars() const { return _containerStaticForeground; }
    const Ref<zentile::GNode>& dynamicForeground() const { return _containerDynamicForeground; }
    const Ref<BackgroundPlaneFallingStars>& fallingStars() const { return _fallingStars; }
    const Ref<BackgroundPlaneNorthStars>& northStars() const { return _northStar; }

    /// Scales a sprite of `texture` to a size, minding a region that lies rotated in its atlas.
    static void sizeSprite(zentile::GNode* node, const zentile::GTexture& texture, double width, double height);

private:
    Ref<zentile::GNode> _containerSky;
    Ref<zentile::GNode> _containerStaticForeground;
    Ref<zentile::GNode> _containerDynamicForeground;
    Ref<BackgroundPlaneFallingStars> _fallingStars;
    Ref<BackgroundPlaneNorthStars> _northStar;
};

} // namespace duzeva::game
