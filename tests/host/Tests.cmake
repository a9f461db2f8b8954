target_link_libraries(${target} PRIVATE PkgConfig::libjpeg PkgConfig::libpng PkgConfig::sdl2)
# Starting a sound again is checked to allocate nothing, with the benchmarks' hook, which replaces `operator new`.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/bench/AllocationHook.cpp)
target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
