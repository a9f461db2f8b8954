/*
 * Moves the pantograph frame by a given distance, upwards in number for down and downwards for up,
 * and reports when the end position is reached.
 */
#include "game/model/train/TrainRenderData.h"

#include <algorithm>

namespace duzeva::game {

bool TrainRenderData::movePantographDown(double distance) {
    // The clamp puts the frame on the limit itself, which is why the next line can test for
    // equality.
    pantographFrame = std::min<double>(pantographFrame + distance, PANTOGRAPH_FRAME_DOWN);
    return pantographFrame == PANTOGRAPH_FRAME_DOWN;
}

bool TrainRenderData::movePantographUp(double distance) {
    pantographFrame = std::max<double>(pantographFrame - distance, PANTOGRAPH_FRAME_UP);
    return pantographFrame == PANTOGRAPH_FRAME_UP;
}

} // namespace duzeva::game
