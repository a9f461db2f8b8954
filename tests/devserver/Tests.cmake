duzeva_runs_with(${target} duzeva-devserver content)
target_link_libraries(${target} PRIVATE core_support game_app_support duzeva_play duzeva_game_controller PkgConfig::zlib)
target_compile_definitions(${target} PRIVATE DEVSERVER_PROGRAM="$<TARGET_FILE:duzeva-devserver>"
    SERVED_CONTENT="${PROJECT_BINARY_DIR}/content")
# Some of these walk a client over the stand-in for half a minute. They come last in the list, so ctest starts them
# after the play tests and before the quick ones, where they would otherwise end the run alone.
set(test_cost 50)
