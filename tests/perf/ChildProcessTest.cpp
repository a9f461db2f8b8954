#include "perf/ChildProcess.h"

#include "host/testing/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

namespace duzeva::perf {
namespace {

/// Whether a process of that number still runs: one that ended but was not yet waited for counts as ended.
bool runs(pid_t id) {
    std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
    std::string number;
    std::string name;
    char state = 'X';
    stat >> number >> name >> state;
    return stat && state != 'Z' && state != 'X';
}

TEST(ChildProcessTest, GivesWhatTheProgramWritesAndItsExitCode) {
    const host::TemporaryFolder folder;
    ChildProcess child({"sh", "-c", "echo figures; echo trouble >&2; exit 3"}, folder / "log", SIGTERM);
    EXPECT_EQ(child.readOutput(), "figures\n");
    EXPECT_EQ(child.wait(), 3);
    std::ifstream log(folder / "log");
    std::string written;
    std::getline(log, written);
    EXPECT_EQ(written, "trouble");

    EXPECT_THROW(ChildProcess({"no-such-program-anywhere"}, {}, SIGTERM), std::runtime_error);
}

// A run of the benchmark that is killed must not leave its X server or a measuring process behind.
TEST(ChildProcessTest, EndsWhenTheProcessThatStartedItIsKilled) {
    const host::TemporaryFolder folder;
    const std::string noted = folder / "child";
    EXPECT_EXIT(
        {
            const ChildProcess sleeper({"sleep", "60"}, {}, SIGTERM);
            std::ofstream(noted) << sleeper.id() << std::endl;
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    pid_t sleeper = 0;
    std::ifstream(noted) >> sleeper;
    ASSERT_GT(sleeper, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (runs(sleeper) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(runs(sleeper));
}

} // namespace
} // namespace duzeva::perf
