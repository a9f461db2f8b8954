#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace duzeva::game {

/// How a player logged in. `NONE` is a guest, and `PORTAL` an e-mail account.
enum class AuthProvider { NONE, FACEBOOK, APPLE, PORTAL };

/// The name under which the login file and the server know the provider.
std::string toString(AuthProvider provider);

/// The provider of exactly that name.
std::optional<AuthProvider> parseProvider(std::string_view name);

} // namespace duzeva::game
