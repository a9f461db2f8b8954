#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// Conversions between numbers and text. None depends on the process locale, and all are defined for every input.
namespace duzeva {

inline constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

/// The floor of `value` plus a half: 2.5 gives 3 and -2.5 gives -2, as on the server.
double roundHalfUp(double value);

/// Cuts toward zero. Values beyond the range give its nearer end, and NaN gives 0.
int toInt(double value);
std::int64_t toInt64(double value);

/// `toInt` of the value rounded half up, rounded down and rounded up.
int roundToInt(double value);
int floorToInt(double value);
int ceilToInt(double value);

/// The shortest text that reads back as the same number: "7", "0.1", "-2.5". Magnitudes from 1e21 up and below 1e-6
/// take an exponent ("1e+21"). Both zeros give "0"; the rest are "NaN", "Infinity" and "-Infinity".
std::string numberToText(double value);

/// Like `numberToText`, but never with an exponent.
std::string numberToPlainText(double value);

/// Reads a text that is one decimal number and nothing else, but for white space around it: an optional sign, digits
/// with an optional point, an optional exponent. A number that no double can hold gives infinity or zero.
std::optional<double> parseDouble(std::string_view text);

/// Reads a text that is one decimal integer within 64 bits and nothing else, but for white space around it.
std::optional<std::int64_t> parseInt(std::string_view text);

/// Reads the number that a text begins with and ignores the rest: "1.5px" gives 1.5.
std::optional<double> parseLeadingDouble(std::string_view text);

/// Reads the integer that a text begins with and ignores the rest: "12.9" gives 12. "0x" starts a hexadecimal one.
std::optional<std::int64_t> parseLeadingInt(std::string_view text);

} // namespace duzeva
