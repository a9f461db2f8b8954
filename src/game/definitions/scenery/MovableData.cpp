#include "game/definitions/scenery/MovableData.h"

#include "game/definitions/scenery/StationViewRendererHelper.h"

namespace duzeva::game {

void MovableData::updateCloud(zentile::GNode* node, double time) {
    x -= speed * time;
    if (speed > 0) {
        if (x + width / 2 < 0) {
            x += width + wrapWidth;
        }
    } else if (x > width / 2 + wrapWidth) {
        x -= width + wrapWidth;
    }
    StationViewRendererHelper::setPosition(node, childIndex, x, y);
}

void MovableData::updateShipPosition(zentile::GNode* node, double time, double wrap) {
    x -= speed * time;
    if (speed > 0) {
        if (x + width < 0) {
            x += wrap;
        }
    } else if (x > wrap) {
        x -= wrap;
    }
    // Last to first, so that of two parts on one sprite the first has the last word.
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        StationViewRendererHelper::setPosition(node, part->childIndex, x + part->x, y + part->y);
    }
}

} // namespace duzeva::game
