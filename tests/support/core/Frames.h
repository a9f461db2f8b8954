#pragma once

#include "host/testing/ManualClock.h"

namespace duzeva::core {

/// Stands in for the frame loop. While it lives, the clock moves only with its frames; it starts and ends with no
/// timers, so that no test leaves any to the next.
class Frames {
public:
    static constexpr double DEFAULT_FRAME_MS = 20;

    Frames();
    ~Frames();

    /// Runs frames: each moves the clock, pumps the timers and frees what is no longer held.
    void step(int count = 1, double frameMs = DEFAULT_FRAME_MS);

    /// Runs as many frames as it takes for this much time to pass.
    void advance(double durationMs, double frameMs = DEFAULT_FRAME_MS);

    host::Installed<host::ManualClock> clock;
};

} // namespace duzeva::core
