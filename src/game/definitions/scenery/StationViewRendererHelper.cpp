/*
 * Reaches a plane's sprites by child index, and reads or changes their nodes directly without
 * keeping any state.
 */
#include "game/definitions/scenery/StationViewRendererHelper.h"

#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::game::StationViewRendererHelper {

void setPosition(zentile::GNode* node, int childIndex, double x, double y) {
    node->getChildAt(childIndex)->setPosition(x, y);
}

// Starts from the present position, so repeated calls add up, where `setPosition` replaces it.
void shiftPosition(zentile::GNode* node, int childIndex, double shiftX, double shiftY) {
    const auto child = node->getChildAt(childIndex);
    child->setPosition(child->x() + shiftX, child->y() + shiftY);
}

zentile::GPoint getChildPosition(zentile::GNode* node, int childIndex) {
    const auto child = node->getChildAt(childIndex);
    return {child->x(), child->y()};
}

zentile::GPoint getChildSize(zentile::GNode* node, int childIndex) {
    const auto child = node->getChildAt(childIndex);
    // Undoes the division by which `createSprite` set the scale: 50 texture units at scale 2 give
    // 100, along the texture's own axes.
    const Ref<zentile::GTexture> texture = child->getComponent<zentile::GSprite>()->texture;
    return {child->scaleX() * texture->width(), child->scaleY() * texture->height()};
}

} // namespace duzeva::game::StationViewRendererHelper
