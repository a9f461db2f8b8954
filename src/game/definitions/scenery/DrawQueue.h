#pragma once

#include "game/definitions/scenery/Actors.h"

#include <limits>

namespace duzeva::zentile {
class GTexture;
}

namespace duzeva::game {

class ThemeAtlas;

/// Turns the draw queues of a theme atlas into sprites, which it appends to a container.
///
/// A queue is known by its offset in the atlas's `drawQueues`. It is big-endian, and begins with its own length in 32
/// bits. Most are made of sprite records: a 32-bit picture index, then left, top, width and height as floats. A queue
/// that runs past the data, or names a picture that the atlas lacks, throws; the sprites so far stay.
struct DrawQueue {
    // The types of actor
    static constexpr const char* AIRPLANE = "airplane";
    static constexpr const char* BALLOON = "balloon";
    static constexpr const char* CABLECAR = "cablecar";
    static constexpr const char* CURIOSITY = "curiosity";
    static constexpr const char* ICEBERG = "iceberg";
    static constexpr const char* ROCKET = "rocket";
    static constexpr const char* SHIP = "ship";

    /// One sprite of that size, centred on (x, y). The rotation is in radians.
    static void createSprite(zentile::GTexture* texture, zentile::GNode* container, double x, double y, double width,
                             double height, double rotation = 0);
    /// Throws for an unknown type.
    static Ref<IActor> instantiateActor(ThemeDefinitionPlaneActor* actorDef, int childIndex, int width, int height);

    /// Sprite records.
    static void renderDrawQueue(ThemeAtlas* atlas, zentile::GNode* container, int queueOffset, double offsetX = 0);
    /// An unused word and three records, from the commonest star to the rarest, which are strewn over the world's
    /// width.
    static void renderDrawQueueStars(ThemeAtlas* atlas, zentile::GNode* container, int queueOffset);
    /// Groups of a width, an unused float, a count and its records. Whole groups are drawn until they fill the width.
    static void renderDrawQueueWithConstrain(ThemeAtlas* atlas, zentile::GNode* container, double offsetX,
                                             double widthConstrain, int queueOffset);
    /// Items of a picture index, width and height, which are stood in a row with random gaps. At least one is drawn.
    static void renderDrawQueueMovable(ThemeAtlas* atlas, zentile::GNode* container, std::vector<MovableData>& pool,
                                       double speed, int offsetX, int offsetY, int minDist, int maxDist, int wrapWidth,
                                       int queueOffset, int countConstrain = std::numeric_limits<int>::max());
    /// Groups of a count, width, height and records. Each becomes an actor.
    static void renderDrawQueueActor(ThemeAtlas* atlas, zentile::GNode* container, ThemeDefinitionPlaneActor* actorDef,
                                     std::vector<Ref<IActor>>& pool, int queueOffset);
    /// Groups like those of actors, in a row with random gaps. Their sprites get there with their first update.
    static void renderDrawQueueShips(ThemeAtlas* atlas, zentile::GNode* container, std::vector<MovableData>& pool,
                                     double speed, double change, int offsetX, int offsetY, int minDist, int maxDist,
                                     int queueOffset);
    /// Sprite records, each followed by a rotation in degrees.
    static void renderDrawQueueClouds(ThemeAtlas* atlas, zentile::GNode* container, std::vector<MovableData>& pool,
                                      double speed, int altitude, int wrapWidth, int queueOffset);
};

} // namespace duzeva::game
