# What a build of the client is made for. Each setting is a member of `Config`, and src/game/core/Config.cpp has the
# defaults, which are those of the desktop build. To choose otherwise:
#
#     cmake --preset release -DDUZEVA_ENVIRONMENT=test -DDUZEVA_PRODUCTION=OFF

set(text_settings CLIENT_VERSION ENVIRONMENT STORE_ID_PREFIX PLATFORM GATEWAY_URL LOG_HOST_PRODUCTION
                  LOG_HOST_DEVELOPMENT FB_APP_ID FB_CLIENT_TOKEN FAKE_PID FAKE_TOKEN)

set(definitions)
foreach(setting ${text_settings})
    if(DEFINED DUZEVA_${setting})
        string(REGEX REPLACE "([\\\\\"])" "\\\\\\1" literal "${DUZEVA_${setting}}")
        string(REPLACE ";" "\\073" literal "${literal}")
        list(APPEND definitions "DUZEVA_${setting}=\"${literal}\"")
    endif()
endforeach()
if(DEFINED DUZEVA_PRODUCTION)
    list(APPEND definitions "DUZEVA_PRODUCTION=$<IF:$<BOOL:${DUZEVA_PRODUCTION}>,true,false>")
endif()

set_source_files_properties(src/game/core/Config.cpp PROPERTIES COMPILE_DEFINITIONS "${definitions}")
