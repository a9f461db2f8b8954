target_link_libraries(${target} PRIVATE PkgConfig::libjpeg PkgConfig::libpng PkgConfig::sdl2 PkgConfig::x11)
# Starting a sound again is checked to allocate nothing, with the benchmarks' hook, which replaces `operator new`.
target_link_libraries(${target} PRIVATE allocation_hook)

# The rasteriser's pixel loops are compiled for the processors' baseline and again for wider vectors, a few a third time
# for the widest, one of them chosen as the program starts, so on a processor with the wider vectors host_tests never
# runs the baseline's, nor with the widest the wider ones'. host_baseline_tests runs the rasteriser's tests and the
# processor device's on the baseline's loops alone. Its own copy of the rasteriser, all of its sources, built without
# the wider loops, is linked as an object, before the host library: it defines every name that the library's copy
# would, so the linker never takes that copy out of the library. host_wide_tests runs the rasteriser's tests and the
# device's on a copy built without the widest loops.
file(GLOB rasteriser_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/host/processor/Rasteriser*.cpp)

# Makes the test program NAME_tests, of the test files that follow, on a copy NAME_rasteriser of the rasteriser
# compiled with DEFINITIONS, its tests' names after PREFIX.
function(rasteriser_copy_tests name prefix definitions)
    add_library(${name}_rasteriser OBJECT ${rasteriser_sources})
    target_precompile_headers(${name}_rasteriser REUSE_FROM standard_headers)
    target_compile_definitions(${name}_rasteriser PRIVATE ${definitions})
    target_link_libraries(${name}_rasteriser PRIVATE duzeva_host)

    list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/)
    add_executable(host_${name}_tests ${ARGN})
    target_precompile_headers(host_${name}_tests REUSE_FROM test_headers)
    target_compile_options(host_${name}_tests PRIVATE ${LIGHT_COMPILE_OPTIONS})
    target_link_libraries(host_${name}_tests PRIVATE ${name}_rasteriser test_main host_support allocation_hook)
    gtest_discover_tests(host_${name}_tests TEST_PREFIX ${prefix} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT ${test_timeout} COST ${test_cost})
endfunction()

rasteriser_copy_tests(baseline baseline. "DUZEVA_WIDE_LOOP=;DUZEVA_WIDEST_LOOP=" RasteriserTest.cpp
                      PictureBelowTest.cpp ProcessorDeviceTest.cpp)
rasteriser_copy_tests(wide wide. DUZEVA_WIDEST_LOOP=DUZEVA_WIDE_LOOP RasteriserTest.cpp ProcessorDeviceTest.cpp)
