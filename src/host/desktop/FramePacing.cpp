#include "host/desktop/FramePacing.h"

#include <algorithm>

namespace duzeva::host {

namespace {

const std::chrono::duration<double> IDLE_INTERVAL(1 / FramePacing::IDLE_RATE);
const std::chrono::duration<double> STILL_INTERVAL(1 / FramePacing::STILL_RATE);

/// Where vertical sync sets the pace it waits for the display. Where it doesn't, the loop sleeps, a little less than
/// a refresh so that it never makes a frame miss one.
constexpr double SHORTEST_FRAME_IN_REFRESHES = 0.95;

FramePacing::Clock::time_point after(FramePacing::Clock::time_point start, std::chrono::duration<double> interval) {
    return std::chrono::time_point_cast<FramePacing::Clock::duration>(start + interval);
}

} // namespace

bool FramePacing::startFrame(Clock::time_point now, bool active, bool paced, double refreshRate) {
    // A paced frame comes a refresh after the last, so the one within half a refresh of the beat is drawn.
    const std::chrono::duration<double> slack(paced ? 0.5 / refreshRate : 0);
    const bool draw = (paced && active) || !_due || now >= *_due - slack;
    if (draw) {
        // On the beat while the frames keep up with it, and a new beat from this frame when they fell behind or came
        // ahead of it, as every frame does while the player acts: were those to move the beat on, each would put
        // the first idle frame after them a further refresh off.
        const std::chrono::duration<double> interval = _still ? STILL_INTERVAL : IDLE_INTERVAL;
        const bool onBeat = _due && now >= *_due - slack && now - *_due < interval;
        _due = after(onBeat ? *_due : now, interval);
    }
    return draw;
}

void FramePacing::endFrame(Clock::time_point frameStart, bool newPicture, std::optional<Clock::time_point> wanted,
                           bool mayGoStill) {
    if (newPicture || !mayGoStill || !_lastChange) {
        _lastChange = frameStart;
    }
    const bool wasStill = std::exchange(_still, frameStart - *_lastChange >= STILL_AFTER);
    if (!_due) {
        return;
    }
    // Whatever changed may go on changing: the next frame comes at the idle beat, as it would have without the pause.
    const Clock::time_point idleNext = after(frameStart, IDLE_INTERVAL);
    if (wasStill && !_still) {
        _due = std::min(*_due, idleNext);
    }
    // What is due is not put off by the slower beat, nor does it come sooner than the idle beat would bring it.
    if (_still && wanted && *wanted < *_due) {
        _due = std::max(*wanted, idleNext);
    }
}

FramePacing::Clock::time_point FramePacing::nextStart(Clock::time_point frameStart, bool active, double refreshRate,
                                                      bool onlyDrawnWhileIdle) const {
    const auto refresh = after(frameStart, std::chrono::duration<double>(SHORTEST_FRAME_IN_REFRESHES / refreshRate));
    return onlyDrawnWhileIdle && !active && _due ? std::max(refresh, *_due) : refresh;
}

} // namespace duzeva::host
