target_link_libraries(${target} PRIVATE duzeva_devserver)
duzeva_runs_with(${target} content)
target_compile_definitions(${target} PRIVATE
    SERVED_CONTENT="${PROJECT_BINARY_DIR}/content"
    PACKAGED_CONTENT="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/content")
# The tests count allocations with the benchmarks' hook, which replaces `operator new` in the test program.
target_link_libraries(${target} PRIVATE allocation_hook)
