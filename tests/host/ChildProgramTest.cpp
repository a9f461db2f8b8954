#include "support/host/ChildProgram.h"

#include "host/testing/TemporaryFolder.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace duzeva::host {
namespace {

namespace fs = std::filesystem;

// The tests that run themselves again in a child name it by where it is, and give it paths in arguments and
// variables: a space, a quote or a sign of a shell in any of them must reach the child as it stands, beside the rest
// of this process's environment. A child that a signal ends is told from one that exits, as no shell stands between.
TEST(ChildProgram, GetsItsPathArgumentsAndVariablesAsTheyStandAndGivesItsStatus) {
    const TemporaryFolder folder;
    const fs::path program = fs::path(folder.path()) / "a folder's name; with $signs" / "the child program";
    fs::create_directories(program.parent_path());
    std::ofstream(program)
        << "#!/bin/sh\n"
           "echo 'written, and dropped'\n"
           "[ \"$#\" = 2 ] && [ \"$1\" = \"one 'argument' > /dev/null\" ] && [ \"$2\" = '$HOME' ] &&\n"
           "  [ \"$CHILD_VALUE\" = 'a b;c' ] && [ \"$CHILD_OTHER\" = given ] && [ \"$CHILD_KEPT\" = kept ] &&\n"
           "  exit 7\n"
           "exit 1\n";
    fs::permissions(program, fs::perms::owner_all);
    setenv("CHILD_OTHER", "ours", 1);
    setenv("CHILD_KEPT", "kept", 1);

    const int status =
        statusOfProgram(program, {"one 'argument' > /dev/null", "$HOME"}, {"CHILD_VALUE=a b;c", "CHILD_OTHER=given"});
    unsetenv("CHILD_OTHER");
    unsetenv("CHILD_KEPT");

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    // Why it did not start comes back from the child, for the caller to tell.
    const int missing = statusOfProgram(fs::path(folder.path()) / "nothing here", {}, {});
    const int whyMissing = errno;
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(whyMissing, ENOENT);

    const fs::path killed = program.parent_path() / "killed";
    std::ofstream(killed) << "#!/bin/sh\nkill -KILL $$\n";
    fs::permissions(killed, fs::perms::owner_all);
    const int killedStatus = statusOfProgram(killed, {}, {});
    ASSERT_TRUE(WIFSIGNALED(killedStatus));
    EXPECT_EQ(WTERMSIG(killedStatus), SIGKILL);
}

// The stand-in server's test reads where a server that it starts listens, and kills it halfway; a test that stops
// before that must leave no server running.
TEST(ChildProgram, AChildStartedToBeReadGetsItsArgumentsAsTheyStandGivesItsOutputAndEndsWithUs) {
    const TemporaryFolder folder;
    const fs::path program = fs::path(folder.path()) / "the 'stand-in' $server" / "echoes";
    fs::create_directories(program.parent_path());
    std::ofstream(program) << "#!/bin/sh\necho dropped >&2\nprintf '%s|' \"$@\"\n";
    fs::permissions(program, fs::perms::owner_all);

    ReadChild child(program, {"a 'quoted' path", "$HOME;"});
    ASSERT_NE(child.process(), -1);
    char written[64] = {};
    const std::size_t read = std::fread(written, 1, sizeof written - 1, child.output());
    const int status = child.wait();
    EXPECT_EQ(std::string(written, read), "a 'quoted' path|$HOME;|");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(child.kill(), status);

    pid_t left = -1;
    {
        const ReadChild waiting("/bin/sleep", {"60"});
        left = waiting.process();
        ASSERT_NE(left, -1);
    }
    // Killed and waited for, it is no longer even a process waiting to be reaped.
    EXPECT_EQ(kill(left, 0), -1);
    EXPECT_EQ(errno, ESRCH);

    const ReadChild none(fs::path(folder.path()) / "nothing here", {});
    EXPECT_EQ(none.process(), -1);
    EXPECT_EQ(none.output(), nullptr);
}

// A child holds only the three standard descriptors of ours: a copy of a listening socket or of a pipe's writing end
// left in a child that outlives its test would keep that port taken, or that pipe's reader waiting for its end.
TEST(ChildProgram, HoldsNoneOfOurDescriptorsButItsOutputAndErrors) {
    const TemporaryFolder folder;
    const fs::path program = fs::path(folder.path()) / "descriptors";
    // Exits with the count of the descriptors named in its arguments that it holds, having written to its output.
    std::ofstream(program) << "#!/bin/sh\necho written\nheld=0\n"
                              "for each in \"$@\"; do [ -e /proc/$$/fd/$each ] && held=$((held + 1)); done\n"
                              "exit $held\n";
    fs::permissions(program, fs::perms::owner_all);
    // Neither made to close at an exec, as sockets and pipes of the libraries that a test uses are not; each moved
    // past the numbers that the shell takes for its own, so that what it holds itself is not counted.
    constexpr int PAST_THE_SHELLS = 100;
    const auto movedPast = [](int descriptor) {
        const int moved = fcntl(descriptor, F_DUPFD, PAST_THE_SHELLS);
        close(descriptor);
        return moved;
    };
    int pipeEnds[2] = {-1, -1};
    ASSERT_EQ(pipe(pipeEnds), 0);
    pipeEnds[0] = movedPast(pipeEnds[0]);
    pipeEnds[1] = movedPast(pipeEnds[1]);
    const int file = movedPast(open(program.c_str(), O_RDONLY));
    ASSERT_GE(std::min({pipeEnds[0], pipeEnds[1], file}), PAST_THE_SHELLS);

    ReadChild child(program, {std::to_string(pipeEnds[0]), std::to_string(pipeEnds[1]), std::to_string(file)});
    ASSERT_NE(child.process(), -1);
    char written[16] = {};
    const std::size_t read = std::fread(written, 1, sizeof written - 1, child.output());
    const int status = child.wait();
    close(file);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    EXPECT_EQ(std::string(written, read), "written\n");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "descriptors of ours that the child held";
}

// A test that a sanitizer or a failed check ends at once runs no destructor, so the child that it started to read
// from must end with it by itself, or a stand-in server would go on listening after the run.
TEST(ChildProgram, AChildStartedToBeReadEndsWithATestThatEndsAtOnce) {
    constexpr const char* PID_FILE = "CHILD_PROGRAM_PID_FILE";
    if (const char* pidFile = std::getenv(PID_FILE)) {
        const ReadChild waiting("/bin/sleep", {"60"});
        std::ofstream(pidFile) << waiting.process() << std::endl;
        _exit(3);
    }
    const TemporaryFolder folder;
    const fs::path pidFile = fs::path(folder.path()) / "child's pid";
    const AdoptingOrphans adopting;
    const int status = statusOfThisTestInAChild({std::string(PID_FILE) + "=" + pidFile.string()});
    pid_t left = -1;
    std::ifstream(pidFile) >> left;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
    ASSERT_GT(left, 0);

    const std::optional<int> ended = adopting.statusWithin(left, std::chrono::seconds(10));
    ASSERT_TRUE(ended) << "the child outlived the test that started it";
    EXPECT_TRUE(WIFSIGNALED(*ended) && WTERMSIG(*ended) == SIGKILL);
    // A process that is not ours has no status to give, and must not read as one that exited well.
    EXPECT_THROW(adopting.statusWithin(getpid(), std::chrono::seconds(1)), std::runtime_error);
}

} // namespace
} // namespace duzeva::host
