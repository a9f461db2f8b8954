# The special ride played in a real window at real time, on the release build that a player runs, on each renderer:
# ./test runs these once the release is built. They need an X server of their own, xdotool and ImageMagick.
find_program(XVFB Xvfb)
find_program(XDOTOOL xdotool)
find_program(IMAGEMAGICK_IMPORT import)
find_program(IMAGEMAGICK_CONVERT convert)
# Without them the tree has no tests, which ./test takes for none to run.
enable_testing()
if(XVFB AND XDOTOOL AND IMAGEMAGICK_IMPORT AND IMAGEMAGICK_CONVERT)
    foreach(renderer processor gl)
        add_test(NAME window.ride.${renderer}
                 COMMAND ${CMAKE_CURRENT_LIST_DIR}/ride-window.sh --bin $<TARGET_FILE_DIR:duzeva>
                         --content ${PROJECT_BINARY_DIR}/content --renderer ${renderer}
                         --output ${PROJECT_BINARY_DIR}/screenshots/window/ride-${renderer})
        # The ride takes two minutes, and its start up to one more on a busy machine.
        set_tests_properties(window.ride.${renderer} PROPERTIES TIMEOUT 420)
    endforeach()
endif()
