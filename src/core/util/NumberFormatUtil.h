#pragma once

#include <string>
#include <string_view>

/// Writes numbers for the player to read. Digits that do not fit are cut off, never rounded.
namespace duzeva::core::NumberFormatUtil {

/// Puts zeros in front of `value` until it is `width` characters long.
std::string padString(std::string_view value, int width);

/// `padString` of the number's shortest text: 7 in a width of 2 gives "07".
std::string padInt(double value, int width);

/// Groups the whole part in threes and appends at most `fractionalDigits` digits, or with `trailingZeros` exactly
/// that many.
std::string formatNumber(double value, int fractionalDigits, bool trailingZeros, std::string_view decimalPoint);

/// 1234567.8 gives "1 234 567".
std::string toInteger(double value);

/// 1234.5 gives "1 234.50".
std::string toPrice(double value);

} // namespace duzeva::core::NumberFormatUtil
