#include "host/desktop/FramePacing.h"

#include <gtest/gtest.h>

namespace duzeva::host {
namespace {

using Clock = FramePacing::Clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

struct Second {
    int run = 0;
    int drawn = 0;
};

struct Loop {
    bool active = false;
    bool paced = true;
    bool onlyDrawnWhileIdle = true;
    /// How long each frame takes, and how much later than asked the next one starts: a loaded machine.
    double frameMs = 2;
    double lateMs = 0;
};

/// The frames of the second after the first, on a fake clock, at 60 Hz.
Second runTwoSeconds(const Loop& loop) {
    constexpr double REFRESH_RATE = 60;
    FramePacing pacing;
    const Clock::time_point start{};
    const auto at = [&](double ms) { return start + std::chrono::duration_cast<Clock::duration>(Milliseconds(ms)); };
    Second second;
    for (Clock::time_point now = start; now < at(2000);) {
        const bool drawn = pacing.startFrame(now, loop.active, loop.paced, REFRESH_RATE);
        if (now >= at(1000)) {
            ++second.run;
            second.drawn += drawn ? 1 : 0;
        }
        const Clock::time_point done = now + std::chrono::duration_cast<Clock::duration>(Milliseconds(loop.frameMs));
        const Clock::time_point next =
            loop.paced ? pacing.nextStart(now, loop.active, REFRESH_RATE, loop.onlyDrawnWhileIdle) : done;
        now = std::max(next, done) + std::chrono::duration_cast<Clock::duration>(Milliseconds(loop.lateMs));
    }
    return second;
}

TEST(FramePacing, DrawsEveryFrameWhileThePlayerActsAndThirtyASecondOtherwiseOnlyRunningThoseWhenIdle) {
    const struct {
        const char* what;
        Loop loop;
        int leastRun;
        int mostRun;
        int leastDrawn;
        int mostDrawn;
    } cases[] = {
        {"active", {.active = true}, 62, 64, 62, 64},
        {"active on a loaded machine", {.active = true, .lateMs = 2}, 56, 57, 56, 57},
        {"idle", {}, 30, 30, 30, 30},
        {"idle on a loaded machine", {.lateMs = 2}, 29, 30, 29, 30},
        {"idle, every refresh run", {.onlyDrawnWhileIdle = false}, 62, 64, 30, 32},
        {"loading, unpaced", {.paced = false, .frameMs = 5}, 200, 200, 30, 30},
    };
    for (const auto& [what, loop, leastRun, mostRun, leastDrawn, mostDrawn] : cases) {
        SCOPED_TRACE(what);
        const Second second = runTwoSeconds(loop);
        EXPECT_GE(second.run, leastRun);
        EXPECT_LE(second.run, mostRun);
        EXPECT_GE(second.drawn, leastDrawn);
        EXPECT_LE(second.drawn, mostDrawn);
    }
}

} // namespace
} // namespace duzeva::host
