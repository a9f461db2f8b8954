#include "host/desktop/FramePacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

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
    /// Whether a drawn frame starting this many milliseconds in shows something new; by default every one does.
    std::function<bool(double)> changes = [](double) { return true; };
    /// When something asks to have a frame by, from a frame starting then, in milliseconds from the start.
    std::function<std::optional<double>(double)> wanted = [](double) { return std::nullopt; };
};

Clock::time_point at(double ms) {
    return Clock::time_point{} + std::chrono::duration_cast<Clock::duration>(Milliseconds(ms));
}

double msOf(Clock::time_point time) {
    return Milliseconds(time - Clock::time_point{}).count();
}

/// The starts of the frames drawn in `ms`, on a fake clock, at 60 Hz; with how many ran and were drawn in the last
/// second.
std::vector<double> run(const Loop& loop, double ms, Second* lastSecond = nullptr) {
    constexpr double REFRESH_RATE = 60;
    FramePacing pacing;
    std::vector<double> drawnAt;
    for (Clock::time_point now = at(0); now < at(ms);) {
        const bool drawn = pacing.startFrame(now, loop.active, loop.paced, REFRESH_RATE);
        if (lastSecond && now >= at(ms - 1000)) {
            ++lastSecond->run;
            lastSecond->drawn += drawn ? 1 : 0;
        }
        if (drawn) {
            drawnAt.push_back(msOf(now));
        }
        const Clock::time_point done = now + std::chrono::duration_cast<Clock::duration>(Milliseconds(loop.frameMs));
        const std::optional<double> wanted = loop.wanted(msOf(now));
        pacing.endFrame(now, drawn && loop.changes(msOf(now)), wanted ? std::optional(at(*wanted)) : std::nullopt,
                        !loop.active && loop.paced && loop.onlyDrawnWhileIdle);
        const Clock::time_point next =
            loop.paced ? pacing.nextStart(now, loop.active, REFRESH_RATE, loop.onlyDrawnWhileIdle) : done;
        now = std::max(next, done) + std::chrono::duration_cast<Clock::duration>(Milliseconds(loop.lateMs));
    }
    return drawnAt;
}

TEST(FramePacing, DrawsEveryFrameWhileThePlayerActsThirtyASecondOtherwiseAndTenWhileNothingChanges) {
    const auto nothing = [](double) { return false; };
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
        {"idle, nothing changes", {.changes = nothing}, 10, 10, 10, 10},
        {"idle, nothing changes, on a loaded machine", {.lateMs = 2, .changes = nothing}, 10, 10, 10, 10},
        {"active, nothing changes", {.active = true, .changes = nothing}, 62, 64, 62, 64},
        {"idle, nothing changes, every refresh run", {.onlyDrawnWhileIdle = false, .changes = nothing}, 62, 64, 30, 32},
    };
    for (const auto& [what, loop, leastRun, mostRun, leastDrawn, mostDrawn] : cases) {
        SCOPED_TRACE(what);
        Second second;
        run(loop, 3000, &second);
        EXPECT_GE(second.run, leastRun);
        EXPECT_LE(second.run, mostRun);
        EXPECT_GE(second.drawn, leastDrawn);
        EXPECT_LE(second.drawn, mostDrawn);
    }
}

TEST(FramePacing, GoesStillOnlyHalfASecondAfterTheLastChangeAndBackToTheIdleBeatWithTheNextChange) {
    // Something changes in the first half second, then nothing until 3 s, then again from then on: a countdown
    // whose text changes once a second goes still between its steps.
    const Loop loop{.changes = [](double ms) { return ms < 500 || ms >= 3000; }};
    const std::vector<double> drawn = run(loop, 4000);
    const auto gapAfter = [&](double ms) {
        const auto next = std::ranges::lower_bound(drawn, ms);
        return *(next + 1) - *next;
    };
    EXPECT_NEAR(gapAfter(700), 1000.0 / 30, 1);
    EXPECT_NEAR(gapAfter(1100), 100, 1);
    EXPECT_NEAR(gapAfter(2700), 100, 1);
    // The change shows in a frame of the still beat, and the next frame comes at the idle beat.
    const auto firstChanged = std::ranges::lower_bound(drawn, 3000.0);
    EXPECT_LE(*firstChanged - 3000, 100);
    EXPECT_NEAR(*(firstChanged + 1) - *firstChanged, 1000.0 / 30, 1);
    EXPECT_NEAR(gapAfter(3500), 1000.0 / 30, 1);
}

TEST(FramePacing, ATimerDueWhileNothingChangesGetsItsFrameAsSoonAsAtTheIdleRate) {
    // A timer every 250 ms that changes nothing, and another that is due at 1,760 ms.
    Loop loop{.changes = [](double) { return false; }};
    loop.wanted = [](double ms) {
        const double next = (std::floor(ms / 250) + 1) * 250;
        return ms < 1760 ? std::min(next, 1760.0) : next;
    };
    const std::vector<double> drawn = run(loop, 3000);
    for (const double due : {1500.0, 1750.0, 1760.0, 2000.0, 2250.0}) {
        SCOPED_TRACE(due);
        const auto next = std::ranges::lower_bound(drawn, due);
        ASSERT_NE(next, drawn.end());
        EXPECT_LT(*next - due, 1000.0 / 30 + 1);
    }
    // Never more often than the idle beat.
    for (std::size_t i = 1; i < drawn.size(); ++i) {
        EXPECT_GE(drawn[i] - drawn[i - 1], 1000.0 / 30 - 1);
    }
}

TEST(FramePacing, FramesDrawnWhileThePlayerActsPutTheIdleBeatNoFurtherOff) {
    constexpr double REFRESH_RATE = 60;
    const double refresh = 1000 / REFRESH_RATE;
    FramePacing pacing;
    // A drag of ten seconds draws every refresh, each ahead of the idle beat.
    double last = 0;
    for (double ms = 0; ms < 10000; ms += refresh) {
        EXPECT_TRUE(pacing.startFrame(at(ms), true, true, REFRESH_RATE));
        pacing.endFrame(at(ms), true, std::nullopt, false);
        last = ms;
    }
    // Once it ends, the next frame comes on the idle beat, not as long after as the drag lasted.
    const double next = msOf(pacing.nextStart(at(last), false, REFRESH_RATE, true));
    EXPECT_LE(next - last, 1000.0 / 30 + 0.01);
    EXPECT_TRUE(pacing.startFrame(at(next), false, true, REFRESH_RATE));
}

TEST(FramePacing, AfterALoadTheNextFrameIsDrawnAtOnceAndTheBeatStartsAgainFromIt) {
    constexpr double REFRESH_RATE = 60;
    FramePacing pacing;
    // Loading, unpaced: frames of 5 ms, drawn on the beat at 0, 33.3 and 66.7 ms; the load ends in the one at 80 ms.
    for (double ms = 0; ms <= 80; ms += 5) {
        EXPECT_EQ(pacing.startFrame(at(ms), false, false, REFRESH_RATE), ms == 0 || ms == 35 || ms == 70) << ms;
        pacing.endFrame(at(ms), true, std::nullopt, false);
    }
    // Paced again: without the reset the frame at 85 ms would wait for the beat at 100 ms.
    EXPECT_FALSE(FramePacing(pacing).startFrame(at(85), false, true, REFRESH_RATE));
    pacing.drawNextAtOnce();
    EXPECT_TRUE(pacing.startFrame(at(85), false, true, REFRESH_RATE));
    pacing.endFrame(at(85), true, std::nullopt, true);
    EXPECT_NEAR(msOf(pacing.nextStart(at(85), false, REFRESH_RATE, true)), 85 + 1000.0 / 30, 0.01);
}

} // namespace
} // namespace duzeva::host
