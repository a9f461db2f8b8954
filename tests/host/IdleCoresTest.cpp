/*
 * Drives IdleCores with made-up frame times over a fake affinity that records every request to
 * confine the process, then tries ProcessAffinity on the real threads of this one. IdleCores
 * narrows the process to two cores while the program is idle and gives back the wider set when it
 * is busy, turned off or ended. The expected sets follow from the fake's allowed cores and the
 * core it claims to run on, so the results don't depend on the machine. Only the last test changes
 * the affinity of the test program itself.
 */
#include "host/desktop/IdleCores.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <initializer_list>
#include <thread>
#include <vector>

namespace duzeva::host {
namespace {

CoreSet cores(std::initializer_list<int> numbers) {
    CoreSet set;
    for (const int number : numbers) {
        set.set(static_cast<std::size_t>(number));
    }
    return set;
}

/// A process whose threads all share one set of cores, which the player may change from outside.
class FakeAffinity : public Affinity {
public:
    CoreSet allowed() const override { return current; }
    int currentCore() const override { return core; }
    // Records refused requests too, so tests can count what was asked and not only what took
    // effect.
    bool confine(const CoreSet& set) override {
        confined.push_back(set);
        if (refuses) {
            return false;
        }
        current = set;
        return true;
    }

    CoreSet current = cores({8, 9, 10, 11, 12, 13, 14});
    int core = 10;
    bool refuses = false;
    std::vector<CoreSet> confined;
};

using Clock = IdleCores::Clock;

// Counts from the clock's epoch, so no test has to sleep.
Clock::time_point at(int ms) {
    return Clock::time_point{} + std::chrono::milliseconds(ms);
}

TEST(IdleCores, NarrowsHalfASecondAfterTheLastBusyFrameAndWidensAtTheNextOne) {
    FakeAffinity affinity;
    const CoreSet player = affinity.current;
    IdleCores idle(affinity);
    // The first frames count as busy, as loading starts before the program says so.
    idle.frame(at(0), false, true);
    idle.frame(at(499), false, true);
    EXPECT_TRUE(affinity.confined.empty());
    // Exactly 500 ms after the busy frame at 0 is enough, while 499 was not. The cores kept are
    // the current one, 10, and the next allowed one, 11.
    idle.frame(at(500), false, true);
    EXPECT_EQ(affinity.current, cores({10, 11}));
    idle.frame(at(2000), false, true);
    // Staying idle makes no second request.
    EXPECT_EQ(affinity.confined.size(), 1U);

    idle.frame(at(2033), true, true);
    EXPECT_EQ(affinity.current, player);
    idle.frame(at(2066), false, true);
    // The last busy frame was at 2033, so the half second ends at 2533 and this frame is 1 ms
    // short of it.
    idle.frame(at(2532), false, true);
    EXPECT_EQ(affinity.current, player);
    EXPECT_EQ(affinity.confined.size(), 2U);
    idle.frame(at(2533), false, true);
    EXPECT_EQ(affinity.current, cores({10, 11}));

    // Turned off, it gives the cores back and keeps them.
    idle.frame(at(5000), false, false);
    EXPECT_EQ(affinity.current, player);
    idle.frame(at(9000), false, false);
    // Two narrowings and two widenings: the frame at 9000 is long idle, yet asks for nothing.
    EXPECT_EQ(affinity.confined.size(), 4U);
}

TEST(IdleCores, NarrowsWithinThePlayersCoresFromTheOneItRunsOn) {
    struct Case {
        CoreSet allowed;
        int core;
        CoreSet narrowed;
    };
    // The second core is the next allowed one after the current, wrapping to the lowest: from 14
    // it is 8, and from 2 in {0, 2, 5} it is 5.
    const Case cases[] = {
        {cores({8, 9, 10, 11, 12, 13, 14}), 14, cores({14, 8})},
        {cores({0, 2, 5}), 2, cores({2, 5})},
        {cores({0, 2, 5}), 5, cores({5, 0})},
        // Not known, or a core that the process may no longer run on.
        {cores({3, 4, 7}), -1, cores({3, 4})},
        {cores({3, 4, 7}), 1, cores({3, 4})},
    };
    for (const Case& each : cases) {
        FakeAffinity affinity;
        affinity.current = each.allowed;
        affinity.core = each.core;
        IdleCores idle(affinity);
        idle.setIdle(true);
        EXPECT_EQ(affinity.current, each.narrowed) << each.allowed << " from " << each.core;
        idle.setIdle(false);
        EXPECT_EQ(affinity.current, each.allowed);
    }
}

// With one or two cores allowed there is nothing to give up, so neither going idle nor waking may
// make a request.
TEST(IdleCores, LeavesAProcessAloneThatHasNoMoreCoresThanItKeepsIdle) {
    for (const CoreSet& allowed : {cores({3}), cores({3, 9})}) {
        FakeAffinity affinity;
        affinity.current = allowed;
        IdleCores idle(affinity);
        idle.setIdle(true);
        idle.setIdle(false);
        EXPECT_TRUE(affinity.confined.empty()) << allowed;
        EXPECT_FALSE(idle.isNarrowed());
    }
}

TEST(IdleCores, CoresThatThePlayerSetWhileNarrowedAreKeptForEveryThread) {
    FakeAffinity affinity;
    IdleCores idle(affinity);
    idle.setIdle(true);
    // Stands for a change from outside while narrowed to {10, 11}. Waking must not bring back the
    // old seven cores, but ask for {12} again, as the outside change may have reached only some of
    // the threads.
    affinity.current = cores({12});
    idle.setIdle(false);
    EXPECT_EQ(affinity.confined.back(), cores({12}));
    EXPECT_FALSE(idle.isNarrowed());
}

TEST(IdleCores, ASystemThatRefusesIsPutBackAndNotAskedAgain) {
    FakeAffinity affinity;
    const CoreSet player = affinity.current;
    affinity.refuses = true;
    IdleCores idle(affinity);
    idle.setIdle(true);
    // The refused narrowing and the request that undoes it, since a refusal may come after some
    // threads were already moved. The fake refuses both, and the later calls must add no more.
    ASSERT_EQ(affinity.confined.size(), 2U);
    EXPECT_EQ(affinity.confined.back(), player);
    EXPECT_FALSE(idle.isNarrowed());
    idle.setIdle(false);
    idle.setIdle(true);
    EXPECT_EQ(affinity.confined.size(), 2U);
}

TEST(IdleCores, EndingGivesTheCoresBack) {
    FakeAffinity affinity;
    const CoreSet player = affinity.current;
    {
        // The inner scope ends the object while it is still narrowed, leaving the restoring to its
        // destructor.
        IdleCores idle(affinity);
        idle.setIdle(true);
        ASSERT_NE(affinity.current, player);
    }
    EXPECT_EQ(affinity.current, player);
}

// Asks the system about one thread directly, so that the check on another thread does not rest on
// what ProcessAffinity reports.
CoreSet coresOf(pthread_t thread) {
    cpu_set_t set;
    CPU_ZERO(&set);
    pthread_getaffinity_np(thread, sizeof(set), &set);
    CoreSet result;
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (CPU_ISSET(core, &set)) {
            result.set(static_cast<std::size_t>(core));
        }
    }
    return result;
}

TEST(ProcessAffinity, MovesEveryThreadOfTheProcessAndBack) {
    ProcessAffinity affinity;
    // On a process allowed one core, that core is both the narrow set and the wide one.
    const CoreSet player = affinity.allowed();
    // The lowest allowed core, as a request for one outside the player's set could be refused.
    CoreSet one;
    for (std::size_t core = 0; core < player.size(); ++core) {
        if (player.test(core)) {
            one.set(core);
            break;
        }
    }
    std::atomic<bool> done = false;
    // Has to stay alive through both moves, to show that a thread other than the calling one is
    // moved too.
    std::thread other([&] {
        while (!done) {
            std::this_thread::yield();
        }
    });
    ASSERT_TRUE(affinity.confine(one));
    EXPECT_EQ(affinity.allowed(), one);
    EXPECT_EQ(coresOf(other.native_handle()), one);
    // Also gives the rest of the test program its cores back.
    ASSERT_TRUE(affinity.confine(player));
    EXPECT_EQ(coresOf(other.native_handle()), player);
    EXPECT_EQ(affinity.allowed(), player);
    done = true;
    other.join();
}

} // namespace
} // namespace duzeva::host
