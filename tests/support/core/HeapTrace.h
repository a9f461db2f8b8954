#pragma once

#include <cstddef>
#include <string>

namespace duzeva::core {

/// Whether this process is the child that `traceThisTestInAChild` started. The test then takes the blocks to trace
/// between `mtrace()` and `muntrace()`, and ends with `std::_Exit`, 0 where all went as it should.
bool isTracedChild();

/// What a child run under the C library's heap tracer gave.
struct HeapTrace {
    /// Its status as `waitpid` gives it: 0 where it ended with 0.
    int status = -1;
    /// What the tracer wrote: a line `+ ADDRESS SIZE` for each block taken while it traced.
    std::string lines;
};

/// Runs the test that is running now again, alone, in a child process whose allocator the C library's heap tracer
/// stands in front of, as a heap profiler would, and gives the child's status and trace. The trace is named after this
/// process, so that two runs at once on one machine keep theirs apart.
HeapTrace traceThisTestInAChild();

/// A pattern of the trace's line for a block of this many bytes.
std::string tracedBlockOf(std::size_t bytes);

} // namespace duzeva::core
