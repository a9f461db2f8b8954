#pragma once

#include "runtime/Value.h"

/// Keeps tokens and passwords out of logs.
namespace duzeva::core::Secrets {

/// What stands in a secret's place.
inline constexpr const char* MASK = "***";

/// The text without this secret.
std::string hide(std::string_view text, std::string_view secret);

/// The text without the values that `variables` holds, at any depth, under a name with "token" or "password" in it.
std::string hideSecretsOf(std::string text, const Value& variables);

} // namespace duzeva::core::Secrets
