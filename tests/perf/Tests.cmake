# The perf tool's count of `malloc` takes its blocks from where the benchmarks' hook does, which replaces `operator new`.
target_link_libraries(${target} PRIVATE allocation_hook)
