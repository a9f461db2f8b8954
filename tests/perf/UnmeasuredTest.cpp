#include "perf/Figures.h"

#include "play/PlayError.h"

#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

namespace duzeva::perf {
namespace {

// A process that cannot be read, or that has ended, spent no CPU that can be told: read as 0 it would meet any limit.
TEST(Unmeasured, AProcessThatEndedOrCannotBeReadHasNoCpu) {
    const std::optional<double> own = cpuMsOf(getpid());
    ASSERT_TRUE(own.has_value());
    EXPECT_GE(*own, 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        _exit(0);
    }
    // Ended and not yet reaped, it still has a stat, with the CPU that it had spent.
    siginfo_t ended{};
    ASSERT_EQ(waitid(P_PID, child, &ended, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(cpuMsOf(child), std::nullopt);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_EQ(cpuMsOf(child), std::nullopt);
    EXPECT_EQ(cpuMsOf(-1), std::nullopt);
}

TEST(Unmeasured, AFigureOfNoFramesIsRefusedWithWhatItWasFor) {
    EXPECT_EQ(percentile({4, 1, 3, 2, 5}, 0.5, "the pan"), 3);
    EXPECT_EQ(percentile({4, 1, 3, 2, 5}, 0.99, "the pan"), 5);
    EXPECT_EQ(percentile({7}, 0.99, "the pan"), 7);
    EXPECT_THAT([] { percentile({}, 0.5, "the pan's CPU a frame"); },
                testing::ThrowsMessage<play::PlayError>(testing::HasSubstr("the pan's CPU a frame")));
}

} // namespace
} // namespace duzeva::perf
