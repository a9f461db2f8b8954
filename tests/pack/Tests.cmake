target_link_libraries(${target} PRIVATE game_model_support)
