target_link_libraries(${target} PRIVATE game_model_support)
duzeva_runs_with(${target} content)
target_compile_definitions(${target} PRIVATE
    SOURCE_CONTENT="${PROJECT_SOURCE_DIR}/content"
    SERVED_CONTENT="${PROJECT_BINARY_DIR}/content"
    PACKAGED_CONTENT="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/content")
# The built files are read by the client's loaders, with the real image decoder.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/services/HostImage.cpp)
# Some of these build the whole content, once or twice. They come last in the list, so ctest starts them after the
# play tests and before the quick ones, where they would otherwise end the run alone.
set(test_cost 50)
