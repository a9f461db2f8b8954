# Frames that change nothing are checked to allocate nothing, with the benchmarks' hook, which replaces `operator new`.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/bench/AllocationHook.cpp)
target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
