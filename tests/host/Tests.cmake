target_link_libraries(${target} PRIVATE PkgConfig::libjpeg PkgConfig::libpng PkgConfig::sdl2 PkgConfig::x11)
# Starting a sound again is checked to allocate nothing, with the benchmarks' hook, which replaces `operator new`.
target_link_libraries(${target} PRIVATE allocation_hook)
