# The views are tested in the game's own packages, as the build makes them.
duzeva_runs_with(${target} content)
target_compile_definitions(${target} PRIVATE
    SOURCE_CONTENT="${PROJECT_SOURCE_DIR}/content"
    SERVED_CONTENT="${PROJECT_BINARY_DIR}/content"
    PACKAGED_CONTENT="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/content")
# The content service decodes its pictures with the real image decoder.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/services/HostImage.cpp)
# The station scene is drawn from the sample world's themes, as the content tool builds them.
target_link_libraries(${target} PRIVATE duzeva_pack)
# Frames that change nothing are checked to allocate nothing, with the benchmarks' hook, which replaces `operator new`.
target_link_libraries(${target} PRIVATE allocation_hook)
