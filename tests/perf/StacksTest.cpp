#include "perf/Stacks.h"

#include <gmock/gmock.h>

#include <sstream>

namespace duzeva::perf {
namespace {

// Not inlined, so that it keeps a place of its own in the test program for addr2line to name.
[[gnu::noinline]] void* placeInsideAStackFrame() {
    return __builtin_return_address(0);
}

[[gnu::noinline]] void* aFunctionThatAllocates() {
    return placeInsideAStackFrame();
}

TEST(Stacks, NamesTheFunctionsOfAFrameThroughAddr2line) {
    bench::AllocationStack stack;
    stack.frames[0] = aFunctionThatAllocates();
    stack.depth = 1;
    std::ostringstream written;
    writeStacks({{.what = "a frame", .stacks = {stack}}}, written);
    EXPECT_THAT(written.str(), testing::HasSubstr("a frame"));
    EXPECT_THAT(written.str(), testing::HasSubstr("aFunctionThatAllocates"));
}

} // namespace
} // namespace duzeva::perf
