#pragma once

#include "core/platform/PersistentStorage.h"

namespace duzeva::game {

/// Whether a guest is logged in without being asked. Logging out switches it off, and the next login on again.
class LoginSettings {
public:
    static constexpr const char* SO_ID = "login_settings";
    static constexpr bool AUTO_LOGIN_DEFAULT_VALUE = true;

    static bool autoLogin() { return store()->loadBool(AUTO_LOGIN, AUTO_LOGIN_DEFAULT_VALUE); }
    static void setAutoLogin(bool value) { store()->storeBool(AUTO_LOGIN, value); }

private:
    static constexpr const char* AUTO_LOGIN = "autoLogin";

    static Ref<core::IPersistentStorage> store() { return core::PersistentStorage::getByKey(SO_ID); }
};

} // namespace duzeva::game
