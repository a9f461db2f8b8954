#include "host/testing/StartProgram.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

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

/// Marks every descriptor past standard error to close at an exec; false, with `errno` set, where it cannot. Safe
/// between a fork and an exec.
bool closeAtExecPastStandard() {
    return close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC) == 0;
}

} // namespace

pid_t startProgram(const std::string& path, const std::vector<std::string>& command,
                   const std::vector<std::string>& environment, int output, int errors, int endSignal) {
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
        prctl(PR_SET_PDEATHSIG, endSignal);
        // Every descriptor past the three standard ones closes as the program starts: a copy of a listening socket
        // or of a pipe's writing end, left in a child that outlives its test, would keep that port taken or that
        // pipe's reader waiting. Closed only at the exec, as the failure's end must stay open until then.
        if (getppid() == parent && dup2(output, STDOUT_FILENO) != -1 && dup2(errors, STDERR_FILENO) != -1 &&
            closeAtExecPastStandard()) {
            execve(path.c_str(), commandPointers.data(), environmentPointers.data());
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

} // namespace duzeva::host
