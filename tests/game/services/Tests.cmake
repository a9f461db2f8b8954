# The content loaders are tested with the real image decoder.
target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src/platform/services/HostImage.cpp)
# A replayed departure is checked to allocate nothing, with the benchmarks' hook, which replaces `operator new`.
target_link_libraries(${target} PRIVATE allocation_hook)
# The purchases' tests hand the game the server's word of a grant as its connection does.
target_link_libraries(${target} PRIVATE game_controller_support)
