#include "support/host/ChildProgram.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

extern char** environ;

namespace duzeva::host {
namespace {

/// The pointers that a new program is given: each text's, and a null one last.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

std::vector<std::string> environmentWith(const std::vector<std::string>& variables) {
    std::vector<std::string> environment;
    for (char** each = environ; *each != nullptr; ++each) {
        environment.emplace_back(*each);
    }
    for (const std::string& variable : variables) {
        // The name and its '=', so that `A` takes no `AB`'s place; one given without an '=' still names itself alone.
        const std::string named = variable.substr(0, variable.find('=')) + "=";
        std::erase_if(environment, [&](const std::string& each) { return each.starts_with(named); });
        environment.push_back(variable);
    }
    return environment;
}

pid_t startProgram(const std::vector<std::string>& command, const std::vector<std::string>& environment, int output,
                   int errors) {
    if (command.empty()) {
        errno = EINVAL;
        return -1;
    }
    // Everything is made before the fork: this process may have threads, and between the fork and the exec only
    // what is safe in a signal handler may be called.
    std::vector<std::string> commandTexts = command;
    std::vector<std::string> environmentTexts = environment;
    const std::vector<char*> commandPointers = pointersTo(commandTexts);
    const std::vector<char*> environmentPointers = pointersTo(environmentTexts);
    // The child writes why its program did not start here; closed by a program that started, it reads as empty.
    int failureEnds[2] = {-1, -1};
    if (pipe2(failureEnds, O_CLOEXEC) != 0) {
        return -1;
    }
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        // Asked for before the check, so that a parent that ended in between is still seen.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() == parent && dup2(output, STDOUT_FILENO) != -1 && dup2(errors, STDERR_FILENO) != -1) {
            execve(commandPointers[0], commandPointers.data(), environmentPointers.data());
        }
        const int failure = errno;
        [[maybe_unused]] const ssize_t written = write(failureEnds[1], &failure, sizeof failure);
        _exit(127);
    }
    const int forkFailure = errno;
    close(failureEnds[1]);
    if (child == -1) {
        close(failureEnds[0]);
        errno = forkFailure;
        return -1;
    }
    int failure = 0;
    ssize_t read = 0;
    while ((read = ::read(failureEnds[0], &failure, sizeof failure)) == -1 && errno == EINTR) {
    }
    close(failureEnds[0]);
    if (read <= 0) {
        return child;
    }
    while (waitpid(child, nullptr, 0) == -1 && errno == EINTR) {
    }
    errno = failure;
    return -1;
}

int statusOfProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& variables) {
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const int dropped = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (dropped == -1) {
        return -1;
    }
    const pid_t child = startProgram(command, environmentWith(variables), dropped, dropped);
    close(dropped);
    if (child == -1) {
        return -1;
    }
    int status = 0;
    while (waitpid(child, &status, 0) == -1) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return status;
}

ReadChild::ReadChild(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // Both ends close as any program starts, so that none but this child holds the pipe open; its output is a copy.
    int pipeEnds[2] = {-1, -1};
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return;
    }
    const int dropped = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (dropped != -1) {
        _process = startProgram(command, environmentWith({}), pipeEnds[1], dropped);
        close(dropped);
    }
    close(pipeEnds[1]);
    if (_process == -1) {
        close(pipeEnds[0]);
        return;
    }
    _output = fdopen(pipeEnds[0], "r");
    if (!_output) {
        close(pipeEnds[0]);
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
    if (_process != -1 && !_waited) {
        ::kill(_process, SIGKILL);
    }
    return wait();
}

int statusOfThisTestInAChild(const std::vector<std::string>& variables) {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name();
    return statusOfProgram(std::filesystem::read_symlink("/proc/self/exe"), {filter}, variables);
}

} // namespace duzeva::host
