#include "ChildProcess.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace duzeva::perf {

namespace {

/// Where `program` lies: as given when it names a folder, else the first match on the PATH.
std::string locate(const std::string& program) {
    if (program.find('/') != std::string::npos) {
        return program;
    }
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/bin:/bin";
    while (!folders.empty()) {
        const std::size_t colon = std::min(folders.find(':'), folders.size());
        const std::string candidate =
            std::string(folders.substr(0, colon).empty() ? "." : folders.substr(0, colon)) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        folders.remove_prefix(std::min(colon + 1, folders.size()));
    }
    throw std::runtime_error("there is no program " + program + " on the PATH");
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& errors, int onOurEnd)
    : _onOurEnd(onOurEnd) {
    if (arguments.empty()) {
        throw std::runtime_error("no program to start");
    }
    // Everything the new process needs is made before it is forked: this process has threads, and only the calls
    // that are safe in a signal handler may be made between the fork and the exec.
    const std::string program = locate(arguments.front());
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const int errorsTo = errors.empty() ? open("/dev/null", O_WRONLY | O_CLOEXEC)
                                        : open(errors.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    int ends[2] = {-1, -1};
    if (errorsTo < 0 || pipe2(ends, O_CLOEXEC) != 0) {
        if (errorsTo >= 0) {
            close(errorsTo);
        }
        throw std::runtime_error("cannot start " + program);
    }
    const pid_t parent = getpid();
    _id = fork();
    if (_id == 0) {
        dup2(ends[1], STDOUT_FILENO);
        dup2(errorsTo, STDERR_FILENO);
        // Nor does it keep what this process holds open, such as the stand-in's sockets.
        close_range(STDERR_FILENO + 1, ~0U, 0);
        // Asked for before the check, so that a parent that ended in between is still seen.
        prctl(PR_SET_PDEATHSIG, onOurEnd);
        if (getppid() != parent) {
            _exit(EXIT_FAILURE);
        }
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(ends[1]);
    close(errorsTo);
    if (_id < 0) {
        close(ends[0]);
        throw std::runtime_error("cannot start " + program);
    }
    _output = fdopen(ends[0], "r");
    if (!_output) {
        close(ends[0]);
        kill(_id, _onOurEnd);
        wait();
        throw std::runtime_error("cannot read from " + program);
    }
}

ChildProcess::~ChildProcess() {
    if (!_waited) {
        kill(_id, _onOurEnd);
        wait();
    }
    if (_output) {
        std::fclose(_output);
    }
}

std::string ChildProcess::readOutput() {
    std::string output;
    char buffer[4096];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, _output)) {
        output.append(buffer, read);
    }
    return output;
}

int ChildProcess::wait() {
    if (_waited) {
        return _exitCode;
    }
    int status = 0;
    pid_t ended = -1;
    do {
        ended = waitpid(_id, &status, 0);
    } while (ended < 0 && errno == EINTR);
    _waited = true;
    _exitCode = ended == _id && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return _exitCode;
}

} // namespace duzeva::perf
