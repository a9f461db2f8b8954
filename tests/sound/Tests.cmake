# The tests count allocations with the benchmarks' hook, which replaces `operator new` in the test program.
target_link_libraries(${target} PRIVATE allocation_hook)
