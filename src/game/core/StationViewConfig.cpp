/*
 * Restores the four mutable stage measures, which all cameras share, to their starting values.
 */
#include "game/core/StationViewConfig.h"

namespace duzeva::game {

void StationViewConfig::reset() {
    STAGE_WIDTH = REFERENCE_STAGE_WIDTH;
    STAGE_HEIGHT = REFERENCE_STAGE_HEIGHT;
    STAGE_WIDTH_MEASURED = false;
    BOTTOM_OFFSET = 0;
}

} // namespace duzeva::game
