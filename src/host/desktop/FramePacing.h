#pragma once

#include <chrono>
#include <optional>

namespace duzeva::host {

/// Which of the desktop's frames are drawn, and when the next one starts, from the time that each starts.
///
/// While the player acts every frame is drawn, at the display's pace. Otherwise frames are drawn at `IDLE_RATE`, one
/// each step of a steady beat, so that a frame that comes a little late does not put off the ones after it. Once the
/// screen has shown nothing new for `STILL_AFTER`, the beat slows to `STILL_RATE`, but a frame still comes when
/// something asked for one by then, as a timer that is due, and the next frame after a change comes at the idle beat.
class FramePacing {
public:
    using Clock = std::chrono::steady_clock;

    /// The frames a second drawn while the player does nothing, and while loading.
    static constexpr double IDLE_RATE = 30;
    /// The frames a second drawn while nothing changes on the screen.
    static constexpr double STILL_RATE = 10;
    /// How long the screen shows nothing new before the frames slow to `STILL_RATE`.
    static constexpr std::chrono::milliseconds STILL_AFTER{500};

    /// Whether the frame that starts at `now` is drawn. `paced` is whether frames come at the display's pace, a
    /// refresh of `refreshRate` apart, rather than as fast as they can; `active` whether the player acts.
    bool startFrame(Clock::time_point now, bool active, bool paced, double refreshRate);

    /// After a frame that started at `frameStart`: whether it gave the screen a new picture, and when something
    /// next needs a frame, if anything asked. With `mayGoStill` off (the player acts, an answer is awaited, or the
    /// saving is off) the frames stay at the idle rate or above.
    void endFrame(Clock::time_point frameStart, bool newPicture, std::optional<Clock::time_point> wanted,
                  bool mayGoStill);

    /// When the next frame starts, after one that started at `frameStart` at the display's pace. With
    /// `onlyDrawnWhileIdle`, a frame that the player does not act in is followed by the next one to be drawn, with
    /// no frame run undrawn between: nothing then moves faster than the frames drawn show.
    Clock::time_point nextStart(Clock::time_point frameStart, bool active, double refreshRate,
                                bool onlyDrawnWhileIdle) const;

    /// Forgets the beat: the next frame is drawn whenever it starts, and the beat starts again from it. The frame
    /// after a load, the first that a player can use, then need not wait for the beat that the loading kept.
    void drawNextAtOnce() { _due.reset(); }

    /// Whether the frames are at `STILL_RATE`.
    bool isStill() const { return _still; }

private:
    /// When the next frame drawn at the idle rate is due.
    std::optional<Clock::time_point> _due;
    /// When a frame last showed something new, or was kept from going still.
    std::optional<Clock::time_point> _lastChange;
    bool _still = false;
};

} // namespace duzeva::host
