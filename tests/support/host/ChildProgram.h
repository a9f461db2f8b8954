#pragma once

#include "host/testing/StartProgram.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace duzeva::host {

/// This process's environment, with each of `variables` (each "NAME=value") in place of any of the same name.
std::vector<std::string> environmentWith(const std::vector<std::string>& variables);

/// Runs `program` with `arguments` and waits for it, started as `startProgram` starts one, with this process's
/// environment and `variables` (each "NAME=value", in place of one of the same name), its output and errors dropped.
/// No shell reads any of them, so a space or a sign in a path or a value stays as it is. Gives its status as `waitpid`
/// does, or -1 where it could not be started.
int statusOfProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& variables);

/// A program started with its output on a pipe for this process to read and its errors dropped, with this process's
/// environment; as above, no shell reads its path or arguments, and it is sent its end signal as the thread that
/// started it ends. As this ends, it sends it that signal unless it was waited for, waits for it and closes the pipe,
/// so that a test that stops halfway leaves no program running.
class ReadChild {
public:
    /// Starts `program` with `arguments`, and does not wait for it. `endSignal` ends it: SIGTERM for one that cleans
    /// up after itself as it ends, as an X server does.
    ReadChild(const std::string& program, const std::vector<std::string>& arguments, int endSignal = SIGKILL);
    ~ReadChild();

    ReadChild(const ReadChild&) = delete;
    ReadChild& operator=(const ReadChild&) = delete;

    /// Its process, or -1 where it could not be started.
    pid_t process() const { return _process; }
    /// What it writes, until it ends; none where it could not be started.
    std::FILE* output() const { return _output; }

    /// Waits for it to end, and gives its status as `waitpid` does, or -1 where it was not started.
    int wait();
    /// Ends it with its end signal unless it was waited for, and waits for it, as `wait` does.
    int kill();

private:
    pid_t _process = -1;
    std::FILE* _output = nullptr;
    bool _waited = false;
    int _status = -1;
    int _endSignal = SIGKILL;
};

/// Makes this process the parent of what its children's children leave behind as they end, for as long as this lives,
/// so that a test can wait for one of those and see how it ended.
class AdoptingOrphans {
public:
    AdoptingOrphans();
    ~AdoptingOrphans();

    AdoptingOrphans(const AdoptingOrphans&) = delete;
    AdoptingOrphans& operator=(const AdoptingOrphans&) = delete;

    /// Waits up to `wait` for the adopted `process` to end, and gives its status as `waitpid` does; none where it was
    /// still running then, when it is killed and waited for. Throws where it is no child of this process.
    std::optional<int> statusWithin(pid_t process, std::chrono::milliseconds wait) const;
};

/// Runs the test under way again, alone, in a child of this same program, with `variables` set as above, and gives
/// its status.
int statusOfThisTestInAChild(const std::vector<std::string>& variables);

} // namespace duzeva::host
