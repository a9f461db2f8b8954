target_link_libraries(${target} PRIVATE PkgConfig::libjpeg PkgConfig::libpng PkgConfig::sdl2)
