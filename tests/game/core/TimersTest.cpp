/*
 * Drives the once-a-second timer by hand and records the elapsed time that each call reports. A
 * frame moves the clock, passes the same time to the id timers and then collects garbage, so the
 * tests need no real waiting. The listener is built afresh for each add, remove and query, which
 * works only if two listeners bound to the same object and method count as equal.
 */
#include "game/core/Timers.h"

#include "core/context/ApplicationContext.h"
#include "core/time/IdTimer.h"
#include "core/time/TimeUtils.h"
#include "host/testing/ManualClock.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Countdown final : public virtual Object {
public:
    void onSecond(double elapsedMs) { ticks.push_back(elapsedMs); }
    Timers::Listener listener() { return bound(this, &Countdown::onSecond); }

    std::vector<double> ticks;
};

class TimersTest : public testing::Test {
protected:
    // The timer and its time state outlive a single test, so they are reset for the next one.
    ~TimersTest() override { core::TimeUtils::reset(); }

    void runFrames(int count, double frameMs = 250) {
        for (int i = 0; i < count; ++i) {
            clock.advance(frameMs);
            core::IdTimer::processTick(frameMs);
            // Collecting after each frame brings out a listener or object that nothing holds any
            // more.
            collectGarbage();
        }
    }

    host::Installed<host::ManualClock> clock;
    Ref<Countdown> countdown = make<Countdown>();
};

TEST_F(TimersTest, FiresAfterEachSecondOfFrameTimeWithTheTimeThatReallyPassed) {
    Timers::instance()->addEverySecond(countdown->listener(), false);
    // Three frames make 750 ms, just short of the first call.
    runFrames(3);
    EXPECT_THAT(countdown->ticks, IsEmpty());

    runFrames(5);
    // One frame of five seconds gives a single call that reports 5000, not five calls of 1000.
    runFrames(1, 5000);
    EXPECT_THAT(countdown->ticks, ElementsAre(1000, 1000, 5000));
}

TEST_F(TimersTest, EveryAddCallsAtOnceButTheListenerIsHeldOnce) {
    Timers::instance()->addEverySecond(countdown->listener());
    Timers::instance()->addEverySecond(countdown->listener());
    runFrames(4);
    Timers::instance()->removeEverySecond(countdown->listener());
    runFrames(4);

    // Each add calls at once with 0. The four frames then give one 1000, not two, and the frames
    // after the removal give nothing.
    EXPECT_THAT(countdown->ticks, ElementsAre(0, 0, 1000));
    EXPECT_FALSE(Timers::instance()->hasEverySecond(countdown->listener()));
}

TEST_F(TimersTest, ACountdownThatIsHiddenAndShownWithinOneTickKeepsRunning) {
    Timers::instance()->addEverySecond(countdown->listener(), false);
    // This listener removes and adds the countdown during the tick itself. Over two seconds the
    // countdown must still be called exactly twice: neither skipped nor called again in the same
    // tick.
    Timers::instance()->addEverySecond(unowned([this] {
                                           Timers::instance()->removeEverySecond(countdown->listener());
                                           Timers::instance()->addEverySecond(countdown->listener(), false);
                                       }),
                                       false);
    runFrames(8);
    EXPECT_EQ(countdown->ticks.size(), 2);
}

TEST_F(TimersTest, SurvivesARestartButDropsTheServicesOfTheGameBefore) {
    const auto service = make<Countdown>();
    const auto context = make<core::ApplicationContext>();
    context->mapService<Countdown>(service);
    Timers::instance()->addEverySecond(service->listener(), false);
    Timers::instance()->addEverySecond(countdown->listener(), false);
    runFrames(4);

    // Destroying the context drops listeners whose object it has mapped as a service. The unmapped
    // countdown goes on to a second tick.
    context->destroy();
    runFrames(4);

    EXPECT_EQ(service->ticks.size(), 1);
    EXPECT_EQ(countdown->ticks.size(), 2);
}

} // namespace
} // namespace duzeva::game
