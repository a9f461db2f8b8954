/*
 * Drives frames by hand to check the frame clock, its timeouts, the tweens that run on it and the
 * timer that the platform can replace. The tests advance a headless framework by a number of
 * frames of a given length and compare positions, call orders and counts afterwards. Frame times
 * are chosen so that a tween or timeout falls due in a known frame.
 */
#include "ui/util/UITime.h"

#include "AllocationHook.h"

#include "core/time/IdTimer.h"
#include "support/ui/HeadlessUI.h"
#include "ui/util/TimeUtils.h"
#include "ui/util/UITween.h"

namespace duzeva::ui {
namespace {

using UIClock = headless::UITest;

TEST_F(UIClock, TimeoutsFireNewestFirstOnceTheirDelayIsUsedUp) {
    const Ref time = framework->uiTime();
    std::string calls;
    const int cleared = time->setTimeout(unowned([&] { calls += 'x'; }), 100);
    time->setTimeout(unowned([&] { calls += 'a'; }), 100);
    time->setTimeout(unowned([&] {
                         calls += 'b';
                         // Works because the newest runs first: x is the oldest of the three and
                         // has not had its turn when b clears it.
                         time->clearTimeout(cleared);
                         time->nextFrame(unowned([&] { calls += 'n'; }));
                     }),
                     100);
    EXPECT_EQ(cleared, 1);
    // Two frames make 80.4 ms, short of 100. The third makes 120.6, which fires the timeouts and
    // is reported as 121.
    runFrames(2, 40.2);
    EXPECT_EQ(calls, "");
    runFrames(1, 40.2);
    EXPECT_EQ(calls, "ba");
    EXPECT_EQ(time->elapsedTimeInMs(), 121);
    runFrames(3);
    EXPECT_EQ(calls, "ban");
}

TEST_F(UIClock, ATimeoutMayDisposeTheFramework) {
    framework->uiTime()->nextFrame(unowned([] { FAIL(); }));
    // Added last, so it runs first: the framework is gone before the failing callback would have
    // its turn.
    framework->uiTime()->nextFrame(unowned([&] { framework->dispose(); }));
    runFrames(2);
}

class UITweens : public headless::UITest {
protected:
    UITweens() {
        tween->target = box;
        tween->property = "x";
        tween->onStop.add(unowned([this] { ++stops; }));
    }

    Ref<UIControl> box = addBox(10, 10);
    Ref<UITween> tween = make<UITween>(framework);
    int stops = 0;
};

TEST_F(UITweens, FollowsTheTimeOfThePreviousFrameAndEndsOnItsValue) {
    tween->start(100, 1000, nullptr);
    // A start while the tween runs is ignored; otherwise the box would head for -5.
    tween->start(-5, 10, nullptr);
    // The first frame counts as time 0, so two frames make 250 ms and x is 100 * 0.25 = 25. The
    // fifth frame reaches 1000 ms and ends the tween.
    runFrames(2, 250);
    EXPECT_EQ(box->x(), 25);
    runFrames(4, 250);
    EXPECT_EQ(box->x(), 100);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(framework->numFrameListeners(), 0);
}

TEST_F(UITweens, EasedProgressIsLimitedAtBothEnds) {
    const std::pair<UITween::Easing, double> cases[] = {
        {UITween::defaultUITween, 94.75}, {[](double) { return -1; }, 1}, {[](double) { return 0.99995; }, 101}};
    for (const auto& [easing, halfway] : cases) {
        // A duration of 0 puts the box at 1 at once and reports no stop, so the three stops
        // counted below come from stop().
        tween->start(1, 0, nullptr);
        tween->start(101, 1000, easing);
        runFrames(2, 500);
        EXPECT_EQ(box->x(), halfway);
        tween->stop();
    }
    EXPECT_EQ(stops, 3);
}

TEST_F(UITweens, StoppedEarlierInAFrameItWritesNothingMore) {
    bool shouldStop = false;
    // Registered before the tween starts, so it runs ahead of the tween in the frame and the third
    // step, to 50, is not written.
    framework->addFrameListener(unowned([&] {
        if (shouldStop) {
            tween->stop();
        }
    }));
    tween->start(100, 1000, nullptr);
    runFrames(2, 250);
    shouldStop = true;
    runFrames(2, 250);
    EXPECT_EQ(box->x(), 25);
}

TEST_F(UITweens, OneStartedAgainFromItsOwnEndGoesOnAndAllocatesNothingOnceItHasRun) {
    // Out and back, as a sparkle fades in and out: each end starts the way back, in the frame's own dispatch.
    tween->onStop.add(unowned([this] { tween->start(box->x() == 10 ? 50 : 10, 100, nullptr); }));
    tween->start(50, 100, nullptr);
    // The third frame ends the way out at 50 and starts the way back, and the fourth is already
    // halfway, at 30.
    runFrames(4, 50);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(box->x(), 30);

    const std::size_t before = bench::allocationCount();
    // Each way takes two frames, so eight frames add four stops and end halfway again.
    runFrames(8, 50);
    EXPECT_EQ(bench::allocationCount() - before, 0);
    EXPECT_EQ(stops, 5);
    EXPECT_EQ(box->x(), 30);
    EXPECT_EQ(framework->numFrameListeners(), 1);
}

struct ImmediateTimer final : ITimer {
    // Calls back inside init, so a test sees without any tick which timer class was used.
    void init(const Callback<>& callback, int, bool) override { callback(); }
};

TEST(UITimePlatform, ThePlatformReplacesTheDefaultTimerOnce) {
    int calls = 0;
    const Callback<> count = unowned([&] { ++calls; });
    TimeUtils::onNextFrameTimer(count);
    EXPECT_EQ(calls, 0);
    core::IdTimer::processTick(16);
    core::IdTimer::processTick(16);
    EXPECT_EQ(calls, 1);

    TimeUtils::init(make<LogicTime>(), classOf<ImmediateTimer>());
    EXPECT_THAT([] { TimeUtils::init(make<LogicTime>(), classOf<LogicTimer>()); },
                testing::ThrowsMessage<Exception>("Timer already initialized!"));
    TimeUtils::onNextFrameTimer(count);
    EXPECT_EQ(calls, 2);
    // The timer is static state, so it is put back for the tests that follow.
    TimeUtils::reset();
}

} // namespace
} // namespace duzeva::ui
