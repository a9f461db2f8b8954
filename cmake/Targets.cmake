# How folders become targets. Sources are globbed, so adding a file edits no list.

set(STANDARD_HEADERS
    <algorithm> <any> <array> <atomic> <bit> <cmath> <cstdint> <deque> <filesystem> <functional> <limits> <map>
    <memory> <optional> <set> <span> <stdexcept> <string> <string_view> <unordered_map> <unordered_set> <utility>
    <variant> <vector> <fmt/format.h>)
duzeva_precompiled_header(standard_headers ${STANDARD_HEADERS})

# Sets `result` to the sources below a folder, less a program's main.cpp.
function(duzeva_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Makes the static library `target` from a folder. A folder may consist of headers alone.
function(duzeva_static_library target folder headers)
    duzeva_sources(sources ${folder})
    add_library(${target} STATIC ${sources} ${PROJECT_BINARY_DIR}/${headers}.cpp)
    target_precompile_headers(${target} REUSE_FROM ${headers})
endfunction()

# Makes src/game/model the library duzeva_game_model, on top of the library that was declared before it.
# Further arguments go to target_link_libraries.
function(duzeva_library folder)
    string(REPLACE "/" "_" target duzeva_${folder})
    duzeva_static_library(${target} src/${folder} standard_headers)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${TOP_LIBRARY} ${ARGN})
    set(TOP_LIBRARY ${target} PARENT_SCOPE)
    set(LIBRARY_FOLDERS ${LIBRARY_FOLDERS} ${folder} PARENT_SCOPE)
endfunction()

# Makes tools/NAME the library duzeva_NAME and, from its main.cpp, the program duzeva-NAME.
# Further arguments go to target_link_libraries.
function(duzeva_tool name)
    duzeva_static_library(duzeva_${name} tools/${name} standard_headers)
    target_include_directories(duzeva_${name} PUBLIC ${PROJECT_SOURCE_DIR}/tools)
    target_link_libraries(duzeva_${name} ${ARGN})
    add_executable(duzeva-${name} ${PROJECT_SOURCE_DIR}/tools/${name}/main.cpp)
    target_compile_options(duzeva-${name} PRIVATE ${LIGHT_COMPILE_OPTIONS})
    target_link_libraries(duzeva-${name} PRIVATE duzeva_${name})
endfunction()

# Links `target` only once what its program reads or starts as it runs is built: `content`, the packed content, or
# another of the build's programs by name. Its sources compile meanwhile, which a dependency between the targets would
# hold back until then.
function(duzeva_runs_with target)
    foreach(need ${ARGN})
        if(need STREQUAL content)
            set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_BINARY_DIR}/content.stamp)
        else()
            set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${need})
        endif()
    endforeach()
endfunction()

# Each tool's own CMakeLists.txt calls duzeva_tool.
function(duzeva_tools)
    file(GLOB tools CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/tools ${PROJECT_SOURCE_DIR}/tools/*/CMakeLists.txt)
    list(TRANSFORM tools REPLACE "/CMakeLists.txt" "")
    foreach(tool ${tools})
        add_subdirectory(tools/${tool})
    endforeach()
    set(TOOL_FOLDERS ${tools} PARENT_SCOPE)
endfunction()

# Makes tests/game/model the program game_model_tests, and so on for every library and tool.
#
# Fixtures that the tests of several libraries share are in tests/support/<library>, and each test program gets those
# of its own library and of the ones below it. A tests/<folder>/Tests.cmake may add to its ${target}.
function(duzeva_tests)
    include(GoogleTest)

    # Made here, so that a build without the tests does not compile it.
    duzeva_precompiled_header(test_headers ${STANDARD_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)
    target_link_libraries(test_headers PRIVATE GTest::gmock)
    # Whatever reuses the tests' precompiled header is compiled as it was.
    target_compile_options(test_headers PRIVATE ${LIGHT_COMPILE_OPTIONS})

    # The benchmarks' hook that counts allocations, which replaces `operator new` in each test program that links it:
    # compiled once for all of them.
    add_library(allocation_hook OBJECT bench/AllocationHook.cpp)
    target_precompile_headers(allocation_hook REUSE_FROM test_headers)
    target_compile_options(allocation_hook PRIVATE ${LIGHT_COMPILE_OPTIONS})
    target_include_directories(allocation_hook PUBLIC ${PROJECT_SOURCE_DIR}/bench)
    target_link_libraries(allocation_hook PRIVATE fmt::fmt GTest::gmock)

    add_library(test_main OBJECT tests/support/main.cpp)
    target_precompile_headers(test_main REUSE_FROM test_headers)
    target_compile_options(test_main PRIVATE ${LIGHT_COMPILE_OPTIONS})
    target_link_libraries(test_main PUBLIC duzeva_runtime GTest::gmock)

    foreach(folder ${LIBRARY_FOLDERS} ${TOOL_FOLDERS})
        string(REPLACE "/" "_" name ${folder})
        duzeva_static_library(${name}_support tests/support/${folder} test_headers)
        target_include_directories(${name}_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
        target_compile_options(${name}_support PRIVATE ${LIGHT_COMPILE_OPTIONS})
        target_link_libraries(${name}_support PUBLIC duzeva_${name} GTest::gmock)
        if(folder IN_LIST LIBRARY_FOLDERS)
            target_link_libraries(${name}_support PUBLIC ${support_below})
            set(support_below ${name}_support)
        endif()

        duzeva_sources(sources tests/${folder})
        if(NOT sources)
            continue()
        endif()
        set(target ${name}_tests)
        add_executable(${target} ${sources})
        target_precompile_headers(${target} REUSE_FROM test_headers)
        target_compile_options(${target} PRIVATE ${LIGHT_COMPILE_OPTIONS})
        target_link_libraries(${target} PRIVATE test_main ${name}_support PkgConfig::cpp-httplib PkgConfig::openssl
                                                PkgConfig::vorbisenc PkgConfig::vorbis PkgConfig::ogg PkgConfig::libzip)
        # A folder's Tests.cmake may give its tests more time than the usual five minutes, and a cost that has ctest
        # start them before the quick ones, so that a run with no timings of its own yet does not end waiting on them.
        set(test_timeout 300)
        set(test_cost 0)
        file(GLOB additions CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/Tests.cmake)
        if(additions)
            include(${additions})
        endif()
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${test_timeout} COST ${test_cost})
    endforeach()
endfunction()

# Makes the program unsanitized_tests, of the tests that only a build without the address sanitizer can check, on
# that build's libraries: those of the allocation counters, as the sanitizer's allocator stands in front of the C
# library's. Both counters are in it, as in the perf tool, so that the hook's blocks reach a heap tracer through the
# counted `malloc`. A build with the tests has them in their folders' programs. ./test runs it once the release build
# ends (scripts/test-unsanitized).
function(duzeva_unsanitized_tests)
    add_executable(unsanitized_tests ${PROJECT_SOURCE_DIR}/tests/support/main.cpp
                                     ${PROJECT_SOURCE_DIR}/tests/support/core/HeapTrace.cpp
                                     ${PROJECT_SOURCE_DIR}/tests/support/host/ChildProgram.cpp
                                     ${PROJECT_SOURCE_DIR}/bench/AllocationHook.cpp
                                     ${PROJECT_SOURCE_DIR}/tests/core/util/AllocationHookTest.cpp
                                     ${PROJECT_SOURCE_DIR}/tests/host/HeapTest.cpp
                                     ${PROJECT_SOURCE_DIR}/tests/perf/MallocCountTest.cpp)
    target_include_directories(unsanitized_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    # The perf tool's library brings the count of `malloc` as the perf tool links it, and the libraries below it.
    target_link_libraries(unsanitized_tests PRIVATE duzeva_perf GTest::gmock)
endfunction()

# Makes bench/ the program duzeva_bench.
function(duzeva_benchmarks)
    duzeva_sources(sources bench)
    if(sources)
        add_executable(duzeva_bench ${sources})
        target_compile_options(duzeva_bench PRIVATE ${LIGHT_COMPILE_OPTIONS})
        target_include_directories(duzeva_bench PRIVATE ${PROJECT_SOURCE_DIR}/bench)
        target_link_libraries(duzeva_bench PRIVATE ${TOP_LIBRARY} benchmark::benchmark)
    endif()
endfunction()
