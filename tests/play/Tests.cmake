duzeva_runs_with(${target} content duzeva-play)
# Its tests that play in a process of their own start it through the host tests' support, to end with the test.
target_link_libraries(${target} PRIVATE host_support)
target_compile_definitions(${target} PRIVATE
    SERVED_CONTENT="${PROJECT_BINARY_DIR}/content"
    PACKAGED_CONTENT="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/content"
    PLAY_PROGRAM="$<TARGET_FILE:duzeva-play>"
    SCREENSHOTS="${PROJECT_BINARY_DIR}/screenshots/play"
    PLAY_SCRIPTS="${CMAKE_CURRENT_LIST_DIR}")
# The faulty-server tests play a clean and a faulty stretch of game time each, up to a quarter of an hour; under the
# sanitizers on a busy machine the longest took nine minutes. The longest scripts below came close to five there.
set(test_timeout 1200)
set(script_timeout 600)
# The long game plays two processes and a quarter of an hour of game time; on a machine loaded by other work its runs
# took sixteen minutes in the plain build.
set(long_game_timeout 2400)
# These are the longest tests of all, so ctest starts them first: the long game's runs, then the scripts and the
# play tests, then everything else.
set(test_cost 100)
set(script_cost 100)
set(long_game_cost 1000)

# Every script here is played on the tablet's layout and on the phone's, with its screenshots kept in the build. One
# whose way differs by layout is written twice, as NAME.tablet.play and NAME.phone.play, each played on its own. One
# whose name begins with "late-game", or is "international" or "it-history", plays the stand-in's late-game player,
# one that begins with "contracts" its contracts player, and one that begins with "collector" its collector, whose
# museum waits for its rewards; one that begins with "long-game" plays the late-game player as well, and one that
# begins with "full-storage" a new player whose storage has no room left, and "contracts-full-storage" the contracts
# player so. One whose name holds "videos-debug" settles
# its rewarded videos in the debug dialog, and one whose name holds "videos-none" plays as a device without them.
# Every script starts at a fresh player's moment, 09:00 UTC on 5 January 2026, but "season" at its own.

# Every script plays the game on the processor's renderer. Those that docs/screens.md names as the way to a screen, a
# dialog or a popup, on a layout, also draw every frame through GL beside it, and fail where a screenshot of the two
# differs in more than 0.5% of its pixels: so does each of the display-list runs below. A cell of the table names a
# script, with or without its layout, and the column the layout.
set(renderer_options --renderer processor)
set(compared_options --compare-with gl)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/screens.md)
file(STRINGS ${PROJECT_SOURCE_DIR}/docs/screens.md screen_rows REGEX "^\\| `")
set(compared_runs)
foreach(row ${screen_rows})
    string(REPLACE ";" "," row "${row}")
    string(REPLACE "`" "" row "${row}")
    string(REPLACE "|" ";" cells "${row}")
    foreach(column 3 4)
        list(GET cells ${column} cell)
        string(STRIP "${cell}" cell)
        if(cell STREQUAL "")
            continue()
        endif()
        if(column EQUAL 3)
            set(layout tablet)
        else()
            set(layout phone)
        endif()
        if(cell MATCHES "^(.+)\\.(tablet|phone)$")
            set(cell ${CMAKE_MATCH_1})
        endif()
        # A cell that names no script here would leave its screen uncompared without a word.
        if(NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/${cell}.play
           AND NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/${cell}.${layout}.play)
            message(SEND_ERROR "docs/screens.md plays ${cell} on the ${layout}'s layout, which tests/play lacks")
        endif()
        list(APPEND compared_runs ${cell}.${layout})
    endforeach()
endforeach()
# The station by day and at night, zoomed in and out while its trains come and go, is compared too, as the scripts
# of the screens show it by day as it opens.
list(APPEND compared_runs late-game-night.tablet late-game-night.phone)
list(REMOVE_DUPLICATES compared_runs)

# Every run that is compared with GL is played a second time with the interfaces on the display list, as
# NAME.LAYOUT.display-list, and compared there too; so is the guest's start. The mini-game's is not: its bubble waits
# for a skeleton, which the display list does not draw.
set(display_list_scripts guest)
set(not_on_display_list minigame)
# The scripts that place buildables and drag in the station or along a slider are played once more in a window of
# full HD, as NAME.LAYOUT.1920x1080, where the station is shown larger and the gestures scale with it.
set(full_hd_scripts building contracts gifts level2 late-game-materials)
file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.play)
foreach(script ${scripts})
    get_filename_component(name ${script} NAME_WE)
    set(layouts tablet phone)
    if(script MATCHES "\\.(tablet|phone)\\.play$")
        set(layouts ${CMAKE_MATCH_1})
    endif()
    foreach(layout ${layouts})
        set(output ${PROJECT_BINARY_DIR}/screenshots/play/${name}-${layout})
        set(options)
        if(layout STREQUAL phone)
            set(options --phone)
        endif()
        if(name MATCHES "^(late-game|long-game)" OR name MATCHES "^(international|it-history)$")
            list(APPEND options --player late-game)
        elseif(name MATCHES "^contracts-full-storage")
            list(APPEND options --player contracts-full-storage)
        elseif(name MATCHES "^contracts")
            list(APPEND options --player contracts)
        elseif(name MATCHES "^collector")
            list(APPEND options --player collector)
        elseif(name MATCHES "^full-storage")
            list(APPEND options --player full-storage)
        endif()
        # The season's script plays the start and the end of April's crystal days, on the stand-in's clock.
        if(name STREQUAL season)
            list(APPEND options --clock 2027-03-31T23:55)
        endif()
        if(name MATCHES "videos-debug")
            list(APPEND options --videos debug)
        elseif(name MATCHES "videos-none")
            list(APPEND options --videos none)
        endif()
        set(play $<TARGET_FILE:duzeva-play> --script ${script} ${options} ${renderer_options}
                 --served-content ${PROJECT_BINARY_DIR}/content
                 --packaged-content ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/content)
        set(compared)
        if(${name}.${layout} IN_LIST compared_runs)
            set(compared ${compared_options})
        endif()
        add_test(NAME play.${name}.${layout} COMMAND ${play} ${compared} --output ${output})
        set_tests_properties(play.${name}.${layout} PROPERTIES TIMEOUT ${script_timeout} COST ${script_cost})
        if((name IN_LIST display_list_scripts OR ${name}.${layout} IN_LIST compared_runs)
           AND NOT name IN_LIST not_on_display_list)
            add_test(NAME play.${name}.${layout}.display-list
                     COMMAND ${play} ${compared_options} --ui-backend display-list --output ${output}-display-list)
            set_tests_properties(play.${name}.${layout}.display-list PROPERTIES TIMEOUT ${script_timeout}
                                                                                 COST ${script_cost})
        endif()
        if(name IN_LIST full_hd_scripts)
            add_test(NAME play.${name}.${layout}.1920x1080 COMMAND ${play} --size 1920x1080 --output ${output}-1920x1080)
            set_tests_properties(play.${name}.${layout}.1920x1080 PROPERTIES TIMEOUT ${script_timeout} COST ${script_cost})
        endif()
        if(name MATCHES "^long-game")
            set_tests_properties(play.${name}.${layout} PROPERTIES TIMEOUT ${long_game_timeout} COST ${long_game_cost})
        endif()
        # The random walks reach most of the game, so under the sanitizers they also look for leaks, which the
        # other tests leave to them.
        if(name MATCHES "walk$")
            set_tests_properties(play.${name}.${layout} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
        endif()
    endforeach()
endforeach()

# The long game once more under each fault of the stand-in, on both layouts, whose ways to the screens differ: down for
# two minutes in mid-play, and cutting off or garbling one answer in three. The script's counts of the actions that the
# stand-in received, each once, hold as in the clean run.
set(lost_line_errors --allow-error onError --allow-error onResponseError --allow-error "not valid JSON"
    --allow-error "data error" --allow-error "transfer closed with")
foreach(run "down|--fault-from|180|--fault-for|120" "drop 1/3" "garble 1/3")
    string(REPLACE "|" ";" words "${run}")
    list(GET words 0 fault)
    string(REGEX MATCH "^[a-z]+" kind "${fault}")
    foreach(layout tablet phone)
        set(layout_options)
        if(layout STREQUAL phone)
            set(layout_options --phone)
        endif()
        add_test(NAME play.long-game.${layout}.${kind}
                 COMMAND $<TARGET_FILE:duzeva-play> --script ${CMAKE_CURRENT_LIST_DIR}/long-game.${layout}.play
                         --output ${PROJECT_BINARY_DIR}/screenshots/play/long-game-${layout}-${kind} --player late-game
                         ${layout_options} ${renderer_options} --fault ${words} ${lost_line_errors}
                         --served-content ${PROJECT_BINARY_DIR}/content
                         --packaged-content ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/content)
        set_tests_properties(play.long-game.${layout}.${kind} PROPERTIES TIMEOUT ${long_game_timeout}
                                                                         COST ${long_game_cost})
    endforeach()
endforeach()

# The first steps once more in a window, on a display of its own, with the script's gestures as the desktop's events,
# on each renderer; and a new account typed into the host's text fields there. They start with the other scripts, not
# after the quick tests, where they would end the run alone.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
    foreach(run firstgame|processor firstgame|gl account|processor)
        string(REPLACE "|" ";" words "${run}")
        list(GET words 0 name)
        list(GET words 1 renderer)
        add_test(NAME play.${name}.window.${renderer}
                 COMMAND ${XVFB_RUN} --auto-servernum --server-args=-screen\ 0\ 1280x720x24
                         $<TARGET_FILE:duzeva-play> --window --renderer ${renderer}
                         --script ${CMAKE_CURRENT_LIST_DIR}/${name}.play
                         --output ${PROJECT_BINARY_DIR}/screenshots/play/${name}-window-${renderer}
                         --served-content ${PROJECT_BINARY_DIR}/content
                         --packaged-content ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/content)
        set_tests_properties(play.${name}.window.${renderer} PROPERTIES TIMEOUT ${script_timeout} COST ${script_cost})
    endforeach()
endif()
