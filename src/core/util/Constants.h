/*
 * Names a few short strings and two zeros; being `inline`, each is a single object shared by all
 * the sources that include it.
 */
#pragma once

/// Texts and numbers that many formats share.
namespace duzeva::core::Constants {

inline constexpr const char* STRING_EMPTY = "";
inline constexpr const char* STRING_SPACE = " ";
inline constexpr const char* STRING_DOT = ".";
inline constexpr const char* STRING_COMMA = ",";
inline constexpr const char* STRING_UNDERSCORE = "_";
inline constexpr const char* STRING_HEXADECIMAL_PREFIX = "0x";
inline constexpr int INT_ZERO = 0;
inline constexpr double FLOAT_ZERO = 0.0;

} // namespace duzeva::core::Constants
