/*
 * Starts other programs for tests and collects how they ended. `statusOfProgram` runs one to its
 * end, `ReadChild` keeps one running with its output on a pipe, and `AdoptingOrphans` waits for
 * processes that a child left behind. The statuses are raw `waitpid` values, so an exit code of 3
 * arrives as 768 and needs `WEXITSTATUS`.
 */
#include "support/host/ChildProgram.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace duzeva::host {

std::vector<std::string> environmentWith(const std::vector<std::string>& variables) {
    std::vector<std::string> environment;
    for (char** each = environ; *each != nullptr; ++each) {
        environment.emplace_back(*each);
    }
    for (const std::string& variable : variables) {
        // The name and its '=', so that `A` takes no `AB`'s place; one given without an '=' still names itself alone.
        const std::string named = variable.substr(0, variable.find('=')) + "=";
        std::erase_if(environment, [&](const std::string& each) { return each.starts_with(named); });
        // Added only after its namesakes are erased, so the last of a repeated name wins: "A=1"
        // and then "A=2" leave just "A=2".
        environment.push_back(variable);
    }
    return environment;
}

int statusOfProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& variables) {
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const int dropped = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (dropped == -1) {
        return -1;
    }
    const pid_t child = startProgram(program, command, environmentWith(variables), dropped, dropped);
    close(dropped);
    if (child == -1) {
        return -1;
    }
    int status = 0;
    // A signal handled here can interrupt the wait with the child still running, so only other
    // errors give up.
    while (waitpid(child, &status, 0) == -1) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return status;
}

ReadChild::ReadChild(const std::string& program, const std::vector<std::string>& arguments, int endSignal)
    : _endSignal(endSignal) {
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // Both ends close as any program starts, so that none but this child holds the pipe open; its output is a copy.
    int pipeEnds[2] = {-1, -1};
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return;
    }
    const int dropped = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (dropped != -1) {
        _process = startProgram(program, command, environmentWith({}), pipeEnds[1], dropped, endSignal);
        close(dropped);
    }
    // The pipe reaches its end for the reader only when every write end is closed, so one kept
    // here would leave a test reading forever.
    close(pipeEnds[1]);
    if (_process == -1) {
        close(pipeEnds[0]);
        return;
    }
    _output = fdopen(pipeEnds[0], "r");
    if (!_output) {
        close(pipeEnds[0]);
        // Must come before `_process` is reset, as `kill` does nothing for -1. After the reset the
        // object reads as one that never started.
        kill();
        _process = -1;
    }
}

ReadChild::~ReadChild() {
    kill();
    if (_output) {
        std::fclose(_output);
    }
}

int ReadChild::wait() {
    if (_process == -1) {
        return -1;
    }
    // A process can be waited for only once, so the first result is kept and later calls return
    // it.
    while (!_waited) {
        if (waitpid(_process, &_status, 0) == _process) {
            _waited = true;
        } else if (errno != EINTR) {
            _status = -1;
            _waited = true;
        }
    }
    return _status;
}

int ReadChild::kill() {
    // An ended process keeps its number until it is waited for. After that the number may belong
    // to another process, so no signal is sent.
    if (_process != -1 && !_waited) {
        ::kill(_process, _endSignal);
    }
    return wait();
}

AdoptingOrphans::AdoptingOrphans() {
    // Without this, orphans would go to another ancestor or to init, and `waitpid` here would
    // refuse them.
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
        throw std::runtime_error("cannot adopt orphaned processes");
    }
}

AdoptingOrphans::~AdoptingOrphans() {
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

std::optional<int> AdoptingOrphans::statusWithin(pid_t process, std::chrono::milliseconds wait) const {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    int status = 0;
    while (true) {
        // `waitpid` takes no time limit, so this polls: 0 means still running. As the deadline is
        // checked afterwards, even a `wait` of 0 looks once, and one of 25 ms gives up after about
        // 30.
        const pid_t ended = waitpid(process, &status, WNOHANG);
        if (ended == process) {
            return status;
        }
        // Neither ours nor adopted, it has no status to give here: read as 0 it would seem to have exited well.
        if (ended == -1 && errno != EINTR) {
            throw std::runtime_error("cannot wait for process " + std::to_string(process) + ": " +
                                     std::strerror(errno));
        }
        if (ended == 0 && std::chrono::steady_clock::now() >= deadline) {
            ::kill(process, SIGKILL);
            // Collects the killed process, which would otherwise stay behind as a zombie.
            waitpid(process, nullptr, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The child runs the same test body, so the test must tell from `variables` that it is the child,
// or it would start another in turn. Call it only while a test runs, as the filter is built from
// the current one.
int statusOfThisTestInAChild(const std::vector<std::string>& variables) {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name();
    return statusOfProgram(std::filesystem::read_symlink("/proc/self/exe"), {filter}, variables);
}

} // namespace duzeva::host
