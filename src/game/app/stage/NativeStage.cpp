/*
 * Turns the stored width and height into a rectangle at the origin for the engine's context, then
 * passes the same numbers to the resize listeners.
 */
#include "game/app/stage/NativeStage.h"

#include "zentile2d/Zentile2D.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/geom/GRectangle.h"

namespace duzeva::game {

void NativeStage::onStageResize() {
    const zentile::GRectangle screen{0, 0, static_cast<double>(_width), static_cast<double>(_height)};
    zentile::Zentile2D::getInstance()->getContext()->resize(screen);
    onResize.dispatch(_width, _height);
}

} // namespace duzeva::game
