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
file(GLOB baseline_rasteriser_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/host/processor/Rasteriser*.cpp)
add_library(baseline_rasteriser OBJECT ${baseline_rasteriser_sources})
target_precompile_headers(baseline_rasteriser REUSE_FROM standard_headers)
target_compile_definitions(baseline_rasteriser PRIVATE DUZEVA_WIDE_LOOP= DUZEVA_WIDEST_LOOP=)
target_link_libraries(baseline_rasteriser PRIVATE duzeva_host)

add_executable(host_baseline_tests ${CMAKE_CURRENT_LIST_DIR}/RasteriserTest.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/PictureBelowTest.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/ProcessorDeviceTest.cpp)
target_precompile_headers(host_baseline_tests REUSE_FROM test_headers)
target_compile_options(host_baseline_tests PRIVATE ${LIGHT_COMPILE_OPTIONS})
target_link_libraries(host_baseline_tests PRIVATE baseline_rasteriser test_main host_support allocation_hook)
gtest_discover_tests(host_baseline_tests TEST_PREFIX baseline. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                     PROPERTIES TIMEOUT ${test_timeout} COST ${test_cost})

add_library(wide_rasteriser OBJECT ${baseline_rasteriser_sources})
target_precompile_headers(wide_rasteriser REUSE_FROM standard_headers)
target_compile_definitions(wide_rasteriser PRIVATE DUZEVA_WIDEST_LOOP=DUZEVA_WIDE_LOOP)
target_link_libraries(wide_rasteriser PRIVATE duzeva_host)

add_executable(host_wide_tests ${CMAKE_CURRENT_LIST_DIR}/RasteriserTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ProcessorDeviceTest.cpp)
target_precompile_headers(host_wide_tests REUSE_FROM test_headers)
target_compile_options(host_wide_tests PRIVATE ${LIGHT_COMPILE_OPTIONS})
target_link_libraries(host_wide_tests PRIVATE wide_rasteriser test_main host_support allocation_hook)
gtest_discover_tests(host_wide_tests TEST_PREFIX wide. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                     PROPERTIES TIMEOUT ${test_timeout} COST ${test_cost})
