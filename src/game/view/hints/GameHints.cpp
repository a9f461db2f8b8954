/*
 * Passes the requests of the station's drawables on to the published overlay, and does nothing
 * while `view` is null, so callers need no check.
 */
#include "game/view/hints/GameHints.h"

#include "game/view/hints/GameHintsOverlay.h"
#include "zentile2d/geom/GRectangle.h"
#include "zentile2d/node/GNode.h"

namespace duzeva::game {

void GameHints::showArrow(zentile::GNode* container, const zentile::GRectangle& target, const std::string& direction) {
    if (view) {
        view->setArrow(container, target, direction);
    }
}

double GameHints::arrowHalfHeight() {
    return view ? view->arrowHalfHeight() : 0;
}

} // namespace duzeva::game
