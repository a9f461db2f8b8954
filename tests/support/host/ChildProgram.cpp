#include "support/host/ChildProgram.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

extern char** environ;

namespace duzeva::host {
namespace {

/// This process's environment, with each of `variables` in place of any of the same name.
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

int statusOfProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& variables) {
    std::vector<std::string> command{program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = environmentWith(variables);
    const std::vector<char*> commandPointers = pointersTo(command);
    const std::vector<char*> environmentPointers = pointersTo(environment);

    posix_spawn_file_actions_t dropOutput;
    posix_spawn_file_actions_init(&dropOutput);
    posix_spawn_file_actions_addopen(&dropOutput, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&dropOutput, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = -1;
    const int started =
        posix_spawn(&child, program.c_str(), &dropOutput, nullptr, commandPointers.data(), environmentPointers.data());
    posix_spawn_file_actions_destroy(&dropOutput);
    if (started != 0) {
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
    const std::vector<char*> commandPointers = pointersTo(command);
    // Both ends close as any program starts, so that none but this child holds the pipe open; its output is a copy.
    int pipeEnds[2] = {-1, -1};
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return;
    }
    posix_spawn_file_actions_t outputToPipe;
    posix_spawn_file_actions_init(&outputToPipe);
    posix_spawn_file_actions_adddup2(&outputToPipe, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&outputToPipe, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int started =
        posix_spawn(&_process, program.c_str(), &outputToPipe, nullptr, commandPointers.data(), environ);
    posix_spawn_file_actions_destroy(&outputToPipe);
    close(pipeEnds[1]);
    if (started != 0) {
        _process = -1;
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
