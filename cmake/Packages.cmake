# Third-party libraries, all from the Debian packages in packages.txt.

find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(utf8proc REQUIRED IMPORTED_TARGET libutf8proc)
foreach(package sdl2 glesv2 egl libcurl libpng libjpeg vorbisfile pugixml zlib
                cpp-httplib sqlite3 openssl librsvg-2.0 freetype2 libzip vorbisenc vorbis ogg x11)
    pkg_check_modules(${package} REQUIRED IMPORTED_TARGET ${package})
endforeach()

# Of GL and EGL, the headers alone: their functions are looked up through SDL once GL is chosen and its context made,
# so that nothing links them and a machine without them still starts.
add_library(gl_headers INTERFACE)
target_include_directories(gl_headers INTERFACE ${glesv2_INCLUDE_DIRS} ${egl_INCLUDE_DIRS})

# Its -pthread changes nothing with today's C library, but clang would refuse the precompiled header over it.
set_target_properties(PkgConfig::librsvg-2.0 PROPERTIES INTERFACE_COMPILE_OPTIONS "")
