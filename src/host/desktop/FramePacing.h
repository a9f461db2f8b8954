#pragma once

#include <chrono>
#include <optional>

namespace duzeva::host {

/// Which of the desktop's frames are drawn, and when the next one starts, from the time that each starts.
///
/// While the player acts every frame is drawn, at the display's pace. Otherwise frames are drawn at `IDLE_RATE`, one
/// each step of a steady beat, so that a frame that comes a little late does not put off the ones after it.
class FramePacing {
public:
    using Clock = std::chrono::steady_clock;

    /// The frames a second drawn while the player does nothing, and while loading.
    static constexpr double IDLE_RATE = 30;

    /// Whether the frame that starts at `now` is drawn. `paced` is whether frames come at the display's pace, a
    /// refresh of `refreshRate` apart, rather than as fast as they can; `active` whether the player acts.
    bool startFrame(Clock::time_point now, bool active, bool paced, double refreshRate);

    /// When the next frame starts, after one that started at `frameStart` at the display's pace. With
    /// `onlyDrawnWhileIdle`, a frame that the player does not act in is followed by the next one to be drawn, with
    /// no frame run undrawn between: nothing then moves faster than the frames drawn show.
    Clock::time_point nextStart(Clock::time_point frameStart, bool active, double refreshRate,
                                bool onlyDrawnWhileIdle) const;

private:
    /// When the next frame drawn at the idle rate is due.
    std::optional<Clock::time_point> _due;
};

} // namespace duzeva::host
