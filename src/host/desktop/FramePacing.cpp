#include "host/desktop/FramePacing.h"

#include <algorithm>

namespace duzeva::host {

namespace {

const std::chrono::duration<double> IDLE_INTERVAL(1 / FramePacing::IDLE_RATE);

/// Where vertical sync sets the pace it waits for the display. Where it doesn't, the loop sleeps, a little less than
/// a refresh so that it never makes a frame miss one.
constexpr double SHORTEST_FRAME_IN_REFRESHES = 0.95;

} // namespace

bool FramePacing::startFrame(Clock::time_point now, bool active, bool paced, double refreshRate) {
    // A paced frame comes a refresh after the last, so the one within half a refresh of the beat is drawn.
    const std::chrono::duration<double> slack(paced ? 0.5 / refreshRate : 0);
    const bool draw = (paced && active) || !_due || now >= *_due - slack;
    if (draw) {
        // On the beat while the frames keep up with it, and a new beat from this frame when they fell behind.
        const bool onBeat = _due && now - *_due < IDLE_INTERVAL;
        _due = std::chrono::time_point_cast<Clock::duration>((onBeat ? *_due : now) + IDLE_INTERVAL);
    }
    return draw;
}

FramePacing::Clock::time_point FramePacing::nextStart(Clock::time_point frameStart, bool active, double refreshRate,
                                                      bool onlyDrawnWhileIdle) const {
    const auto refresh = std::chrono::time_point_cast<Clock::duration>(
        frameStart + std::chrono::duration<double>(SHORTEST_FRAME_IN_REFRESHES / refreshRate));
    return onlyDrawnWhileIdle && !active && _due ? std::max(refresh, *_due) : refresh;
}

} // namespace duzeva::host
