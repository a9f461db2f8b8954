# The perf tool's count of `malloc` asks the benchmarks' hook, which replaces `operator new`, which calls are its own.
target_link_libraries(${target} PRIVATE allocation_hook)
