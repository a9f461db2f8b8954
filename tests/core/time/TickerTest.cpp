/*
 * Drives a one-second Ticker by hand, with no real waiting. Each simulated second moves the manual
 * clock and then has IdTimer process the same 1000 ms, and recording tickables keep the delta of
 * each call. From these records the tests read when additions and removals take effect. The timer
 * state is shared beyond one fixture, so the destructor resets it for the next test.
 */
#include "core/time/Ticker.h"

#include "core/time/IdTimer.h"
#include "core/time/TimeUtils.h"
#include "host/testing/ManualClock.h"

#include <gmock/gmock.h>

namespace duzeva::core {
namespace {

using testing::ElementsAre;

class Tickable final : public ITickable {
public:
    void tick(double deltaTime) override {
        ticks.push_back(deltaTime);
        if (onTick) {
            onTick();
        }
    }

    std::vector<double> ticks;
    std::function<void()> onTick;
};

class TickerTest : public testing::Test {
protected:
    ~TickerTest() override { TimeUtils::reset(); }

    // Goes second by second rather than in one jump, so that a 1000 ms ticker can fire in each
    // step.
    void passSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock.advance(1000);
            IdTimer::processTick(1000);
        }
    }

    host::Installed<host::ManualClock> clock;
    Ref<Ticker> ticker = make<Ticker>(1000);
    Ref<Tickable> older = make<Tickable>();
    Ref<Tickable> newer = make<Tickable>();
};

TEST_F(TickerTest, AnIdleStretchIsNotChargedToTheNextTickable) {
    passSeconds(400);
    ticker->addTicker(older);
    passSeconds(1);
    // The delta is 1000, not the 401000 ms since the ticker was made.
    EXPECT_THAT(older->ticks, ElementsAre(1000));
}

TEST_F(TickerTest, AddingAgainTakesBackARemovalAndNeverDoubles) {
    ticker->addTicker(older);
    ticker->removeTicker(older);
    // The removal is still pending, so the ticker counts as present and adding it again cancels
    // the removal.
    EXPECT_TRUE(ticker->hasTicker(older));
    ticker->addTicker(older);
    passSeconds(2);
    EXPECT_EQ(older->ticks.size(), 2);
}

TEST_F(TickerTest, ChangesDuringATickWaitForItsEnd) {
    const auto late = make<Tickable>();
    ticker->addTicker(older);
    ticker->addTicker(newer);
    newer->onTick = [&] {
        EXPECT_TRUE(older->ticks.empty()) << "the newest goes first";
        ticker->removeTicker(older);
        ticker->removeTicker(newer);
        ticker->addTicker(late);
    };

    passSeconds(2);

    // In the first second newer runs, then older in spite of its removal; in the second only late
    // is left.
    EXPECT_EQ(newer->ticks.size(), 1);
    EXPECT_EQ(older->ticks.size(), 1);
    EXPECT_EQ(late->ticks.size(), 1);
}

TEST_F(TickerTest, EveryResetLeavesTheSharedTickerFreshAndStillTicking) {
    for (int round = 0; round < 3; ++round) {
        const Ref<Ticker> shared = Ticker::EverySecond();
        EXPECT_FALSE(shared->hasTicker(older)) << "round " << round;
        shared->addTicker(older);
        EXPECT_EQ(Ticker::EverySecond(), shared);
        passSeconds(1);
        // One tick more each round: tickers of earlier rounds no longer reach older.
        EXPECT_EQ(older->ticks.size(), round + 1);
        TimeUtils::reset();
    }
}

} // namespace
} // namespace duzeva::core
