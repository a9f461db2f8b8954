#pragma once

#include "AllocationHook.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace duzeva::perf {

/// The allocations of one frame, and what that frame was.
struct AllocatingFrame {
    std::string what;
    std::vector<bench::AllocationStack> stacks;
};

/// Writes each frame's stacks, those that are alike once with their count, a function a line, innermost first, and
/// leaves out the standard library's functions. Functions are named by addr2line from the programs and libraries that
/// hold them, with their files and lines where the build has them (those inlined into them follow them); without
/// addr2line, or where it knows nothing, a frame is its library and offset.
void writeStacks(const std::vector<AllocatingFrame>& frames, std::ostream& output);

} // namespace duzeva::perf
