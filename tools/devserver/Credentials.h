#pragma once

#include <string>
#include <string_view>

/// Making and checking secrets. Everything is hexadecimal text.
namespace duzeva::devserver::credentials {

/// 128 bits from the system's secure source.
std::string randomToken();

/// SHA-256: enough to store a random token by, but not a password.
std::string digest(std::string_view bytes);

/// A fresh salt and the password's scrypt hash with it.
std::string hashPassword(std::string_view password);
bool passwordMatches(std::string_view password, std::string_view hash);

} // namespace duzeva::devserver::credentials
