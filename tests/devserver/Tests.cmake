add_dependencies(${target} duzeva-devserver)
target_link_libraries(${target} PRIVATE core_support PkgConfig::zlib)
target_compile_definitions(${target} PRIVATE DEVSERVER_PROGRAM="$<TARGET_FILE:duzeva-devserver>")
