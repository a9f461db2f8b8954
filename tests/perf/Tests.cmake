# The perf tool's count of `malloc` asks the benchmarks' hook, which replaces `operator new`, which calls are its own.
target_link_libraries(${target} PRIVATE allocation_hook)
# Its tests of a heap tracer run themselves again under it through the core tests' support.
target_link_libraries(${target} PRIVATE core_support)
