#pragma once

#include <string>
#include <string_view>

/// Making and checking secrets. Everything is hexadecimal text.
namespace duzeva::devserver::credentials {

/// 128 bits from the system's secure source.
std::string randomToken();

/// SHA-256: enough to store a random token by, but not a password.
std::string digest(std::string_view bytes);

/// HMAC-SHA256 of `bytes` under `key`.
std::string sign(std::string_view key, std::string_view bytes);
/// Compares in a time that tells nothing of where two texts differ.
bool sameSecret(std::string_view a, std::string_view b);

/// A fresh salt and the password's scrypt hash with it.
std::string hashPassword(std::string_view password);
bool passwordMatches(std::string_view password, std::string_view hash);

} // namespace duzeva::devserver::credentials
