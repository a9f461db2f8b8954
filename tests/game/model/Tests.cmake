# Frames that change nothing are checked to allocate nothing, with the benchmarks' hook, which replaces `operator new`.
target_link_libraries(${target} PRIVATE allocation_hook)
