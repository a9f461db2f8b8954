target_link_libraries(${target} PRIVATE duzeva_devserver)
add_dependencies(${target} content)
target_compile_definitions(${target} PRIVATE
    SERVED_CONTENT="${PROJECT_BINARY_DIR}/content"
    PACKAGED_CONTENT="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/content")
