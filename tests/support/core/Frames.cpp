/*
 * Drives time by hand, one frame after another, and clears the process-wide timers at both ends of
 * its life.
 */
#include "support/core/Frames.h"

#include "core/time/AppTimer.h"
#include "core/time/IdTimer.h"
#include "core/time/TimeUtils.h"
#include "runtime/Number.h"

namespace duzeva::core {
namespace {

void resetTime() {
    TimeUtils::reset();
    AppTimer::reset();
}

} // namespace

Frames::Frames() {
    resetTime();
}

Frames::~Frames() {
    resetTime();
}

// The clock moves before the timers are pumped, so a timer's callback already reads the new time.
void Frames::step(int count, double frameMs) {
    for (int frame = 0; frame < count; ++frame) {
        clock.advance(frameMs);
        IdTimer::processTick(frameMs);
        collectGarbage();
    }
}

void Frames::advance(double durationMs, double frameMs) {
    // A part of a frame counts as a whole one: 50 ms in frames of 20 ms takes 3 frames, and the
    // clock moves by 60 ms.
    step(ceilToInt(durationMs / frameMs), frameMs);
}

} // namespace duzeva::core
