/*
 * Turns the graphic behind a node into one sort number.
 */
#include "game/view/station/buildables/BuildableGraphicsGNodeSorter.h"

#include "game/view/station/buildables/IBuildableGraphic.h"
#include "zentile2d/node/GNode.h"

namespace duzeva::game {

double BuildableGraphicsGNodeSorter::getSortValue(zentile::GNode* node) {
    const auto graphic = as<IBuildableGraphic>(node->userData);
    if (!graphic) {
        return 0;
    }
    const int zOrder = graphic->getZOrder();
    // Sheet 3 gives -5 and sheet 0 gives -2; id -1, no sheet, gives -1.
    return zOrder >= 0 ? zOrder : -2 - graphic->getSpriteSheetId();
}

} // namespace duzeva::game
