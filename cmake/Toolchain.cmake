# Language, warnings, and everything that makes the build quick.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# The game's sums must match the server's, so a multiplication and an addition are never fused.
add_compile_options(-ffp-contract=off -ffunction-sections -fdata-sections)
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
add_link_options(-fuse-ld=mold -Wl,--gc-sections -Wl,--as-needed)
# Warnings always stop a clang build. ./test asks the same of the release build with the system's g++, so that no
# warning of either compiler gets in.
option(DUZEVA_WARNINGS_AS_ERRORS "Stop the build at any compiler warning, whatever the compiler" OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR DUZEVA_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()

option(DUZEVA_SANITIZE "Check addresses and undefined behaviour at run time" OFF)
if(DUZEVA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # The preset optimises a little, which runs the checked libraries and tools several times faster. What takes little
    # of a test's time compiles in less than half the time unoptimised: the tests' own sources, the tools' mains, which
    # only read the arguments, and the benchmarks, which no test runs.
    set(LIGHT_COMPILE_OPTIONS -O0)
endif()

# Paths are hashed relative to the checkout, so that all checkouts share one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # CMake would also pass the header's source, by a path that ccache cannot make relative.
        set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
    else()
        # Some packages ask for -pthread, and g++ uses a precompiled header only if that agrees.
        add_compile_options(-fpch-preprocess -pthread)
    endif()
endif()

# Makes a target whose precompiled header others reuse. It holds system headers only, so it hardly ever changes.
#
# The compiled header has the checkout's path in it. It is therefore never cached itself, and ccache is given a
# ".sum" file to hash in its place.
function(duzeva_precompiled_header target)
    set(source ${PROJECT_BINARY_DIR}/${target}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "")
    add_library(${target} OBJECT ${source})
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "")
    target_link_libraries(${target} PRIVATE fmt::fmt)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    foreach(extension pch gch)
        file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx.${extension}.sum
             CONTENT "${ARGN} ${fmt_VERSION} ${GTest_VERSION} ${CMAKE_CXX_COMPILER_VERSION}")
    endforeach()
endfunction()
