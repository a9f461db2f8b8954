/*
 * Draws the plane as its base does, then fills a pool with the moving actors of its definition,
 * which `onFrame` advances.
 */
#include "game/view/station/planes/ActorPlane.h"

#include "game/definitions/scenery/DrawQueue.h"
#include "game/definitions/scenery/ThemeDefinition.h"
#include "zentile2d/node/GNode.h"

namespace duzeva::game {

void ActorPlane::draw() {
    Plane::draw();
    if (!_planeDefinition->actors.empty()) {
        renderActors();
    }
}

void ActorPlane::renderActors() {
    _actorPool.clear();
    for (const auto& actor : _planeDefinition->actors) {
        DrawQueue::renderDrawQueueActor(_themeAtlas, _container, actor, _actorPool, actor->drawQueueActorsOffset);
    }
}

void ActorPlane::onFrame(double delta) {
    for (const auto& actor : _actorPool) {
        // Actors get seconds, so a frame of 20 milliseconds passes 0.02.
        actor->update(_container, delta / 1000);
    }
}

} // namespace duzeva::game
