#pragma once

#include "game/core/auth/AuthConfig.h"

namespace duzeva::game {

/// Keeps the login on the device between runs, in a file that only its owner can read.
class AuthConfigManager {
public:
    static constexpr const char* AUTH_CONFIG_FILENAME = "auth_config";

    /// Null when there is no usable file. A malformed one is deleted; one that cannot be read now is kept.
    static Ref<AuthConfig> loadConfig();

    /// Leaves the file alone when the login lacks its provider, player id or token, or when the file holds it already.
    static void writeConfig(const AuthConfig& config);

    static void deleteConfig();
};

} // namespace duzeva::game
