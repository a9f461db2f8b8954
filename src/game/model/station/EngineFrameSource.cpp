/*
 * Passes on the update callback of the engine's shared instance, so listeners attach to that
 * directly.
 */
#include "game/model/station/EngineFrameSource.h"

#include "zentile2d/Zentile2D.h"

namespace duzeva::game {

zentile::GCallback1<double>& EngineFrameSource::onUpdate() {
    return zentile::Zentile2D::getInstance()->onUpdate;
}

} // namespace duzeva::game
