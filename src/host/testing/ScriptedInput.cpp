/*
 * Turns a click or a drag into a queue of small steps and plays at most one at the start of each
 * frame, before the base class begins that frame.
 */
#include "host/testing/ScriptedInput.h"

#include <cmath>

namespace duzeva::host {

void ScriptedInput::click(Vector2 position) {
    // A click is a drag without moves, so it queues just the move, the press and the release.
    drag(position, position, 0);
}

void ScriptedInput::drag(Vector2 from, Vector2 to, int moves) {
    _steps.emplace_back([this, from] { moveMouse(from); });
    _steps.emplace_back([this] { setButton(0, true); });
    for (int move = 1; move <= moves; ++move) {
        // With 4 moves this gives 0.25, 0.5, 0.75 and 1, so the last move lands on `to`. With 0
        // the loop is skipped and nothing is divided.
        const float progress = static_cast<float>(move) / static_cast<float>(moves);
        const Vector2 position{std::lerp(from.x, to.x, progress), std::lerp(from.y, to.y, progress)};
        _steps.emplace_back([this, position] { moveMouse(position); });
    }
    _steps.emplace_back([this] { setButton(0, false); });
}

InputSnapshot& ScriptedInput::beginFrame() {
    if (!_steps.empty()) {
        _steps.front()();
        _steps.pop_front();
    }
    return Input::beginFrame();
}

} // namespace duzeva::host
