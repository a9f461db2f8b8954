/*
 * Runs the current test again in a child process with heap tracing switched on through its
 * environment, then reads the trace file back into a string.
 */
#include "support/core/HeapTrace.h"

#include "support/host/ChildProgram.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace duzeva::core {
namespace {

constexpr const char* TRACED_CHILD = "DUZEVA_TEST_TRACED_CHILD";

} // namespace

bool isTracedChild() {
    return std::getenv(TRACED_CHILD) != nullptr;
}

HeapTrace traceThisTestInAChild() {
    const std::string trace = testing::TempDir() + fmt::format("heap-trace-{}", getpid());
    // A file left under the same name is removed first, so that a child which writes no trace
    // gives empty `lines` and not old ones.
    std::remove(trace.c_str());
    HeapTrace traced{
        .status = host::statusOfThisTestInAChild(
            {fmt::format("{}=1", TRACED_CHILD), "LD_PRELOAD=libc_malloc_debug.so.0", "MALLOC_TRACE=" + trace})};
    {
        // The inner scope closes the file before it is removed.
        std::ifstream written(trace);
        traced.lines.assign(std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>());
    }
    std::remove(trace.c_str());
    return traced;
}

std::string tracedBlockOf(std::size_t bytes) {
    // The plus sign is escaped because this is a regular expression. For 4096 bytes the pattern
    // ends in `0x1000`.
    return fmt::format("\\+ 0x[0-9a-f]+ {:#x}\n", bytes);
}

} // namespace duzeva::core
