target_link_libraries(${target} PRIVATE PkgConfig::libjpeg PkgConfig::sdl2)
