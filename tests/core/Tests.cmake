# The tests count allocations with the benchmarks' hook, which replaces `operator new` in the test program.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/bench/AllocationHook.cpp)
target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
