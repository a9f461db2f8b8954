#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <sys/types.h>

namespace duzeva::host {

/// Runs `program` with `arguments` and waits for it, with this process's environment and `variables` (each
/// "NAME=value", in place of one of the same name), its output and errors dropped. No shell reads any of them, so a
/// space or a sign in a path or a value stays as it is. Gives its status as `waitpid` does, or -1 where it could not
/// be started.
int statusOfProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& variables);

/// A program started by `startReadingOutput`: its process, and its output to read, which the caller closes once it
/// has waited for the process. The process is -1 and there is no output where it could not be started.
struct ReadChild {
    pid_t process = -1;
    std::FILE* output = nullptr;
};

/// Starts `program` with `arguments` and this process's environment, its errors dropped and its output on a pipe for
/// this process to read, and does not wait for it. As above, no shell reads any of them.
ReadChild startReadingOutput(const std::string& program, const std::vector<std::string>& arguments);

/// Runs the test under way again, alone, in a child of this same program, with `variables` set as above, and gives
/// its status.
int statusOfThisTestInAChild(const std::vector<std::string>& variables);

} // namespace duzeva::host
