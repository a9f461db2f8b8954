#pragma once

#include "runtime/Object.h"

#include <vector>

namespace duzeva {
class Xml;
}

// What a theme's "config.xml" says of its planes; nothing changes it once it is read. Most numbers are the offsets of
// draw queues in the plane's atlas. A missing element reads as 0 unless noted; a missing attribute, or text that is no
// number, reads as -1 or NaN.

namespace duzeva::game {

/// An "actors" element: something that moves by rules of its own, which its `type` chooses.
struct ThemeDefinitionPlaneActor final : public virtual Object {
    explicit ThemeDefinitionPlaneActor(const Xml& xml);

    int drawQueueActorsOffset;
    std::string type;
    double posX;
    double posY;
    int minX;
    int minY;
    int maxX;
    int maxY;
    double minDelay;
    double maxDelay;
    int startX;
    int startY;
    int endX;
    int endY;
    int duration;
    double speed;
    double wrapWidth;
    int change;
};

/// A "c" element: drifting sprites such as clouds or cars, with gaps from `minDist` to `maxDist` between them.
struct ThemeDefinitionPlaneMovable final : public virtual Object {
    explicit ThemeDefinitionPlaneMovable(const Xml& xml);

    int drawQueueActorsOffset;
    double speed;
    int offsetY;
    int minDist;
    int maxDist;
    int carStartX;
    int carEndX;
    int altitude;
    int wrapWidth;
};

/// An "f" element: flocks of birds, and the ranges from which each draws its size and flight.
struct ThemeDefinitionPlaneFlock final : public virtual Object {
    explicit ThemeDefinitionPlaneFlock(const Xml& xml);

    int animDataOffset;
    int flockCount;
    int birdMin;
    int birdMax;
    int flightTimeMin;
    int flightTimeMax;
    int altitudeMin;
    int altitudeMax;
};

/// A "p" element: one parallax plane.
struct ThemeDefinitionPlane final : public virtual Object {
    static constexpr int NO_QUEUE = -1;

    explicit ThemeDefinitionPlane(const Xml& xml);

    /// The key of the atlas that it draws from.
    std::string themeAtlasId;
    /// One of the `PlaneTypes`.
    std::string type;
    /// These two are in authoring units.
    int height;
    double distanceFromPrevious;
    double waterY;
    /// Factors of the parallax speed.
    double speedX;
    double speedY;

    // Rails: the first of each kind, and every further one
    int firstRailOffset;
    int restRailOffset;
    int firstMaglevRailOffset;
    int restMaglevRailOffset;
    int firstHyperloopRailOffset;
    int restHyperloopRailOffset;
    int electricColumnOffset;
    int electricWireOffset;
    /// These two are -1 for none.
    int railForegroundOffset;
    int maglevForegroundOffset;

    /// The plane's own scenery.
    int drawQueueOffset;
    /// The scenery of a destination's build plane.
    int drawQueue;

    /// Despite the names, this is the rainy sky and the next the clear one.
    int drawQueueSkyOffset;
    int drawQueueSkyRainOffset;
    int drawQueueSkyNightOffset;

    // Sun, moon and stars; -1 for none
    int drawQueueSunOffset;
    int drawQueueSunNightOffset;
    int drawQueueStarsOffset;
    int drawQueueNightStarFallOffset;
    int drawQueueNorthStarOffset;

    /// "speed,change" of an animated screen plane.
    std::string setting;
    /// One tile of a screen plane that repeats.
    double planeWidth;

    // Build planes
    int drawQueueBuildableOffset;
    int drawQueueRightBorderOffset;
    int drawQueueLeftBorderOffset;
    int drawQueueForegroundOffset;
    int drawQueueBackgroundOffset;
    /// No queue, but the width added on both sides of the background.
    int drawQueueBackgroundSideAddonOffset;
    int drawQueueMetroOffset;
    double drawQueueMetroSpeed;
    int drawQueueMetroOffsetY;
    int drawQueueMetroWrapWidth;

    // The rails of a train ride
    int drawQueueHyperloopRail;
    int maglevRailOffset;
    int railOffset;

    // Water
    int drawQueueWaterNightIndex;
    int drawQueueWaterRainIndex;
    int drawQueueWaterIndex;

    // The tiles of a train ride
    double hyperloopRailWidth;
    double maglevRailWidth;
    double railWidth;
    double columnWidth;

    /// Divides a screen plane's horizontal offset.
    double offsetDevider;

    std::vector<Ref<ThemeDefinitionPlaneActor>> actors;
    std::vector<Ref<ThemeDefinitionPlaneMovable>> movables;
    std::vector<Ref<ThemeDefinitionPlaneFlock>> flocks;
};

// The definitions table has a `ThemeDefinition` too, for a theme's sounds.
namespace scenery {

/// The planes of a station theme.
class ThemeDefinition final : public virtual Object {
public:
    /// Takes the parsed document, and throws `XmlError` when it is no theme.
    explicit ThemeDefinition(const Xml& config);

    /// From front to back.
    const std::vector<Ref<ThemeDefinitionPlane>>& planes() const { return _planes; }

private:
    std::vector<Ref<ThemeDefinitionPlane>> _planes;
};

/// The text that an element begins with. Throws `XmlError` when it is empty or begins with markup.
std::string requireText(const Xml& element);

} // namespace scenery

} // namespace duzeva::game
