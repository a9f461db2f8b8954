/*
 * Draws the track of a train ride and scrolls it leftwards as an endless strip. One environment
 * node holds two groups of sprites: rails from index 0, then electric columns from
 * `firstColumnId`. `draw` sets the bounds and widths that `scroll` depends on, so it must run
 * first and on an empty environment. Each group is a ring whose leftmost sprite is remembered, and
 * sprites that have left on that side are moved to the other end.
 */
#include "game/definitions/scenery/DrawQueue.h"
#include "game/definitions/scenery/StationViewRendererHelper.h"
#include "game/definitions/scenery/ThemeDefinition.h"
#include "game/view/station/planes/TrainPlaneTrainRide.h"
#include "zentile2d/node/GNode.h"

namespace duzeva::game {

namespace {

constexpr const char* ELECTRIC_ERA = "83";
constexpr const char* MAGLEV_ERA = "144";
constexpr const char* HYPERLOOP_ERA = "581";

/// Moves the leftmost sprites of one group, from `first` to before `end`, right by `width` once they have left, and
/// returns the new leftmost one. A group without sprites or a width that is no number above 0 does not wrap.
int wrap(zentile::GNode* environment, int leftMost, int first, int end, double width) {
    const int count = end - first;
    if (count <= 0 || !(width > 0)) {
        return leftMost;
    }
    // At most one round of the group per call, so a small width cannot keep the loop going.
    for (int wrapped = 0; wrapped < count; ++wrapped) {
        const double x = StationViewRendererHelper::getChildPosition(environment, leftMost).x;
        const double spriteWidth = StationViewRendererHelper::getChildSize(environment, leftMost).x;
        // Only the leftmost sprite is tested, which relies on the group being drawn from left to
        // right. At x = -130 and 100 wide it ends at -30 and has left; with a `width` of 600 it
        // moves to 470.
        if (!(x + spriteWidth < 0)) {
            break;
        }
        StationViewRendererHelper::shiftPosition(environment, leftMost, width, 0);
        // For a group from 4 to before 7, the sprite after 6 is 4 again.
        leftMost = leftMost + 1 < end ? leftMost + 1 : first;
    }
    return leftMost;
}

} // namespace

bool RideRails::isMaglev(const std::string& eraId) {
    return eraId == MAGLEV_ERA;
}

bool RideRails::isHyperloop(const std::string& eraId) {
    return eraId == HYPERLOOP_ERA;
}

void RideRails::draw(ThemeAtlas* atlas, const ThemeDefinitionPlane& definition, const std::string& eraId,
                     zentile::GNode* environment) {
    leftMostRailId = 0;
    if (isMaglev(eraId)) {
        DrawQueue::renderDrawQueue(atlas, environment, definition.maglevRailOffset);
        railWidth = definition.maglevRailWidth;
    } else if (isHyperloop(eraId)) {
        DrawQueue::renderDrawQueue(atlas, environment, definition.drawQueueHyperloopRail);
        railWidth = definition.hyperloopRailWidth;
    } else {
        DrawQueue::renderDrawQueue(atlas, environment, definition.railOffset);
        railWidth = definition.railWidth;
    }
    // Must be read between the two draws: after 12 rail sprites the columns start at index 12.
    firstColumnId = environment->childCount();
    leftMostColumnId = firstColumnId;
    isElectric = eraId == ELECTRIC_ERA;
    columnWidth = definition.columnWidth;
    if (isElectric) {
        DrawQueue::renderDrawQueue(atlas, environment, definition.electricColumnOffset);
    }
}

void RideRails::scroll(zentile::GNode* environment, double dx) {
    // Counts the children as they are now, so anything added to the environment after `draw`
    // scrolls too, and in the electric era is wrapped as a column.
    const int sprites = environment->childCount();
    for (int index = 0; index < sprites; ++index) {
        StationViewRendererHelper::shiftPosition(environment, index, -dx, 0);
    }
    // Wrapping follows the shift, so that it judges the new positions. Rails and columns wrap
    // apart because their widths may differ.
    leftMostRailId = wrap(environment, leftMostRailId, 0, firstColumnId, railWidth);
    if (isElectric) {
        leftMostColumnId = wrap(environment, leftMostColumnId, firstColumnId, sprites, columnWidth);
    }
}

} // namespace duzeva::game
