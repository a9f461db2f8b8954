#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace duzeva::perf {

/// A program that the benchmark starts and reads the output of: an X server, the benchmark itself measuring one
/// figure, or addr2line naming the places of a stack. It is sent a signal of its own when the process that started it
/// ends, however that ends, so that a run that is killed halfway leaves nothing running behind it.
class ChildProcess {
public:
    /// Starts `arguments`, the program first (looked for on the PATH when it names no folder), with its output read
    /// from `output` and its errors added to the end of `errors`, or dropped when that is empty. It gets `onOurEnd`
    /// when this process ends first. Throws `std::runtime_error` when it cannot be started.
    ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& errors, int onOurEnd);
    /// Sends it `onOurEnd` unless it was waited for, and waits for it.
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// What it writes, until it closes its output or ends.
    std::FILE* output() { return _output; }
    /// All that it writes from here on, once it has closed its output or ended.
    std::string readOutput();
    pid_t id() const { return _id; }

    /// Waits for it to end: its exit code, or -1 when a signal ended it.
    int wait();

private:
    pid_t _id = -1;
    std::FILE* _output = nullptr;
    int _onOurEnd;
    bool _waited = false;
    int _exitCode = -1;
};

} // namespace duzeva::perf
