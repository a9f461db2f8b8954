#pragma once

#include "game/core/auth/AuthProvider.h"
#include "runtime/Object.h"

namespace duzeva::game {

/// The result of a login, as it is kept on the device for the next automatic one.
class AuthConfig final : public virtual Object {
public:
    std::optional<AuthProvider> authProvider;
    std::optional<std::string> pid;
    std::optional<std::string> token;
    /// When there is one, the automatic login tries it before `token`.
    std::optional<std::string> rememberMeToken;
};

} // namespace duzeva::game
