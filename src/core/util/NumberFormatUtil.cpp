/*
 * Turns numbers into text by cutting and grouping their decimal digits. Surplus fraction digits
 * are dropped, not rounded. `toInteger` and `toPrice` are fixed settings of `formatNumber`, while
 * the padding functions work apart from it and group nothing.
 */
#include "core/util/NumberFormatUtil.h"

#include "runtime/Number.h"
#include "runtime/Text.h"

#include <algorithm>
#include <cmath>

namespace duzeva::core::NumberFormatUtil {
namespace {

constexpr std::size_t GROUP_SIZE = 3;

std::string groupDigits(std::string wholePart) {
    const std::size_t firstDigit = wholePart.starts_with('-') ? 1 : 0;
    // Works from the right, so an inserted space never shifts a position still to come: 1234567
    // gets one at 4, then at 1, and becomes "1 234 567". A minus sign isn't counted as a digit, so
    // -123 stays whole.
    for (std::size_t end = wholePart.size(); end > firstDigit + GROUP_SIZE;) {
        end -= GROUP_SIZE;
        wholePart.insert(end, 1, ' ');
    }
    return wholePart;
}

} // namespace

std::string padString(std::string_view value, int width) {
    return text::padStart(value, static_cast<std::size_t>(std::max(width, 0)), '0');
}

std::string padInt(double value, int width) {
    return padString(numberToText(value), width);
}

std::string formatNumber(double value, int fractionalDigits, bool trailingZeros, std::string_view decimalPoint) {
    // The words for infinity and NaN must not be grouped as if they were digits.
    if (!std::isfinite(value)) {
        return numberToText(value);
    }
    const std::vector<std::string> parts = text::split(numberToPlainText(value), ".");
    std::string result = groupDigits(parts.front());
    if (fractionalDigits < 1) {
        return result;
    }
    const auto digitCount = static_cast<std::size_t>(fractionalDigits);
    // With two digits, a fraction of "567" becomes "56"; a missing one becomes "00" with trailing
    // zeros, and otherwise leaves out the decimal point too.
    std::string fraction = parts.size() > 1 ? parts.back().substr(0, digitCount) : "";
    if (trailingZeros) {
        fraction.resize(digitCount, '0');
    }
    if (!fraction.empty()) {
        result.append(decimalPoint).append(fraction);
    }
    return result;
}

std::string toInteger(double value) {
    return formatNumber(value, 0, true, ",");
}

std::string toPrice(double value) {
    return formatNumber(value, 2, true, ".");
}

} // namespace duzeva::core::NumberFormatUtil
