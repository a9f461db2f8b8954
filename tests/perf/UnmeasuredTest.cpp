#include "perf/Figures.h"
#include "perf/Reported.h"

#include "play/PlayError.h"

#include <fmt/format.h>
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

// A figure whose process did not report a value that it reads, or not as a number, names that value and is missed,
// with a limit or without, rather than ending the report of the run's other figures.
TEST(Unmeasured, AFigureMissingAValueNamesItAndIsMissed) {
    const Reported values = {{"pan_ms", "5.5"}, {"frames", "618"}, {"broken", "n/a"}};
    const auto pan = [&]() -> Measured {
        const double ms = reportedNumber(values, "pan_ms");
        return {fmt::format("{:.1f} ms of {}", ms, reportedText(values, "frames")), ms <= 6};
    };
    const Figure measured = figureOf("Pan", "at most 6 ms", pan);
    EXPECT_EQ(measured.text, "5.5 ms of 618");
    EXPECT_TRUE(measured.met);
    EXPECT_EQ(measured.limit, "at most 6 ms");

    const struct {
        std::string limit;
        std::string read;
        const char* said;
    } cases[] = {
        {"at most 6 ms", "pan_p99_ms", "not measured: no figure pan_p99_ms was reported"},
        {"", "pan_p99_ms", "not measured: no figure pan_p99_ms was reported"},
        {"at most 6 ms", "broken", "not measured: the figure broken was reported as \"n/a\", which is no number"},
    };
    for (const auto& [limit, read, said] : cases) {
        const Figure missed = figureOf("Pan", limit, [&]() -> Measured {
            return {fmt::format("{} and {}", reportedText(values, "frames"), reportedNumber(values, read))};
        });
        EXPECT_EQ(missed.name, "Pan");
        EXPECT_EQ(missed.text, said) << read;
        EXPECT_FALSE(missed.met) << read;
        // One without a limit of its own is still counted as missed, and says so when printed.
        EXPECT_FALSE(missed.limit.empty()) << read;
    }
}

// A stretch in which no frame without a timer was counted shows nothing, and "0 of 0 frames allocate" would read as
// met.
TEST(Unmeasured, AllocationsOfNoQuietFrameMissTheirLimit) {
    const struct {
        const char* quiet;
        const char* allocating;
        const char* said;
        bool met;
    } cases[] = {
        {"0", "0", "no frame without a timer was counted", false},
        {"300", "0", "0 of 300 frames allocate, at most 0 times", true},
        {"300", "2", "2 of 300 frames allocate, at most 0 times", false},
    };
    for (const auto& [quiet, allocating, said, met] : cases) {
        const Reported frames = {
            {"idle_quiet_frames", quiet}, {"idle_allocating_frames", allocating}, {"idle_most_allocations", "0"}};
        const Figure figure = quietFramesAllocating(frames, "idle", "while idle");
        EXPECT_EQ(figure.name, "Allocations in frames in which no timer fires, while idle");
        EXPECT_EQ(figure.text, said);
        EXPECT_EQ(figure.met, met) << said;
        EXPECT_EQ(figure.limit, "none");
    }
}

// A pan in which no draw call was counted shows nothing, and "none could join" would read as met.
TEST(Unmeasured, DrawCallsOfAPanWithoutAnyMissTheirLimit) {
    const struct {
        const char* calls;
        const char* couldShare;
        const char* said;
        bool met;
    } cases[] = {
        {"0", "0", "no draw call was counted", false},
        {"51", "0", "51 calls for 918 quads (18.0 a call); 0 could have joined the one before", true},
        {"51", "3", "51 calls for 918 quads (18.0 a call); 3 could have joined the one before", false},
    };
    for (const auto& [calls, couldShare, said, met] : cases) {
        const Figure figure = panDrawCalls({{"draw_calls", calls}, {"quads", "918"}, {"could_share", couldShare}});
        EXPECT_EQ(figure.text, said);
        EXPECT_EQ(figure.met, met) << said;
        EXPECT_EQ(figure.limit, "none could join");
    }
}

} // namespace
} // namespace duzeva::perf
