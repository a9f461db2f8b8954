# What a build of the client is made for. Each setting is a member of `Config` or `Deployment`, whose sources in
# src/game/core have the defaults, which are those of the desktop build. To choose otherwise:
#
#     cmake --preset release -DDUZEVA_ENVIRONMENT=test -DDUZEVA_PRODUCTION=OFF

set(text_settings CLIENT_VERSION ENVIRONMENT STORE_ID_PREFIX PLATFORM GATEWAY_URL LOG_HOST_PRODUCTION
                  LOG_HOST_DEVELOPMENT FB_APP_ID FB_CLIENT_TOKEN FAKE_PID FAKE_TOKEN
                  CDN_FALLBACK_URL WEB_PAGE_URL APP_STORE_HOST APPLE_ID AMAZON_ID GOOGLE_ID SAMSUNG_ID
                  APPSFLYER_KEY APP_KEY_ANDROID APP_KEY_IOS)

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

set_source_files_properties(src/game/core/Config.cpp src/game/core/Deployment.cpp
                            PROPERTIES COMPILE_DEFINITIONS "${definitions}")
