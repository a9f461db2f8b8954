/*
 * Steps simulated frames, 40 ms long by default, and checks which timers fire in which frame and
 * in what order. Each callback appends a letter to a shared string and each frame appends a dot,
 * so one expected string holds both order and timing. The tests also cover the next-frame queue,
 * ids across restarts, the wait that timers ask of the frame loop, and AppTimer's count.
 */
#include "core/time/AppTimer.h"
#include "core/time/IdTimer.h"
#include "core/time/TimeUtils.h"
#include "host/FrameLoop.h"
#include "support/core/Frames.h"

#include <gmock/gmock.h>

namespace duzeva::core {
namespace {

using namespace TimeUtils;

class Timers : public testing::Test {
protected:
    // The callback writes through the fixture's pointer, so it must not be called once the fixture
    // is gone.
    Callback<> write(char letter) {
        return unowned([this, letter] { calls += letter; });
    }

    /// What the timers write over some frames, with a dot for the end of each.
    std::string run(int count, double frameMs = 40) {
        // Clearing first means that each expectation covers its own frames alone, while the timers
        // carry over from one run to the next.
        calls.clear();
        for (int frame = 0; frame < count; ++frame) {
            frames.step(1, frameMs);
            calls += '.';
        }
        return calls;
    }

    Frames frames;
    std::string calls;
};

TEST_F(Timers, AnIntervalDropsItsOvershootAndFiresAtMostOnceAFrame) {
    setInterval(write('i'), 100);
    setTimeout(write('t'), 100);
    // The interval of 100 ms fires at 120 ms, in the third frame. The 20 ms too many are dropped,
    // so it next fires three frames later, at 240 ms; had they been kept, it would fire at 200 ms.
    EXPECT_EQ(run(9), "..it...i...i.");
    // A frame of 2500 ms spans 25 periods and still brings one call.
    EXPECT_EQ(run(1, 2500), "i.");
}

TEST_F(Timers, EitherClearStopsEitherKindAndIgnoresOtherIds) {
    const int timeout = setTimeout(write('t'), 0);
    const int interval = setInterval(write('i'), 0);
    setInterval(write('k'), 0);
    // Both kinds take their ids from one sequence, which is why either clear function can stop
    // either kind.
    EXPECT_EQ(interval, timeout + 1);
    clearInterval(timeout);
    clearTimeout(interval);
    // Clearing an id a second time, or the id 0, must leave the remaining interval alone.
    clearTimeout(interval);
    clearTimeout(0);
    EXPECT_EQ(run(2), "k.k.");
}

TEST_F(Timers, EveryTimerDueInAFrameFiresInItInOrderHoweverManyLeaveTheList) {
    // As the fields of a form, each waiting 50 ms, after a slow frame.
    setTimeout(write('a'), 50);
    setTimeout(write('b'), 50);
    const int early = setInterval(write('e'), 30);
    setTimeout(unowned([&] {
                   calls += 'c';
                   clearInterval(early);
               }),
               50);
    setTimeout(write('d'), 50);
    setTimeout(write('l'), 100);
    // Timers fire in the order they were started, even as one-shot timers drop out during the
    // pass. The interval fires before 'c' clears it, so the second frame is empty.
    EXPECT_EQ(run(2, 500), "abecdl..");

    // The one behind a timer that fired loses none of the frame's time.
    setTimeout(write('a'), 0);
    setTimeout(write('b'), 80);
    // The second timer is due at exactly 80 ms, the end of the second frame; losing any time when
    // the first one leaves would push it to the third.
    EXPECT_EQ(run(2), "a.b.");

    // An interval stays in the list, and one that it clears behind it is passed over, not the one after.
    int cleared = 0;
    const int staying = setInterval(unowned([&] {
                                        calls += 's';
                                        clearTimeout(cleared);
                                    }),
                                    40);
    cleared = setTimeout(write('x'), 40);
    setTimeout(write('y'), 40);
    // The interval clears 'x' before its turn comes, and 'y' must still fire in that same frame.
    EXPECT_EQ(run(2), "sy.s.");
    clearInterval(staying);
}

TEST_F(Timers, ATimerStartedInAFrameBeginsWithTheNext) {
    setTimeout(unowned([&] { setTimeout(write('b'), 0); }), 0);
    // Even with no delay, the new timer waits for the second frame, so timers that start others
    // cannot keep one frame going forever.
    EXPECT_EQ(run(2), ".b.");

    setInterval(unowned([&] { setTimeout(write('c'), 0); }), 0);
    EXPECT_EQ(run(3), ".c.c.");
    // Stops the interval above, which would otherwise go on adding letters to the next run.
    reset();

    // A second's timeout set in the first frame, at 40 ms, is due at 1040 ms: the end of the 26th.
    setTimeout(unowned([&] { setTimeout(write('s'), 1000); }), 40);
    EXPECT_EQ(run(26), std::string(25, '.') + "s.");
}

TEST_F(Timers, NextFrameCallsRunNewestFirstAndOnlyAsManyAsWereWaiting) {
    onNextFrame(write('a'));
    onNextFrame(unowned([&] {
        calls += 'b';
        onNextFrame(write('c'));
    }));
    // Two calls are waiting when the frame begins. 'b' runs and queues 'c', which is now the
    // newest and takes the second turn, so 'a' is left for the next frame.
    EXPECT_EQ(run(3), "bc.a..");
}

TEST_F(Timers, TheFiredCountLeavesOutTheNextFramePumpWhenItHasNothingToCall) {
    onNextFrame(write('n'));
    setTimeout(write('t'), 100);
    std::string fired;
    for (int frame = 0; frame < 5; ++frame) {
        // The count runs on over the whole program, so each frame is measured by its difference.
        const std::uint64_t before = firedCount();
        frames.step(1, 40);
        fired += std::to_string(firedCount() - before);
    }
    // The first frame counts the next-frame call and the third, at 120 ms, the timeout; the others
    // count nothing.
    EXPECT_EQ(fired, "10100");
}

TEST_F(Timers, AFailingTimeoutIsGoneAndTheRestGoOnNextFrame) {
    setTimeout(unowned([] { throw Exception("derailed"); }), 0);
    setInterval(write('i'), 0);
    EXPECT_THROW(run(1), Exception);
    // A failing timeout that stayed in the list would throw again here.
    EXPECT_EQ(run(2), "i.i.");
}

TEST_F(Timers, AnUnboundObjectIsFreedAndItsTimersDelayNoOthers) {
    const Weak<Object> owner = make<Object>();
    const Callback<char> writeForOwner = bound(owner, [this](char letter) { calls += letter; });
    setInterval(bound(owner, [=] { writeForOwner('o'); }), 0);
    setInterval(write('i'), 0);
    setTimeoutArguments(writeForOwner, 0, 'x');
    setTimeoutArguments(writeForOwner, 100, 'y');
    EXPECT_EQ(run(1), "oix.");

    owner->unbindAll();
    // 'y' was due in the third frame at 120 ms, but unbinding silences it along with the 'o'
    // interval, while 'i' keeps its place in each frame.
    EXPECT_EQ(run(4), "i.i.i.i.");
    EXPECT_FALSE(owner);
}

TEST_F(Timers, ATimerStartedAgainIsANewTimeoutWithANewIdAndItsOldOneIsGone) {
    // The last argument makes the timer repeat.
    const Ref timer = make<IdTimer>(write('i'), 0, true);
    EXPECT_EQ(run(2), "i.i.");
    const int old = timer->getId();
    // From within its own call, as a sound's timer may be.
    const int restarted = timer->restartAsTimeout(unowned([&] { timer->restartAsTimeout(write('t'), 100); }), 40);
    EXPECT_GT(restarted, old);
    clearTimeout(old);
    // The first frame runs the outer call, which restarts the timer for 100 ms. That wait begins
    // with the second frame and ends in the fourth. Clearing the old id has no effect on it.
    EXPECT_EQ(run(5), "...t..");
    EXPECT_EQ(run(4), "....");

    const int interval = timer->restartAsInterval(write('v'), 100);
    EXPECT_GT(interval, restarted);
    clearInterval(restarted);
    EXPECT_EQ(run(6), "..v...v.");
    clearInterval(interval);
    EXPECT_EQ(run(3), "...");
}

TEST_F(Timers, EachAsksTheFrameLoopForAFrameByTheTimeItIsDueButAnIdleNextFramePumpDoesNot) {
    // The loop is installed before any timer starts, since starting one is what asks it for a
    // frame.
    host::Installed<host::FrameLoop> loop;
    const int timeout = setTimeout(write('t'), 100);
    EXPECT_EQ(loop.takeFrameWanted(), 100);
    run(1);
    // One frame of 40 ms has passed, so 60 of the 100 ms are left.
    EXPECT_EQ(loop.takeFrameWanted(), 60);
    onNextFrame(write('n'));
    EXPECT_EQ(loop.takeFrameWanted(), 0);
    EXPECT_EQ(run(1), "n.");
    EXPECT_EQ(loop.takeFrameWanted(), 20);
    const Ref timer = make<IdTimer>(write('i'), 500, true);
    timer->restartAsInterval(write('i'), 10);
    // The restart replaces the wait of 500 ms, and 10 ms is sooner than the timeout's 20.
    EXPECT_EQ(loop.takeFrameWanted(), 10);
    clearTimeout(timeout);
    clearInterval(timer->getId());
    EXPECT_EQ(run(1), ".");
    // With both timers cleared and nothing queued for the next frame, no frame is asked for at
    // all.
    EXPECT_EQ(loop.takeFrameWanted(), std::nullopt);
}

TEST_F(Timers, AppTimerCountsWholeMillisecondsFromItsFirstUse) {
    frames.clock.advance(500.5);
    EXPECT_EQ(AppTimer::getTimer(), 0);
    frames.clock.advance(20.75);
    frames.clock.setTimestampMs(0);
    // The first call sets the zero point, and 20.75 ms later the fraction is cut. The stamp counts
    // from the clock's own start instead: 500.5 + 20.75. Moving the timestamp back to 0 disturbs
    // neither.
    EXPECT_EQ(AppTimer::getTimer(), 20);
    EXPECT_EQ(AppTimer::getStamp(), 521.25);
}

} // namespace
} // namespace duzeva::core
